// PNG and PPM read back what we write, and refuse damaged streams without allocating what they claim.

#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"

#include <gtest/gtest.h>
#include <string>

namespace lv {
namespace {

using namespace std::string_literals;

// Copies each character as one byte; with "s literals, embedded NUL bytes survive.
std::vector<uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(PngPpm, WhatWeWriteReadsBack) {
    Bitmap picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) picture.at(x, y) = rgb(50 * x, 80 * y, 7);
    EXPECT_EQ(decodePng(encodePng(picture)), picture);
    EXPECT_EQ(decodePpm(encodePpm(picture)), picture);
}

TEST(PngPpm, PpmHeaderCommentsAndSmallMaximum) {
    // Header fields may be split by blanks or line ends, and "#" starts a comment to the end of
    // its line. With maximum 15 each sample is scaled to 0..255, so 5 becomes 5 * 255 / 15 = 85.
    const Bitmap read = decodePpm(bytes("P6 # made by hand\n2 1\n# max\n15\n\x0F\x00\x05\x00\x0F\x0F"s));
    ASSERT_EQ(read.width(), 2);
    EXPECT_EQ(read.at(0, 0), rgb(255, 0, 85)); // 0..15 scaled to 0..255
    EXPECT_EQ(read.at(1, 0), rgb(0, 255, 255));
}

TEST(PngPpm, DamagedStreamsAreRefused) {
    // Only binary P6 with one byte per sample is accepted. The 30000 x 30000 header claims 2.7
    // billion bytes while 3 follow, and the 2 x 2 one needs 12.
    const struct {
        const char* name;
        std::vector<uint8_t> ppm;
    } ppmCases[] = {
        {"text PPM", bytes("P3 1 1 255\n1 2 3\n"s)},
        {"no header", bytes("P6"s)},
        {"maximum 0", bytes("P6 1 1 0\n\x00\x00\x00"s)},
        {"16-bit samples", bytes("P6 1 1 65535\n\x00\x00\x00\x00\x00\x00"s)},
        {"claims far more pixels than it holds", bytes("P6 30000 30000 255\n\x01\x02\x03"s)},
        {"number without end", bytes("P6 99999999999999999999 1 255\n"s)},
        {"ends early", bytes("P6 2 2 255\n\x01\x02\x03"s)},
        {"zero width", bytes("P6 0 2 255\n"s)},
    };
    for (const auto& c : ppmCases) EXPECT_THROW(decodePpm(c.ppm), PictureError) << c.name;

    std::vector<uint8_t> png = encodePng(Bitmap(4, 4));
    // Halving the stream cuts it off in the middle of its data.
    png.resize(png.size() / 2);
    EXPECT_THROW(decodePng(png), PictureError) << "truncated";
    EXPECT_THROW(decodePng(bytes("not a png at all"s)), PictureError);
}

} // namespace
} // namespace lv
