/*
 * Adds `export`, which loads a whole .lvp and writes one of its three bitmaps, chosen by the WHAT
 * word, to a .bmp or .ppm file.
 */
#include "formats/uLVProject.h"
#include "platform/picture/Picture.h"
#include "tools/lvtool/Arguments.h"
#include "tools/lvtool/Commands.h"

#include <algorithm>
#include <filesystem>

namespace lvtool {

void addExportCommand(CLI::App& app) {
    auto* command =
        app.add_subcommand("export", "Write a project's picture, mask or thumbnail as .bmp or .ppm");
    auto what = std::make_shared<std::string>();
    auto file = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    // IsMember limits WHAT to the three words at parse time, so the selection below needs no other
    // case.
    command->add_option("what", *what, "picture, mask or thumbnail")
        ->required()
        ->check(CLI::IsMember({"picture", "mask", "thumbnail"}));
    command->add_option("file", *file, "the .lvp file")->required();
    command->add_option("output", *output, "OUT.bmp or OUT.ppm")->required();
    command->callback([what, file, output] {
        // The extension is lowered before the test, so "OUT.BMP" passes as ".bmp"; the check runs
        // before the project is loaded, so a bad name fails without reading the input.
        std::string extension = std::filesystem::path(*output).extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension != ".bmp" && extension != ".ppm")
            throw UsageError(*output + ": the output must end in .bmp or .ppm");
        lv::TProject project;
        aboutFile(*file, [&] { project.LoadFromFile(*file); });
        // With WHAT already limited to three words, anything other than picture or mask here is
        // thumbnail.
        const lv::Bitmap& bitmap = *what == "picture" ? project.Picture
                                   : *what == "mask"  ? project.Mask
                                                      : project.Thumbnail;
        lv::savePicture(bitmap, *output);
    });
}

} // namespace lvtool
