/*
 * Tests decodeGif on streams written by giflib's encoder. GifPicture and GifFrame describe a
 * screen, its colour tables and its frames, and encodeGif collects the bytes in memory through
 * appendToVector. When a frame is interlaced, encodeGif emits its rows in pass order. The tests
 * check that the first frame is drawn at its offset over the background colour with its
 * transparent index left showing, that interlaced rows land in place, that a local table wins, and
 * that each stream in kMalformedGifs throws PictureError.
 */
#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <optional>

namespace lv {
namespace {

// One image block; indices holds width * height entries, and transparent, when set, adds a
// graphics control extension before the block.
struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::optional<int> transparent{};
    std::vector<uint32_t> localColours{};
    std::vector<uint8_t> indices{}; // row by row, top row first
};

// background is an index into colours.
struct GifPicture {
    int width = 0, height = 0, background = 0;
    std::vector<uint32_t> colours{}; // global colour table, 0x00RRGGBB
    std::vector<GifFrame> frames{};
};

// giflib's output callback: appends count bytes to the vector held in UserData and reports all of
// them written.
int appendToVector(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// Converts 0x00RRGGBB values into a giflib colour map, or returns null for an empty list so that
// table is left out.
ColorMapObject* makeMap(const std::vector<uint32_t>& colours) {
    if (colours.empty()) return nullptr;
    std::vector<GifColorType> entries;
    for (const uint32_t c : colours)
        entries.push_back({GifByteType(redOf(c)), GifByteType(greenOf(c)), GifByteType(blueOf(c))});
    return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

// Rows in the order the stream holds them: four passes for an interlaced frame.
std::vector<int> rowOrder(const GifFrame& frame) {
    if (!frame.interlaced) {
        std::vector<int> rows(frame.height);
        for (int y = 0; y < frame.height; ++y) rows[y] = y;
        return rows;
    }
    std::vector<int> rows;
    // Every 8th row from 0, every 8th from 4, every 4th from 2, then every 2nd from 1. For 11 rows
    // the order is 0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9.
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < frame.height; y += step) rows.push_back(y);
    return rows;
}

// Encodes with giflib's writer (colour tables must have a power-of-two size).
std::vector<uint8_t> encodeGif(const GifPicture& picture) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToVector, &error);
    // Marks the stream as GIF89, the version that has graphics control extensions.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = makeMap(picture.colours);
    EGifPutScreenDesc(gif, picture.width, picture.height, 8, picture.background, global);
    GifFreeMapObject(global);
    for (const GifFrame& frame : picture.frames) {
        // giflib packs the transparent index into a 4-byte extension written just before the image
        // descriptor it applies to.
        if (frame.transparent) {
            GraphicsControlBlock control{};
            control.TransparentColor = *frame.transparent;
            GifByteType block[4];
            EGifGCBToExtension(&control, block);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
        }
        ColorMapObject* local = makeMap(frame.localColours);
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local);
        GifFreeMapObject(local);
        // Rows go out in stream order, each taken from indices starting at y * width.
        for (const int y : rowOrder(frame))
            EGifPutLine(gif, const_cast<GifPixelType*>(frame.indices.data() + y * frame.width), frame.width);
    }
    EGifCloseFile(gif, &error);
    return out;
}

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kGrey = 0x808080;

TEST(GifTest, FirstFrameIsDrawnAtItsOffsetOverTheBackground) {
    GifPicture picture{.width = 4, .height = 3, .background = 3, .colours = {kRed, kGreen, kBlue, kGrey}};
    picture.frames.push_back(
        {.left = 1, .top = 1, .width = 2, .height = 2, .transparent = 2, .indices = {0, 1, 2, 0}});
    picture.frames.push_back({.width = 4, .height = 3, .indices = std::vector<uint8_t>(12, 1)}); // not shown
    const Bitmap decoded = decodeGif(encodeGif(picture));
    ASSERT_EQ(decoded.width(), 4);
    ASSERT_EQ(decoded.height(), 3);
    const uint32_t expected[] = {kGrey,  kGrey, kGrey, kGrey, kGrey, kRed,
                                 kGreen, kGrey, kGrey, kGrey, kRed,  kGrey};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(decoded.pixels()[i], expected[i]) << i;
}

TEST(GifTest, InterlacedRowsLandInPlace) {
    std::vector<uint32_t> colours(16);
    // 16 colours, a power-of-two count, distinct for each of the 11 rows.
    for (uint32_t i = 0; i < 16; ++i) colours[i] = rgb(i * 16, 0, 255 - i * 16);
    GifFrame frame{.width = 2, .height = 11, .interlaced = true};
    // Row y holds index y in both columns, so each decoded row must show colour y whatever pass
    // carried it.
    for (uint8_t y = 0; y < 11; ++y) frame.indices.insert(frame.indices.end(), {y, y});
    const Bitmap decoded =
        decodeGif(encodeGif({.width = 2, .height = 11, .colours = colours, .frames = {frame}}));
    for (int y = 0; y < 11; ++y) EXPECT_EQ(decoded.at(1, y), colours[y]) << y;
}

TEST(GifTest, LocalColourTableWinsAndFrameIsClippedToTheScreen) {
    GifPicture picture{.width = 2, .height = 2, .colours = {kRed, kGreen}};
    // The 2 x 3 frame at left 1 overhangs the 2 x 2 screen, so only its column 0 and rows 0 to 1
    // show; local indices 0 and 1 give blue and grey.
    picture.frames.push_back({.left = 1,
                              .top = 0,
                              .width = 2,
                              .height = 3,
                              .localColours = {kBlue, kGrey},
                              .indices = {0, 1, 1, 0, 0, 0}});
    const Bitmap decoded = decodeGif(encodeGif(picture));
    EXPECT_EQ(decoded.at(0, 0), kRed); // background: global colour 0
    EXPECT_EQ(decoded.at(1, 0), kBlue);
    EXPECT_EQ(decoded.at(1, 1), kGrey);
}

struct MalformedGif {
    const char* name;
    std::vector<uint8_t> (*make)();
};

// A valid 3 x 2 single-frame stream that two malformed cases cut short.
std::vector<uint8_t> smallGif() {
    GifPicture picture{.width = 3, .height = 2, .colours = {kRed, kGreen}};
    picture.frames.push_back({.width = 3, .height = 2, .indices = {0, 1, 0, 1, 0, 1}});
    return encodeGif(picture);
}

const MalformedGif kMalformedGifs[] = {
    {"Empty", [] { return std::vector<uint8_t>{}; }},
    {"NotAGif", [] { return std::vector<uint8_t>{'G', 'I', 'X', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}; }},
    {"TruncatedScreenDescriptor",
     [] {
         auto g = smallGif();
         // Nine bytes end inside the logical screen descriptor, which follows the 6-byte
         // signature.
         g.resize(9);
         return g;
     }},
    {"NoFrame",
     [] {
         // A screen and a colour table with no image block.
         return encodeGif({.width = 3, .height = 2, .colours = {kRed, kGreen}});
     }},
    {"TruncatedPixels",
     [] {
         auto g = smallGif();
         // Drops the last six bytes, so the stream ends before it is complete.
         g.resize(g.size() - 6);
         return g;
     }},
    {"ScreenFarLargerThanData",
     [] {
         // The screen states 60,000,000 pixels, yet the stream carries one pixel of image data.
         return encodeGif({.width = 30000,
                           .height = 2000,
                           .colours = {kRed, kGreen},
                           .frames = {{.width = 1, .height = 1, .indices = {0}}}});
     }},
    {"ScreenBeyondBitmapLimits",
     [] {
         // 65535 x 65535 is the largest screen the 16-bit size fields can state.
         return encodeGif({.width = 65535,
                           .height = 65535,
                           .colours = {kRed, kGreen},
                           .frames = {{.width = 1, .height = 1, .indices = {0}}}});
     }},
    {"NothingToShow",
     [] {
         // A 0 x 0 screen whose single frame is also 0 x 0.
         return encodeGif({.colours = {kRed, kGreen}, .frames = {{}}});
     }},
};

class MalformedGifTest : public ::testing::TestWithParam<MalformedGif> {};

TEST_P(MalformedGifTest, ThrowsPictureError) {
    const std::vector<uint8_t> bytes = GetParam().make();
    EXPECT_THROW(decodeGif(bytes), PictureError);
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedGifTest, ::testing::ValuesIn(kMalformedGifs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lv
