// The wide round pen and the surface flood fill of the canvas.

#include "platform/picture/Canvas.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

int64_t count(const Bitmap& bitmap, uint32_t color) {
    int64_t n = 0;
    for (const uint32_t p : bitmap.pixels()) n += p == color;
    return n;
}

TEST(CanvasWidePen, APointIsTheDiscOfTheEllipseRuleAndALineHasRoundEnds) {
    Bitmap dot(20, 20), ellipse(20, 20);
    Canvas pen(dot);
    pen.setPenColor(7);
    pen.moveTo(10, 10);
    const Canvas::Box box = pen.wideLineTo(10, 10, 6);
    EXPECT_EQ(box.left, 7);
    EXPECT_EQ(box.right, 13); // [x - 3, x + 3): the box less its right column
    Canvas reference(ellipse);
    reference.setPenColor(7);
    reference.setBrushColor(7);
    reference.ellipse(7, 7, 13, 13);
    EXPECT_EQ(dot, ellipse);

    Bitmap line(40, 20);
    Canvas wide(line);
    wide.setPenColor(1);
    wide.moveTo(5, 10);
    wide.wideLineTo(30, 10, 4);
    EXPECT_EQ(wide.penPosition(), (CanvasPoint{30, 10}));
    EXPECT_EQ(line.at(4, 10), 1u); // the round end reaches past the start point
    EXPECT_EQ(line.at(31, 9), 1u);
    EXPECT_EQ(line.at(17, 7), 0u);
    EXPECT_EQ(line.at(17, 8), 1u);
    EXPECT_EQ(line.at(17, 12), 0u);
    // Clipped at the edges, far end points included.
    Bitmap small(4, 4);
    Canvas clipped(small);
    clipped.setPenColor(2);
    clipped.moveTo(-1000, 2);
    const Canvas::Box drawn = clipped.wideLineTo(1000, 2, 2);
    EXPECT_EQ(count(small, 2), 8);
    EXPECT_EQ(drawn.right, 4);
}

TEST(CanvasFloodFill, FillsExactlyTheConnectedRegionOfOneColour) {
    Bitmap b(6, 4);
    // A wall of 5 splits the picture; the diagonal gap is no passage (4-connected).
    for (int32_t y = 0; y < 4; ++y) b.at(3, y) = 5;
    b.at(3, 0) = 0;
    b.at(2, 1) = 5;
    b.at(4, 0) = 5;
    b.at(4, 1) = 0;
    Canvas canvas(b);
    canvas.setBrushColor(9);
    canvas.floodFill(0, 3);
    EXPECT_EQ(b.at(0, 0), 9u);
    EXPECT_EQ(b.at(3, 0), 9u);
    EXPECT_EQ(b.at(5, 3), 0u);
    EXPECT_EQ(b.at(4, 1), 0u);
    EXPECT_EQ(b.at(2, 1), 5u);
    const Bitmap before = b;
    canvas.floodFill(0, 0); // already the brush colour
    canvas.floodFill(-1, 2);
    canvas.floodFill(6, 0);
    EXPECT_EQ(b, before);
}

} // namespace
} // namespace lv
