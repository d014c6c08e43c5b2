// The new-project and properties dialog: its decisions, then the dialog itself offscreen.

#include "formats/uLVProject.h"
#include "platform/core/Cp1252.h"
#include "platform/picture/Picture.h"
#include "studio/PlayerFixture.h"
#include "studio/config/FNewProject.h"
#include "studio/config/NewProjectLogic.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>

namespace lv::test {
namespace {
namespace fs = std::filesystem;

// Creates or truncates the file and writes one byte, so that the path exists; the tests here only
// check that the file is there.
void touch(const fs::path& path) {
    std::ofstream(path) << "x";
}

// Writes a picture of one solid colour at the given size; the dialog tests depend on its size
// alone, since an 8x6 picture matches and a 9x6 one is refused.
void writePicture(const fs::path& path, int32_t width, int32_t height) {
    Bitmap picture(width, height);
    picture.fill(0x336699);
    savePicture(picture, path);
}

// Noname1 and Noname2 already exist, so the proposal skips them and lands on Noname3, and the
// title is that name without the .lvp extension.
TEST(NewProjectLogic, ProposesTheFirstFreeNonameInTheProgramsFilesFolder) {
    TempDir dir;
    fs::create_directories(dir / "program" / "files");
    touch(dir / "program" / "files" / "Noname1.lvp");
    touch(dir / "program" / "files" / "Noname2.lvp");
    // The lowercase "files" folder made above is returned as it is, even though the code looks for
    // "Files".
    const fs::path folder = NewProjectFolder(dir / "program", dir / "settings");
    EXPECT_EQ(folder, dir / "program" / "files"); // "Files" found without regard to case
    const TProposedProject proposal = ProposeNewProject(folder);
    EXPECT_EQ(proposal.FileName, (folder / "Noname3.lvp").string());
    EXPECT_EQ(proposal.Title, "Noname3");
    // A program folder that cannot hold a Files folder sends new projects to the settings folder.
    EXPECT_EQ(NewProjectFolder(dir / "missing" / "program", dir / "settings"), dir / "settings" / "files");
    // NewProjectFolder creates settings/files itself, because the test never made it.
    EXPECT_TRUE(fs::is_directory(dir / "settings" / "files"));
}

TEST(NewProjectLogic, PicturePreviewLayout) {
    struct Case {
        int32_t w, h;
        TPreviewRect expected;
    };
    // Each picture is scaled to fit a 194x174 area that starts at 2,2, and then centred in it:
    // 1000x950 gives a width of 1000*174/950 = 183 and X = 2+(194-183)/2 = 7; 800x300 gives a
    // height of 300*194/800 = 72.75, shown as 73, and Y = 2+(174-73)/2 = 52.
    const Case cases[] = {
        {1000, 950, {7, 2, 183, 174}}, // 950 * 198 / 178 = 1056 >= 1000: 174 high
        {800, 300, {2, 52, 194, 73}},  // 300 * 198 / 178 = 333 < 800: 194 wide
        {198, 178, {2, 2, 194, 174}},  // 178 * 198 / 178 = 198, not below 198
    };
    for (const Case& c : cases) {
        const TPreviewRect r = PicturePreviewRect(c.w, c.h);
        // The four fields are compared as arrays so that TPreviewRect needs no equality operator,
        // and the streamed size names the case that failed.
        EXPECT_EQ((std::array{r.X, r.Y, r.Width, r.Height}),
                  (std::array{c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height}))
            << c.w << "x" << c.h;
    }
}

TEST(NewProjectLogic, FileNamesSoundsAndDescriptionLines) {
    TempDir dir;
    const std::string folder = dir.path().string();
    // A valid name needs an existing folder and a file part that is not blank; the file itself
    // does not have to exist.
    EXPECT_FALSE(IsValidProjectFileName("Sunset.lvp")); // a bare name has no folder
    EXPECT_FALSE(IsValidProjectFileName(folder + "/   "));
    EXPECT_FALSE(IsValidProjectFileName(folder + "/missing/a.lvp"));
    EXPECT_TRUE(IsValidProjectFileName(folder + "/a.lvp"));

    // "<No Sound>" and a blank name give nothing to play, a bare name resolves into the sounds
    // subfolder of the given folder, and an absolute path is kept unchanged.
    EXPECT_EQ(TestSoundFile("<No Sound>", dir.path()), std::nullopt);
    EXPECT_EQ(TestSoundFile("   ", dir.path()), std::nullopt);
    EXPECT_EQ(TestSoundFile("Surf.wav", dir.path()), dir / "sounds" / "Surf.wav");
    EXPECT_EQ(TestSoundFile("/x/Surf.wav", dir.path()), fs::path("/x/Surf.wav"));

    // Only the fourth line is dropped: a trailing newline counts as an empty fourth line, and a
    // fifth line "e" survives and moves up to become the fourth.
    EXPECT_EQ(WithoutFourthLine("a\nb\nc"), "a\nb\nc");
    EXPECT_EQ(WithoutFourthLine("a\nb\nc\n"), "a\nb\nc"); // Enter at the end of the third line
    EXPECT_EQ(WithoutFourthLine("a\nb\nc\nd"), "a\nb\nc");
    EXPECT_EQ(WithoutFourthLine("a\nb\nc\nd\ne"), "a\nb\nc\ne");

    fs::create_directories(dir / "sounds");
    touch(dir / "sounds" / "Surf.WAV");
    touch(dir / "sounds" / "notes.txt");
    // "<No Sound>" comes first, and then only .wav files follow, matched whatever the case of the
    // extension, so notes.txt is left out.
    EXPECT_EQ(SoundChoices(dir.path()), (std::vector<std::string>{"<No Sound>", "Surf.WAV"}));

    // Row 0 keeps the base colour, row 1 adds 0x070707 and row 6 adds 0x131313, so the added
    // amount grows with the row but not in proportion to it; a sum past white is held at 0xFFFFFF.
    EXPECT_EQ(BackgroundRowColour(0x101010, 0), 0x101010u);
    EXPECT_EQ(BackgroundRowColour(0x101010, 1), 0x101010u + 460551);
    EXPECT_EQ(BackgroundRowColour(0x101010, 6), 0x101010u + 1250067);
    EXPECT_EQ(BackgroundRowColour(0xF0F0F0, 2), 0xFFFFFFu); // past white
}

// Each test gets a fresh temporary folder with program/files in place, and scripted dialogs that
// record every message and take their answers from a queue, so nothing waits for a user.
class NewProjectDialog : public ::testing::Test {
  protected:
    NewProjectDialog() {
        // The application object has to exist before any widget is built in the test bodies.
        ensureApplication();
        fs::create_directories(dir / "program" / "files");
        context = {dir / "program", dir / "program", dir / "settings", &dialogs};
    }
    TempDir dir;
    ScriptedDialogs dialogs;
    TNewProjectContext context;
};

TEST_F(NewProjectDialog, NewModeChecksInOrderThenMakesTheProject) {
    TfmNewProject dialog(TNewProjectMode::New, context);
    EXPECT_EQ(dialog.txtTitle->text(), "Noname1");
    EXPECT_EQ(dialog.txtSoundFile->currentText(), "Default.wav");
    EXPECT_TRUE(dialog.cbCatalog->isChecked());

    // TryAccept checks the file name first, then the picture, then whether to overwrite; each
    // failure shows one message and returns false, so each step here fixes only the failure before
    // it.
    dialog.txtFileName->setText("Lake.lvp");
    EXPECT_FALSE(dialog.TryAccept());
    dialog.txtFileName->setText(QString::fromStdString((dir / "Lake.lvp").string()));
    EXPECT_FALSE(dialog.TryAccept());
    writePicture(dir / "lake.bmp", 6, 4);
    dialog.LoadImageFile(dir / "lake.bmp");
    touch(dir / "Lake.lvp");
    EXPECT_FALSE(dialog.TryAccept()); // the overwrite question answered No
    // With Yes queued, the overwrite question is asked again on this try and accepted, and it
    // becomes the fourth message shown.
    dialogs.queueAnswer(DialogAnswer::Yes);
    dialog.txtTitle->setText(QString::fromUtf8("Café"));
    EXPECT_TRUE(dialog.TryAccept());

    ASSERT_EQ(dialogs.shown().size(), 4u); // the question comes again after a No
    EXPECT_EQ(dialogs.shown()[0].text, "File name is empty or not valid.");
    EXPECT_EQ(dialogs.shown()[1].text, "You have to select an image before proceed !");
    EXPECT_EQ(dialogs.shown()[2].text,
              "File " + (dir / "Lake.lvp").string() + " already exists.\rDo you want to overwrite ?");

    TProject project;
    ApplyNewProject(dialog, project);
    // The title typed as UTF-8 is stored in CP1252, the mask is built at the picture's width, and
    // the new project starts unsaved with the catalog flag taken from the checked box.
    EXPECT_EQ(project.Title, utf8ToCp1252("Café"));
    EXPECT_EQ(project.FileName, (dir / "Lake.lvp").string());
    EXPECT_EQ(project.Picture.width(), 6);
    EXPECT_EQ(project.Mask.width(), 6);
    EXPECT_FALSE(project.Saved);
    EXPECT_TRUE(project.AddToCatalogOnSave);
}

TEST_F(NewProjectDialog, PropertiesKeepThePictureSizeAndTheCatalogVariantItsFlag) {
    writePicture(dir / "a.bmp", 8, 6);
    writePicture(dir / "same.bmp", 8, 6);
    writePicture(dir / "other.bmp", 9, 6);
    TProject project;
    project.LoadPicture(dir / "a.bmp", true);
    project.FileName = (dir / "a.lvp").string();
    project.Title = "Old";
    project.Description = "one\r\ntwo";
    project.AddToCatalogOnSave = true;

    TfmNewProject dialog(TNewProjectMode::Properties, context);
    dialog.ShowProject(project);
    EXPECT_TRUE(dialog.txtFileName->isReadOnly());
    // The stored CRLF line ends are shown as plain LF in the editor.
    EXPECT_EQ(dialog.txtDesc->toPlainText(), "one\ntwo");
    // A picture of a different size is refused with one message and leaves PictureChanged false; a
    // picture of the same size is then accepted.
    dialog.LoadImageFile(dir / "other.bmp");
    EXPECT_FALSE(dialog.PictureChanged);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "New image size must be the same with the current image size.");
    dialog.LoadImageFile(dir / "same.bmp");
    EXPECT_TRUE(dialog.PictureChanged);
    // A fourth line is removed as soon as it is typed, and applying the properties turns the LF
    // ends back into CRLF.
    dialog.txtDesc->setPlainText("1\n2\n3\n4");
    EXPECT_EQ(dialog.txtDesc->toPlainText(), "1\n2\n3");
    ASSERT_TRUE(dialog.TryAccept());
    ApplyProperties(dialog, project);
    EXPECT_EQ(project.Description, "1\r\n2\r\n3");
    // Properties mode leaves the catalog flag as it was, while the catalog variant shows the box
    // unchecked and disabled, and applying it clears the flag.
    EXPECT_TRUE(project.AddToCatalogOnSave);

    TfmNewProject catalog(TNewProjectMode::CatalogProperties, context);
    catalog.ShowProject(project);
    EXPECT_FALSE(catalog.cbCatalog->isChecked());
    EXPECT_FALSE(catalog.cbCatalog->isEnabled());
    // Properties mode still allows a new picture, which is then checked against the current size.
    EXPECT_TRUE(dialog.btnLoadImage->isEnabled());
    EXPECT_FALSE(catalog.btnLoadImage->isEnabled()); // it would choose a picture that is never applied
    ASSERT_TRUE(catalog.TryAccept());
    ApplyProperties(catalog, project);
    EXPECT_FALSE(project.AddToCatalogOnSave);
}

TEST_F(NewProjectDialog, NoSoundPlaysNothing) {
    // With "<No Sound>" chosen, toggling the test sound starts nothing.
    TfmNewProject dialog(TNewProjectMode::New, context);
    dialog.txtSoundFile->setCurrentText("<No Sound>");
    dialog.ToggleTestSound();
    EXPECT_FALSE(dialog.TestSoundPlaying());
}

} // namespace
} // namespace lv::test
