#pragma once

// How far each water pixel's own area reaches around it. The frame loop uses it to skip the
// same-area checks for pixels whose whole reach of displacement stays inside their area.

#include <cstdint>
#include <span>

namespace lv {

inline constexpr int32_t kInteriorCap = 255; // both measures saturate here

// One word per pixel. Low byte: the largest d such that the square of radius d around the pixel lies
// inside the picture and inside the pixel's area. High byte: how many pixels straight below it belong
// to the same area. Both are capped at kInteriorCap; land pixels get 0.
inline int32_t interiorRadius(uint16_t word) {
    return word & 0xFF;
}
inline int32_t interiorDepth(uint16_t word) {
    return word >> 8;
}

// areas and interior hold width x height entries, row by row; areas are 0..3 or -1 for land.
void buildInteriorMap(std::span<const int16_t> areas, int32_t width, int32_t height,
                      std::span<uint16_t> interior);

} // namespace lv
