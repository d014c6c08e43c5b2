/*
 * Turns the bytes of a form's picture or bitmap property into a typed slice of the embedded image
 * file, then decodes that slice. pictureStream reads the length-prefixed class name and picks the
 * kind, while bitmapStream takes the block as a bitmap. Both hand the rest to sizedStream, which
 * removes the 32-bit count when one is present. The returned GraphicStream only views the caller's
 * block, so that block must outlive it until decodeGraphic has run.
 */
#include "skin/PictureData.h"

#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"
#include "skin/TextLines.h"

namespace lv::skin {
namespace {

bool startsWith(std::span<const uint8_t> data, std::string_view signature) {
    return data.size() >= signature.size() &&
           std::string_view(reinterpret_cast<const char*>(data.data()), signature.size()) == signature;
}

// A 32-bit count, then that many bytes of the file; a block that holds the file alone is taken whole.
std::span<const uint8_t> sizedStream(std::span<const uint8_t> data, std::string_view signature) {
    if (data.size() >= 4) {
        // The count is little-endian: bytes 10 00 00 00 give 16, so the file is the 16 bytes after
        // the count. The size is checked before `size - 4` is computed, so the subtraction cannot
        // wrap. Bytes after the counted file are ignored.
        const uint32_t count =
            uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
        if (count <= data.size() - 4 && startsWith(data.subspan(4), signature)) return data.subspan(4, count);
    }
    // When there is no usable count, a block that opens with the file's own signature is taken as
    // it stands.
    if (startsWith(data, signature)) return data;
    throw Error("A picture block holds no readable picture");
}

} // namespace

GraphicStream pictureStream(std::span<const uint8_t> data) {
    if (data.empty()) throw Error("A picture block is empty");
    const size_t nameLength = data[0];
    // The length byte limits the name to 255 bytes. For example, length 7 needs at least 8 bytes:
    // the length byte and "TBitmap".
    if (nameLength + 1 > data.size()) throw Error("A picture block is shorter than its class name");
    const std::string_view name(reinterpret_cast<const char*>(data.data() + 1), nameLength);
    const auto rest = data.subspan(1 + nameLength);
    if (sameTextAscii(name, "TBitmap")) return {GraphicKind::Bitmap, sizedStream(rest, "BM")};
    if (sameTextAscii(name, "TJPEGImage")) return {GraphicKind::Jpeg, sizedStream(rest, "\xFF\xD8")};
    if (sameTextAscii(name, "TGIFImage")) return {GraphicKind::Gif, sizedStream(rest, "GIF8")};
    if (sameTextAscii(name, "TIcon")) return {GraphicKind::Icon, rest};
    throw Error("Unknown picture class " + std::string(name));
}

GraphicStream bitmapStream(std::span<const uint8_t> data) {
    return {GraphicKind::Bitmap, sizedStream(data, "BM")};
}

Bitmap decodeGraphic(const GraphicStream& stream) {
    switch (stream.kind) {
    case GraphicKind::Bitmap:
        return decodeBmp(stream.bytes);
    case GraphicKind::Jpeg: {
        // A window's picture never needs more; a JPEG header's claim is checked before decoding.
        const PictureSize size = peekJpegSize(stream.bytes);
        if (size.width > kMaxPictureSide || size.height > kMaxPictureSide)
            throw Error("A picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                        " is larger than a skin may hold");
        return decodeJpeg(stream.bytes);
    }
    case GraphicKind::Gif:
        return decodeGif(stream.bytes);
    case GraphicKind::Icon:
        break;
    }
    throw Error("An icon is read by the window's picture library");
}

} // namespace lv::skin
