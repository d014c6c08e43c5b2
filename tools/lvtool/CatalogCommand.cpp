/*
 * Adds the catalog subcommand. Its list, add, remove, enable and disable children read or change
 * the player catalog through a fresh TConfig on each run, and its refresh child posts a window
 * message to an open player configuration. Each path child goes through addPathCommand, which
 * refuses an empty path and then hands a new TConfig and the path to its own action. remove,
 * enable and disable first resolve the path to a stored key and fail when none matches; add loads
 * the file's header first unless --force is given.
 */
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "platform/core/Errors.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/WindowMessage.h"
#include "tools/lvtool/Arguments.h"
#include "tools/lvtool/Commands.h"

#include <climits>
#include <functional>
#include <iostream>
#include <memory>

namespace lvtool {
namespace {

void requirePath(const std::string& path) {
    if (path.empty()) throw UsageError("the catalog path must not be empty");
}

// The stored key the user means: the path as given, or the full path of a relative one.
std::string storedKey(const lv::TConfig& config, const std::string& path) {
    if (auto key = config.FindCatalogKey(path)) return *key;
    // With no match, nothing in the catalog is changed and the error names the ini file.
    throw lv::Error(path + ": not in the catalog of " + config.FileName().string());
}

CLI::App* addPathCommand(CLI::App& catalog, const char* name, const char* help,
                         std::function<void(lv::TConfig&, const std::string&)> run) {
    auto* command = catalog.add_subcommand(name, help);
    auto path = std::make_shared<std::string>();
    command->add_option("path", *path, "the project file")->required();
    // path and run are captured by value, so the callback owns both after this function returns.
    command->callback([path, run] {
        requirePath(*path);
        lv::TConfig config;
        run(config, *path);
    });
    return command;
}

// The player would drop an entry that is no water project; say so now, naming the file.
void requireWaterProject(const std::string& path) {
    lv::TProject project;
    // Only the header is loaded; aboutFile reports a failure as an IoError naming path.
    aboutFile(path, [&] { project.LoadHeader(path); });
}

} // namespace

void addCatalogCommand(CLI::App& app) {
    auto* catalog = app.add_subcommand("catalog", "List and change the player catalog in Lumivale.ini "
                                                  "($LUMIVALE_WINDIR)");
    // Exactly one child is required, so a bare "catalog" is a parse error.
    catalog->require_subcommand(1);
    catalog->add_subcommand("list", "One path=flag line per entry, in file order")->callback([] {
        for (const std::string& line : lv::TConfig().ReadCatalog()) std::cout << line << '\n';
    });
    // The flag is attached to add only; its lambda reads the shared bool when it runs, after
    // parsing has set it.
    auto force = std::make_shared<bool>(false);
    addPathCommand(*catalog, "add", "Add a water project (enabled); a relative path is made absolute",
                   [force](lv::TConfig& config, const std::string& path) {
                       if (!*force) requireWaterProject(path);
                       // catalogKeyFor gives the key that is stored; per the help text, a relative
                       // path becomes absolute.
                       config.AddToCatalog(lv::catalogKeyFor(path));
                   })
        ->add_flag("--force", *force, "add it even when it is missing or no water project");
    addPathCommand(*catalog, "remove", "Remove an entry; the project file stays",
                   [](lv::TConfig& config, const std::string& path) {
                       config.RemoveFromCatalog(storedKey(config, path));
                   });
    addPathCommand(*catalog, "enable", "Set an entry's flag to 1",
                   [](lv::TConfig& config, const std::string& path) {
                       config.SetCatalogEntry(storedKey(config, path), "1");
                   });
    addPathCommand(*catalog, "disable", "Set an entry's flag to 0 (kept, never played)",
                   [](lv::TConfig& config, const std::string& path) {
                       config.SetCatalogEntry(storedKey(config, path), "0");
                   });
    // Defaults to "99", the one value the help text says makes the dialog reload.
    auto lParam = std::make_shared<std::string>("99");
    auto* refresh = catalog->add_subcommand(
        "refresh", "Tell an open player configuration to reload its catalog (as the package installer does)");
    refresh->add_option("--lparam", *lParam, "the message's lParam (the dialog reloads for 99 only)");
    refresh->callback([lParam] {
        // The value must fit int32: "abc" or "3000000000" gives "--lparam: a whole number from
        // -2147483648 to 2147483647".
        const auto value = static_cast<int32_t>(wholeNumber(*lParam, "--lparam", INT32_MIN, INT32_MAX));
        // The outcome is printed either way; only the wording changes with whether the message was
        // delivered.
        const bool delivered = lv::PostWindowMessage(
            lv::kPlayerWindowTitle, {lv::kCatalogRefreshMessage, lv::kCatalogRefreshParam, value});
        std::cout << (delivered ? "sent to the open player configuration\n"
                                : "no player configuration is open\n");
    });
}

} // namespace lvtool
