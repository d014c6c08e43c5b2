#pragma once

// The picture blocks of a form description. A picture property (Picture.Data, ButtonUp.Data) holds the
// graphic's class name (one length byte, then the name) and the graphic's own data; a bitmap property
// (Glyph.Data, BitmapUp.Data) holds the bitmap's data alone. A bitmap's or JPEG picture's data is a
// 32-bit byte count and then the file; an icon's is the icon file itself.

#include "platform/core/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

namespace lv::skin {

enum class GraphicKind { Bitmap, Jpeg, Gif, Icon };

struct GraphicStream {
    GraphicKind kind = GraphicKind::Bitmap;
    std::span<const uint8_t> bytes; // the picture file, inside the block
};

// Throws lv::Error for an unknown graphic class or a count past the block's end.
GraphicStream pictureStream(std::span<const uint8_t> pictureData);
GraphicStream bitmapStream(std::span<const uint8_t> bitmapData);

// JPEG pictures larger than this on a side are refused before they are decoded.
inline constexpr int32_t kMaxPictureSide = 8192;

// Decodes a bitmap, JPEG or GIF stream with the platform's hostile-safe readers. Icons are left to the
// caller's picture library (the kind is returned so it can tell); this throws lv::Error for them.
Bitmap decodeGraphic(const GraphicStream& stream);

} // namespace lv::skin
