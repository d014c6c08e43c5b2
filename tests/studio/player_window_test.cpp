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

constexpr uint32_t kNavy = 0x000080;

uint32_t paintedAt(TfmScrSvr& window, int x, int y) {
    return window.grab().toImage().pixel(x, y) & 0xFFFFFF;
}

TEST_F(PlayerTest, HelpOverlayIsPaintedOnTopWhileZoomingAndAboveTheRain) {
    const std::string rainy = project("rain.lvp", 400, 200);
    TProject heavy;
    heavy.LoadFromFile(rainy);
    heavy.Weather = {.Kind = 2, .ParticleCount = 3000, .Speed = 10, .Wind = 0, .Length = 30, .Reserved = 0};
    heavy.SaveToFile(rainy);
    TConfig settings = config();
    settings.AddToCatalog(rainy);
    settings.WriteRandom(true);
    settings.WriteDuration(3);
    settings.WriteZoom(true); // zooming from the start: the zoom lasts longer than the project
    auto window = player(TPlayerRole::ScreenSaver, {400, 200});
    window->resize(400, 200);
    ASSERT_TRUE(window->Start());
    window->Pass();
    ASSERT_TRUE(window->Session.Zooming());
    EXPECT_NE(paintedAt(*window, 1, 1), kNavy);

    window->Session.ToggleHelp(); // F1
    window->Pass();
    const QImage shown = window->grab().toImage();
    // The padding above the first line is navy from edge to edge of the block: no drop of rain on it.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, kNavy) << x << "," << y;
    // The screen a fade starts from carries the overlay too.
    Bitmap composed;
    window->Session.ComposeScreen(composed);
    EXPECT_EQ(composed.at(2, 2) & 0xFFFFFF, kNavy);

    window->Session.ToggleHelp();
    window->Pass();
    EXPECT_NE(paintedAt(*window, 1, 1), kNavy);
}

TEST_F(PlayerTest, AProjectThatCannotBePlayedIsNamedOnScreen) {
    const std::string bad = (files_.path() / "bad.lvp").string();
    writeBytes(bad, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'j', 'e', 'c', 't'});
    TConfig settings = config();
    settings.AddToCatalog(bad);
    settings.WriteRandom(false);
    auto window = player(TPlayerRole::ScreenSaver, {400, 200});
    window->resize(400, 200);
    ASSERT_TRUE(window->Start());
    window->Pass();
    EXPECT_THAT(window->Session.Notice(), ::testing::ElementsAre("bad.lvp: Incorrect Project File!"));
    EXPECT_EQ(paintedAt(*window, 1, 1), kNavy);
    EXPECT_EQ(paintedAt(*window, 399, 199), 0u); // black elsewhere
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
