/*
 * Resolves colour values against a table of system colours and shades them channel by channel.
 * TintBitmap applies that shading to bitmap pixels through the pixel and colour word conversions.
 * SmoothResizeInto and SetWallpaper hand pictures on to the resampling and desktop helpers.
 */
#include "engine/uGraphicUtil.h"

#include "platform/core/FileIo.h"
#include "platform/picture/Picture.h"
#include "platform/picture/Resample.h"
#include "platform/system/DesktopWallpaper.h"

#include <algorithm>
#include <array>

namespace lv {
namespace {

// Packs channels into a colour value, red lowest: bgr(1, 2, 3) is 0x00030201.
constexpr TColor bgr(uint32_t r, uint32_t g, uint32_t b) {
    return (b << 16) | (g << 8) | r;
}

int32_t shadeChannel(uint32_t a, uint32_t b, int32_t percent) {
    // The 64-bit arithmetic and the clamp keep any percent, negative or above 100, in range; for
    // example a = 155, b = 200, percent = 50 gives 200 - 50 = 150, and percent = 300 gives 200 -
    // 300 = -100, clamped to 0.
    const int64_t v = int64_t{b} - (int64_t{percent} * (255 - int64_t{a})) / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 255));
}

} // namespace

const SystemColors& SystemColors::stock() {
    static const SystemColors colors{
        {bgr(200, 200, 200), bgr(0, 0, 0),       bgr(153, 180, 209), bgr(191, 205, 219), bgr(240, 240, 240),
         bgr(255, 255, 255), bgr(100, 100, 100), bgr(0, 0, 0),       bgr(0, 0, 0),       bgr(0, 0, 0),
         bgr(180, 180, 180), bgr(244, 247, 252), bgr(171, 171, 171), bgr(51, 153, 255),  bgr(255, 255, 255),
         bgr(240, 240, 240), bgr(160, 160, 160), bgr(109, 109, 109), bgr(0, 0, 0),       bgr(67, 78, 84),
         bgr(255, 255, 255), bgr(105, 105, 105), bgr(227, 227, 227), bgr(0, 0, 0),       bgr(255, 255, 225),
         bgr(0, 0, 0),       bgr(0, 102, 204),   bgr(185, 209, 234), bgr(215, 228, 242), bgr(51, 153, 255),
         bgr(240, 240, 240)}};
    return colors;
}

TColor SystemColors::resolve(TColor color) const {
    // A plain colour loses only its fourth byte; a system colour is looked up by its low byte
    // alone, and an index past the table's 31 entries resolves to black.
    if ((color & kSystemColorFlag) == 0) return color & 0x00FFFFFF;
    const uint32_t index = color & 0xFF;
    return index < values.size() ? values[index] & 0x00FFFFFF : clBlack;
}

TColor Shade(TColor color1, TColor color2, int32_t percent, const SystemColors& colors) {
    const TColor a = colors.resolve(color1), b = colors.resolve(color2);
    TColor result = 0;
    // Shifts 0, 8 and 16 cover the three channels, so the result's fourth byte stays 0.
    for (int shift = 0; shift <= 16; shift += 8)
        result |= static_cast<TColor>(shadeChannel((a >> shift) & 0xFF, (b >> shift) & 0xFF, percent))
                  << shift;
    return result;
}

void TintBitmap(Bitmap& bitmap, TColor color, int32_t percent, const SystemColors& colors) {
    if (bitmap.empty()) return;
    // The key is compared as a whole word, fourth byte included; the empty check above keeps this
    // read inside the bitmap.
    const uint32_t key = bitmap.at(0, bitmap.height() - 1);
    const TColor tint = colors.resolve(color);
    for (uint32_t& pixel : bitmap.pixels())
        if (pixel != key) pixel = colorToPixel(Shade(tint, pixelToColor(pixel), percent));
}

void SmoothResizeInto(const Bitmap& source, Bitmap& target) {
    if (source.empty() || target.empty()) return;
    // The copy leaves the caller's source untouched while its fourth bytes are cleared.
    Bitmap opaque = source;
    for (uint32_t& pixel : opaque.pixels()) pixel &= 0x00FFFFFF;
    Bitmap resized(target.width(), target.height());
    smoothResize(opaque, resized);
    target.draw(resized, 0, 0);
}

bool SetWallpaper(const Bitmap& bitmap, const std::filesystem::path& path) {
    // Writing comes first, so if it throws, nothing is recorded and the desktop is not asked to
    // show the file.
    writeFileAtomic(path, encodeBmp(bitmap));
    recordWallpaperNotTiled();
    return showDesktopWallpaper(path);
}

} // namespace lv
