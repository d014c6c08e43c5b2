#pragma once

// Starting the desktop's own tools (gsettings, xdg-mime, ...): never through a shell.

#include <optional>
#include <string>
#include <vector>

namespace lv {

// Starts args[0] (looked up in PATH) with no shell, stdin from /dev/null; waits for it.
// With output, its standard output is collected there. Returns the exit status, or nothing when it
// could not be started or did not exit normally.
std::optional<int> runProgram(const std::vector<std::string>& args, std::string* output = nullptr);

// Whether a program of that name is in PATH and executable.
bool programInPath(const std::string& name);

} // namespace lv
