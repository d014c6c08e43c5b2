/*
 * Converts TWaveParam and TWeatherParam to and from fixed little-endian byte records. Each pair of
 * functions must use the same offsets; the wave record keeps int32 fields in 4-byte steps with
 * four single bytes at 16 to 19, and the weather record is six int32 values at 0 to 20.
 * ProjectSpeeds writes Speed at offset 8 of a 32-byte record on its own, so moving that field
 * breaks it.
 */
#include "formats/RecordBytes.h"

#include "platform/core/LittleEndian.h"

namespace lv {

std::array<uint8_t, kWaveParamBytes> waveParamBytes(const TWaveParam& p) {
    std::array<uint8_t, kWaveParamBytes> b{};
    writeLeInt32(&b[0], p.Amplitude);
    writeLeInt32(&b[4], p.Frequency);
    writeLeInt32(&b[8], p.Speed);
    writeLeInt32(&b[12], p.Direction);
    // These four fields take one byte each, between the int32 at 12 and the one at 20.
    b[16] = p.Horizontal;
    b[17] = p.Vertical;
    b[18] = p.Perspective;
    b[19] = p.Pad;
    writeLeInt32(&b[20], p.Ripple);
    writeLeInt32(&b[24], p.Distortion);
    writeLeInt32(&b[28], p.Reserved);
    return b;
}

TWaveParam waveParamFromBytes(std::span<const uint8_t, kWaveParamBytes> b) {
    TWaveParam p;
    p.Amplitude = readLeInt32(&b[0]);
    p.Frequency = readLeInt32(&b[4]);
    p.Speed = readLeInt32(&b[8]);
    p.Direction = readLeInt32(&b[12]);
    p.Horizontal = b[16];
    p.Vertical = b[17];
    p.Perspective = b[18];
    p.Pad = b[19];
    p.Ripple = readLeInt32(&b[20]);
    p.Distortion = readLeInt32(&b[24]);
    p.Reserved = readLeInt32(&b[28]);
    return p;
}

std::array<uint8_t, kWeatherParamBytes> weatherParamBytes(const TWeatherParam& p) {
    std::array<uint8_t, kWeatherParamBytes> b{};
    writeLeInt32(&b[0], p.Kind);
    writeLeInt32(&b[4], p.ParticleCount);
    writeLeInt32(&b[8], p.Speed);
    writeLeInt32(&b[12], p.Wind);
    writeLeInt32(&b[16], p.Length);
    writeLeInt32(&b[20], p.Reserved);
    return b;
}

TWeatherParam weatherParamFromBytes(std::span<const uint8_t, kWeatherParamBytes> b) {
    // Brace initialisation fills the members in declaration order, so the offsets must follow the
    // order Kind, ParticleCount, Speed, Wind, Length, Reserved.
    return {readLeInt32(&b[0]), readLeInt32(&b[4]), readLeInt32(&b[8]), readLeInt32(&b[12]), readLeInt32(&b[16]), readLeInt32(&b[20])};
}

} // namespace lv
