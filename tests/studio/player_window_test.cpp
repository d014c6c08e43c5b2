// The player window offscreen: starting, loading, the frame pass, keys, mouse, sound, close.

#include "platform/ErrorLog.h"
#include "platform/FileIo.h"
#include "studio/PlayerFixture.h"

#include <gmock/gmock.h>

namespace lv::test {
namespace {

using ::testing::ElementsAre;

// Reads the file as raw bytes, so the CRLF line ends of the error log stay exactly as they were
// written.
std::string readText(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(PlayerTest, ShowsTheProjectCentredAndItsWaterMoves) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp"));
    settings.WriteRandom(false);
    auto window = player();
    ASSERT_TRUE(window->Start());
    ASSERT_TRUE(window->Pass());
    // ComposeScreen renders the whole screen with black outside the picture, and the top byte is
    // masked off wherever colours are compared.
    Bitmap first, second;
    window->ComposeScreen(first);
    // After three more passes the rows treated as land must match pixel for pixel, while at least
    // one pixel in the rows treated as water must differ.
    for (int i = 0; i < 3; ++i) window->Pass();
    window->ComposeScreen(second);
    EXPECT_EQ(window->ShownPosition(), (TPlayerPoint{60, 45}));
    EXPECT_EQ(first.at(0, 0) & 0xFFFFFF, 0u);   // black around the picture
    EXPECT_NE(first.at(60, 45) & 0xFFFFFF, 0u); // the picture's top-left corner
    for (int32_t y = 45; y < 55; ++y)           // land stays
        for (int32_t x = 60; x < 100; ++x) ASSERT_EQ(first.at(x, y), second.at(x, y));
    bool waterMoved = false;
    for (int32_t y = 60; y < 75; ++y)
        for (int32_t x = 60; x < 100; ++x) waterMoved |= first.at(x, y) != second.at(x, y);
    EXPECT_TRUE(waterMoved);
}

// Each case leaves the player no entry it can use, so Start fails, the window ends up Closed, and
// exactly one error message is shown.
TEST_F(PlayerTest, RefusesToStartWithoutAPlayableEntry) {
    struct Case {
        const char* name;
        void (*prepare)(TConfig&, const std::string& existing);
    };
    const Case cases[] = {
        {"empty catalog", [](TConfig&, const std::string&) {}},
        {"all disabled", [](TConfig& c, const std::string& p) { c.SetCatalogEntry(p, "0"); }},
        {"all missing", [](TConfig& c, const std::string&) { c.AddToCatalog("/nowhere/x.lvp"); }},
    };
    const std::string existing = project("a.lvp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TConfig settings = config();
        // Both paths are removed first, so each case starts from a catalog with neither entry,
        // whatever an earlier case added.
        settings.RemoveFromCatalog(existing);
        settings.RemoveFromCatalog("/nowhere/x.lvp");
        c.prepare(settings, existing);
        // The recorded messages are reset so that the one-message check counts only this case.
        dialogs_ = ScriptedDialogs();
        auto window = player();
        EXPECT_FALSE(window->Start());
        EXPECT_EQ(window->Tag, TPlayerRole::Closed);
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_EQ(dialogs_.shown()[0].kind, MessageKind::Error);
        EXPECT_EQ(dialogs_.shown()[0].text, "Unable to start Lumivale Player.\r\nPlease configure!");
    }
}

// Both the Run entry and the first catalog entry are missing, so Start moves on to b.lvp, the
// first entry that exists.
TEST_F(PlayerTest, MissingRunFallsBackToTheFirstExistingEntry) {
    TConfig settings = config();
    settings.AddToCatalog("/nowhere/gone.lvp");
    const std::string second = project("b.lvp");
    settings.AddToCatalog(second);
    settings.WriteRandom(false);
    settings.WriteRun("/nowhere/run.lvp");
    auto window = player();
    ASSERT_TRUE(window->Start());
    EXPECT_EQ(window->CurrentPath, second);
}

TEST_F(PlayerTest, StretchFitsTheProjectToTheScreen) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp", 40, 30));
    settings.WriteStretch(true);
    struct Case {
        bool proportional;
        TPlayerSize shown;
        TPlayerPoint at;
    };
    // A 40x30 project on a 160x90 screen: the proportional fit scales it by 90/30 = 3 to 120x90
    // and centres it at x = (160-120)/2 = 20, while the free stretch fills 160x90 from 0,0; the
    // generator is built at the shown width.
    for (const Case& c : {Case{true, {120, 90}, {20, 0}}, Case{false, {160, 90}, {0, 0}}}) {
        settings.WriteProportional(c.proportional);
        auto window = player(TPlayerRole::ScreenSaver, {160, 90});
        ASSERT_TRUE(window->Start());
        EXPECT_EQ((TPlayerSize{window->ShownWidth, window->ShownHeight}), c.shown);
        EXPECT_EQ(window->Generator->width(), c.shown.Width);
        EXPECT_EQ(window->ShownPosition(), c.at);
    }
}

TEST_F(PlayerTest, ProjectThatFailsToLoadIsLoggedAndSwitchedAgain) {
    TConfig settings = config();
    const std::string good = project("good.lvp");
    const std::string bad = (files_.path() / "bad.lvp").string();
    writeBytes(bad, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'j', 'e', 'c', 't'});
    settings.AddToCatalog(good);
    settings.AddToCatalog(bad);
    settings.WriteRun(good);
    settings.WriteRandom(true);
    settings.WriteDuration(1000);
    auto window = player();
    // RandomDraw replaces the random choice, and the index it returns picks the catalog entry; its
    // argument is ignored here.
    window->RandomDraw = [](int32_t) { return 0; }; // the good one first
    ASSERT_TRUE(window->Start());
    EXPECT_EQ(window->CurrentPath, good);

    window->RandomDraw = [](int32_t) { return 1; }; // then the bad one
    window->SkipRequested = true;
    // StartTick is moved back and then checked again afterwards, which shows that switching to a
    // project that fails to load leaves the timing of the current show untouched.
    const uint32_t startTick = window->StartTick - 5000;
    window->StartTick = startTick;
    EXPECT_TRUE(window->Pass());
    EXPECT_EQ(window->CurrentPath, bad);
    EXPECT_EQ(window->StartTick, startTick);
    // The failed load adds exactly one CRLF-ended line to error.txt, starting with code 1 and the
    // bad path.
    const std::string log = readText(files_.path() / "error.txt");
    EXPECT_THAT(log, ::testing::StartsWith("1 " + bad + " "));
    EXPECT_THAT(log, ::testing::EndsWith("\r\n"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
}

TEST_F(PlayerTest, SkipSwitchesAndZoomStartsWhenDurationIsShorterThanTheZoom) {
    TConfig settings = config();
    const std::string a = project("a.lvp");
    const std::string b = project("b.lvp");
    settings.AddToCatalog(a);
    settings.AddToCatalog(b);
    settings.WriteRandom(true);
    settings.WriteDuration(3);
    settings.WriteZoom(true);
    settings.WriteZoomDuration(1); // 3 seconds: the zoom is due from the start
    auto window = player();
    std::vector<int32_t> draws{0, 1, 0}; // first project; then the zoom's alignments
    // Each call takes the next queued value in order: the first picks project a, and the next two
    // set the zoom's alignments.
    window->RandomDraw = [&draws](int32_t) {
        const int32_t next = draws.front();
        draws.erase(draws.begin());
        return next;
    };
    ASSERT_TRUE(window->Start());
    EXPECT_EQ(window->Settings.ZoomSeconds, 3);
    window->Pass();
    EXPECT_TRUE(window->Zooming());
    // Right and top turn to centred while the zoomed picture is smaller than the screen.
    EXPECT_EQ(window->ZoomHAlign, 3);
    EXPECT_EQ(window->ZoomVAlign, 3);
    Bitmap screen;
    window->ComposeScreen(screen);
    EXPECT_EQ(screen.at(59, 44) & 0xFFFFFF, 0u); // no growth yet: the zoom frame covers the picture's place
    EXPECT_NE(screen.at(60, 45) & 0xFFFFFF, 0u);
    EXPECT_NE(screen.at(99, 74) & 0xFFFFFF, 0u);

    window->RandomDraw = [](int32_t) { return 1; };
    // The skip draws 1, so project b loads; the pass clears the request and ends the zoom.
    window->SkipRequested = true;
    window->Pass();
    EXPECT_FALSE(window->SkipRequested);
    EXPECT_FALSE(window->Zooming());
    EXPECT_EQ(window->CurrentPath, b);
}

TEST_F(PlayerTest, SoundsFollowLastSoundWithNoSoundInBetween) {
    TConfig settings = config();
    const std::string a = project("a.lvp", 40, 30, "water.wav");
    const std::string quiet = project("quiet.lvp", 40, 30, TProject::kNoSound);
    const std::string b = project("b.lvp", 40, 30, "water.wav");
    for (const auto& p : {a, quiet, b}) settings.AddToCatalog(p);
    settings.WriteRandom(true);
    settings.WriteDuration(1000);
    auto window = player();
    // With the catalog a, quiet, b, these draws load a, then b, then quiet, then b.
    std::vector<int32_t> order{0, 2, 1, 2};
    window->RandomDraw = [&order](int32_t) {
        const int32_t next = order.front();
        order.erase(order.begin());
        return next;
    };
    ASSERT_TRUE(window->Start()); // a
    const std::string water = (files_.path() / "sounds" / "water.wav").string();
    EXPECT_THAT(sounds_->played, ElementsAre(water));
    window->SwitchProject(); // b: same sound, not restarted
    EXPECT_THAT(sounds_->played, ElementsAre(water));
    window->SwitchProject(); // quiet: nothing started or stopped
    // LastSound becomes "<No Sound>", so water.wav counts as a change on the next switch and is
    // started again.
    EXPECT_EQ(window->Sound.LastSound, TProject::kNoSound);
    window->SwitchProject(); // b again: restarted after "<No Sound>"
    EXPECT_THAT(sounds_->played, ElementsAre(water, water));
    EXPECT_EQ(sounds_->stops, 0);
}

TEST_F(PlayerTest, KeysInEveryRole) {
    TConfig settings = config();
    const std::string a = project("a.lvp");
    settings.AddToCatalog(a);
    settings.WriteRandom(false);
    for (const TPlayerRole role : {TPlayerRole::ScreenSaver, TPlayerRole::ProjectPreview}) {
        SCOPED_TRACE(static_cast<int>(role));
        auto window = player(role);
        if (role == TPlayerRole::ProjectPreview) window->SetPreview(a, 100, true, true, false);
        ASSERT_TRUE(window->Start());
        // Area 0 is given a loaded speed of 5 and area 1 a loaded speed of 0, which marks area 1
        // as stopped.
        window->Project->LoadedSpeeds = {5, 0, 0, 0};
        window->Project->Area(1).Speed = 0;
        // Both '+' and '=' raise the speed, taking area 0 to 7; the nine '-' presses then bring it
        // down to 0.
        window->CharKey(U'+');
        window->CharKey(U'=');
        EXPECT_EQ(window->Project->Area(0).Speed, 7);
        EXPECT_EQ(window->Project->Area(1).Speed, 0); // loaded speed 0: stays stopped
        for (int i = 0; i < 9; ++i) window->CharKey(U'-');
        EXPECT_EQ(window->Project->Area(0).Speed, 0);

        // Space asks for a skip only in the screen saver role; the project preview ignores it.
        window->CharKey(U' ');
        EXPECT_EQ(window->SkipRequested, role == TPlayerRole::ScreenSaver);

        const size_t played = sounds_->played.size();
        const int stops = sounds_->stops;
        // 'm' and 'M' both toggle the sound: turning it off stops playback once, and turning it
        // back on plays again because LastSound was cleared.
        window->CharKey(U'm');
        EXPECT_FALSE(window->Settings.SoundOn);
        EXPECT_EQ(sounds_->stops, stops + 1);
        window->CharKey(U'M');
        EXPECT_TRUE(window->Settings.SoundOn);
        EXPECT_EQ(sounds_->played.size(), played + 1); // LastSound forgotten: the same sound restarts

        window->CharKey(U's'); // saves the project with its current speeds
        TProject saved;
        saved.LoadFromFile(a);
        EXPECT_EQ(saved.Area(0).Speed, 0);
        // a.lvp is rewritten as a 40x30 project, so the next role does not start from the speeds
        // saved here.
        writeProject(a, 40, 30, "");

        // 'x' closes the window in both roles.
        window->CharKey(U'x');
        EXPECT_EQ(window->Tag, TPlayerRole::Closed);
    }
}

TEST_F(PlayerTest, StudioPreviewIgnoresCharactersAndKeepsTheBorrowedProject) {
    config().WriteSpeed(50);
    TProject project;
    project.LoadFromFile(this->project("a.lvp"));
    auto window = player(TPlayerRole::StudioPreview);
    // The window works on a project owned by the caller, and Start sets that project's speed to
    // the configured 50.
    window->SetStudioProject(project, false);
    ASSERT_TRUE(window->Start());
    EXPECT_EQ(project.SpeedPercent, 50);
    // None of these keys acts in the studio preview role, not even 'x', which closes the window in
    // the other roles.
    for (char32_t key : {U'+', U'-', U'x', U' ', U'm'}) window->CharKey(key);
    EXPECT_NE(window->Tag, TPlayerRole::Closed);
    window->ToggleHelp();
    window->Pass();
    EXPECT_NE(window->Generator->Output.at(0, 0), 0x000080u); // no help overlay in this role
    // Closing the window has to leave the caller's project loaded.
    window->DoClose();
    EXPECT_TRUE(project.Loaded); // not freed by the window
}

TEST_F(PlayerTest, HelpOverlayIsDrawnOnTheWaterFrameAndWipedWhenClosed) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp", 400, 200));
    settings.WriteRandom(false);
    auto window = player(TPlayerRole::ScreenSaver, {400, 200});
    ASSERT_TRUE(window->Start());
    window->ToggleHelp();
    window->Pass();
    // The help overlay is drawn straight into the generator's output frame, and closing it
    // repaints that pixel grey at once, without waiting for another pass.
    EXPECT_EQ(window->Generator->Output.at(1, 1) & 0xFFFFFF, 0x000080u);
    window->ToggleHelp();
    EXPECT_EQ(window->Generator->Output.at(1, 1) & 0xFFFFFF, 0x808080u);
}

TEST_F(PlayerTest, MouseMovesCloseUnlessIgnoredAfterACloseQuery) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp"));
    settings.WriteRandom(false);
    auto window = player();
    ASSERT_TRUE(window->Start());
    // Accepting a close query makes the player ignore the next 5 mouse moves; after that, the
    // first position seen becomes the reference, a move of 2 pixels is tolerated, and a move of 5
    // pixels closes the window.
    EXPECT_TRUE(window->CloseQuery());
    EXPECT_EQ(window->Mouse.IgnoreMoves, 5);
    for (int i = 0; i < 5; ++i) window->MouseMoved(100 * i, 100 * i);
    window->MouseMoved(10, 10); // the first position seen
    window->MouseMoved(12, 12); // within 2 pixels
    EXPECT_NE(window->Tag, TPlayerRole::Closed);
    window->MouseMoved(15, 12);
    EXPECT_EQ(window->Tag, TPlayerRole::Closed);
}

TEST_F(PlayerTest, CloseWithAutoWallpaperSavesTheFittedPicture) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp", 40, 30));
    settings.WriteRandom(false);
    settings.WriteAutoWallpaper(true);
    settings.WriteStretch(true);
    // /bin/true stands in as the wallpaper command, and the variable is unset right after the
    // close so that later tests do not inherit it.
    setenv("LUMIVALE_WALLPAPER_COMMAND", "/bin/true", 1);
    auto window = player(TPlayerRole::ScreenSaver, {80, 60});
    ASSERT_TRUE(window->Start());
    window->close();
    unsetenv("LUMIVALE_WALLPAPER_COMMAND");
    EXPECT_EQ(window->Tag, TPlayerRole::Closed);
    const auto bmp = readBytes(files_.path() / "LVWallpaper.bmp");
    ASSERT_GT(bmp.size(), 26u);
    // A BMP header keeps the image width little-endian at byte offset 18; with stretch on, the
    // saved picture is 80 wide, the same as the screen.
    EXPECT_EQ(bmp[18] | (bmp[19] << 8), 80); // the fitted width
    // Closing the window stops the sound at least once.
    EXPECT_THAT(sounds_->stops, ::testing::Ge(1));
}

} // namespace
} // namespace lv::test
