/*
 * SetFile loads the file's full picture through skinFilePicture, resamples it once to the
 * control's current size in device pixels, makes it opaque and keeps it. paintEvent stretches that
 * stored picture over the control.
 */
#include "ui/skin/uLVPreview.h"

#include "engine/uGraphicUtil.h"
#include "ui/BitmapImage.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QPainter>
#include <algorithm>

namespace lv::ui {

TLVPreview::TLVPreview(QWidget* parent) : QWidget(parent) {}

void TLVPreview::SetFile(const std::filesystem::path& path) {
    file_ = path;
    const Bitmap loaded = skinFilePicture(path, false);
    // Made in device pixels, so that a scaled desktop shows it sharp.
    const qreal ratio = devicePixelRatioF();
    // At least one pixel each way, so a zero-sized control still gets a bitmap.
    Bitmap shown(std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio)));
    SmoothResizeInto(loaded, shown);
    makeOpaque(shown);
    picture_ = bitmapImage(std::as_const(shown)).copy();
    picture_.setDevicePixelRatio(ratio);
    update();
}

void TLVPreview::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(rect(), picture_);
}

} // namespace lv::ui
