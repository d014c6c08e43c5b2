/*
 * Adds the `lvc` command group: `create` comes from its own file, and `show` loads a creator
 * project and prints lvcJson of it. lvcJson writes the picture list as path/flag pairs, each
 * setting visited by TLVCSetting::ForEach and the UI file. Text typed by the user is decoded from
 * Windows-1252; paths go through displayPath, which leaves UTF-8 as it is and decodes anything
 * else as Windows-1252.
 */
#include "formats/uCreatorProject.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Errors.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/CreatorCommands.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

namespace lvtool {
namespace {

// A stored path as text to show: paths are native bytes, but one made on Windows holds
// Windows-1252 bytes, which are shown decoded rather than as replacement characters.
std::string displayPath(std::string_view path) {
    // Bytes that already form valid UTF-8 are shown unchanged; any other string is read as
    // Windows-1252.
    return lv::isUtf8(path) ? std::string(path) : lv::cp1252ToUtf8(path);
}

} // namespace

std::string lvcJson(const lv::TLVCProject& project) {
    nlohmann::ordered_json json;
    json["files"] = nlohmann::ordered_json::array();
    const auto& list = project.FileList;
    // A file with no matching entry in Flags gets an empty flag, so a flag list shorter than the
    // file list still prints every file.
    for (size_t i = 0; i < list.Files.size(); ++i)
        json["files"].push_back(
            {{"path", displayPath(list.Files[i])}, {"flag", i < list.Flags.size() ? list.Flags[i] : ""}});
    auto& setting = json["setting"] = nlohmann::ordered_json::object();
    // Strings are decoded by their kind (typed text or path); every other field type is written as
    // its JSON value.
    lv::TLVCSetting::ForEach(project.Setting, [&](std::string_view, std::string_view key, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>)
            setting[std::string(key)] =
                lv::TLVCSetting::IsTypedText(key) ? lv::cp1252ToUtf8(field) : displayPath(field);
        else
            setting[std::string(key)] = field;
    });
    json["UIFile"] = displayPath(project.UISetting.UIFile);
    // error_handler_t::replace makes dump substitute invalid UTF-8 instead of throwing, so a path
    // that is neither UTF-8 nor converted still prints.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void addLvcCommand(CLI::App& app) {
    auto* lvc = app.add_subcommand("lvc", "Inspect and write creator projects (.lvc)");
    // Exactly one of show or create must follow `lvc`.
    lvc->require_subcommand(1);
    addLvcCreateCommand(*lvc);
    auto* show = lvc->add_subcommand("show", "Print a creator project as JSON");
    auto file = std::make_shared<std::string>();
    show->add_option("file", *file, "the .lvc file")->required();
    show->callback([file] {
        lv::TLVCProject project;
        project.LoadFromFile(*file);
        // A file that TLVCProject::IsProjectFile does not accept is refused with an IoError naming
        // the file.
        if (!lv::TLVCProject::IsProjectFile(*file)) throw lv::IoError(*file, "not a creator project");
        std::cout << lvcJson(project) << '\n';
    });
}

} // namespace lvtool
