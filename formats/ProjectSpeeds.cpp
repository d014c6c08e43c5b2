/*
 * Edits a saved project in memory: it reads the whole file and walks the header in the order
 * FileSaver writes it (signature, three counted items, the area count), then overwrites each
 * record's Speed and writes the bytes back atomically. Every offset is checked against the file's
 * size, and any mismatch throws before anything is written.
 */
#include "formats/ProjectSpeeds.h"

#include "engine/WaveParams.h"
#include "formats/FileSaver.h"
#include "platform/core/Errors.h"
#include "platform/core/FileIo.h"
#include "platform/core/LittleEndian.h"

#include <cstring>
#include <vector>

namespace lv {
namespace {

constexpr size_t kAreaRecordBytes = 32;
constexpr size_t kSpeedOffset = 8; // Amplitude, Frequency, then Speed

[[noreturn]] void refuse() {
    throw Error("Incorrect Project File!");
}

int32_t intAt(const std::vector<uint8_t>& bytes, size_t at) {
    // Testing at > size first keeps size - at from underflowing.
    if (at > bytes.size() || bytes.size() - at < 4) refuse();
    return readLeInt32(&bytes[at]);
}

// Skips an int32 count and the bytes it counts, checked against what remains.
size_t skipCounted(const std::vector<uint8_t>& bytes, size_t at) {
    const int32_t count = intAt(bytes, at);
    at += 4;
    // The count must fit in the bytes that remain after its own four.
    if (count < 0 || static_cast<size_t>(count) > bytes.size() - at) refuse();
    return at + static_cast<size_t>(count);
}

} // namespace

void SaveAreaSpeeds(const std::filesystem::path& file, std::span<const int32_t> speeds) {
    std::vector<uint8_t> bytes = readFile(file);
    const size_t signatureBytes = kProjectSignatureBytes;
    if (bytes.size() < signatureBytes || std::memcmp(bytes.data(), kProjectSignature, signatureBytes) != 0)
        refuse();
    size_t at = signatureBytes;
    for (int item = 0; item < 3; ++item) at = skipCounted(bytes, at); // title, description, thumbnail
    const int32_t areaCount = intAt(bytes, at);
    at += 4;
    if (areaCount < 0 || areaCount > kAreaCount) refuse();
    // All the stored records must lie inside the file before any of them is written.
    if (static_cast<size_t>(areaCount) * kAreaRecordBytes > bytes.size() - at) refuse();
    // Extra speeds are ignored, and with fewer speeds the later records keep their values.
    for (size_t area = 0; area < static_cast<size_t>(areaCount) && area < speeds.size(); ++area)
        writeLeInt32(&bytes[at + area * kAreaRecordBytes + kSpeedOffset], speeds[area]);
    writeFileAtomic(file, bytes);
}

} // namespace lv
