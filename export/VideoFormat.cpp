/*
 * Maps a file's extension to a VideoFormat, a format to the name used in messages, and tells which
 * formats need even sides.
 */
#include "export/VideoFormat.h"

#include "platform/core/AsciiText.h"

#include <string>

namespace lv {

std::optional<VideoFormat> videoFormatOf(const std::filesystem::path& file) {
    // extension() keeps the dot and only the last suffix: "clip.tar.GIF" gives ".GIF", lowercased
    // to ".gif".
    const std::string extension = asciiLowerCase(file.extension().string());
    if (extension == ".mp4") return VideoFormat::Mp4;
    if (extension == ".webm") return VideoFormat::WebM;
    if (extension == ".gif") return VideoFormat::Gif;
    if (extension == ".webp") return VideoFormat::WebP;
    return std::nullopt;
}

std::string_view videoFormatName(VideoFormat format) {
    switch (format) {
    case VideoFormat::Mp4:
        return "MP4 (H.264)";
    case VideoFormat::WebM:
        return "WebM (VP9)";
    case VideoFormat::Gif:
        return "GIF";
    case VideoFormat::WebP:
        return "animated WebP";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

bool needsEvenSize(VideoFormat format) {
    return format == VideoFormat::Mp4 || format == VideoFormat::WebM;
}

} // namespace lv
