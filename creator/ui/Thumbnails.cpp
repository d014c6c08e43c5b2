/*
 * Sorts an entry by extension and makes both thumbnails by stretching one source image to each
 * size. A water project gives its stored thumbnail, black when that is null, and its title. A
 * picture is decoded at a reduced JPEG size, or through loadPicture when that is not possible. Any
 * other kind gives empty images and no title.
 */
#include "creator/ui/Thumbnails.h"

#include "creator/ui/ReducedPictures.h"
#include "formats/uLVProject.h"
#include "platform/picture/Picture.h"
#include "ui/BitmapImage.h"

#include <QImageReader>
#include <strings.h>

namespace lv {
namespace {

bool hasExtension(const std::string& name, const char* extension) {
    const size_t n = std::char_traits<char>::length(extension);
    // The comparison ignores letter case, so "PHOTO.JPG" matches ".jpg".
    return name.size() >= n && ::strcasecmp(name.c_str() + name.size() - n, extension) == 0;
}

QImage stretched(const QImage& image, int width, int height) {
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// A JPEG through the decoder's own scaling (a power-of-two reduction that stays above twice the
// thumbnail's size), so a large photograph costs a fraction of a full decode. Null when that fails.
QImage reducedJpeg(const std::filesystem::path& path) {
    QImageReader reader(QString::fromStdString(path.string()), "jpeg");
    // The minimum is 160 x 120, so a 4000 x 3000 photograph stops at 500 x 375, which is already
    // an eighth of its width.
    const QSize target = reducedJpegSize(reader.size(), 2 * kLargeThumbWidth, 2 * kLargeThumbHeight);
    if (!target.isValid()) return {};
    reader.setScaledSize(target);
    return reader.read();
}

} // namespace

TEntryKind entryKind(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (hasExtension(name, ".lvp")) return TEntryKind::WaterProject;
    if (hasExtension(name, ".jpg") || hasExtension(name, ".bmp") || hasExtension(name, ".gif"))
        return TEntryKind::Picture;
    return TEntryKind::Other;
}

TEntryThumbnails makeEntryThumbnails(const std::filesystem::path& path) {
    TEntryThumbnails result;
    switch (entryKind(path)) {
    case TEntryKind::WaterProject: {
        TProject project;
        // Only the header is loaded, which is enough for the thumbnail and the title.
        project.LoadHeader(path);
        QImage thumb = ui::bitmapImage(project.Thumbnail).copy();
        if (thumb.isNull()) {
            thumb = QImage(kLargeThumbWidth, kLargeThumbHeight, QImage::Format_RGB32);
            thumb.fill(Qt::black);
        }
        result.Large = stretched(thumb, kLargeThumbWidth, kLargeThumbHeight);
        result.Small = stretched(thumb, kSmallThumbWidth, kSmallThumbHeight);
        result.Title = project.Title;
        break;
    }
    case TEntryKind::Picture: {
        // A file that is not a .jpg, or a JPEG whose reduced decode fails, falls back to
        // loadPicture.
        QImage picture = hasExtension(path.filename().string(), ".jpg") ? reducedJpeg(path) : QImage();
        if (picture.isNull()) {
            Bitmap bitmap = loadPicture(path); // throws the reader's message
            makeOpaque(bitmap);
            picture = ui::bitmapImage(bitmap).copy();
        }
        result.Large = stretched(picture, kLargeThumbWidth, kLargeThumbHeight);
        result.Small = stretched(picture, kSmallThumbWidth, kSmallThumbHeight);
        break;
    }
    case TEntryKind::Other:
        // Other entries keep null images and an empty title.
        break;
    }
    return result;
}

} // namespace lv
