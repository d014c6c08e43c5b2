/*
 * Adds saver-unpack, which extracts a built screensaver's files into a work folder through
 * ExtractSaverFiles and prints the resulting TLVCProject as JSON through lvcJson. The file is
 * checked for a payload before any folder is created. Failures after extraction are printed on
 * standard error and end the run with status 1 through ExitStatus.
 */
#include "formats/uCreatorProject.h"
#include "platform/core/Errors.h"
#include "platform/core/FileIo.h"
#include "saver/SaverFiles.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/CreatorCommands.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace lvtool {

void addSaverUnpackCommand(CLI::App& app) {
    auto* command =
        app.add_subcommand("saver-unpack", "Unpack a built screensaver as its runtime does and print "
                                           "the rewritten project as JSON");
    auto file = std::make_shared<std::string>();
    auto into = std::make_shared<std::string>();
    command->add_option("file", *file, "the built screensaver")->required();
    command->add_option("--into", *into, "the work folder (created when missing)")->required();
    command->callback([file, into] {
        lv::requireReadableFile(*file);
        if (!lv::HasSaverPayload(*file)) throw lv::IoError(*file, "no screensaver payload");
        // create_directories without an error_code throws std::filesystem::filesystem_error on
        // failure, which main reports with status 1.
        const std::filesystem::path work = std::filesystem::absolute(*into);
        std::filesystem::create_directories(work);
        lv::TLVCProject project;
        // Appending an empty element gives the work path a trailing separator.
        const lv::SaverExtraction result = lv::ExtractSaverFiles(project, *file, work / "");
        // Extraction can still find no payload after HasSaverPayload passed; that case is reported
        // the same way.
        if (!result.payload) {
            std::cerr << "lvtool: no screensaver payload in " << *file << '\n';
            throw ExitStatus{1};
        }
        if (result.mediaRefused) {
            // A damaged screensaver: say so, and leave nothing half unpacked behind.
            lv::DeleteSaverFiles(work / "");
            std::cerr << "lvtool: the media package of " << *file << " cannot hold its name list\n";
            throw ExitStatus{1};
        }
        std::cout << lvcJson(project) << '\n';
    });
}

} // namespace lvtool
