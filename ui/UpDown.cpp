/*
 * Two auto-repeating arrow buttons stacked in a layout without margins or spacing; each click
 * calls Step with +1 or -1, which clamps the new position and then reports it through OnClick.
 */
#include "ui/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace lv::ui {

TUpDown::TUpDown(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(std::max(minimum, maximum)), position_(minimum) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // Without focus the buttons leave the keyboard focus in the neighbouring edit box.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
}

void TUpDown::Step(int direction) {
    SetPosition(position_ + direction);
    // Fires even when clamping left the position unchanged: Up at the maximum reports the maximum
    // again.
    if (OnClick) OnClick(position_);
}

} // namespace lv::ui
