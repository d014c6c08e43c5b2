#pragma once

// What lvtool says about a command line it cannot use: one line naming the word and the reason.

#include <CLI/CLI.hpp>
#include <span>
#include <string>

namespace lvtool {

// The command words of args (e.g. "catalog add"), as far as they name commands of app.
std::string commandPath(const CLI::App& app, std::span<char* const> args);

// Refuses, before CLI11 sees them, an unknown command or option and an option given twice
// (throws UsageError with the message).
void checkCommandLine(const CLI::App& app, std::span<char* const> args);

// One line for a parse error of CLI11 in the command at path.
std::string explainParseError(const CLI::ParseError& error, const std::string& path);

} // namespace lvtool
