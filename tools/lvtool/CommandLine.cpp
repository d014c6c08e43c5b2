/*
 * Checks a raw command line against a CLI11 command tree before CLI11 parses it, and rewords
 * CLI11's parse errors; every message ends by pointing to the help of the command reached. resolve
 * walks the leading non-option words down the tree to find the command meant. commandPath walks
 * leniently, only to name that command, while checkCommandLine walks strictly, then makes sure
 * each later option belongs to that command and is not repeated.
 */
#include "tools/lvtool/CommandLine.h"

#include "tools/lvtool/Commands.h"

#include <vector>

namespace lvtool {
namespace {

std::string seeHelp(const std::string& path) {
    // The path "catalog add" gives " (see lvtool catalog add --help)", and an empty path gives "
    // (see lvtool --help)".
    return " (see lvtool " + (path.empty() ? std::string() : path + " ") + "--help)";
}

std::vector<const CLI::App*> commandsOf(const CLI::App& app) {
    // The predicate accepts every subcommand, so all of them are returned.
    return app.get_subcommands([](const CLI::App*) { return true; });
}

const CLI::App* findCommand(const CLI::App& app, const std::string& name) {
    for (const CLI::App* command : commandsOf(app))
        if (command->check_name(name)) return command;
    return nullptr;
}

bool hasCommands(const CLI::App& app) {
    return !commandsOf(app).empty();
}

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

struct Resolved {
    const CLI::App* command;
    std::string path;
    size_t next; // index of the first argument after the command words
};

// Walks the command words; throws for a word that names no command where one is expected.
Resolved resolve(const CLI::App& app, std::span<char* const> args, bool strict) {
    // Starts at index 1, past the program name.
    Resolved at{&app, "", 1};
    // For "lvtool catalog add x.lvw" the walk takes catalog, then add; add has no children, so
    // x.lvw is left unread and next is 3.
    while (at.next < args.size() && hasCommands(*at.command)) {
        const std::string word = args[at.next];
        if (word.starts_with("-")) break;
        const CLI::App* command = findCommand(*at.command, word);
        const std::string path = at.path.empty() ? word : at.path + " " + word;
        if (!command) {
            // Lenient mode stops at the unknown word; strict mode throws, for example "unknown
            // command 'catalog foo' (see lvtool catalog --help)".
            if (!strict) break;
            throw UsageError("unknown command '" + path + "'" + seeHelp(at.path));
        }
        at = {command, path, at.next + 1};
    }
    return at;
}

const CLI::Option* findOption(const CLI::App& command, std::string_view arg) {
    for (const CLI::Option* option : command.get_options()) {
        // Positional options are skipped, since only dashed arguments are matched here.
        if (!option->nonpositional()) continue;
        if (arg.starts_with("--") && option->check_lname(std::string(arg.substr(2)))) return option;
        // A short name matches only a single-letter form like "-h"; "-xy" matches nothing.
        if (arg.size() == 2 && arg[0] == '-' && option->check_sname(std::string(arg.substr(1))))
            return option;
    }
    return nullptr;
}

} // namespace

std::string commandPath(const CLI::App& app, std::span<char* const> args) {
    return resolve(app, args, false).path;
}

void checkCommandLine(const CLI::App& app, std::span<char* const> args) {
    const Resolved at = resolve(app, args, true);
    std::vector<const CLI::Option*> seen;
    for (size_t i = at.next; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") break;
        // Plain words and a lone "-" are values, and help flags are left for CLI11 to handle.
        if (!arg.starts_with("-") || arg.size() < 2 || isHelp(arg)) continue;
        if (!arg.starts_with("--") && (arg[1] < 'A' || arg[1] > 'z'))
            continue; // no option name: a negative number such as -3
        // For "--size=WxH" the name is "--size" and the value is inline, so no extra argument is
        // skipped.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const CLI::Option* option = findOption(*at.command, name);
        if (!option) {
            throw UsageError("unknown option '" + std::string(name) + "'" + seeHelp(at.path));
        }
        // Options that take more than one item may be repeated; any other option given again
        // throws, for example "--size given twice".
        const bool repeatable = option->get_items_expected_max() > 1;
        for (const CLI::Option* earlier : seen)
            if (earlier == option && !repeatable) throw UsageError(std::string(name) + " given twice");
        seen.push_back(option);
        // An option with a value and no '=' consumes the next argument, so in "--target -out.scr"
        // the "-out.scr" is not checked as an option.
        if (option->get_type_size_max() > 0 && equals == std::string_view::npos) ++i; // its value
    }
}

std::string explainParseError(const CLI::ParseError& error, const std::string& path) {
    const std::string what = error.what();
    const std::string where = path.empty() ? std::string() : path + ": ";
    // Matches CLI11's message text exactly to reword a missing subcommand.
    if (what == "A subcommand is required")
        return (path.empty() ? std::string("a command is required") : where + "a command is required") +
               seeHelp(path);
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        // The part after the first ": ", up to its first space, is kept as the first unexpected
        // argument.
        const size_t colon = what.find(": ");
        std::string extra = colon == std::string::npos ? what : what.substr(colon + 2);
        extra = extra.substr(0, extra.find(' '));
        return "unexpected argument '" + extra + "'" + seeHelp(path);
    }
    return where + what + seeHelp(path);
}

} // namespace lvtool
