// lvtool lvc create: a creator project from the command line, so that a screensaver can be built
// without windows (lvc create, then build).

#include "formats/uCreatorProject.h"
#include "formats/uLVProject.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "platform/core/FileIo.h"
#include "platform/system/ProfileFile.h"
#include "tools/lvtool/Arguments.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/CreatorCommands.h"

#include <filesystem>
#include <map>
#include <memory>
#include <type_traits>

namespace lvtool {
namespace fs = std::filesystem;
namespace {

// The three Option pointers are kept so that addFiles can recognise --picture, --checked and
// --project in the parser's order list.
struct LvcOptions {
    std::string output;
    std::string name, company, website;
    std::vector<std::string> pictures, checked, projects, music, settings;
    std::string preview, skin, mode, duration, musicMode, target, icon;
    const CLI::Option* pictureOption = nullptr;
    const CLI::Option* checkedOption = nullptr;
    const CLI::Option* projectOption = nullptr;
};

// Paths are stored whole, so the build finds them from any folder.
std::string existingFile(const std::string& path) {
    // Throws for a file that cannot be read; the path is then made absolute and normalised, so run
    // from "/work", "pics/../a.jpg" is stored as "/work/a.jpg".
    lv::requireReadableFile(path);
    return fs::absolute(path).lexically_normal().string();
}

// Converts user-typed text to the Windows-1252 the project stores; text that cannot be converted
// becomes a UsageError prefixed with the option name.
std::string typedText(const std::string& utf8, const char* option) {
    try {
        return lv::utf8ToCp1252(utf8);
    } catch (const lv::Error& e) {
        throw UsageError(std::string(option) + ": " + e.what());
    }
}

// The picture list in the order the options were given: --picture, --checked and --project mix.
void addFiles(const CLI::App& command, const LvcOptions& options, lv::TLVCFileList& list) {
    // parse_order lists an option once per value, in command-line order; used counts the values
    // already taken from each option, so "--picture a --checked b --picture c" gives a (unticked),
    // b (ticked), c (unticked).
    std::map<const CLI::Option*, size_t> used;
    for (const CLI::Option* option : command.parse_order()) {
        const std::vector<std::string>* values = option == options.pictureOption   ? &options.pictures
                                                 : option == options.checkedOption ? &options.checked
                                                 : option == options.projectOption ? &options.projects
                                                                                   : nullptr;
        // Options other than the three picture options are skipped here; create handles them.
        if (!values) continue;
        const std::string& given = (*values)[used[option]++];
        // A --project is read up to its header first, so a file that is not a water project fails
        // with aboutFile's message before it enters the list.
        if (option == options.projectOption) {
            lv::TProject water; // only water projects: the player of the saver could show nothing else
            aboutFile(given, [&] { water.LoadHeader(given); });
        }
        // Every entry must exist and is stored as an absolute path, for --picture and --checked as
        // well as --project.
        std::string path = existingFile(given);
        // The list is stored as keys of an ini text: a second entry of a file would merge into the first.
        for (const std::string& earlier : list.Files)
            if (lv::sameProfileName(earlier, path))
                throw UsageError(given + ": given twice (the picture list holds each file once)");
        // Only a --checked entry gets kFlagTrue; --picture and --project entries get kFlagFalse.
        list.Add(std::move(path),
                 std::string(option == options.checkedOption ? lv::kFlagTrue : lv::kFlagFalse));
    }
}

// "Key=Value" for any setting of the project, by its key in the file (without regard to case).
void applySetting(lv::TLVCSetting& setting, const std::string& assignment) {
    // The split is at the first '=', so "Key=a=b" sets Key to "a=b"; a string without '=' is
    // refused.
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) throw UsageError("--set expects Key=Value, got \"" + assignment + "\"");
    const std::string key = assignment.substr(0, equals), value = assignment.substr(equals + 1);
    bool found = false;
    // ForEach visits every field; found makes the first field whose name matches the key the only
    // one that changes.
    lv::TLVCSetting::ForEach(setting, [&](std::string_view, std::string_view name, auto& field) {
        if (found || !lv::sameProfileName(name, key)) return;
        found = true;
        using Field = std::decay_t<decltype(field)>;
        // Booleans accept only 0 or 1, integers any 32-bit value; strings are converted from UTF-8
        // when they are typed text and otherwise kept as given.
        if constexpr (std::is_same_v<Field, bool>)
            field = wholeNumber(value, "--set " + std::string(name), 0, 1) != 0;
        else if constexpr (std::is_same_v<Field, int32_t>)
            field =
                static_cast<int32_t>(wholeNumber(value, "--set " + std::string(name), INT32_MIN, INT32_MAX));
        else if (lv::TLVCSetting::IsTypedText(name))
            field = typedText(value, "--set");
        else
            field = value; // a path: native bytes
    });
    // A key that no field matched is refused, so a misspelt setting never passes unnoticed.
    if (!found) throw UsageError("--set: unknown setting '" + key + "'");
}

// Every --set is applied first, so a dedicated option such as --name or --duration overrides a
// --set of the same field; the picture list is filled last, and SaveToFile writes the finished
// project.
void create(const CLI::App& command, const LvcOptions& options) {
    lv::TLVCProject project;
    lv::TLVCSetting& setting = project.Setting;
    for (const std::string& assignment : options.settings) applySetting(setting, assignment);
    if (!options.name.empty()) setting.ProductName = typedText(options.name, "--name");
    if (!options.company.empty()) setting.Publisher = typedText(options.company, "--company");
    if (!options.website.empty()) setting.Website = typedText(options.website, "--website");
    // --mode, --duration and --music-mode are checked with wholeNumber against the ranges 0..3,
    // 5..9999 and 0..1.
    if (!options.mode.empty())
        setting.ShowImageMode = static_cast<int32_t>(wholeNumber(options.mode, "--mode", 0, 3));
    if (!options.duration.empty())
        setting.Duration = static_cast<int32_t>(wholeNumber(options.duration, "--duration", 5, 9999));
    if (!options.musicMode.empty())
        setting.MusicMode = static_cast<int32_t>(wholeNumber(options.musicMode, "--music-mode", 0, 1));
    // The build target is made absolute but not checked for existence, since a build is what
    // writes it.
    if (!options.target.empty())
        setting.BuildFileName = fs::absolute(options.target).lexically_normal().string();
    if (!options.icon.empty()) setting.BuildIcon = existingFile(options.icon);
    if (!options.preview.empty()) setting.PreviewFile = existingFile(options.preview);
    // Each --music file is appended with a trailing ';', so two files give "A;B;" after whatever
    // MusicFile already held, for example from --set.
    for (const std::string& music : options.music) setting.MusicFile += existingFile(music) + ";";
    if (!options.skin.empty()) project.UISetting.UIFile = existingFile(options.skin);
    addFiles(command, options, project.FileList);
    project.SaveToFile(options.output);
}

} // namespace

// The callback captures the command itself, because addFiles reads its parse order after parsing.
void addLvcCreateCommand(CLI::App& lvc) {
    auto* command = lvc.add_subcommand("create", "Write a creator project from the command line");
    auto options = std::make_shared<LvcOptions>();
    command->add_option("output", options->output, "the .lvc file to write (replaced whole)")->required();
    command->add_option("--name", options->name, "the screensaver's name (UTF-8)");
    command->add_option("--company", options->company, "the publisher (UTF-8)");
    command->add_option("--website", options->website, "the publisher's web site");
    options->pictureOption = command->add_option("--picture", options->pictures, "a picture; repeatable");
    options->checkedOption = command->add_option("--checked", options->checked,
                                                 "a picture or project ticked as a favourite; repeatable");
    options->projectOption =
        command->add_option("--project", options->projects, "a water project (.lvp); repeatable");
    command->add_option("--music", options->music, "a music file; repeatable");
    command->add_option("--music-mode", options->musicMode, "0 random, 1 sequential");
    command->add_option("--preview", options->preview, "the preview picture");
    command->add_option("--skin", options->skin, "the user interface (.lui)");
    command->add_option("--mode", options->mode,
                        "0 all random, 1 all sequential, 2 ticked random, 3 the single ticked picture");
    command->add_option("--duration", options->duration, "seconds per picture, 5 to 9999");
    command->add_option("--target", options->target, "the screensaver file a build writes");
    command->add_option("--icon", options->icon, "the icon of the built screensaver");
    command->add_option("--set", options->settings,
                        "Key=Value for any other setting (e.g. Zoom=1); repeatable");
    command->callback([command, options] { create(*command, *options); });
}

} // namespace lvtool
