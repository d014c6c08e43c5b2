// The water project file: exact bytes, round trips, masks, thumbnails and hostile files.

#include "formats/FileSaver.h"
#include "formats/MaskRuns.h"
#include "formats/uLVProject.h"
#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"
#include "support/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

namespace lv {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the value as four little-endian bytes through its unsigned bit pattern, so 4 becomes 04
// 00 00 00 and -1 becomes FF FF FF FF.
void appendInt(Bytes& bytes, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
}

// Appends the raw characters with no count and no terminator; the caller writes the count before
// it, as the file layout does.
void appendText(Bytes& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

int32_t intAt(const Bytes& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes.at(at + static_cast<size_t>(i));
    return static_cast<int32_t>(v);
}

// A 4 x 3 picture with distinct colours and a mask with area 0 on row 0, area 2 in one pixel.
TProject smallProject() {
    TProject project;
    project.Picture.setSize(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) project.Picture.at(x, y) = rgb(60 * x, 80 * y, 200);
    project.Mask.setSize(4, 3);
    // The whole top row is area 0, which gives the first run of four water pixels.
    for (int x = 0; x < 4; ++x) project.Mask.at(x, 0) = AreaColors[0];
    project.Mask.at(2, 1) = AreaColors[2];
    // Areas 1 and 2 keep their default records, which the file stores as 32 zero bytes each.
    project.Areas[0] = kDefaultWaveParam;
    project.Areas[3] = {.Amplitude = -1,
                        .Frequency = 2,
                        .Speed = 3,
                        .Direction = 0,
                        .Horizontal = 1,
                        .Vertical = 0,
                        .Perspective = 1,
                        .Pad = 0,
                        .Ripple = 180,
                        .Distortion = 7,
                        .Reserved = 0};
    project.Weather = {.Kind = 2, .ParticleCount = 200, .Speed = 10, .Wind = 70, .Length = 10, .Reserved = 0};
    project.Title = "Lake";
    project.Description = "";
    project.Sound = "<No Sound>";
    return project;
}

// Each test gets a fresh temporary folder, so the project file never survives from one test to the
// next.
class ProjectFileTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "p.lvp";
};

TEST_F(ProjectFileTest, WritesTheDocumentedBytes) {
    smallProject().SaveToFile(file);
    const Bytes actual = test::readBytes(file);

    // Expected bytes written from the layout; the two JPEG blocks are taken from the file itself.
    Bytes expected;
    // The signature is eight bare bytes with no count in front.
    appendText(expected, "LV060697");
    appendInt(expected, 4);
    appendText(expected, "Lake");
    // An empty description is written as a count of 0 with no bytes after it.
    appendInt(expected, 0);
    // The thumbnail starts at 8 + 4 + 4 + 4 = 20 for the title "Lake".
    const size_t thumbAt = expected.size();
    // JPEG bytes depend on the encoder, so the count is read from the written file and the block
    // is copied from it instead of being rebuilt.
    const int32_t thumbSize = intAt(actual, thumbAt);
    expected.insert(expected.end(), actual.begin() + thumbAt, actual.begin() + thumbAt + 4 + thumbSize);
    // Count of area records, always four; each record is four ints, four bytes and three ints, 32
    // bytes in all.
    appendInt(expected, 4);
    // Area 0: 6, 17, 15, 1, bytes 0 1 1 0, 360, 0, 0; areas 1 and 2 zero; area 3 as set.
    for (int v : {6, 17, 15, 1}) appendInt(expected, v);
    expected.insert(expected.end(), {0, 1, 1, 0});
    for (int v : {360, 0, 0}) appendInt(expected, v);
    // 64 zero bytes stand for the two untouched records, areas 1 and 2.
    expected.insert(expected.end(), 64, 0);
    for (int v : {-1, 2, 3, 0}) appendInt(expected, v);
    expected.insert(expected.end(), {1, 0, 1, 0});
    for (int v : {180, 7, 0}) appendInt(expected, v);
    // Mask: 4 x 3; runs 4 x area 0 (1 + 40), 2 land (0 + 20), 1 x area 2 (3 + 10), 5 land (0 + 50).
    for (int v : {6, 4, 3, 41, 20, 13, 50}) appendInt(expected, v);
    const size_t pictureAt = expected.size();
    const int32_t pictureSize = intAt(actual, pictureAt);
    expected.insert(expected.end(), actual.begin() + pictureAt, actual.begin() + pictureAt + 4 + pictureSize);
    // 10 is the byte length of "<No Sound>".
    appendInt(expected, 10);
    appendText(expected, "<No Sound>");
    for (int v : {2, 200, 10, 70, 10, 0}) appendInt(expected, v);
    // The file always ends with 1000 zero bytes after the weather record.
    expected.insert(expected.end(), 1000, 0);

    EXPECT_EQ(actual, expected);
    // FF D8 is the JPEG start-of-image marker, so the thumbnail block holds a real JPEG.
    EXPECT_EQ(Bytes(actual.begin() + thumbAt + 4, actual.begin() + thumbAt + 6), (Bytes{0xFF, 0xD8}));
    EXPECT_EQ(peekJpegSize(std::span(actual).subspan(thumbAt + 4, static_cast<size_t>(thumbSize))).width, 80);
}

TEST_F(ProjectFileTest, RoundTripKeepsRecordsStringsMaskAndPicture) {
    TProject saved = smallProject();
    // Bytes 0xE9 and 0x80 are not valid UTF-8; the title must come back byte for byte, so strings
    // are stored raw and not converted.
    saved.Title = "Caf\xE9 \x80";
    saved.Sound = "";
    saved.SaveToFile(file);

    TProject loaded;
    loaded.LoadFromFile(file);
    EXPECT_TRUE(loaded.Loaded);
    EXPECT_TRUE(loaded.Saved);
    EXPECT_EQ(loaded.FileName, file.string());
    EXPECT_EQ(loaded.Title, saved.Title);
    EXPECT_EQ(loaded.Description, "");
    EXPECT_EQ(loaded.Sound, "");
    EXPECT_EQ(loaded.Areas, saved.Areas);
    EXPECT_EQ(loaded.Weather, saved.Weather);
    EXPECT_EQ(loaded.Mask, saved.Mask);
    // LoadedSpeeds holds the Speed field of each record: 15 from the default record in area 0, 3
    // from area 3, and 0 for the two empty areas.
    EXPECT_EQ(loaded.LoadedSpeeds, (std::array<int32_t, 4>{15, 0, 0, 3}));
    EXPECT_EQ(loaded.Thumbnail.width(), 80);
    EXPECT_EQ(loaded.Thumbnail.height(), 60);
    // The picture comes back exactly as its quality-90 JPEG decodes.
    EXPECT_EQ(loaded.Picture, decodeJpeg(encodeJpeg(saved.Picture, 90)));
}

TEST_F(ProjectFileTest, SavingOverAFileReplacesAllOfIt) {
    // A 100000-byte file of filler is much longer than any save, so leftover bytes would show in
    // the size check and could break the load.
    test::writeBytes(file, Bytes(100000, 0xAB));
    smallProject().SaveToFile(file);
    TProject loaded;
    loaded.LoadFromFile(file);
    EXPECT_LT(std::filesystem::file_size(file), 100000u);
    EXPECT_EQ(loaded.Title, "Lake");
}

TEST_F(ProjectFileTest, HeaderReadStopsAfterTheThumbnail) {
    smallProject().SaveToFile(file);
    Bytes bytes = test::readBytes(file);
    // Signature 8, title count 4, "Lake" 4 and description count 4 put the thumbnail count at
    // offset 20.
    const size_t thumbAt = 8 + 4 + 4 + 4;
    // Keeps 10 bytes past the thumbnail: the area count and part of the first record, so the full
    // load runs out of data.
    bytes.resize(thumbAt + 4 + static_cast<size_t>(intAt(bytes, thumbAt)) + 10); // cut inside the areas
    test::writeBytes(file, bytes);

    TProject project;
    // LoadHeader reads only as far as the thumbnail, so the cut areas never reach it.
    project.LoadHeader(file);
    EXPECT_TRUE(project.Loaded);
    EXPECT_EQ(project.Title, "Lake");
    EXPECT_EQ(project.Thumbnail.width(), 80);
    EXPECT_TRUE(project.Picture.empty());
    EXPECT_TRUE(project.Mask.empty());
    // The full load fails on the same file and clears Loaded, so an earlier header read does not
    // leave the project marked as loaded.
    EXPECT_THROW(project.LoadFromFile(file), IoError);
    EXPECT_FALSE(project.Loaded);
}

TEST(MaskRuns, EncodesRunsAcrossRowsAndNonWaterColours) {
    Bitmap black(3, 2);
    // One land run of all 6 pixels is stored as colour 0 + 6 x 10 = 60; the list has width and
    // height but no leading count.
    EXPECT_EQ(encodeMaskRuns(black), (std::vector<int32_t>{3, 2, 60}));

    // Two neighbouring non-water colours give two runs of colour 0; an area colour with a fourth byte is
    // land.
    Bitmap mixed(2, 2);
    mixed.at(0, 0) = 0x123456;
    mixed.at(1, 0) = 0x654321;
    mixed.at(0, 1) = AreaColors[1];
    mixed.at(1, 1) = AreaColors[1] | 0x01000000;
    // The two colours in the top row give separate land runs of 10 each; AreaColors[1] becomes
    // colour 2 + 10 = 12, and the colour with a fourth byte set falls back to land, 10.
    EXPECT_EQ(encodeMaskRuns(mixed), (std::vector<int32_t>{2, 2, 10, 10, 12, 10}));

    Bitmap decoded;
    decodeMaskRuns(encodeMaskRuns(mixed), decoded);
    EXPECT_EQ(decoded.at(0, 0), 0u);
    EXPECT_EQ(decoded.at(1, 0), 0u);
    EXPECT_EQ(decoded.at(0, 1), AreaColors[1]);
    EXPECT_EQ(decoded.at(1, 1), 0u);
}

TEST(MaskRuns, DecodingIsSafeForOddRuns) {
    Bitmap mask;
    // 15 is colour 5 for one pixel and 29 is colour 9 for two pixels; neither is a water area, so
    // all four pixels stay black.
    decodeMaskRuns(std::vector<int32_t>{2, 2, 15, 29}, mask); // colour numbers 5 and 9 are no water
    EXPECT_EQ(mask, Bitmap(2, 2));
    // 11 is area 0 for one pixel, which fills only the first pixel.
    decodeMaskRuns(std::vector<int32_t>{2, 2, 11}, mask); // fewer pixels than the mask: the rest stays black
    EXPECT_EQ(mask.at(0, 0), AreaColors[0]);
    EXPECT_EQ(mask.at(1, 0), 0u);
    decodeMaskRuns(std::vector<int32_t>{3, 1}, mask); // no runs at all
    EXPECT_EQ(mask, Bitmap(3, 1));
}

TEST(Thumbnail, KeepsTheProportionsInTheDocumentedBox) {
    struct Case {
        int width, height;
        int left, top, drawnWidth, drawnHeight;
    };
    // Boxes worked out by hand from the thumbnail rules.
    const Case cases[] = {
        {640, 480, 0, 0, 80, 60},  // exactly 4:3 takes the tall branch and fills the canvas
        {641, 480, 0, 0, 80, 60},  // wide branch: nearest(80 / 1.3354) = 60
        {200, 100, 0, 10, 80, 40}, // wide: h = 40, top = 10
        {100, 200, 25, 0, 30, 60}, // tall: w = 30, left = 25
        {1000, 1, 0, 30, 80, 0},   // nearest(0.08) = 0 rows: nothing drawn
    };
    for (const Case& c : cases) {
        Bitmap picture(c.width, c.height);
        picture.fill(0xFFFFFF);
        // The canvas is always 80 x 60 and black; only the fitted box takes the picture's white.
        const Bitmap thumb = makeThumbnail(picture);
        ASSERT_EQ(thumb.width(), 80);
        ASSERT_EQ(thumb.height(), 60);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool inside =
                    x >= c.left && x < c.left + c.drawnWidth && y >= c.top && y < c.top + c.drawnHeight;
                ASSERT_EQ(thumb.at(x, y), inside ? 0xFFFFFFu : 0u)
                    << c.width << "x" << c.height << " at " << x << "," << y;
            }
    }
}

} // namespace
} // namespace lv
