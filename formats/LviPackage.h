#pragma once

// A project package (.lvi): one line of text (anything up to and including the first line feed),
// followed by the bytes of a water project file. Installing one writes those bytes to a .lvp file.

#include <filesystem>
#include <string>
#include <string_view>

namespace lv {

// The project a package becomes: its path with the last four characters replaced by ".LVP".
std::string LviTargetName(std::string_view packagePath);

// The package's first line without its line end (a carriage return before the line feed goes too).
// Throws lv::IoError when the package cannot be read, lv::Error when it has no line feed.
std::string LviFirstLine(const std::filesystem::path& package);

// The project file name the installer proposes for that first line: the line up to its last "."
// followed by ".lvp" (a line without a "." gives ".lvp"). Only the line's file-name part counts, so
// that a package cannot send the project out of the folder the user chose.
std::string LviProposedFileName(std::string_view firstLine);

// Writes the project the package carries to target, atomically: a failure leaves neither a partial
// project nor a changed earlier target, and the package as it was. Throws lv::IoError when a file
// cannot be read or written, and lv::Error for a package without a line feed.
void ExtractLviProject(const std::filesystem::path& package, const std::filesystem::path& target);

} // namespace lv
