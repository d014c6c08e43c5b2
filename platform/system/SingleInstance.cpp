/*
 * Takes a lock named after a given name by holding a non-blocking exclusive flock on
 * "<name>.lock"; the guard owns the descriptor, so the lock lasts as long as the guard.
 */
#include "platform/system/SingleInstance.h"

#include "platform/core/Paths.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace lv {

std::unique_ptr<SingleInstanceGuard> SingleInstanceGuard::acquireIn(const std::filesystem::path& folder,
                                                                    std::string_view name) {
    const std::filesystem::path file = folder / (std::string(name) + ".lock");
    // O_NOFOLLOW makes the open fail when the lock path is a symbolic link.
    FileDescriptor fd(file, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    // LOCK_NB makes a held lock fail at once instead of waiting.
    if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return nullptr;
    return std::unique_ptr<SingleInstanceGuard>(new SingleInstanceGuard(std::move(fd)));
}

std::unique_ptr<SingleInstanceGuard> SingleInstanceGuard::acquire(std::string_view name) {
    return acquireIn(privateTempFolder(), name);
}

} // namespace lv
