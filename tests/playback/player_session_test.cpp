// The player session on a fake clock: start, switch, zoom, fade, sounds, keys and close.

#include "platform/core/FileIo.h"
#include "playback/ErrorLog.h"
#include "playback/FadeBlend.h"
#include "playback/SessionFixture.h"

#include <gmock/gmock.h>

namespace lv::test {
namespace {

using ::testing::ElementsAre;

// Returns the file's bytes unchanged as a string, so CR and LF survive for the log checks.
std::string readText(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(SessionTest, RefusesToStartWithoutAPlayableEntry) {
    struct Case {
        const char* name;
        void (*prepare)(TConfig&, const std::string& existing);
    };
    // Each case leaves nothing to play: no entries, the only project disabled with flag "0", or
    // only a missing file.
    const Case cases[] = {
        {"empty catalog", [](TConfig&, const std::string&) {}},
        {"all disabled", [](TConfig& c, const std::string& p) { c.SetCatalogEntry(p, "0"); }},
        {"all missing", [](TConfig& c, const std::string&) { c.AddToCatalog("/nowhere/x.lvp"); }},
    };
    const std::string existing = project("a.lvp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TConfig settings = config();
        // All cases share one settings file, so entries left by the previous case are removed
        // first.
        settings.RemoveFromCatalog(existing);
        settings.RemoveFromCatalog("/nowhere/x.lvp");
        c.prepare(settings, existing);
        auto player = session();
        // A failed Start leaves the session closed, and Step then reports that it should not
        // continue.
        EXPECT_FALSE(player->Start(*clockMs_));
        EXPECT_EQ(player->Tag, TPlayerRole::Closed);
        EXPECT_FALSE(player->Step(*clockMs_).Continue);
    }
}

TEST_F(SessionTest, MissingRunFallsBackToTheFirstExistingEntry) {
    TConfig settings = config();
    settings.AddToCatalog("/nowhere/gone.lvp");
    const std::string second = project("b.lvp");
    settings.AddToCatalog(second);
    settings.WriteRandom(false);
    // RANDOM is off and RUN names a missing file; the first catalog entry is missing too, so the
    // second one plays.
    settings.WriteRun("/nowhere/run.lvp");
    auto player = session();
    ASSERT_TRUE(player->Start(*clockMs_));
    EXPECT_EQ(player->CurrentPath, second);
}

TEST_F(SessionTest, StretchFitsTheProjectToTheScreen) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp", 40, 30));
    settings.WriteStretch(true);
    struct Case {
        bool proportional;
        TPlayerSize shown;
        TPlayerPoint at;
    };
    // Here a 40 x 30 project is shown on a 160 x 90 screen. Proportional scaling takes the smaller
    // of 4 and 3, giving 120 x 90 centred at (160 - 120) / 2 = 20. Without proportion it fills 160
    // x 90 at the origin.
    for (const Case& c : {Case{true, {120, 90}, {20, 0}}, Case{false, {160, 90}, {0, 0}}}) {
        settings.WriteProportional(c.proportional);
        auto player = session(TPlayerRole::ScreenSaver, {160, 90});
        ASSERT_TRUE(player->Start(*clockMs_));
        EXPECT_EQ((TPlayerSize{player->ShownWidth, player->ShownHeight}), c.shown);
        // The generator works at the fitted size, not at the project's 40 x 30.
        EXPECT_EQ(player->Generator->width(), c.shown.Width);
        EXPECT_EQ(player->ShownPosition(), c.at);
    }
}

TEST_F(SessionTest, SwitchesWhenDurationHasPassedAndNotBefore) {
    TConfig settings = config();
    const std::string a = project("a.lvp"), b = project("b.lvp");
    settings.AddToCatalog(a);
    settings.AddToCatalog(b);
    settings.WriteRandom(true);
    settings.WriteDuration(5);
    auto player = session();
    // Answers 0, 1, 0 pick a at start, b at the first switch and a at the second.
    player->Services.Random = scriptedDraws({0, 1, 0});
    const uint32_t start = *clockMs_;
    ASSERT_TRUE(player->Start(start));
    EXPECT_EQ(player->CurrentPath, a);
    player->Step(start + 4999);
    EXPECT_EQ(player->CurrentPath, a);
    player->Step(start + 5000);
    EXPECT_EQ(player->CurrentPath, b);
    // StartTick moves to the switch time, so b's five seconds run from there.
    EXPECT_EQ(player->StartTick, start + 5000);
    player->Step(start + 9999); // the new project's own five seconds
    EXPECT_EQ(player->CurrentPath, b);
    player->Step(start + 10000);
    EXPECT_EQ(player->CurrentPath, a);

    // With RANDOM off one project plays forever.
    settings.WriteRandom(false);
    settings.WriteRun(a);
    auto steady = session();
    ASSERT_TRUE(steady->Start(start));
    steady->SkipRequested = true;
    // Neither a skip request nor a very long wait changes the project or starts a zoom.
    steady->Step(start + 1000000);
    EXPECT_EQ(steady->CurrentPath, a);
    EXPECT_FALSE(steady->Zooming());
}

TEST_F(SessionTest, ProjectThatFailsToLoadIsLoggedAndSwitchedAgain) {
    TConfig settings = config();
    const std::string good = project("good.lvp");
    const std::string bad = (files_.path() / "bad.lvp").string();
    writeBytes(bad, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'j', 'e', 'c', 't'});
    settings.AddToCatalog(good);
    settings.AddToCatalog(bad);
    settings.WriteRandom(true);
    settings.WriteDuration(1000);
    auto player = session();
    player->Services.Random = scriptedDraws({0}); // the good one first
    const uint32_t start = *clockMs_;
    ASSERT_TRUE(player->Start(start));
    EXPECT_EQ(player->CurrentPath, good);

    // Every draw now answers 1, the bad file, so the skip switches to it.
    player->Services.Random = [](int32_t) { return 1; }; // then the bad one
    player->SkipRequested = true;
    EXPECT_TRUE(player->Step(start + 10).Continue);
    EXPECT_EQ(player->CurrentPath, bad);
    EXPECT_EQ(player->StartTick, start); // unchanged: the next pass switches again
    const std::string log = readText(files_.path() / "error.txt");
    // The log is a single CRLF-terminated line starting with code 1 and the failing path. It is
    // written in the PATH folder, files_.
    EXPECT_THAT(log, ::testing::StartsWith("1 " + bad + " "));
    EXPECT_THAT(log, ::testing::EndsWith("\r\n"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
}

TEST_F(SessionTest, ZoomStartsForTheLastSecondsAndGrowsOnePixelPer25Ms) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp", 40, 30));
    settings.AddToCatalog(project("b.lvp", 40, 30));
    settings.WriteRandom(true);
    settings.WriteDuration(10);
    settings.WriteZoom(true);
    // With duration 10 and a 3-second zoom, zooming starts at 7000 ms.
    settings.WriteZoomDuration(1); // 3 seconds
    auto player = session(TPlayerRole::ScreenSaver, {160, 120});
    player->Services.Random = scriptedDraws({0, 0, 6}); // first project; left, centred
    const uint32_t start = *clockMs_;
    ASSERT_TRUE(player->Start(start));
    player->Step(start + 6999);
    EXPECT_FALSE(player->Zooming());
    player->Step(start + 7000);
    ASSERT_TRUE(player->Zooming());
    EXPECT_EQ(player->ShownFrame()->width(), 40); // no growth yet
    // The 40 x 30 picture is centred on 160 x 120: (160 - 40) / 2 = 60 and (120 - 30) / 2 = 45.
    EXPECT_EQ(player->ShownPosition(), (TPlayerPoint{60, 45}));
    // The size follows the time, however few passes there were: 249 ms are 9 steps of 25 ms.
    player->Step(start + 7249);
    EXPECT_EQ(player->Zoom.Amount(), 9);
    // Nine steps add 9 pixels per side: 40 + 18 = 58 wide and 30 + 18 = 48 high.
    EXPECT_EQ(player->ShownFrame()->width(), 58);
    EXPECT_EQ(player->ShownFrame()->height(), 48);
    // Left-aligned turns centred while the zoomed picture is narrower than the screen.
    EXPECT_EQ(player->Zoom.HAlign(), 3);
    // Centred: (160 - 58) / 2 = 51 and (120 - 48) / 2 = 36.
    EXPECT_EQ(player->ShownPosition(), (TPlayerPoint{51, 36}));
    player->Step(start + 9000);
    // 2000 ms into the zoom gives 2000 / 25 = 80 steps.
    EXPECT_EQ(player->Zoom.Amount(), 80);
    player->Step(start + 10000); // switched: no zoom for the new project
    EXPECT_FALSE(player->Zooming());
    EXPECT_EQ(player->ShownPosition(), (TPlayerPoint{60, 45}));
}

TEST_F(SessionTest, ZoomStartsAtOnceWhenDurationIsShorterThanTheZoom) {
    TConfig settings = config();
    const std::string a = project("a.lvp"), b = project("b.lvp");
    settings.AddToCatalog(a);
    settings.AddToCatalog(b);
    settings.WriteRandom(true);
    settings.WriteDuration(3);
    settings.WriteZoom(true);
    settings.WriteZoomDuration(2); // 5 seconds
    auto player = session();
    player->Services.Random = scriptedDraws({0, 1, 0}); // first project; then the zoom's alignments
    ASSERT_TRUE(player->Start(*clockMs_));
    // Zoom setting 2 reads as 5 seconds, longer than the 3-second duration, so the zoom is due
    // from the first Step.
    EXPECT_EQ(player->Settings.ZoomSeconds, 5);
    player->Step(*clockMs_);
    EXPECT_TRUE(player->Zooming());
    EXPECT_EQ(player->Zoom.HAlign(), 3); // right and top turn centred: the picture is smaller
    EXPECT_EQ(player->Zoom.VAlign(), 3);
    Bitmap screen;
    player->ComposeScreen(screen);
    // (59, 44) is just outside the picture's top-left corner and stays black. (99, 74) is its last
    // pixel: 60 + 40 - 1 and 45 + 30 - 1.
    EXPECT_EQ(screen.at(59, 44) & 0xFFFFFF, 0u); // the zoom frame covers the picture's place
    EXPECT_NE(screen.at(60, 45) & 0xFFFFFF, 0u);
    EXPECT_NE(screen.at(99, 74) & 0xFFFFFF, 0u);

    player->Services.Random = [](int32_t) { return 1; };
    player->SkipRequested = true;
    player->Step(*clockMs_ + 10);
    // The switch consumes the skip request and ends the old project's zoom.
    EXPECT_FALSE(player->SkipRequested);
    EXPECT_FALSE(player->Zooming());
    EXPECT_EQ(player->CurrentPath, b);
}

TEST_F(SessionTest, FadeStepsFollowTheMeasuredCostAndTheClock) {
    TConfig settings = config();
    writeProject(files_.path() / "a.lvp", 40, 30, "", 0x808080);
    writeProject(files_.path() / "b.lvp", 40, 30, "", 0x20E040);
    settings.AddToCatalog((files_.path() / "a.lvp").string());
    settings.AddToCatalog((files_.path() / "b.lvp").string());
    settings.WriteRandom(true);
    settings.WriteDuration(5);
    settings.WriteTransitionEffect(true);
    settings.WriteFrameRate(30);
    auto player = session();
    // Answers 0 and 1 pick a at start and b at the five-second switch; the two land colours
    // differ, so the blend is visible.
    player->Services.Random = scriptedDraws({0, 1});
    int presented = 0;
    // Showing the first step takes 40 ms on this machine: 2000 / 40 = 50 steps (30 frames a second
    // would allow 60).
    player->SetPresenter([&] {
        // Only the first present moves the fake clock, and those 40 ms are the measured step cost
        // that sets the step count.
        if (++presented == 1) *clockMs_ += 40;
    });
    const uint32_t start = *clockMs_;
    ASSERT_TRUE(player->Start(start));
    player->Step(start + 3010); // past the wipe of the first three seconds
    Bitmap before;
    player->ComposeScreen(before);

    const uint32_t at = start + 5000;
    player->Step(at);
    ASSERT_TRUE(player->Fading());
    EXPECT_EQ(presented, 1);
    Bitmap expected(160, 120);
    Bitmap newScreen(160, 120);
    // The target screen is the new picture centred on opaque black.
    newScreen.fill(kOpaqueBlack);
    newScreen.draw(player->Project->Picture, 60, 45);
    FadeBlend(expected.pixels(), before.pixels(), newScreen.pixels(), 10);
    EXPECT_EQ(player->FadeCanvas(), expected); // the first step: 10 of 256 of the new picture

    const TStepResult early = player->Step(at + 10);
    EXPECT_EQ(presented, 1); // nothing due before 2000 / 50 = 40 ms
    // Steps are 2000 / 50 = 40 ms apart; 10 ms in, 30 ms remain until the next.
    EXPECT_EQ(early.WaitMs, 30);
    player->Step(at + 1000);
    EXPECT_EQ(presented, 2); // one step shown: the last one due (25 of 50)
    FadeBlend(expected.pixels(), before.pixels(), newScreen.pixels(), FadeAlpha(25, 50));
    EXPECT_EQ(player->FadeCanvas(), expected);
    EXPECT_EQ(player->StartTick, start); // the new project's time starts when the fade ends

    player->Step(at + 2000);
    EXPECT_FALSE(player->Fading());
    EXPECT_EQ(player->StartTick, at + 2000);
    // Three steps are counted: the first, step 25, and one from the pass at 2000 ms.
    EXPECT_EQ(player->Stats.FadeSteps, 3);
}

TEST_F(SessionTest, SoundsFollowLastSoundWithNoSoundInBetween) {
    TConfig settings = config();
    const std::string a = project("a.lvp", 40, 30, "water.wav");
    const std::string quiet = project("quiet.lvp", 40, 30, TProject::kNoSound);
    const std::string b = project("b.lvp", 40, 30, "water.wav");
    for (const auto& p : {a, quiet, b}) settings.AddToCatalog(p);
    settings.WriteRandom(true);
    settings.WriteDuration(1000);
    auto player = session();
    // Answers 0, 2, 1, 2 give a at start, then b, quiet and b.
    player->Services.Random = scriptedDraws({0, 2, 1, 2});
    ASSERT_TRUE(player->Start(*clockMs_)); // a
    // The sound name is looked up in the sounds folder inside PATH.
    const std::string water = (files_.path() / "sounds" / "water.wav").string();
    EXPECT_THAT(sounds_->played, ElementsAre(water));
    player->SwitchProject(*clockMs_); // b: same sound, not restarted
    EXPECT_THAT(sounds_->played, ElementsAre(water));
    player->SwitchProject(*clockMs_); // quiet: nothing started or stopped
    EXPECT_EQ(player->Sound.LastSound, TProject::kNoSound);
    player->SwitchProject(*clockMs_); // b again: restarted after "<No Sound>"
    EXPECT_THAT(sounds_->played, ElementsAre(water, water));
    // No switch stopped the sound, not even the one to quiet; only Close stops it.
    EXPECT_EQ(sounds_->stops, 0);
    player->Close();
    EXPECT_EQ(sounds_->stops, 1);
}

TEST_F(SessionTest, KeysInEveryRole) {
    TConfig settings = config();
    const std::string a = project("a.lvp");
    settings.AddToCatalog(a);
    settings.WriteRandom(false);
    for (const TPlayerRole role : {TPlayerRole::ScreenSaver, TPlayerRole::ProjectPreview}) {
        SCOPED_TRACE(static_cast<int>(role));
        auto player = session(role);
        if (role == TPlayerRole::ProjectPreview) player->SetPreview(a, 100, true, true, false);
        ASSERT_TRUE(player->Start(*clockMs_));
        // With loaded speeds 5, 0, 0, 0, only area 0 can be sped up.
        player->Project->LoadedSpeeds = {5, 0, 0, 0};
        player->Project->Area(1).Speed = 0;
        player->CharKey(U'+');
        player->CharKey(U'=');
        // '+' and '=' each add one: 5 + 2 = 7.
        EXPECT_EQ(player->Project->Area(0).Speed, 7);
        EXPECT_EQ(player->Project->Area(1).Speed, 0); // loaded speed 0: stays stopped
        for (int i = 0; i < 9; ++i) player->CharKey(U'-');
        // Nine steps down from 7 end at 0, not below.
        EXPECT_EQ(player->Project->Area(0).Speed, 0);

        player->CharKey(U' ');
        // Space requests a skip only in the screen saver.
        EXPECT_EQ(player->SkipRequested, role == TPlayerRole::ScreenSaver);

        const size_t played = sounds_->played.size();
        const int stops = sounds_->stops;
        player->CharKey(U'm');
        EXPECT_FALSE(player->Settings.SoundOn);
        // 'm' turns sound off and stops it at once.
        EXPECT_EQ(sounds_->stops, stops + 1);
        player->CharKey(U'M');
        EXPECT_TRUE(player->Settings.SoundOn);
        EXPECT_EQ(sounds_->played.size(), played + 1); // LastSound forgotten: the same sound restarts

        EXPECT_TRUE(player->CharKey(U's').Error.empty()); // saves the project with its current speeds
        TProject saved;
        saved.LoadFromFile(a);
        EXPECT_EQ(saved.Area(0).Speed, 0);
        // Rewrites a with area 0 at 5, so the next role starts from the same file.
        writeProject(a, 40, 30, "");

        EXPECT_FALSE(player->CharKey(U'+').Close);
        EXPECT_TRUE(player->CharKey(U'x').Close);
    }
}

TEST_F(SessionTest, StudioPreviewIgnoresCharactersAndKeepsTheBorrowedProject) {
    config().WriteSpeed(50);
    TProject project;
    project.LoadFromFile(this->project("a.lvp"));
    auto player = session(TPlayerRole::StudioPreview);
    player->SetStudioProject(project, false);
    ASSERT_TRUE(player->Start(*clockMs_));
    // Start applied the SPEED setting of 50 straight to the borrowed project.
    EXPECT_EQ(project.SpeedPercent, 50);
    // In studio preview no character closes the player.
    for (char32_t key : {U'+', U'-', U'x', U' ', U'm'}) EXPECT_FALSE(player->CharKey(key).Close);
    player->ToggleHelp();
    EXPECT_TRUE(player->OverlayLines().empty()); // no help overlay in this role
    player->Close();
    EXPECT_TRUE(project.Loaded); // not freed by the player
}

TEST_F(SessionTest, MouseMovesCloseUnlessIgnoredAfterACloseQuery) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp"));
    settings.WriteRandom(false);
    auto player = session();
    ASSERT_TRUE(player->Start(*clockMs_));
    // CloseQuery returns true, and the next five moves are then ignored however far apart they
    // are.
    EXPECT_TRUE(player->CloseQuery());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(player->MouseMoved(100 * i, 100 * i));
    EXPECT_FALSE(player->MouseMoved(10, 10)); // the first position seen
    EXPECT_FALSE(player->MouseMoved(12, 12)); // within 2 pixels
    // A move 3 pixels right of 12, 12 counts and closes.
    EXPECT_TRUE(player->MouseMoved(15, 12));
}

TEST_F(SessionTest, CloseReadsAutoWallpaperThenAndFreesEverything) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp", 40, 30));
    settings.WriteRandom(false);
    settings.WriteStretch(true);
    // The wallpaper command is /bin/true, so applying the wallpaper does nothing outside the test.
    ScopedEnv command("LUMIVALE_WALLPAPER_COMMAND", "/bin/true");
    const std::filesystem::path wallpaper = files_.path() / "LVWallpaper.bmp";
    for (const bool atClose : {false, true}) {
        SCOPED_TRACE(atClose);
        std::filesystem::remove(wallpaper);
        // The setting is written opposite at start and switched before Close, showing that Close
        // uses the value current at that time.
        settings.WriteAutoWallpaper(!atClose);
        auto player = session(TPlayerRole::ScreenSaver, {80, 60});
        ASSERT_TRUE(player->Start(*clockMs_));
        player->Step(*clockMs_);
        settings.WriteAutoWallpaper(atClose); // changed while the player runs
        player->Close();
        EXPECT_EQ(player->Tag, TPlayerRole::Closed);
        EXPECT_EQ(player->Generator, nullptr);
        EXPECT_EQ(player->Project, nullptr);
        EXPECT_FALSE(player->Step(*clockMs_).Continue);
        ASSERT_EQ(std::filesystem::exists(wallpaper), atClose);
        if (atClose) {
            const auto bmp = readBytes(wallpaper);
            ASSERT_GT(bmp.size(), 26u);
            // Bytes 18 and 19 of a BMP are the low half of its little-endian width; the 40 x 30
            // project fitted to 80 x 60 is 80 wide.
            EXPECT_EQ(bmp[18] | (bmp[19] << 8), 80); // the fitted width
        }
    }
    // One stop for each Close.
    EXPECT_EQ(sounds_->stops, 2);
}

TEST_F(SessionTest, SpeedKeySavesOnlyTheSpeedsIntoTheFileAsLoaded) {
    TConfig settings = config();
    const std::string path = project("a.lvp", 40, 30);
    settings.AddToCatalog(path);
    settings.WriteRandom(false);
    settings.WriteStretch(true); // played fitted to 160 x 120
    TProject before;
    before.LoadFromFile(path);
    const std::vector<uint8_t> bytesBefore = readBytes(path);

    auto player = session(TPlayerRole::ScreenSaver, {160, 120});
    ASSERT_TRUE(player->Start(*clockMs_));
    ASSERT_EQ(player->ShownWidth, 160);
    player->CharKey(U'+');
    const TKeyResult saved = player->CharKey(U'S');
    EXPECT_TRUE(saved.Error.empty()) << saved.Error;

    const std::vector<uint8_t> bytesAfter = readBytes(path);
    // The save keeps the file's size, and only the speed byte may change.
    ASSERT_EQ(bytesAfter.size(), bytesBefore.size());
    size_t differing = 0;
    for (size_t i = 0; i < bytesAfter.size(); ++i) differing += bytesAfter[i] != bytesBefore[i];
    EXPECT_EQ(differing, 1u); // one byte of the first area's Speed: 5 became 6
    TProject after;
    after.LoadFromFile(path);
    // Picture and mask in the file are still those loaded, not the 160 x 120 fitted copy on
    // screen.
    EXPECT_EQ(after.Picture, before.Picture);
    EXPECT_EQ(after.Mask, before.Mask);
    EXPECT_EQ(after.Area(0).Speed, 6);
    EXPECT_EQ(after.Area(0).Amplitude, before.Area(0).Amplitude);

    // "Speed saved" shows for a second from the pass that first shows it.
    EXPECT_THAT(player->Notice(), ElementsAre("Speed saved"));
    player->Step(*clockMs_ + 10);
    // The second of display counts from the first Step at +10, so the notice is still shown at
    // +1009 and gone at +1010.
    player->Step(*clockMs_ + 1009);
    EXPECT_THAT(player->OverlayLines(), ElementsAre(THelpLine{0, "Speed saved"}));
    player->Step(*clockMs_ + 1010);
    EXPECT_TRUE(player->OverlayLines().empty());

    // A file that is no longer a project is not written, and the failure is reported.
    writeBytes(path, {'g', 'o', 'n', 'e'});
    EXPECT_EQ(player->CharKey(U's').Error, "Incorrect Project File!");
    EXPECT_EQ(readBytes(path), (std::vector<uint8_t>{'g', 'o', 'n', 'e'}));
    EXPECT_TRUE(player->Notice().empty());
}

TEST_F(SessionTest, ZoomedScreenIsWhereTheFadeStarts) {
    TConfig settings = config();
    settings.AddToCatalog(project("a.lvp", 40, 30));
    settings.WriteRandom(true);
    settings.WriteDuration(10);
    settings.WriteZoom(true);
    settings.WriteZoomDuration(1);
    settings.WriteTransitionEffect(true);
    auto player = session(TPlayerRole::ScreenSaver, {160, 120});
    const uint32_t start = *clockMs_;
    ASSERT_TRUE(player->Start(start));
    player->Step(start + 7000);
    // (9975 - 7000) / 25 = 119 steps make the picture 40 + 238 = 278 wide, wider than the
    // 160-pixel screen.
    player->Step(start + 9975); // grown by 119 pixels on each side
    ASSERT_TRUE(player->Zooming());
    Bitmap zoomed;
    player->ComposeScreen(zoomed);
    EXPECT_NE(zoomed.at(0, 0) & 0xFFFFFF, 0u); // the zoomed picture covers the corner

    player->Step(start + 10000);
    ASSERT_TRUE(player->Fading());
    Bitmap newScreen(160, 120), expected(160, 120);
    newScreen.fill(kOpaqueBlack);
    newScreen.draw(player->Project->Picture, 60, 45);
    // The fade starts from the zoomed screen, not from the unzoomed picture.
    FadeBlend(expected.pixels(), zoomed.pixels(), newScreen.pixels(), kFadeFirstAlpha);
    EXPECT_EQ(player->FadeCanvas(), expected);
}

TEST_F(SessionTest, FirstProjectThatFailsToLoadIsNamedAndTheNextOnePlays) {
    const std::string bad = (files_.path() / "bad.lvp").string();
    writeBytes(bad, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'j', 'e', 'c', 't'});
    const std::string good = project("good.lvp");
    const std::string message = "bad.lvp: Incorrect Project File!";
    struct Case {
        const char* name;
        bool random;
        std::vector<int32_t> draws;
    };
    // In catalog order, RUN is the bad file and the good one follows. When drawn, answer 0 picks
    // the bad file; after it fails, 0 repeats it and 1 reaches the good one.
    for (const Case& c : {Case{"catalog order", false, {}}, Case{"drawn", true, {0, 0, 1}}}) {
        SCOPED_TRACE(c.name);
        TConfig settings = config();
        settings.AddToCatalog(bad);
        settings.AddToCatalog(good);
        settings.WriteRun(bad);
        settings.WriteRandom(c.random);
        settings.WriteDuration(1000);
        auto player = session();
        player->Services.Random = scriptedDraws(c.draws);
        const uint32_t start = *clockMs_;
        ASSERT_TRUE(player->Start(start));
        EXPECT_EQ(player->CurrentPath, good);
        EXPECT_TRUE(player->Project->Loaded);
        // The notice names only the file, not its folder.
        EXPECT_THAT(player->Notice(), ElementsAre(message));
        player->Step(start);
        // The notice is gone kLoadFailedMs after the first Step that shows it.
        player->Step(start + TPlayerSession::kLoadFailedMs);
        EXPECT_TRUE(player->Notice().empty());
    }

    // Nothing else to play: the reason stays on the black screen. PATH cannot be written (it does not
    // exist), so the log goes to the settings folder.
    TConfig settings = config();
    settings.RemoveFromCatalog(good);
    settings.WritePath("/nonexistent/lumivale/");
    auto player = session();
    ASSERT_TRUE(player->Start(*clockMs_));
    // With the good entry removed, the bad file is the only one and stays current.
    EXPECT_EQ(player->CurrentPath, bad);
    player->Step(*clockMs_);
    // Long after kLoadFailedMs the reason is still shown, since nothing else plays.
    player->Step(*clockMs_ + 100000);
    EXPECT_THAT(player->Notice(), ElementsAre(message));
    EXPECT_EQ(player->OutputFolder(), settings_.path());
    EXPECT_THAT(readText(settings_.path() / "error.txt"), ::testing::StartsWith("1 " + bad + " "));
    // Once a project plays after all, the message goes after its while.
    writeProject(bad, 40, 30, "");
    // Reloading the now-valid file lets the notice expire kLoadFailedMs after the next Step.
    player->LoadCurrentProject();
    player->Step(*clockMs_ + 200000);
    player->Step(*clockMs_ + 200000 + TPlayerSession::kLoadFailedMs);
    EXPECT_TRUE(player->Notice().empty());
}

} // namespace
} // namespace lv::test
