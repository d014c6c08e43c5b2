#pragma once

// A file made beside its target and renamed over it only when complete: an error, a cancel or a
// crash leaves no partial target, and a target that was there stays as it was.

#include <filesystem>

namespace lv {

class OutputFile {
  public:
    // Makes an empty, private temporary file in the target's folder; throws IoError when it cannot.
    explicit OutputFile(std::filesystem::path target);
    // Removes the temporary file unless committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Where the writer puts the bytes (it opens the path itself).
    const std::filesystem::path& temporary() const { return temporary_; }
    const std::filesystem::path& target() const { return target_; }

    // Gives the file the permissions a new file would have (or the replaced file's), makes it durable
    // when it replaces one, and renames it over the target.
    void commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

} // namespace lv
