// The slide show without its window: picking, timing across the tick wrap, pictures fitted to the
// screen, water projects animated with their sounds, the fade, and items that fail to load.

#include "platform/core/Random.h"
#include "platform/picture/Picture.h"
#include "playback/SessionFixture.h"
#include "saver/SlideShow.h"

#include <gtest/gtest.h>
#include <set>

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace lv::test;

// Drives TSlideShow directly, with no window. Each test writes BMP pictures or water projects into
// the fixture's files_ folder and builds a project from them. It calls Start with a start tick and
// advances time only through Pass with explicit tick values, then checks the shown frame,
// position, index, last file, counters and the sounds_ recorder. Durations of 5 show up as changes
// after 5000 ticks, so the ticks are compared in milliseconds. nextSlideIndex, nextMusicIndex and
// musicList are checked on their own, using a draw that wraps Random.
void writePicture(const fs::path& path, int32_t width, int32_t height, uint32_t colour = 0x336699) {
    Bitmap bitmap;
    bitmap.setSize(width, height);
    bitmap.fill(colour);
    writeBytes(path, encodeBmp(bitmap));
}

TEST(SlideShowPicking, NextIndexByMode) {
    const TRandomDraw random = [](int32_t n) { return Random(n); };
    // With a single item, every mode returns index 0.
    for (const int32_t mode : {0, 1, 2, 3}) EXPECT_EQ(nextSlideIndex(0, 1, mode, random), 0) << mode;
    // From -1, when nothing has been shown yet, mode 1 begins at item 0.
    EXPECT_EQ(nextSlideIndex(-1, 3, 1, random), 0);
    EXPECT_EQ(nextSlideIndex(2, 3, 3, random), 0) << "sequential wraps";
    int32_t current = -1;
    std::set<int32_t> seen;
    // Mode 2 over three items: across 300 draws it must never repeat the current item, and it must
    // reach all three.
    for (int i = 0; i < 300; ++i) {
        const int32_t next = nextSlideIndex(current, 3, 2, random);
        ASSERT_NE(next, current) << "the same item twice in a row";
        seen.insert(current = next);
    }
    EXPECT_EQ(seen.size(), 3u);
    // Mode 1 wraps music too: after the last of two tracks comes track 0.
    EXPECT_EQ(nextMusicIndex(1, 2, 1, random), 0);
    // Entries split on ';' and empty ones are dropped. Relative names are joined to the folder and
    // absolute ones are kept.
    EXPECT_EQ(musicList("a.mp3;/m/b.ogg;;", "/w"), (std::vector<std::string>{"/w/a.mp3", "/m/b.ogg"}));
}

class SlideShowTest : public SessionTest {
  protected:
    // Both picture folders point at files_, and the third folder points at a path that does not
    // exist.
    std::unique_ptr<TSlideShow> show(TPlayerSize screen = {160, 120}) {
        return std::make_unique<TSlideShow>(
            screen, services(),
            TSlideShowFolders{files_.path().string(), files_.path().string(), "/nonexistent"});
    }
    std::string picture(const std::string& name, int32_t width = 40, int32_t height = 30) {
        writePicture(files_ / name, width, height);
        return (files_ / name).string();
    }
    // Every file is ticked and Duration is 5, so changes come every 5000 ticks. Transition,
    // stretch and music are off, so each test turns on only what it checks.
    static TLVCProject projectOf(const std::vector<std::string>& files) {
        TLVCProject project;
        for (const auto& file : files) project.FileList.Add(file, "TRUE");
        project.Setting.Duration = 5;
        project.Setting.Transition = false;
        project.Setting.Stretch = false;
        project.Setting.Music = false;
        return project;
    }
};

TEST_F(SlideShowTest, ProportionalStretchOfAWidePicture) {
    auto s = show({1024, 768});
    TLVCProject project = projectOf({picture("wide.bmp", 1600, 600)});
    project.Setting.Stretch = project.Setting.Proportional = true;
    ASSERT_TRUE(s->Start(project, 0));
    ASSERT_NE(s->ShownFrame(), nullptr);
    // The picture is scaled to the screen width: 1024 / 1600 is 0.64, and 600 * 0.64 gives 384.
    EXPECT_EQ(s->ShownFrame()->width(), 1024);
    EXPECT_EQ(s->ShownFrame()->height(), 384);
    // The fitted frame is centred vertically: (768 - 384) / 2 is 192.
    EXPECT_EQ(s->ShownPosition(), (TPlayerPoint{0, 192}));
    // Original size: centred, a larger picture cut equally at both sides.
    auto original = show({1024, 768});
    project.Setting.Stretch = false;
    ASSERT_TRUE(original->Start(project, 0));
    // The offset is (1024 - 1600) / 2 = -288 across and (768 - 600) / 2 = 84 down.
    EXPECT_EQ(original->ShownPosition(), (TPlayerPoint{-288, 84}));
}

TEST_F(SlideShowTest, ChangesFollowDurationAcrossTheTickWrap) {
    auto s = show();
    TLVCProject project = projectOf({picture("a.bmp"), picture("b.bmp")});
    project.Setting.ShowImageMode = 1;
    const uint32_t start = 0xFFFFFFFFu - 1500; // about 49.7 days of uptime; 24.8 days is the signed wrap
    ASSERT_TRUE(s->Start(project, start));
    EXPECT_EQ(s->CurrentIndex, 0);
    // start + 4999 wraps past zero to 3498, yet the elapsed time is still 4999, under the
    // 5000-tick duration.
    s->Pass(start + 4999);
    EXPECT_EQ(s->CurrentIndex, 0);
    // At an elapsed 5000 the show moves on, even though the raw tick (3499) is far below start.
    s->Pass(start + 5000);
    EXPECT_EQ(s->CurrentIndex, 1);
    EXPECT_EQ(s->LastFile, project.FileList.Files[1]);
    s->Pass(start + 10000);
    EXPECT_EQ(s->CurrentIndex, 0);

    // Random off keeps the first item for good; one item is never loaded again.
    for (const bool random : {false, true}) {
        // With random off, both pictures are used and ShowImageMode keeps its default. With random
        // on, only the first picture is used.
        TLVCProject kept =
            projectOf(random ? std::vector<std::string>{project.FileList.Files[0]} : project.FileList.Files);
        kept.Setting.Random = random;
        kept.Setting.Transition = true;
        auto k = show();
        ASSERT_TRUE(k->Start(kept, 0));
        const std::string first = k->LastFile;
        // Sixty passes across a minute, twelve durations, with Transition on, and still nothing
        // changes.
        for (uint32_t t = 0; t < 60000; t += 1000) k->Pass(t);
        EXPECT_EQ(k->LastFile, first);
        EXPECT_EQ(k->Changes, 0) << "no reload, no fade";
        EXPECT_FALSE(k->Fading());
    }
}

TEST_F(SlideShowTest, WaterProjectAnimatesPlaysItsSoundAndFades) {
    auto s = show();
    const std::string lake = project("lake.lvp", 40, 30, "Waves.wav");
    fs::create_directories(files_ / "sounds");
    writeBytes(files_ / "sounds" / "Waves.wav", {1, 2, 3});
    // The water project comes first, then a plain picture. Mode 1 steps from one to the other.
    TLVCProject p = projectOf({lake, picture("a.bmp")});
    p.Setting.ShowImageMode = 1;
    p.Setting.Transition = true;
    ASSERT_TRUE(s->Start(p, 0));
    ASSERT_TRUE(s->WaterLoaded);
    // The project's sound name is found in the sounds folder under files_ and played when the item
    // starts.
    EXPECT_EQ(sounds_->played, (std::vector<std::string>{(files_ / "sounds" / "Waves.wav").string()}));
    s->Pass(10);
    s->Pass(20);
    // Each Pass draws one frame of the water animation.
    EXPECT_EQ(s->Frames, 2);

    s->Pass(5000);
    ASSERT_TRUE(s->Fading()) << "a change with Transition fades";
    EXPECT_TRUE(s->IsPicture);
    EXPECT_GE(sounds_->stops, 1) << "a plain picture stops the sound";
    // The fade is over 2000 ticks after it began.
    s->Pass(5000 + 2000);
    EXPECT_FALSE(s->Fading());
    s->Pass(5000 + 2000 + 4999);
    EXPECT_EQ(s->CurrentIndex, 1) << "the item's time starts when the fade ends";
}

// One picture holds only the first three bytes of a JPEG header, another file is a project that
// was never written, and good pictures lie on each side of them.
TEST_F(SlideShowTest, ItemsThatDoNotLoad) {
    auto s = show();
    TLVCProject p = projectOf({picture("a.bmp"), (files_ / "broken.jpg").string(),
                               (files_ / "gone.lvp").string(), picture("b.bmp")});
    writeBytes(files_ / "broken.jpg", {0xFF, 0xD8, 0});
    p.Setting.ShowImageMode = 1;
    ASSERT_TRUE(s->Start(p, 0));
    s->Pass(5000); // the broken picture: skipped on the next pass, the first picture stays
    EXPECT_EQ(s->LastFile, p.FileList.Files[0]);
    s->Pass(5001); // the missing project: nothing loaded, the change completes
    EXPECT_EQ(s->CurrentIndex, 2);
    EXPECT_EQ(s->LastFile, p.FileList.Files[0]);
    // This is 5000 ticks after the missing project's change, so b.bmp comes next.
    s->Pass(10001);
    EXPECT_EQ(s->LastFile, p.FileList.Files[3]);

    TLVCProject none = projectOf({picture("c.bmp")});
    none.FileList.Flags[0] = "FALSE";
    // With no ticked item, Start refuses to begin.
    EXPECT_FALSE(show()->Start(none, 0));
}

} // namespace
} // namespace lv
