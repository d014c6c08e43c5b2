// lvtool help [COMMAND...]: the help of the tool or of one command.

#include "tools/lvtool/Commands.h"

#include <iostream>
#include <memory>
#include <vector>

namespace lvtool {

void addHelpCommand(CLI::App& app) {
    auto* command = app.add_subcommand("help", "Print the help of lvtool or of a command");
    auto words = std::make_shared<std::vector<std::string>>();
    command->add_option("command", *words, "a command, e.g. render or catalog add");
    command->callback([&app, words] {
        const CLI::App* at = &app;
        std::string path;
        for (const std::string& word : *words) {
            path += (path.empty() ? "" : " ") + word;
            const CLI::App* next = nullptr;
            for (const CLI::App* sub : at->get_subcommands([](const CLI::App*) { return true; }))
                if (sub->check_name(word)) next = sub;
            if (!next) throw UsageError("unknown command '" + path + "' (see lvtool --help)");
            at = next;
        }
        // Usage lines name the whole command, as "lvtool catalog add --help" shows it.
        std::cout << at->get_formatter()->make_help(at, path.empty() ? "lvtool" : "lvtool " + path,
                                                    CLI::AppFormatMode::Normal);
    });
}

} // namespace lvtool
