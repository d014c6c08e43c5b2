/*
 * Holds the naming rules and the work folder that the builder and the runtime share.
 * GetSaverTempDir creates the folder and then checks it with lstat, so a symbolic link, a
 * non-folder or a folder of another user at that path is refused. unpackedName and
 * isReservedPayloadName keep media names from replacing the runtime's own files or escaping the
 * work folder.
 */
#include "formats/SaverPayload.h"

#include "platform/core/Errors.h"
#include "platform/core/Paths.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;

std::string programBaseName(std::string_view programPath) {
    const std::string_view name = storedFileName(programPath);
    // "saver.bin.x" gives "saver"; a name without a "." is kept whole because find returns npos.
    return std::string(name.substr(0, name.find('.')));
}

fs::path GetSaverTempDir(std::string_view programPath) {
    const fs::path folder = privateTempFolder() / programBaseName(programPath);
    // An existing folder is accepted here; the check below decides whether it may be used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw IoError(folder.string(), "Cannot create folder");
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        throw IoError(folder.string(), "Work folder is not ours");
    // Appending an empty path adds the trailing separator.
    return folder / "";
}

bool isReservedPayloadName(std::string_view name) {
    for (const std::string_view reserved :
         {kPackedProjectName, kMediaPackageName, kFinalName, kNameListName, kSkinName, kDiscardName})
        if (name == reserved) return true;
    return false;
}

std::string unpackedName(std::string_view line) {
    const std::string_view name = storedFileName(line);
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos ||
        isReservedPayloadName(name))
        return {};
    return std::string(name);
}

std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        // CR LF is consumed as one end, so "a\r\nb\rc" gives a, b and c; a final line end leaves
        // an empty text and adds no empty line.
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    return lines;
}

} // namespace lv
