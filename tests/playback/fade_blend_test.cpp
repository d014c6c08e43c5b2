/*
 * Checks FadeBlend on three-pixel rows against hand-computed results. The cases cover both alpha
 * ends, a halfway blend in each direction, and identical inputs. Every pixel of a row is filled
 * alike, and every output pixel must match.
 */
#include "playback/FadeBlend.h"

#include <gtest/gtest.h>
#include <vector>

namespace lv {
namespace {

// Hand-checked rows of the fade step: old + ((new - old) * alpha >> 8) per byte, the shift flooring.
TEST(FadeBlend, StepsTowardTheNewPicture) {
    struct Case {
        uint32_t old, newer;
        int32_t alpha;
        uint32_t expected;
    };
    const Case cases[] = {
        {0x00000000, 0xFFFFFFFF, 0, 0x00000000},   {0x00000000, 0xFFFFFFFF, 256, 0xFFFFFFFF},
        {0x00000000, 0x00FFFFFF, 128, 0x007F7F7F}, // 255 * 128 >> 8 = 127
        {0x00FFFFFF, 0x00000000, 128, 0x007F7F7F}, // 255 + (-255 * 128 >> 8) = 255 - 128
        {0x00102030, 0x00102030, 77, 0x00102030},
    };
    for (const Case& c : cases) {
        // Three equal pixels show that the whole row is blended, not only the first pixel.
        const std::vector<uint32_t> older{c.old, c.old, c.old}, newer{c.newer, c.newer, c.newer};
        std::vector<uint32_t> out(3);
        FadeBlend(out, older, newer, c.alpha);
        for (const uint32_t pixel : out) EXPECT_EQ(pixel, c.expected) << std::hex << c.old << " " << c.newer;
    }
}

} // namespace
} // namespace lv
