/*
 * Writes the distorted pixels of one row span of an area, choosing per pixel between a fast path
 * and a general rule. The fast path applies when the interior word shows that the whole
 * displacement reach stays inside the area; the general rule checks areas and clamps. TRow binds
 * the row's pointers and holds both scalar rules. The SSE2, AVX2 and AVX-512 loops test interior
 * words several at a time, gather the fast pixels and fall back to the general rule per lane, and
 * each finishes its leftover columns with copyPortable. copyDistortedRow picks the loop, and
 * supportedFrameKernels detects once which loops the processor runs.
 */
#include "engine/FrameKernels.h"

#include "engine/InteriorMap.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
// Only x86-64 builds compile the SIMD kernels and the streaming copy; elsewhere every kernel falls
// to the portable loop.
#define LV_X86 1
#else
#define LV_X86 0
#endif

namespace lv {
namespace {

// One row of one distorted area. The fast test: the target's square of radius Reach and its MaxOffset
// pixels below lie in the area, so the source pixel, the source and the shifted target are all of the
// area and no clamp applies: the pixel is Picture[T x Width + x + SourceShift[T + r]].
struct TRow {
    const TFrameMaps& Maps;
    const TDistortedArea& Area;
    // T is the target row; the three pointers below are moved to its start, so columns index them
    // directly.
    int32_t T;
    const uint16_t* Interior; // row T
    const uint32_t* Picture;  // row T
    uint32_t* Output;         // row T

    TRow(const TFrameMaps& maps, const TDistortedArea& area, int32_t row)
        : Maps(maps), Area(area), T(row), Interior(maps.Interior + rowStart()),
          Picture(maps.Picture + rowStart()), Output(maps.Output + rowStart()) {}

    // Widened to ptrdiff_t before the multiply so T x Width cannot overflow 32 bits on large
    // pictures.
    ptrdiff_t rowStart() const { return static_cast<ptrdiff_t>(T) * Maps.Width; }

    bool inside(uint16_t word) const {
        // The radius must cover every displacement and the same-area run below must reach the
        // deepest source row; e.g. Reach 3 and MaxOffset 5 need a low byte of at least 3 and a
        // high byte of at least 5.
        return interiorRadius(word) >= Area.Reach && interiorDepth(word) >= Area.MaxOffset;
    }
    // Picture and Output point at row T, so the index is relative: source row T + r supplies Vert
    // x Width + Horz, landing on (T + Vert, x + Horz), the same pixel copyGeneral reaches with y =
    // T + r.
    void copyFast(int32_t x) const { Output[x] = Picture[x + Area.SourceShift[T + Area.Offsets[x]]]; }

    // The plain rule for the one target (T, x): its source pixel, or for row 0 the pixels 0..r, of which
    // the last that passes the checks is the one written last.
    __attribute__((always_inline)) inline void copyGeneral(int32_t x) const {
        const int32_t width = Maps.Width, last = Maps.Height - 1;
        const int16_t k = Area.Area;
        const int32_t r = Area.Offsets[x];
        int64_t y = int64_t{T} + r;
        // A source row below the picture leaves the target untouched unless T is 0, where it is
        // clamped to the last row; e.g. Height 10, T 8, r 3 gives y 11 and no write.
        if (y > last) {
            if (T != 0) return;
            y = last;
        }
        // For T > 0 only y = T + r is tried; for T 0 the scan runs from min(r, last) down to 0,
        // and the first hit, the highest row, wins.
        const int64_t lowest = T == 0 ? 0 : y;
        const int16_t* targetAreas = Maps.Areas + rowStart();
        for (; y >= lowest; --y) {
            if (Maps.Areas[y * width + x] != k) continue;
            // y - r is T except in the clamped row-0 scan, where it can go negative before the
            // clamp.
            const int64_t sy = std::clamp<int64_t>(y - r + Area.Vert[y], 0, last);
            const int64_t sx = std::clamp<int64_t>(int64_t{x} + Area.Horz[y], 0, width - 1);
            // The shifted pixel in the target row and the source pixel must both be of area k; if
            // no candidate passes, Output[x] keeps its previous value.
            if (targetAreas[sx] == k && Maps.Areas[sy * width + sx] == k) {
                Output[x] = Maps.Picture[sy * width + sx];
                return;
            }
        }
    }

    void copyPortable(int32_t x0, int32_t x1) const {
        for (int32_t x = x0; x < x1; ++x) {
            if (inside(Interior[x]))
                copyFast(x);
            else
                copyGeneral(x);
        }
    }
};

#if LV_X86

void copySse2(const TRow& row, int32_t x0, int32_t x1) {
    // Both bytes of an interior word against their thresholds at once: v >= t bytewise.
    const __m128i thresholds = _mm_set1_epi16(static_cast<short>((row.Area.MaxOffset << 8) | row.Area.Reach));
    int32_t x = x0;
    for (; x + 8 <= x1; x += 8) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.Interior + x));
        // max(v, t) == v holds exactly where v >= t as unsigned bytes; movemask gives two bits per
        // word, so a word passes when both of its bits are set, and 0xFFFF means all eight pass.
        const int bits = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(words, thresholds), words));
        if (bits == 0xFFFF) {
            for (int32_t i = 0; i < 8; ++i) row.copyFast(x + i);
            continue;
        }
        for (int32_t i = 0; i < 8; ++i) {
            if (((bits >> (2 * i)) & 3) == 3)
                row.copyFast(x + i);
            else
                row.copyGeneral(x + i);
        }
    }
    // Columns after the last full group of eight go through the scalar loop.
    row.copyPortable(x, x1);
}

// The lanes of valid whose area word at index is `area` (area words are read as 32-bit gathers).
__attribute__((target("avx2"))) inline __m256i sameAreaAvx2(const int16_t* areas, __m256i index,
                                                            __m256i valid, __m256i area) {
    // Each lane reads 32 bits at byte offset 2 x index, the wanted int16 and the next one; masking
    // the low 16 bits keeps the wanted one on this little-endian target. Lanes outside valid are
    // not read, give 0, and the final and drops them.
    const __m256i words = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(),
                                                      reinterpret_cast<const int*>(areas), index, valid, 2);
    return _mm256_and_si256(valid,
                            _mm256_cmpeq_epi32(_mm256_and_si256(words, _mm256_set1_epi32(0xFFFF)), area));
}

__attribute__((target("avx2"))) inline __m256i clampAvx2(__m256i v, __m256i lo, __m256i hi) {
    return _mm256_min_epi32(_mm256_max_epi32(v, lo), hi);
}

// The plain rule for the lanes in `lanes` of a row T > 0, where no row clamp applies to the target:
// the same checks as copyGeneral, eight at a time. The kernels run only while displacements and
// offsets stay within kInteriorCap, so the sums below cannot overflow.
__attribute__((target("avx2"))) inline void copyGeneralAvx2(const TRow& row, int32_t x, __m256i lanes) {
    const TFrameMaps& maps = row.Maps;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i width = _mm256_set1_epi32(maps.Width);
    const __m256i lastColumn = _mm256_set1_epi32(maps.Width - 1);
    const __m256i lastRow = _mm256_set1_epi32(maps.Height - 1);
    const __m256i area = _mm256_set1_epi32(row.Area.Area), target = _mm256_set1_epi32(row.T);
    const __m256i column = _mm256_add_epi32(_mm256_set1_epi32(x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i source =
        _mm256_add_epi32(target, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.Area.Offsets + x)));
    // Lanes whose source row T + r lies below the picture drop out, as copyGeneral returns without
    // writing for T > 0.
    __m256i valid = _mm256_andnot_si256(_mm256_cmpgt_epi32(source, lastRow), lanes);
    valid =
        sameAreaAvx2(maps.Areas, _mm256_add_epi32(_mm256_mullo_epi32(source, width), column), valid, area);
    // Skips every gather when no lane passed the first checks.
    if (_mm256_testz_si256(valid, valid)) return;
    const __m256i vert = _mm256_mask_i32gather_epi32(zero, row.Area.Vert, source, valid, 4);
    const __m256i horz = _mm256_mask_i32gather_epi32(zero, row.Area.Horz, source, valid, 4);
    // With y = T + r, copyGeneral's y - r + Vert[y] is T + Vert, clamped as there.
    const __m256i sy = clampAvx2(_mm256_add_epi32(target, vert), zero, lastRow);
    const __m256i sx = clampAvx2(_mm256_add_epi32(column, horz), zero, lastColumn);
    // Second and third checks: the target-row pixel at sx and the source pixel (sy, sx) must both
    // be of area k. Only lanes passing all three are stored, so the others keep their output.
    valid = sameAreaAvx2(maps.Areas, _mm256_add_epi32(_mm256_mullo_epi32(target, width), sx), valid, area);
    const __m256i from = _mm256_add_epi32(_mm256_mullo_epi32(sy, width), sx);
    valid = sameAreaAvx2(maps.Areas, from, valid, area);
    const __m256i pixels =
        _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(maps.Picture), from, valid, 4);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(row.Output + x), valid, pixels);
}

__attribute__((target("avx2"))) void copyAvx2(const TRow& row, int32_t x0, int32_t x1) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i lowByte = _mm256_set1_epi32(0xFF);
    // Reach - 1 and MaxOffset - 1 turn the signed greater-than compares into >=; after zero
    // extension the bytes are 0..255, so the signed compare is exact.
    const __m256i reachBelow = _mm256_set1_epi32(row.Area.Reach - 1);
    const __m256i depthBelow = _mm256_set1_epi32(row.Area.MaxOffset - 1);
    const __m256i target = _mm256_set1_epi32(row.T);
    const auto* shifts = reinterpret_cast<const int*>(row.Area.SourceShift);
    const auto* picture = reinterpret_cast<const int*>(row.Picture);
    int32_t x = x0;
    for (; x + 8 <= x1; x += 8) {
        const __m256i words =
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row.Interior + x)));
        const __m256i inside =
            _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_and_si256(words, lowByte), reachBelow),
                             _mm256_cmpgt_epi32(_mm256_srli_epi32(words, 8), depthBelow));
        // One bit per lane, taken from the sign of each 32-bit mask.
        const int bits = _mm256_movemask_ps(_mm256_castsi256_ps(inside));
        if (bits != 0) {
            const __m256i offsets =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.Area.Offsets + x));
            const __m256i shift = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), shifts,
                                                              _mm256_add_epi32(target, offsets), inside, 4);
            // For each inside lane, x + lane + shift from row.Picture is copyFast's index.
            const __m256i index = _mm256_add_epi32(_mm256_add_epi32(_mm256_set1_epi32(x), lanes), shift);
            const __m256i pixels =
                _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), picture, index, inside, 4);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(row.Output + x), inside, pixels);
        }
        // The fast and general paths write disjoint lanes, so the order of their stores does not
        // matter.
        if (bits == 0xFF) continue;
        // Row 0 needs the clamped multi-row scan, which only the scalar copyGeneral does, so its
        // failing lanes go one at a time.
        if (row.T > 0) {
            copyGeneralAvx2(row, x, _mm256_xor_si256(inside, _mm256_set1_epi32(-1)));
            continue;
        }
        // rest &= rest - 1 clears the lowest set bit; e.g. bits 0b11110101 gives rest 0b1010,
        // visiting lanes 1 and 3.
        for (unsigned rest = ~static_cast<unsigned>(bits) & 0xFFu; rest != 0; rest &= rest - 1)
            row.copyGeneral(x + __builtin_ctz(rest));
    }
    // Columns after the last full group of eight go through the scalar loop.
    row.copyPortable(x, x1);
}

// Zero-masked forms over all lanes where the plain ones start from undefined vectors: GCC 12 warns
// about those.
constexpr __mmask16 kAllLanes = 0xFFFF;

__attribute__((target("avx512f"))) inline __mmask16 sameAreaAvx512(const int16_t* areas, __m512i index,
                                                                   __mmask16 valid, __m512i area) {
    const __m512i words = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), valid, index, areas, 2);
    return _mm512_mask_cmpeq_epi32_mask(valid, _mm512_and_si512(words, _mm512_set1_epi32(0xFFFF)), area);
}

__attribute__((target("avx512f"))) inline __m512i clampAvx512(__m512i v, __m512i lo, __m512i hi) {
    return _mm512_maskz_min_epi32(kAllLanes, _mm512_maskz_max_epi32(kAllLanes, v, lo), hi);
}

// copyGeneralAvx2 sixteen at a time.
__attribute__((target("avx512f"))) inline void copyGeneralAvx512(const TRow& row, int32_t x,
                                                                 __mmask16 lanes) {
    const TFrameMaps& maps = row.Maps;
    const __m512i zero = _mm512_setzero_si512();
    const __m512i width = _mm512_set1_epi32(maps.Width);
    const __m512i lastColumn = _mm512_set1_epi32(maps.Width - 1);
    const __m512i lastRow = _mm512_set1_epi32(maps.Height - 1);
    const __m512i area = _mm512_set1_epi32(row.Area.Area), target = _mm512_set1_epi32(row.T);
    const __m512i column = _mm512_add_epi32(
        _mm512_set1_epi32(x), _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    const __m512i source = _mm512_add_epi32(target, _mm512_loadu_si512(row.Area.Offsets + x));
    // The masked compare keeps only requested lanes whose source row lies inside the picture.
    __mmask16 valid = _mm512_mask_cmple_epi32_mask(lanes, source, lastRow);
    valid =
        sameAreaAvx512(maps.Areas, _mm512_add_epi32(_mm512_mullo_epi32(source, width), column), valid, area);
    if (valid == 0) return;
    const __m512i vert = _mm512_mask_i32gather_epi32(zero, valid, source, row.Area.Vert, 4);
    const __m512i horz = _mm512_mask_i32gather_epi32(zero, valid, source, row.Area.Horz, 4);
    const __m512i sy = clampAvx512(_mm512_add_epi32(target, vert), zero, lastRow);
    const __m512i sx = clampAvx512(_mm512_add_epi32(column, horz), zero, lastColumn);
    valid = sameAreaAvx512(maps.Areas, _mm512_add_epi32(_mm512_mullo_epi32(target, width), sx), valid, area);
    const __m512i from = _mm512_add_epi32(_mm512_mullo_epi32(sy, width), sx);
    valid = sameAreaAvx512(maps.Areas, from, valid, area);
    const __m512i pixels = _mm512_mask_i32gather_epi32(zero, valid, from, maps.Picture, 4);
    _mm512_mask_storeu_epi32(row.Output + x, valid, pixels);
}

__attribute__((target("avx512f"))) void copyAvx512(const TRow& row, int32_t x0, int32_t x1) {
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i lowByte = _mm512_set1_epi32(0xFF);
    const __m512i reach = _mm512_set1_epi32(row.Area.Reach);
    const __m512i depth = _mm512_set1_epi32(row.Area.MaxOffset);
    const __m512i target = _mm512_set1_epi32(row.T);
    int32_t x = x0;
    for (; x + 16 <= x1; x += 16) {
        const __m512i words = _mm512_maskz_cvtepu16_epi32(
            kAllLanes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.Interior + x)));
        // With 32-bit lanes, the unsigned byte values compare directly with >=, so no bias is
        // needed here.
        const __mmask16 inside = _mm512_cmpge_epi32_mask(_mm512_and_si512(words, lowByte), reach) &
                                 _mm512_cmpge_epi32_mask(_mm512_maskz_srli_epi32(kAllLanes, words, 8), depth);
        if (inside != 0) {
            const __m512i offsets = _mm512_loadu_si512(row.Area.Offsets + x);
            const __m512i shift = _mm512_mask_i32gather_epi32(
                _mm512_setzero_si512(), inside, _mm512_add_epi32(target, offsets), row.Area.SourceShift, 4);
            const __m512i index = _mm512_add_epi32(_mm512_add_epi32(_mm512_set1_epi32(x), lanes), shift);
            const __m512i pixels =
                _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), inside, index, row.Picture, 4);
            _mm512_mask_storeu_epi32(row.Output + x, inside, pixels);
        }
        // The lanes the fast path did not write; 0 means all sixteen were written.
        const auto rest = static_cast<__mmask16>(~inside);
        if (rest == 0) continue;
        if (row.T > 0) {
            copyGeneralAvx512(row, x, rest);
            continue;
        }
        for (unsigned bits = rest; bits != 0; bits &= bits - 1) row.copyGeneral(x + __builtin_ctz(bits));
    }
    // Columns after the last full group of sixteen go through the scalar loop.
    row.copyPortable(x, x1);
}

#endif

// Lists the kernels plainest first so bestFrameKernel can take the last one. Portable is always
// listed and SSE2 on every x86-64 build, as it belongs to that baseline. AVX2 and AVX-512F are
// listed only when the running processor reports them.
std::vector<TFrameKernel> detectKernels() {
    std::vector<TFrameKernel> kernels{TFrameKernel::Portable};
#if LV_X86
    kernels.push_back(TFrameKernel::Sse2);
    // Initialises the processor data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) kernels.push_back(TFrameKernel::Avx2);
    if (__builtin_cpu_supports("avx512f")) kernels.push_back(TFrameKernel::Avx512);
#endif
    return kernels;
}

} // namespace

std::span<const TFrameKernel> supportedFrameKernels() {
    // A function-local static, so detection runs once on the first call with thread-safe
    // initialisation, and the returned span stays valid for the program's life.
    static const std::vector<TFrameKernel> kernels = detectKernels();
    return kernels;
}

TFrameKernel bestFrameKernel() {
    // Never empty, since Portable is always listed.
    return supportedFrameKernels().back();
}

const char* frameKernelName(TFrameKernel kernel) {
    switch (kernel) {
    case TFrameKernel::Portable:
        return "portable";
    case TFrameKernel::Sse2:
        return "sse2";
    case TFrameKernel::Avx2:
        return "avx2";
    case TFrameKernel::Avx512:
        return "avx512";
    }
    // Reached only for values outside the enumerators.
    return "?";
}

void copyFrameWords(const uint32_t* from, uint32_t* to, size_t count, uint32_t bits) {
    size_t i = 0;
#if LV_X86
    // _mm_stream_si128 needs a 16-byte-aligned target, so single words are copied until to + i is
    // aligned; e.g. a target 8 bytes past a boundary takes two scalar words first. from is read
    // with unaligned loads.
    for (; i < count && reinterpret_cast<uintptr_t>(to + i) % 16 != 0; ++i) to[i] = from[i] | bits;
    const __m128i orBits = _mm_set1_epi32(static_cast<int>(bits));
    for (; i + 4 <= count; i += 4) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(words, orBits));
    }
    // Streaming stores are weakly ordered; the fence orders them before any later store.
    _mm_sfence();
#endif
    // The tail of fewer than four words, or the whole copy on builds without x86.
    for (; i < count; ++i) to[i] = from[i] | bits;
}

void copyDistortedRow(TFrameKernel kernel, const TFrameMaps& maps, const TDistortedArea& area, int32_t row,
                      int32_t x0, int32_t x1) {
    const TRow target(maps, area, row);
    // Displacements or offsets beyond what the interior map measures leave only the plain rule.
    if (area.Reach > kInteriorCap || area.MaxOffset > kInteriorCap) {
        // The SSE2 loop packs both thresholds into bytes and interior words saturate at
        // kInteriorCap, so no fast path could test larger values.
        for (int32_t x = x0; x < x1; ++x) target.copyGeneral(x);
        return;
    }
    switch (kernel) {
#if LV_X86
    case TFrameKernel::Sse2:
        return copySse2(target, x0, x1);
    case TFrameKernel::Avx2:
        return copyAvx2(target, x0, x1);
    case TFrameKernel::Avx512:
        return copyAvx512(target, x0, x1);
#endif
    // Portable, and every kernel on builds without the x86 loops.
    default:
        return target.copyPortable(x0, x1);
    }
}

} // namespace lv
