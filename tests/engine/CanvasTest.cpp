/*
 * Checks Canvas line and ellipse drawing on a Bitmap. Hand-worked cases cover the raster rule, the
 * pen position left by lineTo, which line owns a shared joint, and clipping of extreme
 * coordinates. Ellipse cases check which pixels become pen outline and which become brush fill.
 * Two plain per-pixel references then check Canvas against 3000 random lines and 3000 random
 * ellipses. painted() turns a bitmap into the set of pixels of one colour, so each case compares
 * sets.
 */
#include "platform/picture/Canvas.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace lv {
namespace {

// Pen and brush colours differ, so painted() can separate the outline pixels from the fill pixels.
constexpr uint32_t kPen = 0x112233;
constexpr uint32_t kBrush = 0xAABBCC;

using Points = std::set<std::pair<int, int>>;

// Scans every pixel and keeps the coordinates holding exactly this colour. Because the result is a
// set, a line drawn in either direction compares by pixels only.
Points painted(const Bitmap& bitmap, uint32_t color) {
    Points points;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.at(x, y) == color) points.insert({x, y});
    return points;
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    Points expected;
};

// Expected pixels worked out by hand from the raster rule: first pixel in, end point out, a tie
// half way between two pixels going to the upper (x-major) or left (y-major) one.
TEST(CanvasLine, FollowsTheRasterRule) {
    // Worked case "shallow ties go up", from (0,0) to (4,2). The line is x-major with 4 steps, and
    // y = 2i/4. At i=1, y is 0.5, a tie, which goes to 0. At i=2, y is 1. At i=3, y is 1.5, which
    // goes to 1. The end point (4,2) is left out.
    const std::vector<LineCase> cases{
        {"horizontal", 1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"leftwards", 5, 1, 1, 1, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {"vertical", 2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
        {"shallow ties go up", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"shallow reversed", 4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {"steep ties go left", 0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"single step", 3, 3, 4, 4, {{3, 3}}},
        {"zero length", 3, 3, 3, 3, {}},
    };
    // Each case gets a fresh bitmap, so pixels never carry over. The pen must end at the end point
    // even when nothing is drawn.
    for (const LineCase& c : cases) {
        Bitmap bitmap(8, 8);
        Canvas canvas(bitmap);
        canvas.setPenColor(kPen);
        canvas.moveTo(c.x0, c.y0);
        canvas.lineTo(c.x1, c.y1);
        EXPECT_EQ(painted(bitmap, kPen), c.expected) << c.name;
        EXPECT_EQ(canvas.penPosition(), (CanvasPoint{c.x1, c.y1})) << c.name;
    }
}

// The second lineTo starts at (3,2), where the first one left the pen. The first line leaves out
// its end point, so the joint takes colour 2 from the line that starts there.
TEST(CanvasLine, ContinuesFromThePenPositionAndOwnsTheJoint) {
    Bitmap bitmap(8, 8);
    Canvas canvas(bitmap);
    canvas.moveTo(0, 2);
    canvas.setPenColor(1);
    canvas.lineTo(3, 2);
    canvas.setPenColor(2);
    canvas.lineTo(6, 2);
    EXPECT_EQ(painted(bitmap, 1), (Points{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(painted(bitmap, 2), (Points{{3, 2}, {4, 2}, {5, 2}}));
}

// The distance from INT_MIN to INT_MAX does not fit in an int. The checks show that a horizontal
// line across the 6-wide bitmap paints exactly its 6 pixels of row 1, and that a diagonal still
// hits (2,2).
TEST(CanvasLine, ClipsFarAwayEndPointsWithoutWalkingThem) {
    Bitmap bitmap(6, 4);
    Canvas canvas(bitmap);
    canvas.setPenColor(kPen);
    canvas.moveTo(-2000000000, 1);
    canvas.lineTo(2000000000, 1);
    EXPECT_EQ(painted(bitmap, kPen).size(), 6u);
    canvas.moveTo(INT_MIN, INT_MIN);
    canvas.lineTo(INT_MAX, INT_MAX); // the diagonal through the bitmap, clipped
    EXPECT_TRUE(painted(bitmap, kPen).count({2, 2}));
    // The bitmap is cleared first, so an empty result shows that this last line drew nothing.
    bitmap.fill(0);
    canvas.moveTo(INT_MAX, 0);
    canvas.lineTo(INT_MAX - 5, 3); // wholly outside
    EXPECT_TRUE(painted(bitmap, kPen).empty());
}

// The box runs from left/top inclusive to right/bottom exclusive. Outline pixels are in the pen
// colour and inside pixels in the brush colour.
struct EllipseCase {
    const char* name;
    int left, top, right, bottom;
    Points outline;
    Points inside;
};

TEST(CanvasEllipse, FillsItsBoxLessTheRightAndBottomEdge) {
    // Worked case 4x4: the centre is 2 and the radius 2. At corner (0,0), ex = ey = -0.75, and the
    // sum of squares is 1.125 > 1, so the corner is dropped. At (1,0) the sum is 0.0625 + 0.5625 =
    // 0.625, so the pixel is kept. In the 3x3 case the corner sum is 0.889, so the corners stay.
    // For "clipped at the corner", (0,0) is outline because (1,0) lies outside the box.
    const std::vector<EllipseCase> cases{
        {"2x2 is all outline", 1, 1, 3, 3, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, {}},
        {"3x3 keeps its corners",
         0,
         0,
         3,
         3,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         {{1, 1}}},
        {"4x4 drops its corners",
         0,
         0,
         4,
         4,
         {{1, 0}, {2, 0}, {0, 1}, {3, 1}, {0, 2}, {3, 2}, {1, 3}, {2, 3}},
         {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {"empty box", 2, 2, 2, 5, {}, {}},
        {"inverted box", 4, 4, 1, 1, {}, {}},
        {"clipped at the corner", -1, -1, 1, 1, {{0, 0}}, {}},
    };
    for (const EllipseCase& c : cases) {
        Bitmap bitmap(6, 6);
        Canvas canvas(bitmap);
        canvas.setPenColor(kPen);
        canvas.setBrushColor(kBrush);
        canvas.ellipse(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(painted(bitmap, kPen), c.outline) << c.name;
        EXPECT_EQ(painted(bitmap, kBrush), c.inside) << c.name;
    }
}

// Box sides span the whole int range. All 25 pixels must be brush, and none may be written outside
// the bitmap.
TEST(CanvasEllipse, HugeBoxesStayInsideTheBitmap) {
    Bitmap bitmap(5, 5);
    Canvas canvas(bitmap);
    canvas.setPenColor(kPen);
    canvas.setBrushColor(kBrush);
    canvas.ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(painted(bitmap, kBrush).size(), 25u); // the bitmap sits deep inside the ellipse
}

// Plain per-pixel versions of both rules, to check the incremental line walk and the span-based
// ellipse fill against on many random shapes.
Bitmap plainLine(int w, int h, int x0, int y0, int x1, int y1) {
    // The longer axis is the major one, and steps is its length. Because the loop stops before
    // steps, the end point is never drawn and a zero-length line draws nothing.
    Bitmap bitmap(w, h);
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    for (int64_t i = 0; i < steps; ++i) {
        const int64_t delta = xMajor ? dy : dx, start = xMajor ? y0 : x0;
        const int64_t major = (xMajor ? x0 : y0) + ((xMajor ? dx : dy) > 0 ? i : -i);
        // nearest(start + delta * i / steps), ties to the smaller value
        const int64_t minor = static_cast<int64_t>(std::ceil(start + double(delta * i) / steps - 0.5));
        const int64_t px = xMajor ? major : minor, py = xMajor ? minor : major;
        // Pixels off the bitmap are skipped, so clipping needs no separate handling here.
        if (px >= 0 && py >= 0 && px < w && py < h) bitmap.at(int(px), int(py)) = kPen;
    }
    return bitmap;
}

Bitmap plainEllipse(int w, int h, int left, int top, int right, int bottom) {
    Bitmap bitmap(w, h);
    // Tests a pixel centre (x+0.5, y+0.5) against the normalised ellipse equation. Neighbours
    // outside the bitmap are still judged against the box, so clipping alone never turns a pixel
    // into outline.
    auto inside = [&](int x, int y) {
        // The box test runs first, so an empty box (right equal to left) returns before rx is used
        // as a divisor.
        if (x < left || x >= right || y < top || y >= bottom) return false;
        const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
        const double ex = (x + 0.5 - (left + rx)) / rx, ey = (y + 0.5 - (top + ry)) / ry;
        // The small tolerance lets a centre exactly on the curve count as inside when rounding
        // pushes the sum just above 1.
        return ex * ex + ey * ey <= 1.0 + 1e-12;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y))
                bitmap.at(x, y) = inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1)
                                      ? kBrush
                                      : kPen;
    return bitmap;
}

// A fixed seed makes failures repeat. Ranges wider than the bitmap put many end points and boxes
// off the bitmap. ASSERT stops at the first mismatch and prints the shape.
TEST(Canvas, MatchesThePlainPerPixelRulesOnRandomShapes) {
    std::mt19937 rng(99);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 3000; ++round) {
        const int w = pick(1, 20), h = pick(1, 20);
        const int x0 = pick(-30, 50), y0 = pick(-30, 50), x1 = pick(-30, 50), y1 = pick(-30, 50);
        Bitmap bitmap(w, h);
        Canvas canvas(bitmap);
        canvas.setPenColor(kPen);
        canvas.setBrushColor(kBrush);
        canvas.moveTo(x0, y0);
        canvas.lineTo(x1, y1);
        ASSERT_TRUE(bitmap == plainLine(w, h, x0, y0, x1, y1))
            << "line " << x0 << "," << y0 << " to " << x1 << "," << y1 << " on " << w << "x" << h;
    }
    for (int round = 0; round < 3000; ++round) {
        const int w = pick(1, 20), h = pick(1, 20);
        // Adding pick(-2, 25) makes some boxes empty or inverted, as well as normal ones.
        const int left = pick(-10, 20), top = pick(-10, 20), right = left + pick(-2, 25),
                  bottom = top + pick(-2, 25);
        Bitmap bitmap(w, h);
        Canvas canvas(bitmap);
        canvas.setPenColor(kPen);
        canvas.setBrushColor(kBrush);
        canvas.ellipse(left, top, right, bottom);
        ASSERT_TRUE(bitmap == plainEllipse(w, h, left, top, right, bottom))
            << "ellipse " << left << "," << top << "," << right << "," << bottom << " on " << w << "x" << h;
    }
}

} // namespace
} // namespace lv
