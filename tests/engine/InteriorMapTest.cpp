/*
 * Checks buildInteriorMap against brute-force definitions on random masks. The radius is the
 * largest d for which the (2d+1)-square around a pixel lies inside the mask and all has one area
 * value. The depth counts equal pixels straight below. Both stop at kInteriorCap. Negative area
 * values (land) must give a word of 0. A large uniform mask then checks saturation at the cap and
 * limiting by the edges.
 */
#include "engine/InteriorMap.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace lv {
namespace {

// The definitions, by brute force.
int radiusOf(const std::vector<int16_t>& areas, int w, int h, int x, int y) {
    // Grows the square one ring at a time. It stops at the cap, at the first ring that would cross
    // the mask edge, or at the first pixel of another value. At column 10, the step to 11 would
    // reach x = -1, so the radius is 10.
    const int16_t area = areas[y * w + x];
    for (int d = 0;; ++d) {
        if (d == kInteriorCap) return d;
        const int next = d + 1;
        if (x - next < 0 || y - next < 0 || x + next >= w || y + next >= h) return d;
        for (int yy = y - next; yy <= y + next; ++yy)
            for (int xx = x - next; xx <= x + next; ++xx)
                if (areas[yy * w + xx] != area) return d;
    }
}

// Counts same-valued pixels directly below, up to the bottom edge or the cap. Row h-3 has two rows
// below it, so its depth is 2.
int depthOf(const std::vector<int16_t>& areas, int w, int h, int x, int y) {
    int d = 0;
    while (y + d + 1 < h && d < kInteriorCap && areas[(y + d + 1) * w + x] == areas[y * w + x]) ++d;
    return d;
}

TEST(InteriorMap, MatchesTheDefinitionsOnRandomMasks) {
    std::mt19937 rng(77);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 60; ++round) {
        const int w = pick(1, 50), h = pick(1, 50);
        // Every pixel starts as land (-1). Blobs may paint -1 back, and the diagonal strokes break
        // up rectangles so that radii stop at varied distances.
        std::vector<int16_t> areas(static_cast<size_t>(w * h), -1);
        for (int blobs = pick(0, 6); blobs > 0; --blobs) { // rectangles and a few diagonal strokes
            const int16_t area = static_cast<int16_t>(pick(-1, 3));
            const int x0 = pick(0, w - 1), y0 = pick(0, h - 1), x1 = pick(x0, w - 1), y1 = pick(y0, h - 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) areas[y * w + x] = area;
            for (int i = 0; x0 + i < w && y0 + i < h && i < 20; ++i)
                areas[(y0 + i) * w + x0 + i] = pick(-1, 3);
        }
        // Every word is prefilled with 0xFFFF, so a pixel that buildInteriorMap leaves unwritten
        // fails the checks below.
        std::vector<uint16_t> interior(areas.size(), 0xFFFF);
        buildInteriorMap(areas, w, h, interior);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint16_t word = interior[y * w + x];
                if (areas[y * w + x] < 0) {
                    ASSERT_EQ(word, 0) << round << ": land at " << x << "," << y;
                    continue;
                }
                ASSERT_EQ(interiorRadius(word), radiusOf(areas, w, h, x, y))
                    << round << " at " << x << "," << y;
                ASSERT_EQ(interiorDepth(word), depthOf(areas, w, h, x, y))
                    << round << " at " << x << "," << y;
            }
        }
    }
}

// On a uniform 600x600 mask, a pixel far from every edge reaches kInteriorCap, while pixels near
// the left or bottom edge are limited by their distance to that edge.
TEST(InteriorMap, MeasuresSaturateAtTheCap) {
    const int w = 600, h = 600;
    std::vector<int16_t> areas(static_cast<size_t>(w * h), 2);
    std::vector<uint16_t> interior(areas.size());
    buildInteriorMap(areas, w, h, interior);
    EXPECT_EQ(interiorRadius(interior[300 * w + 300]), kInteriorCap);
    EXPECT_EQ(interiorRadius(interior[300 * w + 10]), 10);
    EXPECT_EQ(interiorDepth(interior[10 * w + 5]), kInteriorCap);
    EXPECT_EQ(interiorDepth(interior[(h - 3) * w + 5]), 2);
}

} // namespace
} // namespace lv
