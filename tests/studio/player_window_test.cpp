// The player window offscreen: what it paints, the error box, the help overlay and closing by key.

#include "studio/PlayerFixture.h"

#include <gmock/gmock.h>

namespace lv::test {
namespace {

TEST_F(PlayerTest, ShowsTheProjectCentredAndItsWaterMoves) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp"));
    settings.WriteRandom(false);
    auto window = player();
    ASSERT_TRUE(window->Start());
    ASSERT_TRUE(window->Pass());
    Bitmap first, second;
    window->Session.ComposeScreen(first);
    for (int i = 0; i < 3; ++i) window->Pass();
    window->Session.ComposeScreen(second);
    EXPECT_EQ(window->Session.ShownPosition(), (TPlayerPoint{60, 45}));
    EXPECT_EQ(first.at(0, 0) & 0xFFFFFF, 0u);   // black around the picture
    EXPECT_NE(first.at(60, 45) & 0xFFFFFF, 0u); // the picture's top-left corner
    for (int32_t y = 45; y < 55; ++y)           // land stays
        for (int32_t x = 60; x < 100; ++x) ASSERT_EQ(first.at(x, y), second.at(x, y));
    bool waterMoved = false;
    for (int32_t y = 60; y < 75; ++y)
        for (int32_t x = 60; x < 100; ++x) waterMoved |= first.at(x, y) != second.at(x, y);
    EXPECT_TRUE(waterMoved);
}

TEST_F(PlayerTest, RefusalShowsTheErrorBoxAndCloses) {
    auto window = player(); // an empty catalog
    EXPECT_FALSE(window->Start());
    EXPECT_EQ(window->Session.Tag, TPlayerRole::Closed);
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs_.shown()[0].text, "Unable to start Lumivale Player.\r\nPlease configure!");
    EXPECT_FALSE(window->Pass());
}

TEST_F(PlayerTest, HelpOverlayIsDrawnOnTheWaterFrameAndWipedWhenClosed) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp", 400, 200));
    settings.WriteRandom(false);
    auto window = player(TPlayerRole::ScreenSaver, {400, 200});
    ASSERT_TRUE(window->Start());
    window->Session.ToggleHelp();
    window->Pass();
    EXPECT_EQ(window->Session.Generator->output().at(1, 1) & 0xFFFFFF, 0x000080u);
    window->Session.ToggleHelp();
    EXPECT_EQ(window->Session.Generator->output().at(1, 1) & 0xFFFFFF, 0x808080u);
}

TEST_F(PlayerTest, AnOtherCharacterClosesTheWindowAndStopsTheLoop) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp"));
    settings.WriteRandom(false);
    auto window = player();
    bool closed = false;
    QObject::connect(window.get(), &TfmScrSvr::closed, [&closed] { closed = true; });
    ASSERT_TRUE(window->Start());
    window->CharKey(U'+');
    EXPECT_FALSE(closed);
    window->CharKey(U'x');
    EXPECT_TRUE(closed);
    EXPECT_EQ(window->Session.Tag, TPlayerRole::Closed);
    EXPECT_FALSE(window->Pass());
    EXPECT_THAT(sounds_->stops, ::testing::Ge(1));
}

} // namespace
} // namespace lv::test
