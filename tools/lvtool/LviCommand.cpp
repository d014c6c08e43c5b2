// lvtool lvi: what the package installer proposes and writes, for scripts and tests.

#include "formats/LviPackage.h"
#include "tools/lvtool/Arguments.h"
#include "tools/lvtool/Commands.h"

#include <iostream>
#include <memory>

namespace lvtool {

// Option targets live in shared_ptrs captured by the callbacks, so the strings CLI11 fills while
// parsing still exist when the subcommand runs after this function has returned.
void addLviCommand(CLI::App& app) {
    auto* lvi = app.add_subcommand("lvi", "Project packages (.lvi): the proposed name, the project inside");
    lvi->require_subcommand(1);
    auto names = std::make_shared<std::string>();
    auto* name = lvi->add_subcommand("name", "Print the project file name the installer proposes");
    name->add_option("file", *names, "the .lvi file")->required();
    name->callback([names] {
        // Only the package's first line is read; the printed name is whatever LviProposedFileName
        // derives from that line.
        const std::string line = aboutFile(*names, [&] { return lv::LviFirstLine(*names); });
        std::cout << lv::LviProposedFileName(line) << '\n';
    });
    // first holds the .lvi package and second the .lvp file to write; both are filled by the
    // positional options below.
    auto files = std::make_shared<std::pair<std::string, std::string>>();
    auto* unpack = lvi->add_subcommand("unpack", "Write the project the package carries (atomically)");
    unpack->add_option("file", files->first, "the .lvi file")->required();
    unpack->add_option("target", files->second, "the .lvp file to write")->required();
    unpack->callback(
        [files] { aboutFile(files->first, [&] { lv::ExtractLviProject(files->first, files->second); }); });
}

} // namespace lvtool
