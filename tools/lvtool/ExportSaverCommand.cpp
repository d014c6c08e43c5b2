// lvtool export-saver: the studio's single-project screensaver export, its questions answered by flags.

#include "formats/ScreenSaverExport.h"
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "tools/lvtool/Arguments.h"
#include "tools/lvtool/Commands.h"

#include <iostream>
#include <memory>

namespace lvtool {
namespace {

// yes and no answer the export's sound question; no is declared as excluding --yes, so CLI11
// refuses a command line with both.
struct ExportSaverOptions {
    std::string file, target, templatePath;
    bool yes = false, no = false;
};

// Loads the project, resolves the template (the studio's default when --template is empty), plans
// the export with the path lv::TConfig reads, and only then writes the screensaver.
void exportSaver(const ExportSaverOptions& options) {
    lv::TProject project;
    aboutFile(options.file, [&] { project.LoadFromFile(options.file); });
    const std::filesystem::path templatePath = options.templatePath.empty()
                                                   ? lv::studioSaverTemplate()
                                                   : std::filesystem::path(options.templatePath);
    const lv::ScreenSaverExportPlan plan =
        lv::planScreenSaverExport(project, options.target, lv::TConfig().ReadPath(), templatePath);
    // When the plan carries a sound question, one of --yes or --no must be given; with neither,
    // the command stops with the question's text instead of choosing an answer.
    if (plan.includeSound && !options.yes && !options.no)
        throw UsageError("the export asks \"" + plan.includeSound->text + "\": answer with --yes or --no");
    // --yes includes the sound, or goes on without it when the file is missing.
    const lv::SaverExportChoice choice = plan.choose(options.yes, options.yes);
    lv::executeScreenSaverExport(project, plan, choice);
    // Three reports: the sound went in; --yes was given but the planned sound file was not found;
    // or the export went ahead without sound.
    if (choice == lv::SaverExportChoice::WithSound)
        std::cout << "with sound " << plan.sound->string() << '\n';
    else if (plan.sound && options.yes)
        std::cout << "without sound: " << plan.sound->string() << " not found\n";
    else
        std::cout << "without sound\n";
}

} // namespace

// The shared options object outlives this function so that the flags bound to it are still there
// when the callback runs.
void addExportSaverCommand(CLI::App& app) {
    auto* command = app.add_subcommand("export-saver", "Export a water project as a standalone screensaver, "
                                                       "as the studio's Save As does");
    auto options = std::make_shared<ExportSaverOptions>();
    command->add_option("file", options->file, "the .lvp file")->required();
    command->add_option("target", options->target, "the screensaver to write (.scr)")->required();
    auto* yes =
        command->add_flag("--yes", options->yes, "include the project's sound (without it when missing)");
    command->add_flag("--no", options->no, "leave the sound out")->excludes(yes);
    command->add_option("--template", options->templatePath,
                        "the screensaver template (default: LVStudio.dat in the program folder)");
    command->callback([options] { exportSaver(*options); });
}

} // namespace lvtool
