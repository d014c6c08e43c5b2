/*
 * Resizes a bitmap to the size of a given target bitmap, either smoothly by bilinear interpolation
 * in 15-bit fixed point or by picking the nearest source pixel. The smooth path precomputes, for
 * each target column and row, two source indices and a fraction. It then interpolates source rows
 * along x into two int buffers and blends them along y, keeping the last two interpolated rows so
 * that enlarging recomputes few of them. All four bytes of each pixel word are interpolated alike,
 * and an empty source or target leaves the target unchanged.
 */
#include "platform/picture/Resample.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lv {
namespace {

constexpr int kFractionBits = 15;
constexpr int32_t kFractionMask = (1 << kFractionBits) - 1;

// Where each target column (or row) samples the source: left index, right index, fraction.
struct Taps {
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    std::vector<int32_t> fraction;
};

Taps makeTaps(int32_t sourceSize, int32_t targetSize) {
    Taps taps;
    taps.first.resize(static_cast<size_t>(targetSize));
    taps.second.resize(static_cast<size_t>(targetSize));
    taps.fraction.resize(static_cast<size_t>(targetSize));
    // Target 0 maps to source 0, and the positions advance in steps of (sourceSize-1)/targetSize.
    // With source 3 and target 4 the step is 16384, giving indices 0,0,1,1 and fractions 0, half,
    // 0, half. A source of size 1 gives step 0 and both taps 0.
    const int64_t step = (int64_t{sourceSize - 1} << kFractionBits) / targetSize;
    for (int32_t i = 0; i < targetSize; ++i) {
        const int64_t position = i * step;
        const auto index = static_cast<int32_t>(position >> kFractionBits);
        taps.first[i] = index;
        taps.second[i] = std::min(index + 1, sourceSize - 1);
        taps.fraction[i] = static_cast<int32_t>(position & kFractionMask);
    }
    return taps;
}

// One source row interpolated along x into 4 channel values per target pixel.
void horizontalPass(const uint32_t* source, const Taps& taps, int32_t* out) {
    const size_t width = taps.first.size();
    for (size_t x = 0; x < width; ++x) {
        const uint32_t a = source[taps.first[x]];
        const uint32_t b = source[taps.second[x]];
        const int32_t f = taps.fraction[x];
        for (int c = 0; c < 4; ++c) {
            const auto ca = static_cast<int32_t>((a >> (8 * c)) & 0xFF);
            const auto cb = static_cast<int32_t>((b >> (8 * c)) & 0xFF);
            // Example: ca 100, cb 200 and f 16384 give 150. The result always lies between ca and
            // cb, so it fits in a byte.
            out[x * 4 + c] = ca + (((cb - ca) * f) >> kFractionBits);
        }
    }
}

// Two interpolated rows blended along y into target pixels; a plain loop the compiler vectorises.
void verticalPass(const int32_t* top, const int32_t* bottom, int32_t fraction, size_t width, uint32_t* out) {
    for (size_t x = 0; x < width; ++x) {
        uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c) {
            const int32_t t = top[x * 4 + c];
            const int32_t v = t + (((bottom[x * 4 + c] - t) * fraction) >> kFractionBits);
            pixel |= static_cast<uint32_t>(v) << (8 * c);
        }
        out[x] = pixel;
    }
}

} // namespace

void smoothResize(const Bitmap& source, Bitmap& target) {
    if (source.empty() || target.empty()) return;
    const Taps columns = makeTaps(source.width(), target.width());
    const Taps rows = makeTaps(source.height(), target.height());
    const auto width = static_cast<size_t>(target.width());
    std::vector<int32_t> top(width * 4), bottom(width * 4);
    // -1 matches no source row, so the first target row computes both buffers.
    int32_t topRow = -1, bottomRow = -1;
    for (int32_t y = 0; y < target.height(); ++y) {
        const int32_t wantTop = rows.first[y], wantBottom = rows.second[y];
        // Consecutive target rows mostly share their source rows when enlarging: reuse them.
        if (wantTop == bottomRow) {
            std::swap(top, bottom);
            std::swap(topRow, bottomRow);
        }
        if (wantTop != topRow) horizontalPass(source.row(wantTop), columns, top.data());
        topRow = wantTop;
        if (wantBottom != bottomRow) horizontalPass(source.row(wantBottom), columns, bottom.data());
        bottomRow = wantBottom;
        verticalPass(top.data(), bottom.data(), rows.fraction[y], width, target.row(y));
    }
}

void nearestStretch(const Bitmap& source, Bitmap& target) {
    if (source.empty() || target.empty()) return;
    std::vector<int32_t> columns(static_cast<size_t>(target.width()));
    for (int32_t x = 0; x < target.width(); ++x)
        columns[x] = static_cast<int32_t>(int64_t{x} * source.width() / target.width());
    for (int32_t y = 0; y < target.height(); ++y) {
        const uint32_t* from =
            source.row(static_cast<int32_t>(int64_t{y} * source.height() / target.height()));
        uint32_t* to = target.row(y);
        for (int32_t x = 0; x < target.width(); ++x) to[x] = from[columns[x]];
    }
}

} // namespace lv
