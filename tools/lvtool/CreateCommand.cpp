/*
 * Adds the `create` command, which builds a water project (lv::TProject) from options and writes
 * it as a new .lvp. CLI11 fills a shared CreateOptions, and runCreate converts it: the UTF-8 texts
 * become Windows-1252, every area starts from lv::kDefaultWaveParam before each --area is applied,
 * and the --weather fields go onto the weather record. The picture is loaded before the mask,
 * because the mask is loaded at the picture's width and height. Malformed arguments end as
 * UsageError.
 */
#include "formats/MaskImport.h"
#include "formats/uLVProject.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"
#include "tools/lvtool/Arguments.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/RecordFields.h"

#include <charconv>
#include <iostream>
#include <vector>

namespace lvtool {
namespace {

// What CLI11 parses for `create`; areas keeps each --area string in the order given, so two
// entries for the same N both act on that area, the later one last.
struct CreateOptions {
    std::string picture, mask, output;
    std::string title, description, sound;
    std::vector<std::string> areas;
    std::string weather;
};

// Text the project stores in Windows-1252; a string that cannot be converted becomes a UsageError
// prefixed with the option, for example "--title: ...".
std::string storedText(const std::string& utf8, const char* what) {
    try {
        return lv::utf8ToCp1252(utf8);
    } catch (const lv::Error& e) {
        throw UsageError(std::string(what) + ": " + e.what());
    }
}

// "N:Field=V,..." with N the area index 0..3.
void applyAreaOption(std::array<lv::TWaveParam, lv::kAreaCount>& areas, const std::string& option) {
    // N must be the single character before the first colon: "2:Field=V" gives index 2, while
    // "12:..." (colon at 2), ":..." (colon at 0), "a:..." (from_chars leaves index at -1) and a
    // string without a colon are all rejected by the check below.
    const size_t colon = option.find(':');
    int index = -1;
    if (colon != std::string::npos) std::from_chars(option.data(), option.data() + colon, index);
    if (colon != 1 || index < 0 || index >= lv::kAreaCount)
        throw UsageError("--area expects N:Field=V,... with N from 0 to 3, got \"" + option + "\"");
    // Everything after the colon, the comma-separated Field=V list, goes to the chosen area.
    applyWaveFields(areas[static_cast<size_t>(index)], std::string_view(option).substr(colon + 1));
}

void runCreate(const CreateOptions& options) {
    // The output name is checked before any file is read, so a wrong extension fails without
    // loading the picture.
    requireExtension(options.output, ".lvp");
    lv::TProject project;
    project.Title = storedText(options.title, "--title");
    project.Description = storedText(options.description, "--description");
    project.Sound = storedText(options.sound, "--sound");
    // Every area starts from the default values, so an --area only changes the fields it names.
    project.Areas.fill(lv::kDefaultWaveParam);
    for (const std::string& area : options.areas) applyAreaOption(project.Areas, area);
    applyWeatherFields(project.Weather, options.weather);

    // The picture must be loaded first: its width and height are the size the painted mask is
    // loaded at.
    aboutFile(options.picture, [&] { project.LoadPicture(options.picture, false); });
    project.Mask = aboutFile(options.mask, [&] {
        return lv::loadPaintedMask(options.mask, project.Picture.width(), project.Picture.height());
    });
    project.SaveToFile(options.output);
}

} // namespace

// The options object is shared with the callback, because the bound fields must outlive this
// function until parsing and the callback run.
void addCreateCommand(CLI::App& app) {
    auto* command = app.add_subcommand("create", "Make a water project from a picture and a painted mask");
    auto options = std::make_shared<CreateOptions>();
    command->add_option("--picture", options->picture, "the picture (.jpg, .bmp, .gif, .png, .ppm)")
        ->required();
    command->add_option("--mask", options->mask, "the mask picture, painted in the four area colours")
        ->required();
    command->add_option("--title", options->title, "title (UTF-8)");
    command->add_option("--description", options->description, "description (UTF-8)");
    command->add_option("--sound", options->sound, "sound name: <No Sound>, a file name or a path");
    command->add_option("--area", options->areas, "N:Field=V,... for area N (0..3); repeatable");
    command->add_option("--weather", options->weather, "Field=V,... for the weather record");
    command->add_option("output", options->output, "the .lvp file to write")->required();
    command->callback([options] { runCreate(*options); });
}

} // namespace lvtool
