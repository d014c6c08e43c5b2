// The formats tools write: binary PPM and 8-bit RGB PNG (libpng's simplified API, in memory).

#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"
#include "platform/picture/PictureLimits.h"

#include <cctype>
#include <png.h>
#include <string>

namespace lv {
namespace {

// Packs the pixels in row order as R, G, B bytes, three per pixel; the fourth byte of each pixel
// word is dropped.
std::vector<uint8_t> rgbBytes(const Bitmap& bitmap) {
    std::vector<uint8_t> bytes;
    bytes.reserve(bitmap.pixels().size() * 3);
    for (const uint32_t pixel : bitmap.pixels()) {
        bytes.push_back(static_cast<uint8_t>(redOf(pixel)));
        bytes.push_back(static_cast<uint8_t>(greenOf(pixel)));
        bytes.push_back(static_cast<uint8_t>(blueOf(pixel)));
    }
    return bytes;
}

// PPM header fields are whitespace-separated decimal numbers; "#" starts a comment up to the line end.
class PpmHeader {
  public:
    explicit PpmHeader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Reads up to 10 digits, so the value stays below 10^10 and cannot overflow. An 11th digit, or
    // no digit at all, throws.
    int64_t number() {
        skipSpaceAndComments();
        int64_t value = 0;
        size_t digits = 0;
        while (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9' && digits < 10) {
            value = value * 10 + (bytes_[at_++] - '0');
            ++digits;
        }
        if (digits == 0 || (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9'))
            throw PictureError("PPM header is damaged");
        return value;
    }
    // The single whitespace byte after the maximum value; the pixels follow it.
    std::span<const uint8_t> pixels() {
        // number() leaves at_ on the first byte after the maximum's digits, and that byte is
        // skipped here; when it is the last byte, the pixel span is empty.
        if (at_ >= bytes_.size()) throw PictureError("PPM picture has no pixels");
        return bytes_.subspan(at_ + 1);
    }

  private:
    void skipSpaceAndComments() {
        while (at_ < bytes_.size()) {
            // A comment runs up to its newline, which the next turn of the loop then skips as
            // whitespace.
            if (bytes_[at_] == '#') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
            } else if (std::isspace(bytes_[at_])) {
                ++at_;
            } else {
                break;
            }
        }
    }

    std::span<const uint8_t> bytes_;
    // Starts after the two-byte "P6" magic that decodePpm has already checked.
    size_t at_ = 2;
};

} // namespace

Bitmap decodePpm(std::span<const uint8_t> ppm) {
    if (ppm.size() < 2 || ppm[0] != 'P' || ppm[1] != '6') throw PictureError("Not a binary PPM picture");
    PpmHeader header(ppm);
    const int64_t width = header.number();
    const int64_t height = header.number();
    const int64_t maximum = header.number();
    if (maximum < 1 || maximum > 255)
        throw PictureError("PPM maximum value " + std::to_string(maximum) + " is not supported");
    if (!Bitmap::validSize(width, height) || width == 0 || height == 0)
        throw PictureError("PPM picture size " + std::to_string(width) + " x " + std::to_string(height) +
                           " is not supported");
    const std::span<const uint8_t> data = header.pixels();
    // Pixels are counted against the bytes actually present before the bitmap is allocated, so no
    // compression bound is needed; extra trailing bytes are ignored.
    if (static_cast<uint64_t>(data.size()) / 3 < static_cast<uint64_t>(width * height))
        throw PictureError("PPM picture ends early");
    Bitmap bitmap(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // Samples above the maximum are clamped, then scaled to 0..255 with truncation: with maximum
    // 15, 15 gives 255 and 7 gives 119.
    const auto scale = [maximum](uint8_t v) {
        return static_cast<uint32_t>((v > maximum ? maximum : v) * 255 / maximum);
    };
    size_t i = 0;
    for (uint32_t& pixel : bitmap.pixels()) {
        pixel = rgb(scale(data[i]), scale(data[i + 1]), scale(data[i + 2]));
        i += 3;
    }
    return bitmap;
}

Bitmap decodePng(std::span<const uint8_t> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header; width, height and the file's own format are filled in here.
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw PictureError("PNG: " + reason);
    }
    try {
        // Deflate packs at most about 1032 bytes into one; a pixel is at least one byte of them.
        picture::checkClaimedSize("PNG", image.width, image.height, png.size(), 1032);
    } catch (...) {
        // The header read holds libpng memory, so it is freed before the size error propagates.
        png_image_free(&image);
        throw;
    }
    Bitmap bitmap(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
    // Replacing the format the header reported asks libpng to convert whatever the file holds into
    // three bytes per pixel, in B, G, R order.
    image.format = PNG_FORMAT_BGR;
    std::vector<uint8_t> bgr(static_cast<size_t>(image.width) * image.height * 3, 0); // black under alpha
    // A row stride of 0 means tightly packed rows of width * 3 bytes.
    if (!png_image_finish_read(&image, nullptr, bgr.data(), 0, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw PictureError("PNG: " + reason);
    }
    size_t i = 0;
    for (uint32_t& pixel : bitmap.pixels()) {
        // Reorders the B, G, R bytes back into the pixel word.
        pixel = rgb(bgr[i + 2], bgr[i + 1], bgr[i]);
        i += 3;
    }
    return bitmap;
}

std::vector<uint8_t> encodePpm(const Bitmap& bitmap) {
    // For a 2 x 1 bitmap the header is "P6\n2 1\n255\n", followed by six bytes. The single newline
    // after 255 is the whitespace decodePpm skips before the pixels.
    const std::string header =
        "P6\n" + std::to_string(bitmap.width()) + " " + std::to_string(bitmap.height()) + "\n255\n";
    std::vector<uint8_t> out(header.begin(), header.end());
    const std::vector<uint8_t> pixels = rgbBytes(bitmap);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<uint8_t> encodePng(const Bitmap& bitmap) {
    if (bitmap.empty()) throw PictureError("Cannot encode an empty picture as PNG");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_RGB;
    const std::vector<uint8_t> pixels = rgbBytes(bitmap);

    // The compressed stream never exceeds this bound, so one pass writes it all.
    std::vector<uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    // Passed in as the buffer's capacity and returned as the number of bytes actually written,
    // which the vector is then shrunk to.
    png_alloc_size_t size = out.size();
    const bool written = png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    if (!written) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw PictureError("PNG: " + reason);
    }
    out.resize(size);
    return out;
}

} // namespace lv
