/*
 * Splits a package at its first line feed: LviFirstLine returns the text before it, the two name
 * helpers turn names into project names, and ExtractLviProject copies everything after it into
 * target through an AtomicFileWriter. Both readers find the split with projectStart, which reads
 * 4096-byte pieces at explicit offsets with pread and never relies on the file position.
 * ExtractLviProject commits only after the full copy has succeeded.
 */
#include "formats/LviPackage.h"

#include "platform/core/Errors.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

constexpr int64_t kMaxFirstLine = 4096; // a file name; a longer line is cut there

// The offset just past the first line feed, read in pieces so that a large package is never held.
int64_t projectStart(int fd, const fs::path& package) {
    std::array<char, 4096> buffer{};
    int64_t offset = 0;
    for (;;) {
        // EINTR retries the same piece; any other read error throws with the system's message.
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw IoError(package.string(), std::string("Cannot read file (") + std::strerror(errno) + ")");
        // Reaching the end of the file without a line feed means the file is not a package.
        if (n == 0) throw Error("Not a project package (it has no line feed): " + package.string());
        if (const void* lf = std::memchr(buffer.data(), '\n', static_cast<size_t>(n)))
            return offset + (static_cast<const char*>(lf) - buffer.data()) + 1;
        offset += n;
    }
}

} // namespace

std::string LviFirstLine(const fs::path& package) {
    const FileDescriptor fd(package, O_RDONLY);
    if (!fd.valid())
        throw IoError(package.string(), std::string("Cannot open file (") + std::strerror(errno) + ")");
    const int64_t start = projectStart(fd.get(), package);
    // Only the line itself is read, however far into the package its end lies.
    std::string line(static_cast<size_t>(std::min<int64_t>(start - 1, kMaxFirstLine)), '\0');
    for (size_t done = 0; done < line.size();) {
        const ssize_t n = ::pread(fd.get(), line.data() + done, line.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 here means the file became shorter after projectStart found the line feed.
        if (n <= 0)
            throw IoError(package.string(), std::string("Cannot read file (") +
                                                (n < 0 ? std::strerror(errno) : "it ended early") + ")");
        done += static_cast<size_t>(n);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string LviProposedFileName(std::string_view firstLine) {
    const std::string_view name = storedFileName(firstLine);
    const size_t dot = name.rfind('.');
    // "Lake.bmp" gives "Lake.lvp", "a.b.c" gives "a.b.lvp", and "Lake" gives ".lvp".
    return std::string(dot == std::string_view::npos ? std::string_view() : name.substr(0, dot)) + ".lvp";
}

std::string LviTargetName(std::string_view packagePath) {
    // "water.lvi" gives "water.LVP"; a path shorter than four characters gives just ".LVP".
    const std::string_view stem = packagePath.substr(0, packagePath.size() >= 4 ? packagePath.size() - 4 : 0);
    return std::string(stem) + ".LVP";
}

void ExtractLviProject(const fs::path& package, const fs::path& target) {
    const FileDescriptor fd(package, O_RDONLY);
    if (!fd.valid())
        throw IoError(package.string(), std::string("Cannot open file (") + std::strerror(errno) + ")");
    struct stat info {};
    // The copy length comes from st_size, so only a regular file is accepted.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw IoError(package.string(), "Cannot read file (not a regular file)");
    const int64_t start = projectStart(fd.get(), package);
    AtomicFileWriter out(target);
    const int64_t size = info.st_size - start;
    // A short copy throws before commit, so the target never receives a truncated project.
    if (out.copyFrom(fd.get(), start, size) != size)
        throw IoError(package.string(), "Cannot read file (it changed while it was copied)");
    out.commit();
}

} // namespace lv
