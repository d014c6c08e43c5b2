#include "saver/SaverFiles.h"

#include "formats/SaverPayload.h"
#include "formats/uCreatorProject.h"
#include "formats/uProjectExtractor.h"
#include "platform/core/Errors.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/FileIo.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

// The name list holds one short line per media file; a larger one is not a name list of ours.
constexpr uint64_t kMaxNameListBytes = uint64_t{64} << 20;

// The name list's text; empty when it is missing or unreadable.
std::string readNameList(const fs::path& workFolder) {
    try {
        const std::vector<uint8_t> bytes = readFile(workFolder / kNameListName, kMaxNameListBytes);
        return {bytes.begin(), bytes.end()};
    } catch (const std::exception&) {
        return {};
    }
}

// Calls visit for each line as textLines() splits them, without making a list: a hostile name list
// may hold millions of empty lines.
template <typename Visit>
void forEachLine(std::string_view text, Visit&& visit) {
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        visit(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
}

size_t countLines(std::string_view text) {
    size_t lines = 0;
    forEachLine(text, [&lines](std::string_view) { ++lines; });
    return lines;
}

// The entries the media package can really hold: no more than it claims, and each needs at least its
// 4-byte size in the bytes behind the count (a claimed count alone costs the file nothing).
int64_t mediaCapacity(const fs::path& package) {
    const PackageLocation location = FindPackage(package);
    std::error_code error;
    const auto size = static_cast<int64_t>(fs::file_size(package, error));
    if (!location.found || location.count < 0 || error) return 0;
    const int64_t room = std::max<int64_t>(size - (location.position + 4), 0);
    return std::min<int64_t>(location.count, room / 4);
}

// Unpacks the media under the names of the name list; a name list the media package cannot hold is
// refused before anything of it is made.
void unpackMedia(const fs::path& workFolder, SaverExtraction& result) {
    const std::string text = readNameList(workFolder);
    const size_t names = countLines(text);
    if (names == 0) return;
    if (static_cast<int64_t>(names) > mediaCapacity(workFolder / kMediaPackageName)) {
        result.mediaRefused = true;
        return;
    }
    std::vector<fs::path> targets;
    targets.reserve(names);
    forEachLine(text, [&](std::string_view line) {
        const std::string name = unpackedName(line);
        if (name.empty()) ++result.mediaSkipped;
        targets.push_back(workFolder / (name.empty() ? std::string(kDiscardName) : name));
    });
    const ExtractResult unpacked = ExtractPackage(workFolder / kMediaPackageName, targets);
    result.mediaWritten = unpacked.written;
    std::error_code ignored;
    fs::remove(workFolder / kDiscardName, ignored);
}

// A packed name becomes a path only as a name inside the work folder, by the same rule as the media
// names: anything else (an absolute path, ".", "..", a runtime file) names no file at all.
std::string unpackedPath(const fs::path& workFolder, std::string_view packedName) {
    const std::string name = unpackedName(packedName);
    return name.empty() ? std::string() : (workFolder / name).string();
}

void rewritePaths(TLVCProject& project, const fs::path& workFolder) {
    for (std::string& file : project.FileList.Files) file = unpackedPath(workFolder, file);
    std::string& preview = project.Setting.PreviewFile;
    if (!preview.empty()) preview = unpackedPath(workFolder, preview);
    project.UISetting.UIFile = (workFolder / kSkinName).string();
}

bool holdsPayload(const PackageLocation& location) {
    return location.found && location.count >= static_cast<int32_t>(kPayloadEntries);
}

} // namespace

std::string GetLongFileName(std::string_view path) {
    if (path.empty() || path.find("\\\\") != std::string_view::npos ||
        path.find_first_of("*?") != std::string_view::npos)
        return {};
    std::error_code error;
    const fs::path resolved = fs::canonical(fs::path(std::string(path)), error);
    return error ? std::string() : resolved.string();
}

bool HasSaverPayload(const fs::path& programPath) {
    return holdsPayload(FindPackage(programPath));
}

bool SaverPayloadIntact(const fs::path& programPath) {
    const PackageLocation location = FindPackage(programPath);
    if (!holdsPayload(location)) return false;
    const FileDescriptor file(programPath, O_RDONLY);
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0) return false;
    int64_t position = location.position + 4;
    for (size_t entry = 0; entry < kPayloadEntries; ++entry) {
        uint8_t bytes[4];
        if (::pread(file.get(), bytes, sizeof bytes, position) != static_cast<ssize_t>(sizeof bytes))
            return false;
        const int32_t size = readLeInt32(bytes);
        position += 4;
        if (size < 0 || position + size > info.st_size) return false;
        position += size;
    }
    return true;
}

SaverExtraction ExtractSaverFiles(TLVCProject& project, const fs::path& programPath,
                                  const fs::path& workFolder) {
    SaverExtraction result;
    if (!HasSaverPayload(programPath)) return result;
    const std::array<fs::path, kPayloadEntries> outer{workFolder / kPackedProjectName,
                                                      workFolder / kNameListName,
                                                      workFolder / kMediaPackageName, workFolder / kSkinName};
    // Files of an earlier run must not stand in for entries this payload lacks.
    std::error_code ignored;
    for (const fs::path& file : outer) fs::remove(file, ignored);
    result.payload = true;
    try {
        ExtractPackage(programPath, outer);
        unpackMedia(workFolder, result);
        TLVCProject loaded = project;
        // A payload too short to hold the packed project gives an empty project, not an error.
        std::error_code missing;
        if (fs::exists(workFolder / kPackedProjectName, missing))
            loaded.LoadFromFile(workFolder / kPackedProjectName);
        rewritePaths(loaded, workFolder);
        project = std::move(loaded);
    } catch (...) {
        // Out of memory or disk on the way: whatever was unpacked goes, as at the end of a run.
        DeleteSaverFiles(workFolder);
        throw;
    }
    return result;
}

SaverExtraction ExtractSaverFiles(TLVCProject& project, const fs::path& programPath) {
    return ExtractSaverFiles(project, programPath, GetSaverTempDir(programPath.string()));
}

void DeleteSaverFiles(const fs::path& workFolder) {
    std::error_code ignored;
    forEachLine(readNameList(workFolder), [&](std::string_view line) {
        const std::string name = unpackedName(line);
        if (!name.empty()) fs::remove(workFolder / name, ignored);
    });
    for (const std::string_view name :
         {kPackedProjectName, kMediaPackageName, kFinalName, kNameListName, kSkinName})
        fs::remove(workFolder / name, ignored);
    fs::remove(workFolder, ignored); // only an empty folder goes
}

} // namespace lv
