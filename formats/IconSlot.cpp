/*
 * Finds the reserved icon block in a program file by scanning for its marker, writes an .ico into
 * it in place, and reads one back from a block's bytes. The marker is computed once, on first use,
 * by adding a shift read through a volatile to each byte of a plain text. SetProgramIcon checks
 * the icon before it looks for the slot and only then opens the program for writing, so a refused
 * icon never touches the program. Only the bytes after the marker are rewritten, which keeps the
 * block findable for the next write.
 */
#include "formats/IconSlot.h"

#include "formats/uProjectExtractor.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/FileIo.h"
#include "platform/core/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

bool contains(std::span<const uint8_t> haystack, std::span<const uint8_t> needle) {
    return ::memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}

// Partial writes advance both the span and the offset; EINTR retries, and a return of 0 counts as
// failure so the loop cannot spin.
bool writeAll(int fd, std::span<const uint8_t> bytes, int64_t at) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
        at += n;
    }
    return true;
}

} // namespace

std::span<const uint8_t, kIconSlotMarkerSize> iconSlotMarker() {
    static const std::array<uint8_t, kIconSlotMarkerSize> marker = [] {
        // Through a volatile, so the shifted bytes never appear as a constant in the searching code.
        static volatile uint8_t shift = 1;
        constexpr char plain[] = "LumivaleIconSlot";
        std::array<uint8_t, kIconSlotMarkerSize> bytes{};
        // The loop takes the first kIconSlotMarkerSize characters, which leaves out the string's
        // terminating NUL.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(plain[i] + shift);
        return bytes;
    }();
    return marker;
}

std::vector<uint8_t> emptyIconSlot() {
    std::vector<uint8_t> slot(kIconSlotSize, 0);
    // The bytes after the marker stay zero, so the size field reads 0 and iconFromSlot returns
    // nothing.
    std::copy(iconSlotMarker().begin(), iconSlotMarker().end(), slot.begin());
    return slot;
}

bool isUsableIconFile(std::span<const uint8_t> bytes) {
    // Six bytes hold the directory header, and the capacity limit makes sure the icon fits in the
    // slot after the size field.
    if (bytes.size() < 6 || bytes.size() > kIconSlotCapacity) return false;
    const uint16_t reserved = readLe16(bytes.data()), type = readLe16(bytes.data() + 2),
                   count = readLe16(bytes.data() + 4);
    // Each directory entry is 16 bytes, so a count of 3 needs at least 6 + 48 = 54 bytes.
    return reserved == 0 && type == 1 && count > 0 && 6 + size_t{count} * 16 <= bytes.size();
}

std::optional<int64_t> findIconSlot(const fs::path& program) {
    FileDescriptor file(program, O_RDONLY);
    if (file.get() < 0) return std::nullopt;
    const auto marker = iconSlotMarker();
    std::vector<uint8_t> buffer(size_t{1} << 20);
    size_t kept = 0;  // bytes carried over from the previous read, fewer than a marker
    int64_t base = 0; // file offset of buffer[0]
    for (;;) {
        // New data goes after the kept tail, so buffer[0] always lies at file offset base.
        const ssize_t n = ::read(file.get(), buffer.data() + kept, buffer.size() - kept);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        const size_t filled = kept + static_cast<size_t>(n);
        // The search covers the kept tail too, which finds a marker split across two reads.
        if (const void* hit = ::memmem(buffer.data(), filled, marker.data(), marker.size())) {
            const int64_t at = base + (static_cast<const uint8_t*>(hit) - buffer.data());
            struct stat info {};
            // Only the first hit counts; when the whole slot does not fit before the end of the
            // file, the result is nothing.
            if (::fstat(file.get(), &info) != 0 || at + static_cast<int64_t>(kIconSlotSize) > info.st_size)
                return std::nullopt;
            return at;
        }
        // A whole marker inside the last marker-size-minus-one bytes would already have matched,
        // so keeping 15 bytes of a 16-byte marker is enough.
        kept = std::min(filled, marker.size() - 1);
        std::memmove(buffer.data(), buffer.data() + filled - kept, kept);
        // The dropped bytes move base forward so that hit offsets stay file offsets.
        base += static_cast<int64_t>(filled - kept);
    }
}

bool SetProgramIcon(const fs::path& program, const fs::path& iconFile) {
    std::vector<uint8_t> icon;
    try {
        // Any exception while reading counts as a refusal.
        icon = readFile(iconFile, kIconSlotCapacity);
    } catch (const std::exception&) {
        return false;
    }
    // A copy of either marker inside the icon would add a second occurrence of bytes that the
    // builder and the runtime expect to find in only one place.
    if (!isUsableIconFile(icon) || contains(icon, packageMarker()) || contains(icon, iconSlotMarker()))
        return false;
    const std::optional<int64_t> slot = findIconSlot(program);
    if (!slot) return false;
    // The body is zero-filled, so a smaller icon also clears what remains of an earlier, larger
    // one.
    std::vector<uint8_t> body(kIconSlotSize - kIconSlotMarkerSize, 0);
    writeLe32(body.data(), static_cast<uint32_t>(icon.size()));
    std::copy(icon.begin(), icon.end(), body.begin() + 4);
    FileDescriptor file(program, O_WRONLY);
    // The file is opened without truncation and written at slot plus marker size, so the marker
    // and every byte outside the slot stay as they were.
    return file.get() >= 0 && writeAll(file.get(), body, *slot + static_cast<int64_t>(kIconSlotMarkerSize));
}

std::vector<uint8_t> iconFromSlot(std::span<const uint8_t> slot) {
    if (slot.size() < kIconSlotHeader) return {};
    const uint32_t size = readLe32(slot.data() + kIconSlotMarkerSize);
    // The check at the top keeps slot.size() - kIconSlotHeader from underflowing.
    if (size == 0 || size > slot.size() - kIconSlotHeader) return {};
    const auto begin = slot.begin() + static_cast<std::ptrdiff_t>(kIconSlotHeader);
    return {begin, begin + static_cast<std::ptrdiff_t>(size)};
}

} // namespace lv
