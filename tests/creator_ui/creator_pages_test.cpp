// The pages' decisions, offscreen: the picture list, the settings page, the user interface page, the
// preview page and the build page.

#include "creator/uBuildSaver.h"
#include "creator/ui/CreatorWiring.h"
#include "creator/ui/FBuild.h"
#include "creator/ui/FFileList.h"
#include "creator/ui/FPreview.h"
#include "creator/ui/FScrSetting.h"
#include "creator/ui/FUserInterface.h"
#include "creator/ui/ReducedPictures.h"
#include "creator_ui/CreatorFixture.h"
#include "formats/IconSlot.h"
#include "platform/core/Errors.h"
#include "skin/uLVForms.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace lv::test {
namespace {

using Strings = std::vector<std::string>;

class Pages : public CreatorFixture {
  protected:
    // Each page is a member of the window, so creator() must have built it first.
    TfmFileList& list() { return *creator().FileList; }
    Strings listed() {
        Strings paths;
        for (const auto& row : list().rows()) paths.push_back(row.Path);
        return paths;
    }
};

TEST_F(Pages, AddRefusesDuplicatesWithoutRegardToCaseAndOtherKinds) {
    const std::string a = picture("A.bmp").string();
    const std::string water = waterProject("Lake.lvp", "Lake").string();
    // x.jpeg and x.png were never written: they add no row and, going by texts(), no message.
    list().AddFiles({a, water, a, (root / "media/x.jpeg").string(), (root / "media/x.png").string()});
    EXPECT_EQ(listed(), (Strings{a, water}));
    std::string lower = a;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    list().AddFiles({lower});
    // Duplicates are found without regard to letter case, and each one gets its own message.
    EXPECT_EQ(texts(), (Strings{"File '" + a + "' already exist in the list.",
                                "File '" + lower + "' already exist in the list."}));
    EXPECT_EQ(creator().Project().FileList.Files, (Strings{a, water}));
    // Added files get the flag FALSE, and the project's list matches the page's rows.
    EXPECT_EQ(creator().Project().FileList.Flags, (Strings{"FALSE", "FALSE"}));
    EXPECT_EQ(list().rows()[1].Title, "Lake");
    // A water project's row takes the title saved in it, with an 80 x 60 large and a 34 x 25 small
    // thumbnail.
    EXPECT_EQ(list().rows()[1].Large.size(), QSize(80, 60));
    EXPECT_EQ(list().rows()[0].Small.size(), QSize(34, 25));
    EXPECT_EQ(list().lblTotalImages->text().toStdString(), "Images : 2");
}

TEST_F(Pages, AddStopsAtAPictureThatDoesNotRead) {
    const std::string a = picture("a.bmp").string(), c = picture("c.bmp").string();
    const fs::path broken = root / "media/b.jpg";
    writeBytes(broken, {0xFF, 0xD8, 0xFF, 0x00});
    // A picture that does not read stops the whole call: a before it stays, and c after it is
    // never added.
    EXPECT_THROW(list().AddFiles({a, broken.string(), c}), Error);
    EXPECT_EQ(listed(), Strings{a});
    // A water project that does not read is reported and skipped.
    writeBytes(root / "media/bad.lvp", {1, 2, 3});
    // A water project that does not read shows one message, and the files after it are still
    // added.
    list().AddFiles({(root / "media/bad.lvp").string(), c});
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.starts_with("Error while adding file.\r\n"));
    EXPECT_EQ(listed(), (Strings{a, c}));
}

TEST_F(Pages, RemoveRanges) {
    Strings five;
    for (char n = '1'; n <= '5'; ++n) five.push_back(picture(std::string(1, n) + ".bmp").string());
    list().AddFiles(five);
    // The range is inclusive: rows 1 to 3 go, leaving the first and fifth pictures.
    list().RemoveRows(1, 3); // three of five
    EXPECT_EQ(listed(), (Strings{five[0], five[4]}));
    // Row 1 is now five[4], which took the place of the first removed row.
    EXPECT_EQ(list().CurrentRow(), 1); // the row that took the first removed one's place
    EXPECT_EQ(list().lblTotalImages->text().toStdString(), "Images : 2");
    list().SelectRow(1);
    QTest::keyClick(list().sgFiles, Qt::Key_Delete); // the last row: the new last is selected
    EXPECT_EQ(list().CurrentRow(), 0);
    EXPECT_EQ(list().lblPath->text().toStdString(), five[0]);
    list().RemoveRows(0, 0); // the only row
    EXPECT_EQ(list().Count(), 0);
    // With no rows left the thumbnail is emptied and the total reads 0.
    EXPECT_TRUE(list().ImgThumb->pixmap().isNull());
    EXPECT_EQ(list().lblTotalImages->text().toStdString(), "Images : 0");
    EXPECT_TRUE(creator().Project().FileList.Files.empty());
}

TEST_F(Pages, ThumbnailViewFollowsTheList) {
    const std::string a = picture("a.bmp").string(), b = picture("b.bmp").string();
    list().AddFiles({a, b});
    list().ViewThumbnail();
    EXPECT_FALSE(list().pnlThumb->isHidden());
    EXPECT_EQ(list().Thumbnails->count(), 2);
    // Emitting the signal acts like a click and moves the list's current row.
    emit list().Thumbnails->selectItem(1); // a click on the second thumbnail
    EXPECT_EQ(list().CurrentRow(), 1);
    EXPECT_EQ(list().lblPath->text().toStdString(), b);
    list().RemoveRows(0, 0);
    EXPECT_EQ(list().Thumbnails->count(), 1);
    list().ViewList();
    EXPECT_TRUE(list().pnlThumb->isHidden());
}

TEST_F(Pages, OpenDropsADeletedPictureAtTheNextStoreAndPreviewsOneEntry) {
    const std::string a = picture("a.bmp").string(), b = picture("b.jpg").string(),
                      c = picture("c.jpg", 320, 240).string();
    TLVCProject project;
    project.FileList.Add(a, "TRUE");
    project.FileList.Add(b);
    project.FileList.Add(c);
    const std::string path = (root / "out/Three.lvc").string();
    project.SaveToFile(path);
    // b is deleted after saving, so the opened project names a file that is gone.
    fs::remove(b);
    ASSERT_TRUE(creator().OpenProject(path));
    EXPECT_EQ(listed(), (Strings{a, c}));
    // Waits until the thumbnails are made, so the 320 x 240 picture's large thumbnail can be
    // checked at 80 x 60.
    list().FinishThumbnails();
    EXPECT_EQ(list().rows()[1].Large.size(), QSize(80, 60));
    ASSERT_TRUE(creator().ShowPage(TCreatorPage::Images));
    // Leaving the Images page stores the list back: b's entry is gone and a keeps its TRUE flag.
    ASSERT_TRUE(creator().Next());
    EXPECT_EQ(creator().Project().FileList.Files, (Strings{a, c}));
    EXPECT_EQ(creator().Project().FileList.Flags, (Strings{"TRUE", "FALSE"}));
    list().SelectRow(1);
    list().PreviewSelected();
    // The recorded flag is TRUE although c's own entry is FALSE, so the one-entry project given to
    // the single-file preview carries its own flag.
    EXPECT_EQ(shows, Strings{"single:" + c + ":TRUE"});
}

TEST_F(Pages, SettingsRoundTrip) {
    TfmScrSetting& page = *creator().Setting;
    creator().Project().Setting.Stretch = false;
    creator().Project().Setting.Proportional = true;
    creator().Project().Setting.MusicFile = "C:\\M\\a.mp3;D:\\b.wav;";
    page.LoadFromProject();
    EXPECT_EQ(page.cbImageSize->currentText().toStdString(), "Original Size");
    EXPECT_EQ(page.ListMusic->topLevelItemCount(), 2);
    EXPECT_EQ(page.ListMusic->topLevelItem(0)->text(1).toStdString(), "C:\\M\\");
    // An empty duration field is stored as 30, and Original Size is stored as both Stretch and
    // Proportional off.
    page.txtDuration->clear(); // an emptied field still holds a number
    page.StoreIntoProject();
    EXPECT_FALSE(creator().Project().Setting.Proportional);
    EXPECT_EQ(creator().Project().Setting.MusicFile, "C:\\M\\a.mp3;D:\\b.wav;");
    EXPECT_EQ(creator().Project().Setting.Duration, 30);

    page.SelectMusic(0);
    page.RemoveMusic(); // a middle or first item: the one that moved up is selected
    EXPECT_EQ(page.SelectedMusic(), 0);
    page.RemoveMusic(); // the last: nothing is selected
    EXPECT_EQ(page.SelectedMusic(), -1);
    page.StoreIntoProject();
    EXPECT_EQ(creator().Project().Setting.MusicFile, "");
}

TEST_F(Pages, PreviewPictureMustBe152By112) {
    TfmScrSetting& page = *creator().Setting;
    const std::string fits = picture("fits.bmp", 152, 112).string();
    const std::string wide = picture("wide.bmp", 153, 112).string();
    page.SetPreviewImage(fits);
    EXPECT_TRUE(page.PreviewShown());
    page.SetPreviewImage({}); // the clear button
    EXPECT_FALSE(page.PreviewShown());
    page.SetPreviewImage(fits);
    // A 153-pixel-wide picture is refused with a message and also clears the picture that was
    // shown before it.
    page.SetPreviewImage(wide);
    EXPECT_EQ(texts(), Strings{"Image size must be 152 pixels in width and 112 pixels in height."});
    EXPECT_TRUE(page.txtPreviewImage->text().isEmpty());
    EXPECT_FALSE(page.PreviewShown());
}

TEST_F(Pages, MusicThatDoesNotOpenLeavesTheList) {
    TfmScrSetting& page = *creator().Setting;
    writeBytes(root / "media/noise.mp3", {'n', 'o', 't'});
    // A file that is not audio stays in the list after a failed play, with one message and nothing
    // playing.
    page.AddMusic({(root / "media/noise.mp3").string()});
    page.PlayMusic();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.starts_with("Cannot play '"));
    EXPECT_EQ(page.ListMusic->topLevelItemCount(), 1);
    EXPECT_FALSE(page.MusicPlaying());
}

TEST_F(Pages, SkinPictureRedrawsOnceAfterTheTimer) {
    creator().Project().UISetting.UIFile = (root / "program/GUI/Classic.lui").string();
    TfmUserInterface& page = *creator().UserInterface;
    page.LoadFromProject();
    EXPECT_EQ(page.txtUIFile->currentText().toStdString(), "Classic.lui");
    ASSERT_GE(page.txtWindows->count(), 2);
    // The redraw runs from a timer, so the check polls for up to 2000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(page.RedrawCount(), 1, 2000);
    EXPECT_EQ(page.Geometry().panelWidth, 240);
    EXPECT_EQ(page.Geometry().panelHeight, 180);
    // 213 x 160 matches the geometry of a 400 x 300 client in the logic tests.
    EXPECT_EQ(page.ImgPreview->pixmap().size(), QSize(213, 160));

    // The next capture will be portrait; three selection changes in a row leave one redraw
    // pending.
    skinClient = QSize(300, 400);
    page.txtWindows->setCurrentRow(1);
    page.txtWindows->setCurrentRow(0);
    page.txtWindows->setCurrentRow(1);
    EXPECT_TRUE(page.RedrawPending());
    QTRY_COMPARE_WITH_TIMEOUT(page.RedrawCount(), 2, 2000);
    // Waiting a further 150 ms shows the three selections produced only the one extra redraw.
    QTest::qWait(150);
    EXPECT_EQ(page.RedrawCount(), 2); // one redraw for the three selections
    EXPECT_EQ(page.lblCaption->text(), page.txtWindows->item(1)->text());
    // 135 is the panel width for a 300 x 400 client.
    EXPECT_EQ(page.Geometry().panelWidth, 135);

    page.ChooseSkin("Missing.lui"); // a name that does not exist empties everything
    EXPECT_TRUE(page.txtUIFile->currentText().isEmpty());
    EXPECT_EQ(page.txtWindows->count(), 0);
    EXPECT_FALSE(page.pnlPreview->isVisibleTo(&page));
    EXPECT_FALSE(page.btnNew->isEnabled()); // no designer here
}

// This capture runs the real runtime window, not the fixture's recorded service.
TEST_F(Pages, SkinWindowIsCapturedByTheRuntimeWithSmallCopiesOfPhotographs) {
    TLVCProject project;
    project.Setting.ProductName = "Brook";
    const fs::path photo = picture("Photo.jpg", 1600, 1200);
    project.FileList.Add(photo.string());
    TLVForms skin;
    skin.LoadFromFile(root / "program/GUI/Classic.lui");
    const auto capture = showSkinWindowOfRuntime(skin, project, "MainWindow", true, nullptr);
    ASSERT_TRUE(capture);
    EXPECT_GT(capture->ClientWidth, 100);
    EXPECT_FALSE(capture->Image.isNull());
    EXPECT_LE(capture->Image.width(), 240);
    // A window name the skin does not have throws.
    EXPECT_THROW(showSkinWindowOfRuntime(skin, project, "NoSuchWindow", true, nullptr), std::exception);

    TReducedPictures reduced(root / "copies");
    const fs::path copy = reduced.copyOf(photo);
    EXPECT_EQ(copy.filename(), "Photo.jpg");
    EXPECT_NE(copy, photo);
    // 1600 x 1200 halved twice is 400 x 300; one more halving, to 200 x 150, would fall below 320
    // x 240.
    EXPECT_EQ(loadPicture(copy).width(), 400); // a power-of-two reduction still at least 320 x 240
    EXPECT_EQ(reduced.copyOf(photo), copy);    // made once
    const fs::path small = picture("Small.jpg", 200, 150);
    // A picture already smaller than 320 x 240 is used as it is, with no copy.
    EXPECT_EQ(reduced.copyOf(small), small);
}

TEST_F(Pages, PreviewMessages) {
    TfmPreview& page = *creator().PreviewPage;
    TLVCProject& project = creator().Project();
    project.Setting.PreviewFile = picture("gone.bmp", 152, 112).string();
    fs::remove(project.Setting.PreviewFile);
    // Expected order: the deleted preview picture, a config preview without a GUI file, then a
    // working config preview, a saver preview with no images, and finally a slide show once a
    // picture is in the list.
    page.PreviewDisplay();
    page.PreviewConfig();
    project.UISetting.UIFile = (root / "program/GUI/Classic.lui").string();
    page.PreviewConfig();
    page.PreviewSaver();
    project.FileList.Add(picture("a.bmp").string());
    page.PreviewSaver();
    EXPECT_EQ(
        texts(),
        (Strings{"Invalid preview file.\r\nPlease configure it in screensaver setting page.",
                 "You have not selected a GUI file.\r\nYou can select a GUI file in User Interface page!",
                 "No image found in Images List."}));
    EXPECT_EQ(shows, (Strings{"show:MainWindow", "slideshow:" + project.UISetting.UIFile}));
}

class BuildPage : public CreatorFixture {
  protected:
    BuildPage() {
        // program/LVCreatorPro.dat is written as a short fixed header followed by an empty icon
        // slot, so the build page finds a runtime file to build from.
        std::vector<uint8_t> runtime = {0x7F, 'E', 'L', 'F', ' ', 's', 't', 'a', 'n', 'd', '-', 'i', 'n'};
        const std::vector<uint8_t> slot = emptyIconSlot();
        runtime.insert(runtime.end(), slot.begin(), slot.end());
        writeBytes(root / "program/LVCreatorPro.dat", runtime);
    }
    TfmBuild& page() { return *creator().BuildPage; }
};

// Each Build stops at the first check that fails: missing folder, no file name, no GUI file, then
// a GUI file that is not there.
TEST_F(BuildPage, ChecksInOrder) {
    page().txtDirectory->setText(QString::fromStdString((root / "nowhere").string()));
    page().Build();
    page().txtDirectory->setText(QString::fromStdString((root / "out").string()));
    page().Build();
    // An existing directory gets a trailing slash added.
    EXPECT_EQ(page().txtDirectory->text().toStdString(), (root / "out").string() + "/");
    page().txtFileName->setText(QStringLiteral("Show.scr"));
    page().Build();
    creator().Project().UISetting.UIFile = (root / "gone.lui").string();
    page().Build();
    // The build page's messages end lines with a bare LF, unlike the preview page's CR LF.
    EXPECT_EQ(texts(),
              (Strings{"Directory doesn't exist.", "You have not specified the file name",
                       "You have not selected a GUI file.\nYou can select a GUI file in User Interface page!",
                       "GUI file '" + (root / "gone.lui").string() +
                           "' not found.\nPlease configure it in User Interface page!"}));
    // The no-GUI-file message is a Confirmation, and since no build started there is no last
    // message.
    EXPECT_EQ(dialogs.shown()[2].kind, MessageKind::Confirmation);
    EXPECT_FALSE(page().LastMessage());
}

// The missing picture and the missing music file make the two warnings counted in the message.
TEST_F(BuildPage, BuildsOffTheGuiThreadAndCountsWarnings) {
    TLVCProject& project = creator().Project();
    project.UISetting.UIFile = (root / "program/GUI/Classic.lui").string();
    project.FileList.Add(picture("a.bmp").string());
    project.FileList.Add((root / "media/missing.jpg").string());
    project.Setting.MusicFile = (root / "media/gone.mp3").string() + ";";
    page().txtDirectory->setText(QString::fromStdString((root / "out").string()));
    page().txtFileName->setText(QStringLiteral("Show.scr"));
    page().Build();
    ASSERT_TRUE(page().LastMessage());
    EXPECT_EQ(*page().LastMessage(), "File Show.scr succesfully created with 2 warnings.");
    EXPECT_TRUE(fs::exists(root / "out/Show.scr"));
    ASSERT_NE(page().ResultWindow(), nullptr);
    EXPECT_TRUE(page().ResultWindow()->btnWarnings->isVisibleTo(page().ResultWindow()));
    EXPECT_EQ(page().ResultWindow()->lblInfo->text().toStdString(), *page().LastMessage());
    page().ResultWindow()->btnOK->click();
    // OK closes the result window; the check polls until the page no longer holds it.
    QTRY_VERIFY(page().ResultWindow() == nullptr);
}

TEST_F(BuildPage, CancelLeavesAnEarlierScreensaver) {
    TLVCProject& project = creator().Project();
    project.UISetting.UIFile = (root / "program/GUI/Classic.lui").string();
    project.FileList.Add(picture("a.bmp").string());
    writeBytes(root / "out/Show.scr", {'o', 'l', 'd'});
    page().txtDirectory->setText(QString::fromStdString((root / "out").string()));
    page().txtFileName->setText(QStringLiteral("Show.scr"));
    // Cancel is clicked as soon as the build starts, from the buildStarted signal.
    QObject::connect(&page(), &TfmBuild::buildStarted, [&] { page().ProgressWindow()->btnCancel->click(); });
    page().Build();
    EXPECT_EQ(
        *page().LastMessage(),
        "Build Show.scr cancelled.\nThe build was cancelled; an earlier screensaver file is as it was.");
    // The old three-byte file must remain exactly as it was.
    EXPECT_EQ(readBytes(root / "out/Show.scr"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

} // namespace
} // namespace lv::test
