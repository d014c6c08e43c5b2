/*
 * Exercises loadPicture and savePicture, which pick a codec from the file extension without regard
 * to letter case, together with the BMP, JPEG, PPM and PNG codecs. Lossless formats must
 * round-trip exactly, while JPEG need only stay within a channel tolerance. Unknown extensions and
 * bad content raise PictureError, and a missing file raises IoError. Each test works in its own
 * TempDir, and errorOf turns a thrown PictureError into its message so the exact wording can be
 * compared.
 */
#include "platform/PictureTestSupport.h"
#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

namespace lv {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Returns the sentinel text when nothing throws, so the comparison fails with a readable message;
// exceptions of other types pass through and fail the test.
std::string errorOf(auto&& action) {
    try {
        action();
    } catch (const PictureError& e) {
        return e.what();
    }
    return "no PictureError";
}

TEST(PictureFileTest, LoadChoosesTheDecoderByExtensionWithoutRegardToCase) {
    TempDir dir;
    const Bitmap picture = test::patternBitmap(6, 4);
    writeBytes(dir / "a.BMP", encodeBmp(picture));
    EXPECT_EQ(loadPicture(dir / "a.BMP"), picture);

    // JPEG is lossy, so the expected bitmap is decodeJpeg of the same bytes rather than an
    // original picture.
    const std::vector<uint8_t> jpeg = readBytes(test::fixturePath("picture/odd-13x11.jpg"));
    const Bitmap fromJpeg = decodeJpeg(jpeg);
    // ".Jpe" is accepted as a JPEG extension as well as ".jpg" and ".jpeg".
    for (const char* name : {"b.jpg", "c.JPEG", "d.Jpe"}) {
        writeBytes(dir / name, jpeg);
        EXPECT_EQ(loadPicture(dir / name), fromJpeg) << name;
    }
    // The content must match the extension: a BMP named .jpg is not a JPEG.
    writeBytes(dir / "e.jpg", encodeBmp(picture));
    EXPECT_THROW(loadPicture(dir / "e.jpg"), PictureError);
}

TEST(PictureFileTest, UnknownExtensionsAreNamedAsWritten) {
    TempDir dir;
    writeBytes(dir / "a.TIF", encodeBmp(test::patternBitmap(2, 2)));
    EXPECT_EQ(errorOf([&] { loadPicture(dir / "a.TIF"); }), "Unknown picture file extension (.TIF)");
    // A name without an extension shows as nothing after the dot; this file does not even exist,
    // so the extension is judged before anything is read.
    EXPECT_EQ(errorOf([&] { loadPicture(dir / "noextension"); }), "Unknown picture file extension (.)");
    EXPECT_EQ(errorOf([&] { savePicture(test::patternBitmap(2, 2), dir / "x.tiff"); }),
              "Unknown picture file extension (.tiff)");
    // The refused save leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.tiff"));
}

TEST(PictureFileTest, MissingFileIsAnInputOutputError) {
    TempDir dir;
    EXPECT_THROW(loadPicture(dir / "missing.jpg"), IoError);
}

TEST(PictureFileTest, SaveWritesEachFormat) {
    TempDir dir;
    const Bitmap picture = test::gradientBitmap(24, 16);
    savePicture(picture, dir / "a.bmp");
    EXPECT_EQ(loadPicture(dir / "a.bmp"), picture);
    savePicture(picture, dir / "b.JPG");
    // The smooth gradient keeps the JPEG round trip within 6 per colour channel.
    EXPECT_LE(test::maxChannelDifference(loadPicture(dir / "b.JPG"), picture), 6);
    savePicture(picture, dir / "c.ppm");
    EXPECT_EQ(readBytes(dir / "c.ppm"), encodePpm(picture));
    savePicture(picture, dir / "d.png");
    EXPECT_EQ(readBytes(dir / "d.png"), encodePng(picture));
}

TEST(PictureFileTest, FailedSaveKeepsTheOldFile) {
    TempDir dir;
    const Bitmap picture = test::patternBitmap(3, 3);
    savePicture(picture, dir / "a.bmp");
    // Encoding an empty Bitmap fails; the old file keeps its content and stays the only entry, so
    // no temporary is left.
    EXPECT_THROW(savePicture(Bitmap(), dir / "a.bmp"), PictureError);
    EXPECT_EQ(loadPicture(dir / "a.bmp"), picture);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PictureFileTest, PpmIsRgbAfterAShortHeader) {
    Bitmap picture(2, 1);
    picture.at(0, 0) = 0xFF102030;
    picture.at(1, 0) = 0x00A0B0C0;
    // The fourth byte is dropped whatever it holds, and each pixel gives its bits 16–23, 8–15 and
    // 0–7 in that order.
    const std::string expected = "P6\n2 1\n255\n\x10\x20\x30\xA0\xB0\xC0";
    EXPECT_EQ(encodePpm(picture), std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST(PictureFileTest, PngHoldsTheExactRgbPixels) {
    // A non-zero fourth byte shows that PNG stores only the three colour channels.
    const Bitmap picture = test::patternBitmap(7, 5, 0x55);
    const std::vector<uint8_t> png = encodePng(picture);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // libpng's simplified reader checks the stream independently of decodePng.
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    ASSERT_EQ(image.width, 7u);
    ASSERT_EQ(image.height, 5u);
    // For RGB, PNG_IMAGE_SIZE counts 3 bytes per pixel, 7 * 5 * 3 = 105; the stride 0 passed below
    // means rows packed without padding.
    std::vector<uint8_t> rgbBytes(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgbBytes.data(), 0, nullptr));
    for (size_t i = 0; i < picture.pixels().size(); ++i) {
        const uint32_t p = picture.pixels()[i];
        // Pixel i sits at bytes 3i..3i+2, and only its low 24 bits are compared because the 0x55
        // fourth byte is not stored.
        EXPECT_EQ(rgb(rgbBytes[3 * i], rgbBytes[3 * i + 1], rgbBytes[3 * i + 2]), p & 0xFFFFFF) << i;
    }
}

} // namespace
} // namespace lv
