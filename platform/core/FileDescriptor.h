#pragma once

// One owned file descriptor, closed with its owner.

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace lv {

class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // Opens path (O_CLOEXEC is always added); check valid() afterwards.
    FileDescriptor(const std::filesystem::path& path, int flags, mode_t mode = 0)
        : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fd_, -1));
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Gives the descriptor up to a new owner.
    int release() { return std::exchange(fd_, -1); }

    // Closes the descriptor held (if any) and takes fd; returns whether that close succeeded.
    bool reset(int fd = -1) {
        const bool closed = fd_ < 0 || ::close(fd_) == 0;
        fd_ = fd;
        return closed;
    }

  private:
    int fd_ = -1;
};

} // namespace lv
