#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

// Throws IoError with the system's reason ("No such file or directory") unless path is a regular file
// we may read.
void requireReadableFile(const std::filesystem::path& path);

// Reads a whole file; throws IoError when it cannot be opened or read, or is larger than maxBytes.
std::vector<uint8_t> readFile(const std::filesystem::path& path, uint64_t maxBytes = uint64_t{1} << 31);

// What a save does when the target's name is a symbolic link.
enum class LinkPolicy {
    WriteTarget, // a document: the file the link leads to is replaced, the link stays
    ReplaceLink, // a file we unpack or make: the name itself gets the new file
};

// Writes a file so that a reader sees either the old content or the new, never half of it:
// the bytes go to a temporary file beside the target, which is renamed over it on commit().
// Without commit() the temporary file is removed and the target is left as it was.
// A replaced file keeps its permission bits (set-id bits dropped) and, where the process may, its
// owner and group. A folder or other non-regular file is never saved over (IoError).
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::filesystem::path target, LinkPolicy links = LinkPolicy::WriteTarget);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(std::span<const uint8_t> bytes);
    void write(std::string_view text);
    // Appends up to count bytes of the open file fd from offset, copied inside the kernel where it can;
    // returns the bytes copied (fewer when fd ends first). Throws IoError when writing fails.
    int64_t copyFrom(int fd, int64_t offset, int64_t count);
    void commit();

    // The path as given, and the file that commit() replaces (the link's target under WriteTarget).
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& destination() const { return destination_; }
    // The temporary file, for a writer that must reach it by name (a muxer that reopens its output);
    // such a writer writes nothing through this object, and commit() still makes it the target.
    const std::filesystem::path& temporary() const { return temporary_; }

  private:
    void flushBuffer();

    std::filesystem::path target_;
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::vector<uint8_t> buffer_;
    bool committed_ = false;
};

// Convenience: the whole content at once, atomically.
void writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     LinkPolicy links = LinkPolicy::WriteTarget);

// The file a chain of symbolic links at path ends in (path itself when it is no link). A dangling link
// gives the path it points to. Throws IoError for a loop.
std::filesystem::path followLinks(const std::filesystem::path& path);

} // namespace lv
