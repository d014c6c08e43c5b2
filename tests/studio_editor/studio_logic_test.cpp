// The studio main window's plain decisions: zoom steps, navigator, weather switching, Save As kinds,
// enabling rules.

#include "studio/editor/StudioLogic.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

TEST(StudioLogic, ZoomStepsStayOnTheLevelsAndStopAtTheEnds) {
    EXPECT_EQ(ZoomInStep(75), 100);
    EXPECT_EQ(ZoomInStep(100), 200);
    EXPECT_EQ(ZoomInStep(300), 400);
    EXPECT_EQ(ZoomInStep(400), std::nullopt);
    EXPECT_EQ(ZoomOutStep(200), 100);
    EXPECT_EQ(ZoomOutStep(100), 75);
    EXPECT_EQ(ZoomOutStep(50), 25);
    EXPECT_EQ(ZoomOutStep(25), std::nullopt);
}

TEST(StudioLogic, NavigatorGeometryFollowsThePicturesShape) {
    struct Case {
        int32_t w, h;
        TNavRect expected;
    };
    const Case cases[] = {
        {800, 600, {3, 28, 151, 113}}, // 800 is not above 600 * 4 / 3: full height, nearest(113 * 4 / 3)
        {1000, 500, {3, 47, 150, 75}}, // wide: full width, top (113 - 75) / 2 + 28
        {600, 800, {35, 28, 85, 113}}, // tall: centred, (150 - 85) / 2 + 3
    };
    for (const Case& c : cases) EXPECT_EQ(NavigatorGeometry(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(StudioLogic, ViewRectangleAndItsMoves) {
    // A 1000 x 500 picture at zoom 200 in a 500 x 250 view from (250, 100): a quarter of each side.
    const TViewState view{1000, 500, 200, 250, 100, 500, 250};
    EXPECT_EQ(ViewRectangle(150, 75, view), (TNavRect{38, 15, 39, 20}));
    // Smaller than the view: the whole navigator plus one.
    EXPECT_EQ(ViewRectangle(150, 75, TViewState{1000, 500, 25, 0, 0, 500, 250}), (TNavRect{0, 0, 151, 76}));
    // Moves are clipped so that the rectangle stays on the navigator, then mapped to the picture.
    const TNavRect rect{0, 0, 39, 20};
    const TNavMove far = NavigatorMove(500, -7, rect, 150, 75, 1000, 500);
    EXPECT_EQ(far.X, 112);
    EXPECT_EQ(far.Y, 0);
    EXPECT_EQ(far.ScrollX, 747); // nearest(112 * 1000 / 150)
    EXPECT_EQ(far.ScrollY, 0);
}

TEST(StudioLogic, WeatherSwitchGivesStartingValuesOnlyFromNone) {
    TWeatherParam none{};
    SwitchWeatherType(none, kWeatherRain);
    EXPECT_EQ(none, (TWeatherParam{kWeatherRain, 200, 10, 70, 10, 0}));

    TWeatherParam snow{kWeatherSnow, 640, 14, 33, 21, 0};
    SwitchWeatherType(snow, kWeatherRain); // keeps count and speed, leaves wind and length alone
    EXPECT_EQ(snow, (TWeatherParam{kWeatherRain, 640, 14, 33, 21, 0}));

    TWeatherParam fresh{};
    SwitchWeatherType(fresh, kWeatherSnow);
    EXPECT_EQ(fresh.ParticleCount, 300);
    EXPECT_EQ(fresh.Speed, 10);
    EXPECT_EQ(fresh.Wind, 0);

    EXPECT_FALSE(WeatherControls(kWeatherNone).Particles);
    EXPECT_TRUE(WeatherControls(kWeatherSnow).Speed);
    EXPECT_FALSE(WeatherControls(kWeatherSnow).Wind);
    EXPECT_TRUE(WeatherControls(kWeatherRain).Length);
}

TEST(StudioLogic, SaveAsKindByExtensionInAnyCase) {
    EXPECT_EQ(SaveAsKindOf("/a/x.lvp"), TSaveAsKind::Project);
    EXPECT_EQ(SaveAsKindOf("/a/x.LvP"), TSaveAsKind::Project);
    EXPECT_EQ(SaveAsKindOf("/a/Saver.SCR"), TSaveAsKind::ScreenSaver);
    EXPECT_EQ(SaveAsKindOf("/a.lvp/x.txt"), TSaveAsKind::Other);
    EXPECT_EQ(SaveAsKindOf("/a.lvp/x"), TSaveAsKind::Other);
}

TEST(StudioLogic, EnablingRules) {
    EXPECT_FALSE(CommandEnabled(TCommand::Save, false, false, false));
    EXPECT_TRUE(CommandEnabled(TCommand::Save, true, false, false));
    EXPECT_TRUE(CommandEnabled(TCommand::New, false, false, false));
    EXPECT_TRUE(CommandEnabled(TCommand::Configuration, false, false, false));
    EXPECT_FALSE(CommandEnabled(TCommand::Undo, true, false, true));
    EXPECT_TRUE(CommandEnabled(TCommand::Redo, true, false, true));
    // Every command has exactly one entry, and the documented keys are bound.
    EXPECT_EQ(CommandInfo(TCommand::Undo).Shortcut, "Ctrl+Z");
    EXPECT_EQ(CommandInfo(TCommand::Redo).Shortcut, "Ctrl+Shift+Z");
    EXPECT_EQ(CommandInfo(TCommand::InvertMask).Shortcut, "Ctrl+I");
    EXPECT_EQ(CommandInfo(TCommand::SaveAs).Shortcut, "Ctrl+Shift+S");
}

} // namespace
} // namespace lv::test
