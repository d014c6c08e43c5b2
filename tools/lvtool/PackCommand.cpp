/*
 * Registers three subcommands that work on a payload package appended to a host file: pack appends
 * entries, find reports where the package starts and how many entries it holds, and unpack writes
 * the entries out to named files in order. Each subcommand keeps its parsed arguments in
 * shared_ptrs captured by its callback, so CLI11 fills them during parsing and the callback reads
 * them when it runs. Failures are thrown as lv::IoError and reach main as errors.
 */
#include "formats/uProjectExtractor.h"
#include "platform/core/Errors.h"
#include "platform/core/FileIo.h"
#include "tools/lvtool/Commands.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace lvtool {
namespace {

// The vector's range constructor turns each string into one path and keeps the order; an empty
// list gives an empty vector.
std::vector<std::filesystem::path> toPaths(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

void addPack(CLI::App& app) {
    auto* command = app.add_subcommand("pack", "Append a payload package of FILEs to TARGET");
    auto fresh = std::make_shared<bool>(false);
    auto templatePath = std::make_shared<std::string>();
    auto target = std::make_shared<std::string>();
    auto files = std::make_shared<std::vector<std::string>>();
    command->add_flag("--fresh", *fresh, "start TARGET anew (template or nothing in front of the package)");
    command->add_option("--template", *templatePath, "copy this file over TARGET first");
    command->add_option("target", *target, "the file that receives the package")->required();
    // Not required, so pack may be called with no entries; the append calls then receive an empty
    // list.
    command->add_option("files", *files, "the entries, in order");
    command->callback([fresh, templatePath, target, files] {
        const auto entries = toPaths(*files);
        // --fresh selects AppendPackageFresh; without it AppendPackage gets the same template,
        // target and entries. A missing --template is passed on as an empty string.
        if (*fresh)
            lv::AppendPackageFresh(*templatePath, *target, entries);
        else
            lv::AppendPackage(*templatePath, *target, entries);
    });
}

void addFind(CLI::App& app) {
    auto* command = app.add_subcommand("find", "Print where the payload package of FILE starts");
    auto file = std::make_shared<std::string>();
    command->add_option("file", *file, "the host file")->required();
    command->callback([file] {
        lv::requireReadableFile(*file);
        const lv::PackageLocation location = lv::FindPackage(*file);
        // A host without a package is thrown as an IoError rather than printed as a count of zero.
        if (!location.found) throw lv::IoError(*file, "no package");
        // The count chooses the noun: 1 prints "1 entry", while 3 prints "3 entries" and 0 prints
        // "0 entries".
        std::cout << "package at byte " << location.position << ", " << location.count
                  << (location.count == 1 ? " entry" : " entries") << '\n';
    });
}

void addUnpack(CLI::App& app) {
    auto* command =
        app.add_subcommand("unpack", "Extract the entries of FILE's package into NAMEs, in order");
    auto file = std::make_shared<std::string>();
    auto names = std::make_shared<std::vector<std::string>>();
    command->add_option("file", *file, "the host file")->required();
    command->add_option("names", *names, "output file of each entry")->required();
    command->callback([file, names] {
        // Everything that can be known before writing is checked first, so a refusal creates nothing.
        lv::requireReadableFile(*file);
        const lv::PackageLocation location = lv::FindPackage(*file);
        // A negative count is treated like a missing package, which keeps the size_t cast on the
        // next line meaningful.
        if (!location.found || location.count < 0) throw lv::IoError(*file, "no package");
        // More names than entries is refused before anything is written. Fewer names passes this
        // check: a package of 5 entries with 2 names goes on to extraction.
        if (static_cast<size_t>(location.count) < names->size())
            throw lv::IoError(*file, "the package holds " + std::to_string(location.count) +
                                         " entries, not " + std::to_string(names->size()));
        const lv::ExtractResult result = lv::ExtractPackage(*file, toPaths(*names));
        // The message carries result.written, the number of entries ExtractPackage reports as
        // written before it stopped.
        if (!result.complete)
            throw lv::IoError(*file, "the package ended early or an output could not be written (" +
                                         std::to_string(result.written) + " entries written)");
    });
}

} // namespace

void addPackCommands(CLI::App& app) {
    addPack(app);
    addFind(app);
    addUnpack(app);
}

} // namespace lvtool
