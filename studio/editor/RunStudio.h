#pragma once

// The studio role of LVStudio: the main window with its worksheet, on the real dialogs.

#include <string>

namespace lv {

// Runs the studio until its window closes; projectPath (when not empty) is opened at start.
int runStudio(int argc, char** argv, const std::string& projectPath);

// Whether a command-line argument names a project the studio should open: an existing ".lvp" file.
bool IsStudioProjectArgument(const std::string& argument);

// Whether the program runs under a screensaver's ".scr" name (any letter case).
bool IsSaverName(const std::string& programName);

// A filter in the "Name (*.a)|*.a|…" form as Qt's file dialogs take it ("Name (*.a);;…").
std::string QtFileFilter(const std::string& filter);

} // namespace lv
