#pragma once

// The kinds of video file we write, chosen by the output file's extension.

#include <filesystem>
#include <optional>
#include <string_view>

namespace lv {

enum class VideoFormat {
    Mp4,  // H.264, yuv420p, index at the front
    WebM, // VP9, yuv420p
    Gif,  // one palette for the whole clip, dithered
    WebP, // animated; lossless at quality 100
};

// The format for ".mp4", ".webm", ".gif" or ".webp" (any letter case); nullopt for anything else.
std::optional<VideoFormat> videoFormatOf(const std::filesystem::path& file);

std::string_view videoFormatName(VideoFormat format);

// Formats stored as yuv420p, whose chroma planes halve the size: width and height must be even.
bool needsEvenSize(VideoFormat format);

} // namespace lv
