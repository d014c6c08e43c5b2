// The wizard's decisions without windows: recent files, page flow, the settings page's mappings, the
// skin picture's geometry.

#include "creator/ui/CreatorLogic.h"
#include "formats/uCreatorProject.h"
#include "support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace lv {
namespace {

using Paths = std::vector<std::string>;

// Paths /p/1.lvc to /p/n.lvc, counted from 1.
Paths numbered(int n) {
    Paths list;
    for (int i = 1; i <= n; ++i) list.push_back("/p/" + std::to_string(i) + ".lvc");
    return list;
}

TEST(RecentFiles, ListRules) {
    // First stays; fifth moves to the front keeping the others' order; a new path on a full list
    // drops the oldest; only the first later duplicate goes.
    EXPECT_EQ(addRecentFile(numbered(3), "/p/1.lvc"), numbered(3));
    // Six paths with 5 added: 5 moves to the front and the rest keep their order.
    EXPECT_EQ(addRecentFile(numbered(6), "/p/5.lvc"),
              (Paths{"/p/5.lvc", "/p/1.lvc", "/p/2.lvc", "/p/3.lvc", "/p/4.lvc", "/p/6.lvc"}));
    Paths full = numbered(10);
    // On a full list of ten, the new path goes first and /p/10.lvc drops off, leaving /p/9.lvc
    // last.
    Paths added = addRecentFile(full, "/p/new.lvc");
    ASSERT_EQ(added.size(), 10u);
    EXPECT_EQ(added.front(), "/p/new.lvc");
    EXPECT_EQ(added.back(), "/p/9.lvc");
    EXPECT_EQ(addRecentFile({"/a", "/b", "/a"}, "/a"), (Paths{"/a", "/b", "/a"}));
    // Letter case counts in the list.
    EXPECT_EQ(addRecentFile({"/p/Show.lvc"}, "/p/show.lvc"), (Paths{"/p/show.lvc", "/p/Show.lvc"}));
}

// Unlike addRecentFile, the ini file treats Show and SHOW as one key: the later spelling replaces
// the line and moves to the front.
TEST(RecentFiles, IniKeepsOneLineForPathsDifferingInCase) {
    test::TempDir dir;
    TRecentFiles recent(dir / "LVCreator.ini");
    recent.Add("/p/Show.lvc");
    recent.Add("/p/other.lvc");
    recent.Add("/p/SHOW.lvc");
    EXPECT_EQ(recent.Read(), (Paths{"/p/SHOW.lvc", "/p/other.lvc"}));
    std::ifstream in(dir / "LVCreator.ini", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Each path is a key with an empty value, written with CR LF line ends.
    EXPECT_EQ(text, "[RecentFiles]\r\n/p/SHOW.lvc=\r\n/p/other.lvc=\r\n");
    recent.Remove("/p/other.lvc");
    EXPECT_EQ(recent.Read(), (Paths{"/p/SHOW.lvc"}));
}

// General has no back button and its first page button is off; Build has no next button and five
// page buttons on.
TEST(PageFlow, ButtonsAndSteps) {
    const TPageButtons general = pageButtonsFor(TCreatorPage::General);
    EXPECT_FALSE(general.back);
    EXPECT_TRUE(general.next);
    EXPECT_FALSE(general.pages[0]);
    const TPageButtons build = pageButtonsFor(TCreatorPage::Build);
    EXPECT_TRUE(build.back);
    EXPECT_FALSE(build.next);
    EXPECT_EQ(std::count(build.pages.begin(), build.pages.end(), true), 5);
    EXPECT_EQ(nextPage(TCreatorPage::Preview), TCreatorPage::Build);
    EXPECT_EQ(nextPage(TCreatorPage::Build), std::nullopt);
    EXPECT_EQ(previousPage(TCreatorPage::General), std::nullopt);
}

TEST(SettingsPage, ImageSizeDurationAndMusic) {
    EXPECT_EQ(imageSizeIndex(false, true), 0); // Stretch off, Proportional on: "Original Size"
    bool stretch = true, proportional = true;
    imageSizeFromIndex(0, stretch, proportional);
    EXPECT_FALSE(stretch);
    EXPECT_FALSE(proportional); // and stored back as both off
    EXPECT_EQ(imageSizeIndex(true, true), 2);
    // Durations are held between 5 and 9999.
    EXPECT_EQ(clampDuration(0), 5);
    EXPECT_EQ(clampDuration(12), 12);
    EXPECT_EQ(clampDuration(100000), 9999);

    // Each entry is split after its last backslash into a file name and a folder that keeps the
    // trailing separator.
    const std::vector<TMusicItem> items = musicItemsFrom("C:\\M\\a.mp3;D:\\b.wav;");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Name, "a.mp3");
    EXPECT_EQ(items[0].Folder, "C:\\M\\");
    EXPECT_EQ(items[1].Folder, "D:\\");
    EXPECT_EQ(musicFileFrom(items), "C:\\M\\a.mp3;D:\\b.wav;");
    // musicFileFrom ends every entry with a semicolon, even when the source text did not end the
    // last one with it, and an empty list gives an empty text.
    EXPECT_EQ(musicFileFrom(musicItemsFrom("/m/a.mp3;/m/last.ogg")), "/m/a.mp3;/m/last.ogg;");
    EXPECT_EQ(musicFileFrom({}), "");
}

TEST(UserInterfacePage, SmallPictureGeometry) {
    struct Case {
        int w, h;
        int panelW, panelH, left, top, pictureW, pictureH;
    };
    // The numbers fit a 240 x 180 box at 5,5: for 800 x 300 the panel is 240 wide and 240*300/800
    // = 90 high, centred at 5+(180-90)/2 = 50, and the picture is 70 high and 70*800/300 ≈ 187
    // wide.
    const Case cases[] = {
        {400, 300, 240, 180, 5, 5, 213, 160},  // 4:3 fills the box's height
        {300, 400, 135, 180, 57, 5, 120, 160}, // portrait: narrower box
        {800, 300, 240, 90, 5, 50, 187, 70},   // wide: 240 across, the picture fits the height
    };
    for (const Case& c : cases) {
        const TSkinPreviewGeometry g = skinPreviewGeometry(c.w, c.h);
        EXPECT_EQ(g.panelWidth, c.panelW) << c.w << "x" << c.h;
        EXPECT_EQ(g.panelHeight, c.panelH) << c.w << "x" << c.h;
        EXPECT_EQ(g.panelLeft, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(g.panelTop, c.top) << c.w << "x" << c.h;
        // The image area is 16 pixels lower than the panel in every case.
        EXPECT_EQ(g.imageHeight, c.panelH - 16);
        EXPECT_EQ(g.pictureWidth, c.pictureW) << c.w << "x" << c.h;
        EXPECT_EQ(g.pictureHeight, c.pictureH) << c.w << "x" << c.h;
    }
}

TEST(PreviewPage, Messages) {
    test::TempDir dir;
    TLVCProject project;
    // The checks run in order: no GUI file, a GUI file that is not there, then no images; a
    // one-byte .lui passes the second check, so its contents are not read.
    EXPECT_EQ(slideShowCheckMessage(project),
              "You have not selected a GUI file.\r\nYou can select a GUI file in User Interface page!");
    project.UISetting.UIFile = (dir / "Gone.lui").string();
    EXPECT_EQ(slideShowCheckMessage(project),
              "GUI file '" + project.UISetting.UIFile +
                  "' not found.\r\nPlease configure it in User Interface page!");
    test::writeBytes(dir / "Skin.lui", {'x'});
    project.UISetting.UIFile = (dir / "Skin.lui").string();
    EXPECT_EQ(slideShowCheckMessage(project), "No image found in Images List.");
    EXPECT_EQ(displayPreviewCheckMessage((dir / "deleted.bmp").string()),
              "Invalid preview file.\r\nPlease configure it in screensaver setting page.");
}

TEST(UserInterfacePage, SkinNamesFromBothFolders) {
    test::TempDir dir;
    const TSkinFolders folders{dir / "program", dir / "user"};
    std::filesystem::create_directories(folders.program);
    std::filesystem::create_directories(folders.user);
    for (const char* name : {"program/B.lui", "program/A.LUI", "user/C.lui", "user/A.LUI", "program/x.txt"})
        test::writeBytes(dir / name, {'x'});
    // Names from both folders merged without duplicates and sorted, taking .lui in any letter case
    // and leaving out other files.
    EXPECT_EQ(listSkins(folders), (Paths{"A.LUI", "B.lui", "C.lui"}));
    // resolveSkin finds C.lui only in the user folder, while A.LUI resolves to the program
    // folder's copy.
    EXPECT_EQ(resolveSkin(folders, "C.lui"), (folders.user / "C.lui").string());
    EXPECT_EQ(resolveSkin(folders, "A.LUI"), (folders.program / "A.LUI").string());
    EXPECT_EQ(shownSkinName(folders, (folders.user / "C.lui").string()), "C.lui");
    // The user's A.LUI is hidden behind the program's: it is shown with its folder.
    EXPECT_EQ(shownSkinName(folders, (folders.user / "A.LUI").string()), (folders.user / "A.LUI").string());
    test::writeBytes(dir / "Elsewhere.lui", {'x'});
    // A skin outside both folders is shown by its full path.
    EXPECT_EQ(shownSkinName(folders, (dir / "Elsewhere.lui").string()), (dir / "Elsewhere.lui").string());
}

} // namespace
} // namespace lv
