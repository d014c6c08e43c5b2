#pragma once

#include <CLI/CLI.hpp>

namespace lvtool {

// lvtool export-video FILE.lvp OUT: a looping MP4, WebM, GIF or animated WebP of a project.
void addExportVideoCommand(CLI::App& app);

} // namespace lvtool
