#pragma once

// lvtool commands for skins: `lui show`, `lui prepare` (and `lui render` where Qt is built), `form`.

#include <CLI/CLI.hpp>

namespace lvtool {

void addLuiCommand(CLI::App& app);
void addFormCommand(CLI::App& app);

} // namespace lvtool
