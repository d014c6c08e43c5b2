/*
 * Adds the build subcommand, which loads a creator project and fills the creator folder, target
 * file and icon from options or from the project's settings. It checks the target with
 * checkBuildButton, then builds into the directory the check returns, drawing progress on stderr.
 * Messages go to stdout, and a refused check or a failed build ends with ExitStatus 1.
 */
#include "creator/BuildChecks.h"
#include "creator/uBuildSaver.h"
#include "formats/uConfig.h"
#include "formats/uCreatorProject.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/CreatorCommands.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace lvtool {
namespace fs = std::filesystem;
namespace {

struct BuildArguments {
    std::string project, creatorDir, target, icon;
};

// A bar that redraws itself on a terminal; one line per step otherwise. Written to stderr so that
// stdout holds only the result.
lv::BuildProgress progressPrinter() {
    // Whether stderr is a terminal is decided once, when the printer is made, not on each call.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    return [terminal](int maximum, int position) {
        if (!terminal) {
            std::cerr << "progress " << position << '/' << maximum << '\n';
            return;
        }
        constexpr int kWidth = 40;
        // For maximum 8 and position 3, filled is 3 * 40 / 8 = 15, giving 15 '#' and 25 '.'; a
        // maximum of 0 gives an empty bar instead of dividing by zero.
        const int filled = maximum > 0 ? position * kWidth / maximum : 0;
        // The leading '\r' returns to the line start, so each call overwrites the previous bar.
        std::cerr << "\r[" << std::string(static_cast<size_t>(filled), '#')
                  << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << position << '/'
                  << maximum << std::flush;
    };
}

void runBuild(const BuildArguments& args) {
    lv::TLVCProject project;
    project.LoadFromFile(args.project);

    // Each empty option falls back: the creator folder to the program folder, the target to
    // BuildFileName, and the icon to BuildIcon, which buildIconFor resolves against the creator
    // folder.
    const fs::path creator = args.creatorDir.empty() ? lv::programFolder() : fs::path(args.creatorDir);
    const fs::path target =
        args.target.empty() ? fs::path(project.Setting.BuildFileName) : fs::path(args.target);
    const std::string fileName = target.filename().string();
    const fs::path icon =
        lv::buildIconFor(args.icon.empty() ? project.Setting.BuildIcon : args.icon, creator);

    // The check gets the target's folder, its file name and the project's UI file; any message
    // means the build is refused, and the build then uses the directory the check returns.
    const lv::BuildCheck check =
        lv::checkBuildButton(target.parent_path().string(), fileName, project.UISetting.UIFile);
    if (check.message) {
        std::cout << *check.message << '\n';
        throw ExitStatus{1};
    }
    const lv::BuildResult result = lv::BuildFromProject(
        project, check.directory, fileName, icon,
        lv::buildFoldersFor(creator, lv::programFile(), lv::TConfig().ReadPath()), progressPrinter());
    // Ends the bar's line on a terminal; the non-terminal printer already ends each line itself.
    if (::isatty(STDERR_FILENO)) std::cerr << '\n';
    std::cout << result.message << '\n';
    if (!result.succeeded) throw ExitStatus{1};
}

} // namespace

void addBuildCommand(CLI::App& app) {
    auto* command = app.add_subcommand("build", "Build a standalone screensaver from a creator project");
    // Shared so that the fields CLI11 fills while parsing stay alive for the callback.
    auto args = std::make_shared<BuildArguments>();
    command->add_option("project", args->project, "the creator project (.lvc)")->required();
    command->add_option(
        "--creator-dir", args->creatorDir,
        "folder of LVCreatorPro.dat, images/Default.ico and Warnings.txt (default: the program folder; "
        "Warnings.txt goes to the settings folder when this one is not writable)");
    command->add_option("--target", args->target,
                        "the screensaver file (default: the project's BuildFileName)");
    command->add_option("--icon", args->icon, "the icon (default: BuildIcon, else images/Default.ico)");
    command->callback([args] { runBuild(*args); });
}

} // namespace lvtool
