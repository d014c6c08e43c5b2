/*
 * Blends two 32-bit pixel arrays byte by byte with one weight. With SSE2, four pixels at a time go
 * through 16-bit lanes, and the remaining pixels take the scalar path, which gives the same bytes.
 */
#include "playback/FadeBlend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lv {

// old + floor((new - old) a / 256) equals (old (256 - a) + new a) >> 8, since old x 256 is a multiple
// of 256; the second form stays within unsigned 16 bits, which lets eight bytes go through one multiply.
namespace {

inline uint32_t blendByte(uint32_t o, uint32_t n, uint32_t a) {
    // Example: o 200, n 100, a 128 gives (200·128 + 100·128) >> 8 = 38400 >> 8 = 150.
    return (o * (256 - a) + n * a) >> 8;
}

void blendTail(uint32_t* out, const uint32_t* older, const uint32_t* newer, size_t count, uint32_t a) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t pixel = 0;
        // Each of the four bytes is blended on its own, so channel order does not matter.
        for (int c = 0; c < 32; c += 8)
            pixel |= blendByte((older[i] >> c) & 0xFF, (newer[i] >> c) & 0xFF, a) << c;
        out[i] = pixel;
    }
}

} // namespace

void FadeBlend(std::span<uint32_t> out, std::span<const uint32_t> older, std::span<const uint32_t> newer,
               int32_t alpha) {
    const size_t count = std::min({out.size(), older.size(), newer.size()});
    // Clamping keeps both weights within 0..256, so each 16-bit product stays in range.
    const auto a = static_cast<uint32_t>(std::clamp(alpha, 0, 256));
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightNew = _mm_set1_epi16(static_cast<short>(a));
    const __m128i weightOld = _mm_set1_epi16(static_cast<short>(256 - a));
    // Each pass handles 16 bytes, that is four pixels.
    for (; i + 4 <= count; i += 4) {
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(older.data() + i));
        const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(newer.data() + i));
        // Widens the low eight bytes (two pixels) to 16-bit lanes; the weighted sum peaks at 255 ×
        // 256 = 65280, which fits unsigned 16 bits, and the logical shift brings it back to
        // 0..255.
        const __m128i lo =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(o, zero), weightOld),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(n, zero), weightNew)),
                           8);
        const __m128i hi =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(o, zero), weightOld),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(n, zero), weightNew)),
                           8);
        // The saturating pack cannot clip here, since every lane is already at most 255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // The last 0 to 3 pixels, or all of them without SSE2, go through the per-byte loop.
    blendTail(out.data() + i, older.data() + i, newer.data() + i, count - i, a);
}

} // namespace lv
