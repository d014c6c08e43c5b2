// JPEG through libjpeg. libjpeg reports errors through a callback that must not return; it long-jumps
// back into the small guarded functions below, which hold no C++ objects that would need destroying.
// The C++ callers turn a failure into PictureError with libjpeg's own message.

#include "platform/core/Numeric.h"
#include "platform/picture/Picture.h"
#include "platform/picture/PictureLimits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <string>

namespace lv {
namespace {

// Progressive streams can hold any number of scans, each one a full pass over the coefficients.
constexpr int kMaxScans = 500;
// A DCT block of 64 pixels can be carried by a few bits; 512 pixels per byte is well beyond real pictures.
constexpr int64_t kPixelsPerByte = 512;

// libjpeg is handed a pointer to base, and base is the first member, so the callbacks can cast
// that pointer back to the whole ErrorManager to reach the jump buffer and the message.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg calls this on a fatal error. It formats libjpeg's message into the buffer before
// jumping, because after the jump only the caller's PictureError reads that buffer.
[[noreturn]] void failWithLibjpegMessage(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings and trace messages are dropped instead of being printed.
void ignoreMessage(j_common_ptr) {}

// libjpeg calls this progress monitor while it reads. The callback type is shared with
// compressors, hence the check. Once more than kMaxScans scans have been read, it leaves through
// the same jump as a libjpeg error, carrying its own message.
void limitScans(j_common_ptr info) {
    if (!info->is_decompressor) return;
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number <= kMaxScans) return;
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "JPEG stream has more than %d scans", kMaxScans);
    std::longjmp(errors->jump, 1);
}

// This must run before jpeg_create_*, which needs err set. jpeg_std_error fills in the defaults,
// and the two hooks then replace error exit and message output.
void installErrorManager(jpeg_common_struct& info, ErrorManager& errors) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failWithLibjpegMessage;
    errors.base.output_message = ignoreMessage;
}

// ---- decoding ----

struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager errors;
    jpeg_progress_mgr progress{};
    // Set only after jpeg_create_decompress has run, so the destructor never destroys a struct
    // libjpeg did not initialise.
    bool created = false;

    Decoder() {
        installErrorManager(*reinterpret_cast<jpeg_common_struct*>(&info), errors);
        progress.progress_monitor = limitScans;
    }
    ~Decoder() {
        if (created) jpeg_destroy_decompress(&info);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    [[noreturn]] void fail() const { throw PictureError(errors.message); }
};

// Each guarded function arms the jump buffer itself, because a jmp_buf is usable only while the
// function that called setjmp is still running. A libjpeg error lands back here with a nonzero
// result, and the function returns false.
bool readHeader(Decoder& d, const uint8_t* data, size_t size) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    // jpeg_create_decompress resets the struct apart from its error manager, so the progress
    // monitor is attached after it.
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    // TRUE makes a stream that holds no image, such as one with tables only, an error.
    jpeg_read_header(&d.info, TRUE);
    return true;
}

// Chooses the output colour space: RGB from YCbCr and RGB, grey as it is, CMYK/YCCK as CMYK (we convert).
void chooseOutput(jpeg_decompress_struct& info) {
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        break;
    default:
        info.out_color_space = JCS_RGB;
        break;
    }
}

bool startDecompress(Decoder& d) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_start_decompress(&d.info);
    return true;
}

// Ink values as libjpeg delivers them; files with an Adobe marker store them inverted (255 = no ink).
uint32_t cmykToPixel(const JSAMPLE* s, bool inverted) {
    const auto remaining = [inverted](JSAMPLE v) -> uint32_t { return inverted ? v : 255u - v; };
    // Example: with an Adobe marker, C=M=Y=255 (no ink) and K=128 give k=128, and each channel is
    // (255*128+127)/255 = 128, a mid grey; the +127 rounds to nearest.
    const uint32_t k = remaining(s[3]);
    return rgb((remaining(s[0]) * k + 127) / 255, (remaining(s[1]) * k + 127) / 255,
               (remaining(s[2]) * k + 127) / 255);
}

void convertRow(const jpeg_decompress_struct& info, const JSAMPLE* source, uint32_t* target) {
    const JDIMENSION width = info.output_width;
    switch (info.out_color_space) {
    case JCS_GRAYSCALE:
        for (JDIMENSION x = 0; x < width; ++x) target[x] = rgb(source[x], source[x], source[x]);
        break;
    case JCS_CMYK:
        // CMYK rows hold four samples per pixel, grey rows one, and RGB rows three.
        for (JDIMENSION x = 0; x < width; ++x) target[x] = cmykToPixel(source + 4 * x, info.saw_Adobe_marker);
        break;
    default:
        for (JDIMENSION x = 0; x < width; ++x, source += 3) target[x] = rgb(source[0], source[1], source[2]);
        break;
    }
}

bool readRows(Decoder& d, JSAMPLE* scanline, uint32_t* pixels) {
    if (setjmp(d.errors.jump)) return false;
    JSAMPROW rows[1] = {scanline};
    while (d.info.output_scanline < d.info.output_height) {
        // The row index is taken before the read, because the read advances output_scanline.
        const JDIMENSION y = d.info.output_scanline;
        // A short read ends the loop; rows not reached keep whatever the bitmap was constructed
        // with.
        if (jpeg_read_scanlines(&d.info, rows, 1) != 1) break;
        convertRow(d.info, scanline, pixels + static_cast<size_t>(y) * d.info.output_width);
    }
    // The rest of the stream is not needed; aborting skips reading it.
    jpeg_abort_decompress(&d.info);
    return true;
}

// ---- encoding ----

struct Encoder {
    jpeg_compress_struct info{};
    ErrorManager errors;
    // Allocated and grown by jpeg_mem_dest; the destructor frees it with std::free whether or not
    // compression finished.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool created = false;

    Encoder() { installErrorManager(*reinterpret_cast<jpeg_common_struct*>(&info), errors); }
    ~Encoder() {
        if (created) jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

bool compress(Encoder& e, const Bitmap& bitmap, int quality, JSAMPLE* scanline) {
    // Same jump pattern as the decoder; a false result leaves libjpeg's message in e.errors.
    if (setjmp(e.errors.jump)) return false;
    jpeg_create_compress(&e.info);
    e.created = true;
    jpeg_mem_dest(&e.info, &e.buffer, &e.size);
    // Size, components and colour space must be set before jpeg_set_defaults, which picks its
    // defaults from in_color_space.
    e.info.image_width = static_cast<JDIMENSION>(bitmap.width());
    e.info.image_height = static_cast<JDIMENSION>(bitmap.height());
    e.info.input_components = 3;
    e.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e.info);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&e.info, quality, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    JSAMPROW rows[1] = {scanline};
    while (e.info.next_scanline < e.info.image_height) {
        const uint32_t* source = bitmap.row(static_cast<int32_t>(e.info.next_scanline));
        // Unpacks each pixel word into R, G and B bytes; the fourth byte is not written.
        for (int32_t x = 0; x < bitmap.width(); ++x) {
            scanline[3 * x] = static_cast<JSAMPLE>(redOf(source[x]));
            scanline[3 * x + 1] = static_cast<JSAMPLE>(greenOf(source[x]));
            scanline[3 * x + 2] = static_cast<JSAMPLE>(blueOf(source[x]));
        }
        jpeg_write_scanlines(&e.info, rows, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

} // namespace

// Reads only the header, so no pixel data is decoded, and the size is not checked against the
// stream length.
PictureSize peekJpegSize(std::span<const uint8_t> jpeg) {
    Decoder d;
    if (!readHeader(d, jpeg.data(), jpeg.size())) d.fail();
    return {static_cast<int32_t>(d.info.image_width), static_cast<int32_t>(d.info.image_height)};
}

Bitmap decodeJpeg(std::span<const uint8_t> jpeg) {
    Decoder d;
    if (!readHeader(d, jpeg.data(), jpeg.size())) d.fail();
    picture::checkClaimedSize("JPEG", d.info.image_width, d.info.image_height, jpeg.size(), kPixelsPerByte);
    chooseOutput(d.info);
    if (!startDecompress(d)) d.fail();

    Bitmap bitmap(static_cast<int32_t>(d.info.output_width), static_cast<int32_t>(d.info.output_height));
    // One row holds output_components samples per pixel: 1 for grey, 3 for RGB and 4 for CMYK.
    std::vector<JSAMPLE> scanline(static_cast<size_t>(d.info.output_width) *
                                  static_cast<size_t>(d.info.output_components));
    if (!readRows(d, scanline.data(), bitmap.pixels().data())) d.fail();
    return bitmap;
}

std::vector<uint8_t> encodeJpeg(const Bitmap& bitmap, int quality) {
    if (bitmap.empty()) throw PictureError("Cannot encode an empty picture as JPEG");
    Encoder e;
    std::vector<JSAMPLE> scanline(static_cast<size_t>(bitmap.width()) * 3);
    // Quality is clamped, so 0 encodes at 1 and 150 at 100.
    if (!compress(e, bitmap, clampInt(quality, 1, 100), scanline.data()))
        throw PictureError(e.errors.message);
    return {e.buffer, e.buffer + e.size};
}

} // namespace lv
