#pragma once

// The payload contract of a built screensaver, shared by the builder that writes it and the runtime
// that reads it: the package appended to the runtime's program file holds four entries (LVC.res,
// LVFilenames.res, LVFiles.res, LVGUI.lui); LVFiles.res is a package of the media files, one per line
// of LVFilenames.res. Both sides keep their intermediate files in the work folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

inline constexpr std::string_view kPackedProjectName = "LVC.res";
inline constexpr std::string_view kMediaPackageName = "LVFiles.res";
inline constexpr std::string_view kFinalName = "LVFinal.res";
inline constexpr std::string_view kNameListName = "LVFilenames.res";
inline constexpr std::string_view kSkinName = "LVGUI.lui";
// Where the runtime sends an entry whose name was refused; removed at once.
inline constexpr std::string_view kDiscardName = "LVDiscard.tmp";
inline constexpr size_t kPayloadEntries = 4;

// The part of a program path's file name before its first ".".
std::string programBaseName(std::string_view programPath);

// The work folder: the private temporary folder + the program's base name + "/", created (one level,
// mode 0700) when missing. Throws lv::IoError when it cannot be made or is not a folder of ours.
std::filesystem::path GetSaverTempDir(std::string_view programPath);

// True for the runtime's own file names, which no media file may take.
bool isReservedPayloadName(std::string_view name);

// The name a name-list line is unpacked under: its part after the last "\\", "/" or ":"; empty when
// that is empty, ".", "..", holds a NUL, or is one of the runtime's own file names.
std::string unpackedName(std::string_view line);

// The lines of a text (CR LF, LF or a lone CR end a line; a last line without an end counts).
std::vector<std::string> textLines(std::string_view text);

} // namespace lv
