// The skin controls' decisions: picture button shapes and states, auto-repeat, thumbnail layout and
// selection, ticks.

#include "SkinTestSupport.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"
#include "support/TestSupport.h"
#include "ui/skin/UjetButton.h"
#include "ui/skin/uLVPreview.h"
#include "ui/skin/uLVThumbnail2.h"
#include "ui/skin/uMyButton.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace lv::ui {
namespace {

using test::cornered;
using test::qtApplication;

// A 20x10 picture with white corners: the test expects white to become the transparent colour, so
// hitTest refuses the corner points (0,0) and (19,9), accepts the red centre (10,5) and refuses
// (25,5), which lies past the 20-pixel width.
TEST(JetButton, WhiteCornersAreOutsideTheShape) {
    qtApplication();
    TJetButton button;
    button.setBitmapUp(cornered(20, 10, 0xFFFFFFFF, 0xFFFF0000, 3));
    EXPECT_EQ(button.size(), QSize(20, 10));
    EXPECT_EQ(button.TransparentColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(button.hitTest({0, 0}));
    EXPECT_FALSE(button.hitTest({19, 9}));
    EXPECT_TRUE(button.hitTest({10, 5}));
    EXPECT_FALSE(button.hitTest({25, 5}));

    // A press on a corner leaves the state Normal, yet a release on the shape still emits clicked,
    // so a click depends on where the release lands, not on an earlier press.
    QSignalSpy clicks(&button, &TJetButton::clicked);
    button.pressAt({0, 0}); // a press on a white corner does not press
    EXPECT_EQ(button.state(), TJetButton::Normal);
    button.releaseAt({10, 5}); // yet a release on the shape clicks
    EXPECT_EQ(clicks.count(), 1);
    button.pressAt({10, 5});
    EXPECT_EQ(button.state(), TJetButton::Pressed);
    // (1,1) lies in a white corner, so this release returns the button to Normal without a second
    // click.
    button.releaseAt({1, 1});
    EXPECT_EQ(button.state(), TJetButton::Normal);
    EXPECT_EQ(clicks.count(), 1);

    // Once disabled, a release on the shape no longer clicks and the state reads Disabled.
    button.setButtonEnabled(false);
    button.releaseAt({10, 5});
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button.state(), TJetButton::Disabled);
}

TEST(JetButton, PicSeriesAndClipCells) {
    qtApplication();
    TJetButton button;
    // Spaces around the whole value are trimmed, while letter case and the space after ';' are
    // kept.
    button.setPicSeries(" up; down ");
    EXPECT_EQ(button.PicSeries(), "up; down");
    try {
        // An unknown name is reported upper-cased, and the earlier value stays in place.
        button.setPicSeries("Up;Pressed");
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "\"PRESSED\" is not a valid PicSeries value. Available values: Up;Down;Disabled;Over");
    }
    EXPECT_EQ(button.PicSeries(), "up; down");

    // Four cells of 8 x 6 side by side, each of its own colour.
    PictureClip clip;
    // Four columns over a 32-pixel-wide picture give cells of 32 / 4 = 8 by 6 pixels.
    clip.Cols = 4;
    clip.Picture = QImage(32, 6, QImage::Format_RGB32);
    const QRgb colours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
    for (int cell = 0; cell < 4; ++cell)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) clip.Picture.setPixel(cell * 8 + x, y, colours[cell]);
    // Setting a clip replaces PicSeries with Up;Disabled;Down;Over, so cell 0 (blue) is Up, cell 1
    // (green) is Disabled and cell 2 (red) is Down.
    button.setPicClip(&clip);
    EXPECT_EQ(button.PicSeries(), "Up;Disabled;Down;Over");
    // After loading, the button takes the size of one cell, 8x6.
    button.loaded();
    EXPECT_EQ(button.size(), QSize(8, 6));
    EXPECT_EQ(button.statePicture().pixel(0, 0), colours[0]);
    button.setButtonEnabled(false);
    EXPECT_EQ(button.statePicture().pixel(0, 0), colours[1]);
    button.setButtonEnabled(true);
    // The 8x6 shape puts (4,3) inside it, so the press takes hold and the Down cell, red, is
    // shown.
    button.setBitmapUp(cornered(8, 6, 0xFFFFFFFF, 0xFF000000, 1));
    button.pressAt({4, 3});
    EXPECT_EQ(button.statePicture().pixel(0, 0), colours[2]);
}

// Without an Over picture, moving in, moving out and leaving emit neither mouseEnter nor
// mouseLeave, and no hover timer starts.
TEST(JetButton, EnterAndLeaveOnlyWithAnOverPicture) {
    qtApplication();
    TJetButton button;
    button.setBitmapUp(cornered(20, 10, 0xFFFFFFFF, 0xFFFF0000, 3));
    QSignalSpy enters(&button, &TJetButton::mouseEnter), leaves(&button, &TJetButton::mouseLeave);
    button.mouseMoveAt({10, 5});
    button.mouseMoveAt({0, 0});
    button.leaveNotice();
    EXPECT_EQ(enters.count() + leaves.count(), 0);
    EXPECT_FALSE(button.hoverTimerActive());

    // With an Over picture, a move onto the shape emits mouseEnter, starts the hover timer and
    // shows the Over picture, which is green at the centre.
    button.setBitmapOver(cornered(20, 10, 0xFFFFFFFF, 0xFF00FF00, 3));
    button.mouseMoveAt({10, 5});
    EXPECT_EQ(enters.count(), 1);
    EXPECT_TRUE(button.hoverTimerActive());
    EXPECT_EQ(button.statePicture().pixel(10, 5), 0xFF00FF00u);
    // hoverTick is handed the mouse position; (1,1) is a white corner, so it counts as outside.
    button.hoverTick({1, 1}); // the timer finds the mouse gone
    EXPECT_EQ(leaves.count(), 1);
    EXPECT_FALSE(button.hoverTimerActive());
    EXPECT_FALSE(button.mouseInside());
}

// Pressing emits mousePressed at once and arms a 500 ms repeat; each tick emits again and drops
// the interval to 50 ms.
TEST(MyButton, RepeatsAtOnceAfter500ThenEvery50) {
    qtApplication();
    TMyButton button;
    button.ButtonUp = cornered(30, 20, 0xFFFFFFFF, 0xFF0000FF, 2);
    // The auto size comes from ButtonUp, 30x20.
    button.applyAutoSize();
    EXPECT_EQ(button.size(), QSize(30, 20));
    QSignalSpy pressed(&button, &TMyButton::mousePressed);
    button.pressLeft();
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_TRUE(button.repeating());
    EXPECT_EQ(button.repeatInterval(), 500);
    EXPECT_EQ(button.look(), TMyButton::Look::Down);
    button.repeatTick();
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(button.repeatInterval(), 50);
    button.repeatTick();
    EXPECT_EQ(pressed.count(), 3);
    button.releaseLeft();
    EXPECT_FALSE(button.repeating());
    EXPECT_FALSE(button.Down()); // AllowDown off: nothing latches

    // With AllowDown on, a press and release latch Down, leaving keeps the Down look, and turning
    // AllowDown off clears the latch.
    button.setAllowDown(true);
    button.pressLeft();
    button.releaseLeft();
    EXPECT_TRUE(button.Down());
    button.leave();
    EXPECT_EQ(button.look(), TMyButton::Look::Down);
    button.setAllowDown(false);
    EXPECT_FALSE(button.Down());
}

class Thumbnails : public ::testing::Test {
  protected:
    // Writes count identical 8x6 bitmaps, filled with rgb(200, 40, 40) and named p0.bmp, p1.bmp
    // and so on, into the fixture's temporary folder.
    std::vector<std::filesystem::path> pictures(int count) {
        std::vector<std::filesystem::path> files;
        Bitmap picture(8, 6);
        picture.fill(rgb(200, 40, 40));
        for (int i = 0; i < count; ++i) {
            std::string name = "p";
            name += std::to_string(i);
            name += ".bmp";
            files.push_back(dir / name);
            savePicture(picture, files.back());
        }
        return files;
    }
    lv::test::TempDir dir;
};

// Seven items in a 350x250 strip are expected to lay out as 3 columns, so ceil(7 / 3) = 3 rows,
// with one item, index 6, alone in the last row.
TEST_F(Thumbnails, LayoutSelectionAndTicks) {
    qtApplication();
    TLVThumbnail2 strip;
    strip.resize(350, 250);
    auto files = pictures(7);
    files.push_back(dir / "notes.txt"); // not a picture: adds nothing
    strip.SetFiles(files);
    EXPECT_EQ(strip.count(), 7);
    EXPECT_EQ(strip.columnCount(), 3);
    EXPECT_EQ(strip.rowCount(), 3);
    EXPECT_EQ(strip.titles().front(), "p0.bmp");

    QSignalSpy selected(&strip, &TLVThumbnail2::selectItem);
    // Cell (2,2) would be index 2 * 3 + 2 = 8; the test expects it to fall back to the last item,
    // 6, with selectItem emitted once carrying 6.
    strip.selectCell(2, 2); // past the last item of the last row
    EXPECT_EQ(strip.selectedIndex(), 6);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 6);
    strip.SelectItem(4);
    EXPECT_EQ(strip.selectedIndex(), 4);

    strip.setShowTitle(true);
    // With titles shown, each row is expected to be 110 pixels high.
    EXPECT_EQ(strip.rowHeight(), 110);
    // A single row holds all seven items, so there are 7 columns.
    strip.setMultiRows(false);
    EXPECT_EQ(strip.columnCount(), 7);
    EXPECT_EQ(strip.rowCount(), 1);

    strip.setShowCheckBox(true);
    // From the point (100,60), the check box is expected to span offsets 13 to 24 across and to
    // include offsets 6 and 17 down; offset 25 across falls outside.
    EXPECT_TRUE(strip.onCheckBox({100 + 13, 60 + 6}));
    EXPECT_TRUE(strip.onCheckBox({100 + 24, 60 + 17}));
    EXPECT_FALSE(strip.onCheckBox({100 + 25, 60 + 6}));
    // Index 6 is the last item; index 7 has no item, so its tick is dropped and reads false.
    strip.setTick(6, true);
    strip.setTick(7, true); // no item there: ignored
    EXPECT_TRUE(strip.tick(6));
    EXPECT_FALSE(strip.tick(7));
}

TEST_F(Thumbnails, ManyItemsKeepTheirTicksAndAnUnreadablePictureFails) {
    qtApplication();
    TLVThumbnail2 strip;
    strip.SetFiles(pictures(1)); // the picture is loaded once; the same file is listed many times
    // 1200 entries of one file; the tick at 1100 shows that items far down the list keep their
    // ticks.
    std::vector<std::filesystem::path> many(1200, dir / "p0.bmp");
    strip.SetFiles(many);
    strip.setTick(1100, true);
    EXPECT_TRUE(strip.tick(1100));

    // A three-byte .jpg that cannot be read as a picture makes SetFiles throw Error.
    lv::test::writeBytes(dir / "broken.jpg", {0xFF, 0xD8, 0x00});
    EXPECT_THROW(strip.SetFiles({dir / "broken.jpg"}), Error);
}

TEST_F(Thumbnails, PreviewStretchesOverItsSize) {
    qtApplication();
    TLVPreview preview;
    preview.resize(40, 30);
    const auto files = pictures(1);
    preview.SetFile(files[0]);
    // The 8x6 picture is stretched to the preview's own 40x30 size.
    EXPECT_EQ(preview.picture().size(), QSize(40, 30));
    // The fill rgb(200, 40, 40) reads 0xC82828 once the alpha byte is masked off, because 200 =
    // 0xC8 and 40 = 0x28.
    EXPECT_EQ(preview.picture().pixel(20, 15) & 0xFFFFFF, 0xC82828u);
    preview.SetFile(dir / "readme.txt");
    EXPECT_EQ(preview.picture().pixel(20, 15) & 0xFFFFFF, 0u); // other files: blank
}

} // namespace
} // namespace lv::ui

namespace lv::ui {
namespace {

// The caption "&Next" makes Alt+N click the button; once the button is disabled, the same keys do
// nothing.
TEST(JetButton, TheCaptionsAcceleratorClicks) {
    test::qtApplication();
    QWidget window;
    auto* button = new TJetButton(&window);
    button->setCaption("&Next");
    window.show();
    // Qt delivers a window's shortcuts only while that window is active, so the key click would
    // not reach the button without this.
    QApplication::setActiveWindow(&window);
    QSignalSpy clicks(button, &TJetButton::clicked);
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    button->setButtonEnabled(false);
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
} // namespace lv::ui
