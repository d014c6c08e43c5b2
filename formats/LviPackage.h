#pragma once

// A project package (.lvi): one line of text (anything up to and including the first line feed),
// followed by the bytes of a water project file. Installing one writes those bytes to a .lvp file.

#include <filesystem>
#include <string>
#include <string_view>

namespace lv {

// The project a package becomes: its path with the last four characters replaced by ".LVP".
std::string LviTargetName(std::string_view packagePath);

// Writes the project the package carries to target, atomically: a failure leaves neither a partial
// project nor a changed earlier target, and the package as it was. Throws lv::IoError when a file
// cannot be read or written, and lv::Error for a package without a line feed.
void ExtractLviProject(const std::filesystem::path& package, const std::filesystem::path& target);

} // namespace lv
