#pragma once

// The inner loop for rows of areas with per-column distortion offsets, in one variant per instruction
// set. Every variant gives the same pixels; the generator picks the best one the processor runs.
//
// The loop works by target: a pixel (T, x) of area k can only be written by the pixel (T + r, x) of the
// same area, r being the column's offset (by the pixels 0..r when T is 0, where the row is clamped).
// So each output row depends on nothing but read-only tables, and rows can be done in any order.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lv {

enum class TFrameKernel : uint8_t { Portable, Sse2, Avx2, Avx512 };

// The per-frame tables of one distorted area.
struct TDistortedArea {
    const int32_t* Offsets = nullptr;     // r per column
    const int32_t* Vert = nullptr;        // the vertical displacement each source row applies (0 if off)
    const int32_t* Horz = nullptr;        // the horizontal one
    const int32_t* SourceShift = nullptr; // Vert x Width + Horz per source row, where Reach allows
    int32_t Reach = 0;                    // the largest |Vert| or |Horz| over the area's rows
    int32_t MaxOffset = 0;                // the largest r
    int16_t Area = 0;
};

// The maps of one frame; Output is written, everything else read.
struct TFrameMaps {
    const int16_t* Areas = nullptr;
    const uint16_t* Interior = nullptr; // see InteriorMap.h
    const uint32_t* Picture = nullptr;
    uint32_t* Output = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
};

// The variants this build and processor can run, the plainest first.
std::span<const TFrameKernel> supportedFrameKernels();
TFrameKernel bestFrameKernel();
const char* frameKernelName(TFrameKernel kernel);

// to[i] = from[i] | bits for count words. The target is written past the caches (it is shown, not
// read back by the frame loop), so the copy costs no reads of it; a fence at the end orders it.
void copyFrameWords(const uint32_t* from, uint32_t* to, size_t count, uint32_t bits);

// Writes the pixels (row, x0..x1-1) of the area, which all belong to it, as the per-pixel rule does.
void copyDistortedRow(TFrameKernel kernel, const TFrameMaps& maps, const TDistortedArea& area, int32_t row,
                      int32_t x0, int32_t x1);

} // namespace lv
