#pragma once

// Small copies of JPEG photographs for the skin window's picture: its controls decode whatever file
// they are given at full size, which for a screen of photographs costs more than the 100 ms the
// picture may take, while the window is drawn at a fifth of its size. A copy is made once per file
// (decoded at a reduced size, then written as a small JPEG under the same file name, so titles stay)
// and used until the file changes.

#include <QSize>
#include <filesystem>
#include <map>
#include <string>

namespace lv {

// The size a JPEG of the given size is decoded at through the decoder's own scaling: halved while both
// sides stay at least minWidth x minHeight, to an eighth at most. Invalid for an invalid or oversized
// picture, which is not decoded at all.
QSize reducedJpegSize(const QSize& full, int minWidth, int minHeight);

class TReducedPictures {
  public:
    // folder: where the copies go (a private folder of ours); made when missing.
    explicit TReducedPictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The small copy of a .jpg at least minWidth x minHeight, or the file itself for any other kind,
    // a picture already that small, or when no copy can be made.
    std::filesystem::path copyOf(const std::filesystem::path& file, int minWidth = 320, int minHeight = 240);

  private:
    struct Entry {
        std::filesystem::file_time_type time;
        uintmax_t size = 0;
        std::filesystem::path copy;
    };
    std::filesystem::path folder_;
    std::map<std::string, Entry> copies_;
};

} // namespace lv
