#pragma once

// Shared by the skin window tests: one application for the whole run and pictures drawn in code.

#include "support/QtTestApplication.h"

#include <QImage>

namespace lv::ui::test {

using lv::test::qtApplication;

// A w x h picture of one colour with a centred square of another.
inline QImage cornered(int w, int h, QRgb outside, QRgb inside, int margin) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(outside);
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) image.setPixel(x, y, inside);
    return image;
}

} // namespace lv::ui::test
