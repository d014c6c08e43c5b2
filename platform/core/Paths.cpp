/*
 * Locates the program's own file, its settings and system folders, and a private per-user
 * temporary folder on Linux. privateTempFolder first tries a predictable name, checked with lstat
 * for owner, type and mode; when that is refused it makes a fresh folder with mkdtemp, remembers
 * it per usual path under a mutex, and removes it at normal exit. Stored paths are split on
 * backslash, slash or colon, and a missing exact name is looked up without regard to case.
 */
#include "platform/core/Paths.h"

#include "platform/core/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lv {
namespace fs = std::filesystem;
namespace {

// An empty variable counts as unset, so LUMIVALE_WINDIR= falls through to the next choice.
const char* envValue(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Throws only when the path cannot be made; a folder that already exists is no error.
fs::path ensureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw IoError(folder.string(), "Cannot create folder (" + error.message() + ")");
    return folder;
}

// Uses lstat, not stat, so a symbolic link never passes as a directory; the folder must belong to
// the real user and grant nothing to group or others.
bool isPrivateFolder(const fs::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

// A fallback folder has a name no other process knows: it goes when the process ends normally.
void removeAtExit(const fs::path& folder) {
    // The exit handler is registered only with the first folder; later folders join the same list,
    // and removal errors are ignored.
    static std::vector<fs::path> folders;
    if (folders.empty())
        std::atexit([] {
            std::error_code ignored;
            for (const fs::path& made : folders) fs::remove_all(made, ignored);
        });
    folders.push_back(folder);
}

// An existing name (EEXIST) is accepted only after lstat shows a real directory of our own; any
// group or other bits are then removed with chmod.
void ensurePrivateFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw IoError(folder.string(), "Cannot create temporary folder");
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        throw IoError(folder.string(), "Temporary folder is not ours");
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throw IoError(folder.string(), "Cannot make temporary folder private");
}

} // namespace

fs::path programFile() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe;
}

fs::path programFolder() {
    const fs::path exe = programFile();
    return exe.empty() ? fs::current_path() : exe.parent_path();
}

fs::path windowsDirectory() {
    if (const char* dir = envValue("LUMIVALE_WINDIR")) return ensureFolder(dir);
    if (const char* config = envValue("XDG_CONFIG_HOME")) return ensureFolder(fs::path(config) / "lumivale");
    const char* home = envValue("HOME");
    return ensureFolder(fs::path(home ? home : "/tmp") / ".config" / "lumivale");
}

fs::path systemDirectory() {
    if (const char* dir = envValue("LUMIVALE_SYSDIR")) return dir;
    return programFolder();
}

fs::path privateTempFolder() {
    fs::path parent;
    std::string name;
    if (const char* runtime = envValue("XDG_RUNTIME_DIR")) {
        parent = runtime;
        name = "lumivale";
    } else {
        const char* tmp = envValue("TMPDIR");
        parent = tmp ? tmp : "/tmp";
        name = "lumivale-" + std::to_string(::getuid());
    }
    const fs::path folder = parent / name;
    // Once the usual folder was refused, this process stays with its own fallback, so that files
    // made in one are found again.
    static std::mutex lock;
    // Keyed by the usual folder, so different TMPDIR or XDG_RUNTIME_DIR values keep separate
    // fallbacks; a remembered fallback that no longer passes the check is forgotten and the usual
    // name is tried again.
    static std::map<fs::path, fs::path> fallbacks;
    const std::lock_guard guard(lock);
    if (const auto known = fallbacks.find(folder); known != fallbacks.end()) {
        if (isPrivateFolder(known->second)) return known->second;
        fallbacks.erase(known);
    }
    try {
        ensurePrivateFolder(folder);
        return folder;
    } catch (const IoError&) {
        // Someone else may have taken the predictable name first: a fresh name cannot be taken.
    }
    // mkdtemp replaces the six X characters in place and creates the folder with mode 0700, so
    // pattern becomes the new folder's path.
    std::string pattern = (parent / (name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw IoError(parent.string(),
                      "Cannot make a private temporary folder (" + std::string(std::strerror(errno)) + ")");
    removeAtExit(pattern);
    fallbacks[folder] = pattern;
    return pattern;
}

std::string_view storedFileName(std::string_view storedPath) {
    // Both C:\a\b.txt and C:b.txt give b.txt; a name with no separator comes back whole.
    const size_t cut = storedPath.find_last_of("\\/:");
    return cut == std::string_view::npos ? storedPath : storedPath.substr(cut + 1);
}

bool storedPathHasFolder(std::string_view storedPath) {
    return storedPath.find_first_of("\\/:") != std::string_view::npos;
}

fs::path findCaseInsensitive(const fs::path& folder, std::string_view name) {
    const fs::path exact = folder / fs::path(std::string(name));
    std::error_code error;
    if (fs::exists(exact, error)) return exact;
    const std::string wanted(name);
    // The first case-insensitive match in directory order wins; an iteration error ends the scan,
    // and the exact path is returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (::strcasecmp(it->path().filename().c_str(), wanted.c_str()) == 0) return it->path();
    }
    return exact;
}

} // namespace lv
