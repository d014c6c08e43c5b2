/*
 * Bytes go to a file made with mkstemp, named after the target plus ".tmp-" and six random
 * characters. commit gives it a mode, closes it, renames it over the target and, when it replaced
 * a file, syncs the folder. The destructor closes a still-open descriptor and removes the
 * temporary unless the rename succeeded.
 */
#include "export/OutputFile.h"

#include "platform/core/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {
namespace {

std::string reason() {
    return std::strerror(errno);
}

} // namespace

OutputFile::OutputFile(std::filesystem::path target) : target_(std::move(target)) {
    std::string pattern = target_.string() + ".tmp-XXXXXX";
    // mkstemp rewrites the XXXXXX in pattern in place, so pattern holds the real name afterwards.
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) throw IoError(target_.string(), "Cannot create file (" + reason() + ")");
    temporary_ = pattern;
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void OutputFile::commit() {
    struct stat old {};
    const bool replacing = ::stat(target_.c_str(), &old) == 0;
    if (replacing) {
        ::fchmod(fd_, old.st_mode & 07777);
    } else {
        // umask can be read only by setting it, so it is set to 0 and put straight back; with a
        // mask of 022 the file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    // The writer has closed its own descriptor; this one reaches the same file, so fsync covers its bytes.
    const bool flushed = !replacing || ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    // Cleared before any throw so the destructor does not close the descriptor a second time.
    fd_ = -1;
    if (!flushed || !closed) throw IoError(target_.string(), "Cannot write file (" + reason() + ")");
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw IoError(target_.string(), "Cannot replace file (" + reason() + ")");
    committed_ = true;
    if (replacing) {
        const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
}

} // namespace lv
