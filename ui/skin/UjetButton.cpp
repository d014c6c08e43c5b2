/*
 * Implements a picture button whose hit shape, shown picture and hover state come from its
 * pictures and a small state machine. setBitmapUp sizes the widget to the normal picture and
 * builds the mask that hitTest reads. statePicture picks the picture for state_ and inside_, and
 * paintEvent draws it colour-keyed with the caption. The Qt mouse events only forward to pressAt,
 * releaseAt, mouseMoveAt and leaveNotice, which can be called directly. With a PictureClip,
 * setPicClip picks a PicSeries, and loaded, called after the properties are set, cuts the pictures
 * from the clip's cells.
 */
#include "ui/skin/UjetButton.h"

#include "platform/core/Errors.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace lv::ui {

QImage PictureClip::cell(int index) const {
    // Cells come from integer division, so leftover pixels are dropped: a 203x50 picture with Cols
    // 4 and Rows 1 gives 50x50 cells, and index 2 starts at x 100. A bad index or grid gives a
    // null image.
    if (Picture.isNull() || Cols < 1 || Rows < 1 || index < 0 || index >= Cols * Rows) return {};
    const int w = Picture.width() / Cols, h = Picture.height() / Rows;
    return Picture.copy((index % Cols) * w, (index / Cols) * h, w, h);
}

QImage transparentPicture(const QImage& picture) {
    if (picture.isNull()) return {};
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced opaque on both the key and each pixel before comparing, so only RGB decides.
    // Matching pixels become fully transparent and all others fully opaque.
    const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = (row[x] | 0xFF000000u) == key ? 0u : (row[x] | 0xFF000000u);
    }
    return out;
}

TJetButton::TJetButton(QWidget* parent) : QWidget(parent) {
    resize(50, 50);
    setMouseTracking(true);
    hoverTimer_.setInterval(100);
    connect(&hoverTimer_, &QTimer::timeout, this, [this] { hoverTick(mapFromGlobal(QCursor::pos())); });
}

void TJetButton::setBitmapUp(const QImage& picture) {
    up_ = picture.convertToFormat(QImage::Format_RGB32);
    if (!up_.isNull()) {
        resize(up_.size());
        // The key is read after conversion to RGB32, the format the mask compares. A null picture
        // keeps the old size and key but clears the mask, making every point a hit.
        transparent_ = up_.pixel(0, up_.height() - 1);
    }
    rebuildMask();
    update();
}

void TJetButton::setBitmapDown(const QImage& picture) {
    down_ = picture;
    update();
}
void TJetButton::setBitmapOver(const QImage& picture) {
    over_ = picture;
    update();
}
void TJetButton::setBitmapDisabled(const QImage& picture) {
    disabled_ = picture;
    update();
}

void TJetButton::rebuildMask() {
    mask_.clear();
    if (up_.isNull()) return;
    mask_.resize(static_cast<size_t>(up_.width()) * static_cast<size_t>(up_.height()));
    for (int y = 0; y < up_.height(); ++y)
        for (int x = 0; x < up_.width(); ++x)
            mask_[static_cast<size_t>(y) * up_.width() + x] = up_.pixel(x, y) == transparent_;
}

bool TJetButton::hitTest(QPoint p) const {
    if (mask_.empty()) return true;
    if (p.x() < 0 || p.y() < 0 || p.x() >= up_.width() || p.y() >= up_.height()) return false;
    return !mask_[static_cast<size_t>(p.y()) * up_.width() + p.x()];
}

const QImage& TJetButton::statePicture() const {
    // Each state falls back to the normal picture when its own is missing. The over picture shows
    // only in Normal while the cursor is inside.
    const QImage* chosen = &up_;
    if (state_ == Disabled && !disabled_.isNull()) chosen = &disabled_;
    if (state_ == Pressed && !down_.isNull()) chosen = &down_;
    if (state_ == Normal && inside_ && !over_.isNull()) chosen = &over_;
    return *chosen;
}

void TJetButton::setPicSeries(const QString& series) {
    // The whole value is checked before anything is stored, so a throw keeps the old series. A
    // blank value clears it, and parts match case-insensitively.
    if (series == picSeries_) return;
    const QString value = series.trimmed();
    if (!value.isEmpty()) {
        for (const QString& part : value.split(';')) {
            const QString name = part.trimmed().toUpper();
            if (name != "UP" && name != "DOWN" && name != "DISABLED" && name != "OVER")
                throw Error("\"" + name.toStdString() +
                            "\" is not a valid PicSeries value. Available values: Up;Down;Disabled;Over");
        }
    }
    picSeries_ = value;
}

void TJetButton::setPicClip(const PictureClip* clip) {
    clip_ = clip;
    if (!clip) return;
    static const char* const kSeries[] = {"Up", "Up;Down", "Up;Down;Disabled", "Up;Disabled;Down;Over"};
    // Counts 1 to 4 index the table, so four columns mean Up, Disabled, Down, Over in that order;
    // other counts leave PicSeries unchanged. loaded reads the clip later, so it must still exist
    // then.
    if (clip->Cols >= 1 && clip->Cols <= 4) picSeries_ = kSeries[clip->Cols - 1];
}

void TJetButton::loaded() {
    if (!up_.isNull()) setBitmapUp(up_);
    if (picSeries_.isEmpty() || !clip_ || clip_->Picture.isNull()) return;
    const QStringList names = picSeries_.split(';');
    // The kth name takes cell k-1, only while k is at most Cols. For example, "Up;Down;Over" on a
    // two-column clip sets Up from cell 0 and Down from cell 1, and skips Over.
    for (int k = 1; k <= names.size(); ++k) {
        if (clip_->Cols < k) break;
        const QImage cell = clip_->cell(k - 1);
        const QString name = names[k - 1].trimmed().toUpper();
        if (name == "UP")
            setBitmapUp(cell);
        else if (name == "DOWN")
            down_ = cell;
        else if (name == "DISABLED")
            disabled_ = cell;
        else if (name == "OVER")
            over_ = cell;
    }
    update();
}

void TJetButton::setCaption(const QString& caption) {
    caption_ = caption;
    // The old shortcut is deleted first, so at most one accelerator exists. A caption with no
    // mnemonic leaves none.
    delete accelerator_;
    accelerator_ = nullptr;
    // The character after "&" clicks the button (with Alt), as long as the button is enabled.
    if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty()) {
        accelerator_ = new QShortcut(key, this);
        connect(accelerator_, &QShortcut::activated, this, [this] {
            if (state_ != Disabled) emit clicked();
        });
    }
    update();
}

void TJetButton::setButtonEnabled(bool enabled) {
    state_ = enabled ? Normal : Disabled;
    update();
}

void TJetButton::mouseMoveAt(QPoint point) {
    // Hover is tracked only with an over picture. The 100 ms timer runs while the cursor is on the
    // shape, so leaving it without a further move event is still noticed by hoverTick.
    if (state_ == Disabled || over_.isNull()) return;
    const bool now = hitTest(point);
    if (now)
        hoverTimer_.start();
    else
        hoverTimer_.stop();
    if (now != inside_) {
        inside_ = now;
        if (state_ != Pressed) emit(now ? mouseEnter() : mouseLeave());
        update();
    }
}

void TJetButton::hoverTick(QPoint cursor) {
    if (hitTest(cursor)) return;
    hoverTimer_.stop();
    if (inside_) emit mouseLeave();
    inside_ = false;
    update();
}

void TJetButton::leaveNotice() {
    if (inside_ && state_ != Disabled) emit mouseLeave();
    inside_ = false;
    hoverTimer_.stop();
    if (state_ != Pressed) update();
}

void TJetButton::pressAt(QPoint point) {
    if (state_ == Disabled || !hitTest(point)) return;
    state_ = Pressed;
    update();
}

void TJetButton::releaseAt(QPoint point) {
    if (state_ == Disabled) return;
    if (state_ == Pressed) {
        state_ = Normal;
        update();
    }
    // A release on the shape clicks whether or not the press began there. It also marks the cursor
    // inside, so the over picture, if set, shows again.
    if (hitTest(point)) {
        inside_ = true;
        hoverTimer_.start();
        emit clicked();
    }
}

void TJetButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& picture = statePicture();
    if (!picture.isNull()) painter.drawImage(0, 0, transparentPicture(picture));
    if (caption_.isEmpty()) return;
    QRect area = rect();
    if (state_ == Pressed) area.translate(1, 1);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    QString text = caption_;
    // Every "&" is removed here, so "&&" shows no ampersand.
    text.remove('&');
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TJetButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressAt(event->position().toPoint());
}
void TJetButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) releaseAt(event->position().toPoint());
}
void TJetButton::mouseMoveEvent(QMouseEvent* event) {
    mouseMoveAt(event->position().toPoint());
}
void TJetButton::leaveEvent(QEvent*) {
    leaveNotice();
}

} // namespace lv::ui
