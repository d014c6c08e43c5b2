/*
 * Chooses a power-of-two decode size for a JPEG, and keeps, for each source path, one reduced copy
 * that is reused while the source's modification time and size stay the same.
 */
#include "creator/ui/ReducedPictures.h"

#include <QImageReader>
#include <QImageWriter>
#include <strings.h>

namespace lv {
namespace fs = std::filesystem;

QSize reducedJpegSize(const QSize& full, int minWidth, int minHeight) {
    // An invalid or oversized size returns an invalid QSize, and callers then skip the reduced
    // decode.
    if (!full.isValid() || full.width() > 65535 || full.height() > 65535) return {};
    QSize target = full;
    // Example: 4000 x 3000 with a 320 x 240 minimum halves to 2000 x 1500, 1000 x 750 and 500 x
    // 375; 250 is below 320, so 500 x 375 is the result.
    while (target.width() / 2 >= minWidth && target.height() / 2 >= minHeight &&
           full.width() / target.width() < 8)
        target /= 2;
    return target;
}

fs::path TReducedPictures::copyOf(const fs::path& file, int minWidth, int minHeight) {
    const std::string name = file.filename().string();
    if (name.size() < 4 || ::strcasecmp(name.c_str() + name.size() - 4, ".jpg") != 0) return file;
    std::error_code error;
    const auto time = fs::last_write_time(file, error);
    // The size is read only when the time was read; any error returns the original file.
    const uintmax_t size = error ? 0 : fs::file_size(file, error);
    if (error) return file;
    const auto found = copies_.find(file.string());
    if (found != copies_.end() && found->second.time == time && found->second.size == size)
        return found->second.copy;

    QImageReader reader(QString::fromStdString(file.string()), "jpeg");
    const QSize full = reader.size();
    const QSize target = reducedJpegSize(full, minWidth, minHeight);
    // A picture that cannot be reduced is used as it is.
    if (!target.isValid() || target == full) return file;
    reader.setScaledSize(target);
    const QImage picture = reader.read();
    if (picture.isNull()) return file;

    // One sub-folder per source, so copies keep the source's file name.
    const fs::path folder = folder_ / std::to_string(copies_.size());
    fs::create_directories(folder, error);
    const fs::path copy = folder / name;
    // The copy is written under a .part name and then renamed, so the copy's path never holds a
    // half-written file.
    const fs::path partial = folder / (name + ".part");
    QImageWriter writer(QString::fromStdString(partial.string()), "jpeg");
    writer.setQuality(90);
    if (error || !writer.write(picture)) return file;
    fs::rename(partial, copy, error);
    if (error) return file;
    copies_[file.string()] = {time, size, copy};
    return copy;
}

} // namespace lv
