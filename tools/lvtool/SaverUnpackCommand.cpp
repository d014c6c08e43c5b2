#include "creator/uCreatorProject.h"
#include "platform/Errors.h"
#include "platform/FileIo.h"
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
        const std::filesystem::path work = std::filesystem::absolute(*into);
        std::filesystem::create_directories(work);
        lv::TLVCProject project;
        lv::ExtractSaverFiles(project, *file, work / "");
        std::cout << lvcJson(project) << '\n';
    });
}

} // namespace lvtool
