#pragma once

// File integers are little-endian; they are read and written byte by byte, never by casting structs.

#include <array>
#include <cstdint>

namespace lv {

inline uint16_t readLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t readLe32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline int32_t readLeInt32(const uint8_t* p) {
    return static_cast<int32_t>(readLe32(p));
}

inline void writeLe32(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}

inline void writeLeInt32(uint8_t* p, int32_t value) {
    writeLe32(p, static_cast<uint32_t>(value));
}

inline std::array<uint8_t, 4> leInt32Bytes(int32_t value) {
    std::array<uint8_t, 4> bytes{};
    writeLeInt32(bytes.data(), value);
    return bytes;
}

} // namespace lv
