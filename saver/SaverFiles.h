#pragma once

// The saver runtime's side of the payload (formats/SaverPayload.h): unpacked from its own program
// file into the work folder at start, deleted at the end.

#include "formats/SaverPayload.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class TLVCProject;

// The absolute, symbolic-link-resolved path of an existing file; empty for a path holding "\\\\", "*"
// or "?", or naming no file.
std::string GetLongFileName(std::string_view path);

struct SaverExtraction {
    bool payload = false;      // the program carried a package of at least the four entries
    int mediaWritten = 0;      // media files unpacked whole
    int mediaSkipped = 0;      // name-list lines whose name was refused
    bool mediaRefused = false; // the media package cannot hold the name list: no media were unpacked
};

// Whether the file carries a built screensaver's payload (a package of at least the four entries).
bool HasSaverPayload(const std::filesystem::path& programPath);

// Whether the payload is whole: the package is there with at least the four entries, and the four
// entries' sizes are not negative and lie inside the file. A file cut short or damaged there is
// refused before anything is unpacked.
bool SaverPayloadIntact(const std::filesystem::path& programPath);

// Unpacks the program's payload into workFolder, then the media files under their unpacked names,
// loads the project from LVC.res and rewrites its paths: Files[i] := workFolder + Files[i],
// PreviewFile := workFolder + its file name part, UIFile := workFolder + LVGUI.lui. A packed name
// that unpackedName() refuses (".", "..", a runtime file) becomes an empty path: it names no file.
// Without a payload (no marker, a negative count, fewer than four entries) nothing is unpacked and
// the project is left as it was. A media package that claims, or can hold, fewer entries than the
// name list has lines is not unpacked (mediaRefused). Never writes outside workFolder; when an
// exception ends the extraction, everything unpacked is deleted and the project is left as it was.
SaverExtraction ExtractSaverFiles(TLVCProject& project, const std::filesystem::path& programPath,
                                  const std::filesystem::path& workFolder);
// The same into GetSaverTempDir(programPath).
SaverExtraction ExtractSaverFiles(TLVCProject& project, const std::filesystem::path& programPath);

// Deletes the unpacked media (by the name list), the five runtime files, then the folder when it is
// empty. Failures are ignored.
void DeleteSaverFiles(const std::filesystem::path& workFolder);

} // namespace lv
