/*
 * Entry point of lvtool. It builds a CLI11 application, registers every subcommand, checks and
 * parses the command line, and turns each kind of failure into a message and an exit status. Parse
 * and usage errors give status 2. ExitStatus carries a code thrown by a command. I/O and other
 * std::exception failures give status 1 with an "lvtool: " message. Commands run from their
 * callbacks during parsing, so their exceptions land in the same handlers.
 */
#include "platform/core/Errors.h"
#include "tools/lvtool/CommandLine.h"
#include "tools/lvtool/Commands.h"
#include "tools/lvtool/CreatorCommands.h"
#include "tools/lvtool/ExportVideoCommand.h"
#include "tools/lvtool/SkinCommands.h"

#include <iostream>
#include <span>

namespace {

// Writes the message with the prefix to standard error and returns the status, so a catch clause
// can return the result directly.
int fail(const std::string& message, int status) {
    std::cerr << "lvtool: " << message << '\n';
    return status;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"lvtool: inspect, create, render and pack Lumivale files", "lvtool"};
    // A command line without a subcommand is a parse error.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("lvtool ") + LV_VERSION);
    lvtool::addHelpCommand(app);
    lvtool::addInfoCommand(app);
    lvtool::addCreateCommand(app);
    lvtool::addExportCommand(app);
    lvtool::addExportVideoCommand(app);
    lvtool::addExportSaverCommand(app);
    lvtool::addRenderCommand(app);
    lvtool::addBenchCommand(app);
    lvtool::addCatalogCommand(app);
    lvtool::addConfigCommand(app);
    lvtool::addFitCommand(app);
    lvtool::addPackCommands(app);
    lvtool::addLviCommand(app);
    lvtool::addLvcCommand(app);
    lvtool::addBuildCommand(app);
    lvtool::addSaverUnpackCommand(app);
    lvtool::addLuiCommand(app);
    lvtool::addFormCommand(app);

    const std::span<char* const> args(argv, static_cast<size_t>(argc));
    try {
        // Runs on the raw arguments before parsing, so whatever it checks is checked before any
        // command callback starts work.
        lvtool::checkCommandLine(app, args);
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(lvtool::explainParseError(e, lvtool::commandPath(app, args)), 2);
    } catch (const lvtool::UsageError& e) {
        return fail(e.what(), 2);
    } catch (const lvtool::ExitStatus& e) {
        return e.code;
    } catch (const lv::IoError& e) {
        return fail(e.path() + ": " + e.reason(), 1);
    } catch (const std::exception& e) {
        return fail(e.what(), 1);
    }
    return 0;
}
