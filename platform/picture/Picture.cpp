// Picture files: the format is chosen by the file's extension, without regard to letter case.

#include "platform/picture/Picture.h"

#include "platform/core/Errors.h"
#include "platform/core/FileIo.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace lv {
namespace {

constexpr int kSavedJpegQuality = 90;

// The extension as written in the name, without its dot.
std::string extensionOf(const std::filesystem::path& path) {
    // For "photo.JPG" this gives "JPG". A name without an extension gives an empty string, which
    // then fails as an unknown extension.
    const std::string extension = path.extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

std::string lowerCase(std::string text) {
    // Each char goes through unsigned char first, since std::tolower is undefined for negative
    // values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[noreturn]] void failUnknownExtension(const std::string& extension) {
    throw PictureError("Unknown picture file extension (." + extension + ")");
}

} // namespace

Bitmap loadPicture(const std::filesystem::path& path) {
    // The original spelling is kept for the error message; only the comparison uses lower case.
    const std::string extension = extensionOf(path);
    const std::string kind = lowerCase(extension);
    Bitmap (*decode)(std::span<const uint8_t>) = nullptr;
    // The decoder is picked before the file is read, so an unknown extension fails without reading
    // it. .jpe is accepted here but not by savePicture.
    if (kind == "jpg" || kind == "jpeg" || kind == "jpe")
        decode = decodeJpeg;
    else if (kind == "bmp")
        decode = decodeBmp;
    else if (kind == "gif")
        decode = decodeGif;
    else if (kind == "png")
        decode = decodePng;
    else if (kind == "ppm")
        decode = decodePpm;
    else
        failUnknownExtension(extension);
    const std::vector<uint8_t> bytes = readFile(path);
    return decode(bytes);
}

void savePicture(const Bitmap& bitmap, const std::filesystem::path& path) {
    const std::string extension = extensionOf(path);
    const std::string kind = lowerCase(extension);
    // The whole picture is encoded in memory before anything is written, so an encoding error
    // leaves the file untouched.
    std::vector<uint8_t> bytes;
    if (kind == "bmp")
        bytes = encodeBmp(bitmap);
    else if (kind == "ppm")
        bytes = encodePpm(bitmap);
    else if (kind == "png")
        bytes = encodePng(bitmap);
    else if (kind == "jpg" || kind == "jpeg")
        bytes = encodeJpeg(bitmap, kSavedJpegQuality);
    else
        failUnknownExtension(extension);
    writeFileAtomic(path, bytes);
}

} // namespace lv
