// The mask worksheet offscreen on small pictures: strokes, the axis lock, fill, undo, layout at zoom,
// the OR/XOR display, partial redraws and detaching.

#include "studio/editor/FWorkSheet.h"
#include "studio_editor/EditorFixture.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace lv::test {
namespace {

constexpr uint32_t kBlue = 0x0000FF;

class WorksheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureEditorApplication();
        sheet.resize(200, 150);
        sheet.show();
        makeProject(project, 40, 30);
        sheet.AttachProject(project);
        sheet.SetTool(TfmWorksheet::ToolPen, 1);
    }
    // A view point of picture point (x, y) at zoom 100: the 40 x 30 picture sits at (80, 60).
    static QPoint view(int32_t x, int32_t y) { return {80 + x, 60 + y}; }
    void stroke(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton, bool ctrl = false) {
        sheet.MouseDown(button, ctrl, from.x(), from.y());
        sheet.MouseMove(to.x(), to.y());
        sheet.MouseUp(button);
    }
    uint32_t screen(QPoint p) const { return sheet.BackBuffer().at(p.x(), p.y()) & 0xFFFFFF; }

    struct AppFirst {
        AppFirst() { ensureEditorApplication(); }
    } app; // the application must exist before the widget
    TfmWorksheet sheet;
    TProject project;
};

TEST_F(WorksheetTest, CtrlDragWhoseFirstMoveIsDiagonalPaintsHorizontally) {
    const QPoint start = view(10, 10);
    sheet.MouseDown(Qt::LeftButton, true, start.x(), start.y());
    sheet.MouseMove(start.x() + 5, start.y() + 5); // exactly diagonal: horizontal
    sheet.MouseMove(start.x() + 9, start.y() + 15);
    sheet.MouseUp(Qt::LeftButton);
    EXPECT_EQ(project.Mask.at(18, 10), kBlue);
    for (int32_t y = 12; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(project.Mask.at(x, y), 0u) << x << "," << y;
    // Without Ctrl the same moves go down.
    stroke(view(30, 5), view(30, 25));
    EXPECT_EQ(project.Mask.at(30, 20), kBlue);
}

TEST_F(WorksheetTest, NotificationsOfAStrokeAndOfARightRelease) {
    int maskChanged = 0, eraseUp = 0;
    sheet.OnMaskChanged = [&] { ++maskChanged; };
    sheet.OnEraseUp = [&] { ++eraseUp; };
    sheet.MouseUp(Qt::RightButton); // no stroke was made
    EXPECT_EQ(eraseUp, 1);
    EXPECT_EQ(maskChanged, 0);
    EXPECT_EQ(sheet.UndoRedo.count(), 1);
    stroke(view(5, 5), view(9, 5), Qt::RightButton);
    EXPECT_EQ(eraseUp, 2);
    EXPECT_EQ(maskChanged, 1);
    EXPECT_EQ(sheet.UndoRedo.count(), 2);
}

TEST_F(WorksheetTest, SevenStrokesLeaveFiveStatesAndFourUndos) {
    for (int i = 0; i < 7; ++i) stroke(view(2 + 5 * i, 3), view(2 + 5 * i, 20));
    EXPECT_EQ(sheet.UndoRedo.count(), 5);
    const Bitmap painted = project.Mask;
    for (int i = 0; i < 4; ++i) sheet.UndoMask();
    EXPECT_FALSE(sheet.UndoRedo.CanUndo());
    EXPECT_EQ(project.Mask.at(2 + 5 * 2, 10), kBlue); // strokes 1..3 stay: the oldest state kept
    EXPECT_EQ(project.Mask.at(2 + 5 * 3, 10), 0u);
    const Bitmap oldest = project.Mask;
    sheet.UndoMask();
    EXPECT_EQ(project.Mask, oldest);
    for (int i = 0; i < 4; ++i) sheet.RedoMask();
    EXPECT_EQ(project.Mask, painted);
}

TEST_F(WorksheetTest, FillWithEitherButton) {
    sheet.SetTool(TfmWorksheet::ToolFill, 1);
    sheet.AreaIndex = 2; // red
    const Bitmap before = project.Mask;
    sheet.MouseDown(Qt::RightButton, false, view(3, 3).x(), view(3, 3).y());
    sheet.MouseUp(Qt::RightButton);
    EXPECT_EQ(project.Mask, before); // erasing black changes nothing
    // A wall of blue splits the picture; fill reaches only its side of it.
    for (int32_t y = 0; y < 30; ++y) project.Mask.at(20, y) = kBlue;
    sheet.MouseDown(Qt::LeftButton, false, view(3, 3).x(), view(3, 3).y());
    sheet.MouseUp(Qt::LeftButton);
    EXPECT_EQ(project.Mask.at(0, 29), 0xFF0000u);
    EXPECT_EQ(project.Mask.at(19, 0), 0xFF0000u);
    EXPECT_EQ(project.Mask.at(21, 0), 0u);
    // Right on the wall turns just the wall black.
    sheet.MouseDown(Qt::RightButton, false, view(20, 7).x(), view(20, 7).y());
    sheet.MouseUp(Qt::RightButton);
    EXPECT_EQ(countMask(project.Mask).counts[1], 0);
    EXPECT_EQ(countMask(project.Mask).counts[3], 20 * 30);
    sheet.InvertMask = true;
    sheet.MouseDown(Qt::LeftButton, false, view(3, 3).x(), view(3, 3).y()); // fills red with red: no change
    sheet.MouseUp(Qt::LeftButton);
    EXPECT_EQ(screen(view(3, 3)), 0x00FFFFu); // a fill redraws the whole view: red XOR white
}

TEST_F(WorksheetTest, ZoomLayoutCentresWithMarginsOrScrolls) {
    sheet.SetZoom(25); // 10 x 7 in 200 x 150
    EXPECT_EQ(sheet.MarginX, 95);
    EXPECT_EQ(sheet.MarginY, 71);
    EXPECT_TRUE(sheet.HorzScrollBar->isHidden());
    EXPECT_TRUE(sheet.VertScrollBar->isHidden());
    EXPECT_EQ(screen({94, 71}), TfmWorksheet::kMarginColor);
    EXPECT_EQ(screen({95, 71}), 0xFFFFFFu);
    EXPECT_EQ(screen({104, 77}), 0xFFFFFFu);
    EXPECT_EQ(screen({105, 77}), TfmWorksheet::kMarginColor);
    EXPECT_EQ(screen({104, 78}), TfmWorksheet::kMarginColor);
    sheet.SetZoom(400); // 160 x 120: fits; 800 would not
    EXPECT_TRUE(sheet.HorzScrollBar->isHidden());
    sheet.resize(100, 80);
    sheet.SetZoom(400);
    EXPECT_FALSE(sheet.HorzScrollBar->isHidden());
    EXPECT_FALSE(sheet.VertScrollBar->isHidden());
    EXPECT_EQ(sheet.MarginX, 0);
    sheet.ScrollTo(1000, 1000); // clipped to the bars' ends
    EXPECT_EQ(sheet.ScrollX, sheet.HorzScrollBar->maximum());
    EXPECT_EQ(sheet.MapToPicture(0, 0), QPoint(sheet.ScrollX, sheet.ScrollY));
    EXPECT_EQ(sheet.MapToPicture(10, 6),
              QPoint(sheet.ScrollX + 2, sheet.ScrollY + 2)); // 2.5 and 1.5: to even
}

TEST_F(WorksheetTest, MaskIsShownByOrOrByXor) {
    stroke(view(10, 10), view(20, 10));
    EXPECT_EQ(screen(view(15, 10)), 0xFFFFFFu); // blue OR white
    sheet.InvertMask = true;
    sheet.Refresh();
    EXPECT_EQ(screen(view(15, 10)), 0xFFFF00u); // blue XOR white
    EXPECT_EQ(screen(view(15, 20)), 0xFFFFFFu); // black leaves the picture in both
}

TEST_F(WorksheetTest, APenSegmentRedrawsOnlyItsBoxAndMatchesAFullRedraw) {
    TProject big;
    makeProject(big, 400, 300, 0x204060);
    sheet.resize(300, 200);
    sheet.AttachProject(big);
    sheet.SetTool(TfmWorksheet::ToolPen, 3);
    sheet.SetZoom(200);
    sheet.ScrollTo(37, 21);
    sheet.MouseDown(Qt::LeftButton, false, 100, 80);
    sheet.ResetUpdateLog();
    sheet.MouseMove(110, 84);
    // Segment box grown by PenSize + 2, at zoom 200, plus the cursor squares.
    EXPECT_LE(sheet.UpdateLog().boundingRect().width(), 35); // (5 + 2 x 5 + 1) x 2, one more each side
    sheet.MouseUp(Qt::LeftButton);
    const Bitmap partial = sheet.BackBuffer();
    sheet.Refresh();
    EXPECT_EQ(sheet.BackBuffer(), partial);
    // The cursor alone asks for its old and new squares only.
    sheet.ResetUpdateLog();
    sheet.MouseMove(200, 150);
    const QRect cursor = sheet.CursorRect({200, 150});
    EXPECT_EQ(sheet.UpdateLog().boundingRect(), cursor | sheet.CursorRect({110, 84}));
    EXPECT_EQ(cursor.width(), 2 * 6 + 1); // radius PenSize x Zoom / 100
}

TEST_F(WorksheetTest, DetachThenAttachWorksLikeNew) {
    stroke(view(1, 1), view(5, 1));
    sheet.DetachProject();
    EXPECT_FALSE(sheet.HasProject());
    sheet.MouseDown(Qt::LeftButton, false, 90, 70); // ignored without a project
    sheet.MouseUp(Qt::LeftButton);
    TProject other;
    makeProject(other, 40, 30, 0);
    sheet.AttachProject(other);
    EXPECT_EQ(sheet.UndoRedo.count(), 1);
    EXPECT_EQ(sheet.Zoom, 100);
    stroke(view(10, 10), view(12, 10));
    EXPECT_EQ(other.Mask.at(11, 10), kBlue);
    EXPECT_EQ(screen(view(11, 10)), kBlue);
    EXPECT_EQ(sheet.UndoRedo.count(), 2);
}

TEST_F(WorksheetTest, ALoadThatFailedLeavesNothingToPaint) {
    project.Loaded = false; // what a failed load leaves
    sheet.MouseDown(Qt::LeftButton, false, 90, 70);
    sheet.MouseUp(Qt::LeftButton);
    sheet.Refresh();
    EXPECT_EQ(countMask(project.Mask).counts[1], 0);
}

} // namespace
} // namespace lv::test
