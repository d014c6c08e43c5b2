#include "formats/ProjectSpeeds.h"

#include "engine/WaveParams.h"
#include "formats/FileSaver.h"
#include "platform/core/Errors.h"
#include "platform/core/FileIo.h"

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
    if (at > bytes.size() || bytes.size() - at < 4) refuse();
    const uint32_t value = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                           static_cast<uint32_t>(bytes[at + 2]) << 16 |
                           static_cast<uint32_t>(bytes[at + 3]) << 24;
    return static_cast<int32_t>(value);
}

void putIntAt(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Skips an int32 count and the bytes it counts, checked against what remains.
size_t skipCounted(const std::vector<uint8_t>& bytes, size_t at) {
    const int32_t count = intAt(bytes, at);
    at += 4;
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
    if (static_cast<size_t>(areaCount) * kAreaRecordBytes > bytes.size() - at) refuse();
    for (size_t area = 0; area < static_cast<size_t>(areaCount) && area < speeds.size(); ++area)
        putIntAt(bytes, at + area * kAreaRecordBytes + kSpeedOffset, speeds[area]);
    writeFileAtomic(file, bytes);
}

} // namespace lv
