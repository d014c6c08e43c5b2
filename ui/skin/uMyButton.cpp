/*
 * A skinnable push button that keeps three flags: pressed_ for a held left button, inside_ for the
 * pointer and down_ for a latched state. From these, look() picks a state and lookPicture() picks
 * an image, with fallbacks. The Qt event handlers only forward to pressLeft, releaseLeft, enter
 * and leave, so the logic can run without a screen. A held press emits mousePressed at once and
 * again from the repeat_ timer.
 */
#include "ui/skin/uMyButton.h"

#include "ui/skin/UjetButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionButton>

namespace lv::ui {

TMyButton::TMyButton(QWidget* parent) : QWidget(parent) {
    connect(&repeat_, &QTimer::timeout, this, &TMyButton::repeatTick);
}

void TMyButton::setCaption(const QString& caption) {
    caption_ = caption;
    // The old shortcut is always dropped first, so a caption without "&" leaves no accelerator.
    delete accelerator_;
    accelerator_ = nullptr;
    if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty()) {
        accelerator_ = new QShortcut(key, this);
        connect(accelerator_, &QShortcut::activated, this, [this] {
            // The shortcut emits only clicked: it neither emits mousePressed nor toggles down_.
            if (isEnabled() && isVisible()) emit clicked();
        });
    }
    update();
}

void TMyButton::setDown(bool down) {
    // setDown(true) is ignored unless AllowDown is on, while setDown(false) always clears the
    // latch.
    if (down && !allowDown_) return;
    down_ = down;
    update();
}

void TMyButton::setAllowDown(bool allow) {
    allowDown_ = allow;
    if (!allow) down_ = false;
    update();
}

void TMyButton::applyAutoSize() {
    if (AutoSize && !ButtonUp.isNull()) resize(ButtonUp.size());
}

TMyButton::Look TMyButton::look() const {
    if (!isEnabled()) return Look::Disabled;
    // Disabled wins over everything, and a latched down_ shows Down even when the pointer is
    // outside.
    if ((pressed_ && inside_) || down_) return Look::Down;
    if (inside_) return Look::Over;
    return Look::Up;
}

const QImage* TMyButton::lookPicture() const {
    const auto either = [](const QImage& a, const QImage& b) -> const QImage* {
        // For example, Over with no ButtonOver falls back to ButtonUp, and Disabled with no
        // ButtonDisable yields nullptr, so the style frame is drawn.
        return !a.isNull() ? &a : !b.isNull() ? &b : nullptr;
    };
    switch (look()) {
    case Look::Up:
        return either(ButtonUp, ButtonUp);
    case Look::Down:
        return either(ButtonDown, ButtonUp);
    case Look::Over:
        return either(ButtonOver, ButtonUp);
    case Look::Disabled:
        return either(ButtonDisable, ButtonDisable);
    }
    return nullptr;
}

void TMyButton::pressLeft() {
    if (pressed_) return;
    inside_ = true;
    // The first repeat comes after 500 ms, and repeatTick then shortens the interval to 50 ms.
    repeat_.start(kFirstRepeatMs);
    emit mousePressed();
    // Handlers of the first mousePressed still see pressed_ as false.
    pressed_ = true;
    update();
}

void TMyButton::repeatTick() {
    repeat_.setInterval(kRepeatMs);
    emit mousePressed();
}

void TMyButton::releaseLeft() {
    if (!pressed_) return;
    repeat_.stop();
    // Each full press toggles the latch, so two presses and releases leave down_ false again.
    if (allowDown_) down_ = !down_;
    pressed_ = false;
    update();
}

void TMyButton::enter() {
    inside_ = true;
    // Coming back in while still held restarts the repeat with the long first delay.
    if (pressed_) repeat_.start(kFirstRepeatMs);
    update();
}

void TMyButton::leave() {
    // pressed_ stays set, so a later release still ends the press, but clicked fires only if it
    // happens inside.
    repeat_.stop();
    inside_ = false;
    update();
}

void TMyButton::paintEvent(QPaintEvent*) {
    applyAutoSize();
    QPainter painter(this);
    if (const QImage* picture = lookPicture()) {
        painter.drawImage(0, 0, Transparent ? transparentPicture(*picture) : *picture);
    } else {
        QStyleOptionButton option;
        option.initFrom(this);
        if (look() == Look::Down)
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }
    if (ShowCaption && !caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        QString text = caption_;
        // This strips every "&", including doubled ones.
        text.remove('&');
        painter.drawText(rect(), Qt::AlignCenter, text);
    }
}

void TMyButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressLeft();
}

void TMyButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // This is read before releaseLeft, because releaseLeft clears pressed_.
    const bool wasPressed = pressed_;
    releaseLeft();
    if (wasPressed && rect().contains(event->position().toPoint())) emit clicked();
}

void TMyButton::enterEvent(QEnterEvent*) {
    enter();
}
void TMyButton::leaveEvent(QEvent*) {
    leave();
}

} // namespace lv::ui
