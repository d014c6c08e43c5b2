#pragma once

// The two thumbnails of a picture-list entry: 34 x 25 for the list and 80 x 60 for the preview, both
// stretched without keeping proportions. A water project gives its stored thumbnail and title (only
// its header is read); a JPEG is decoded at a reduced size where the decoder allows.

#include <QImage>
#include <filesystem>
#include <string>

namespace lv {

inline constexpr int kSmallThumbWidth = 34, kSmallThumbHeight = 25;
inline constexpr int kLargeThumbWidth = 80, kLargeThumbHeight = 60;

enum class TEntryKind { Picture, WaterProject, Other };
// By extension, without regard to letter case: .jpg .bmp .gif, .lvp, anything else.
TEntryKind entryKind(const std::filesystem::path& path);

struct TEntryThumbnails {
    QImage Small;
    QImage Large;
    std::string Title; // water projects only (Windows-1252 bytes)
};

// Throws lv::Error (the reader's message) when the file cannot be read.
TEntryThumbnails makeEntryThumbnails(const std::filesystem::path& path);

} // namespace lv
