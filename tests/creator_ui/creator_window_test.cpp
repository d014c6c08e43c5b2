// The main window's page flow, File menu, recent files and unsaved-changes question, offscreen.

#include "creator/ui/FFileList.h"
#include "creator/ui/FGeneral.h"
#include "creator/ui/FScrSetting.h"
#include "creator_ui/CreatorFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace lv::test {
namespace {

using Window = CreatorFixture;

// A freshly created window shows the General page, with Back and the first page button disabled.
// The recent-files submenu is disabled while the recent list is empty.
TEST_F(Window, StartsOnGeneralWithTheCaption) {
    TfmLVCreator& w = creator();
    EXPECT_EQ(w.windowTitle().toStdString(), "Lumivale Screensaver Creator");
    EXPECT_EQ(w.CurrentPage(), TCreatorPage::General);
    EXPECT_FALSE(w.BtnBack->isEnabled());
    EXPECT_FALSE(w.PageButtons[0]->isEnabled());
    EXPECT_FALSE(w.RecentMenu()->isEnabled()); // no recent files yet
}

// Build is the page after Preview and the last one. There Next is disabled and returns false
// without moving. Back returns to Preview and turns both Next and Back on again.
TEST_F(Window, NextFromPreviewAndBackFromBuild) {
    TfmLVCreator& w = creator();
    ASSERT_TRUE(w.ShowPage(TCreatorPage::Preview));
    ASSERT_TRUE(w.Next());
    EXPECT_EQ(w.CurrentPage(), TCreatorPage::Build);
    EXPECT_FALSE(w.BtnNext->isEnabled());
    EXPECT_FALSE(w.Next()); // nothing past the end
    ASSERT_TRUE(w.Back());
    EXPECT_EQ(w.CurrentPage(), TCreatorPage::Preview);
    EXPECT_TRUE(w.BtnNext->isEnabled());
    EXPECT_TRUE(w.BtnBack->isEnabled());
}

// Leaving a page writes its fields into the project, so ProductName holds "Brook" once Next
// succeeds.
TEST_F(Window, PageChangeStoresThePageLeft) {
    TfmLVCreator& w = creator();
    w.General->txtProductName->setText(QStringLiteral("Brook"));
    ASSERT_TRUE(w.Next());
    EXPECT_EQ(w.Project().Setting.ProductName, "Brook");
    // A character the file cannot hold keeps the page shown with a message.
    ASSERT_TRUE(w.Back());
    w.General->txtProductName->setText(QString::fromUtf8("\xe2\x82\xac ok \xe4\xb8\xad"));
    // The escaped UTF-8 text makes Next fail. The window stays on General and exactly one message
    // dialog is shown.
    EXPECT_FALSE(w.Next());
    EXPECT_EQ(w.CurrentPage(), TCreatorPage::General);
    ASSERT_EQ(dialogs.shown().size(), 1u);
}

// After the duration edit the project counts as modified, so NewProject asks once about
// "Untitled". Answering No discards the edit without saving. The Setting page stays shown, the
// duration is back to 30, and the new project is unmodified.
TEST_F(Window, NewKeepsTheShownPageWithDefaults) {
    TfmLVCreator& w = creator();
    ASSERT_TRUE(w.ShowPage(TCreatorPage::Setting));
    w.Setting->txtDuration->setValue(77);
    saveChangesAnswer = DialogAnswer::No;
    w.NewProject();
    EXPECT_EQ(questions, std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_EQ(w.CurrentPage(), TCreatorPage::Setting);
    EXPECT_EQ(w.Setting->txtDuration->value(), 30);
    EXPECT_FALSE(w.Modified());
}

// With no current path, SaveProject opens the save dialog. With no queued answer the dialog counts
// as cancelled, so nothing is written, the recent list stays empty and the path stays unset.
TEST_F(Window, SaveWithoutPathAsksAndCancelSavesNothing) {
    TfmLVCreator& w = creator();
    EXPECT_FALSE(w.SaveProject());
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_TRUE(w.Recent().Read().empty());
    EXPECT_TRUE(w.CurrentPath().empty());

    // The queued answer has no extension; the check after the save shows ".lvc" appended to both
    // the stored path and the file written.
    const std::string path = (root / "out" / "Show").string();
    saveAnswers.push_back(path);
    ASSERT_TRUE(w.SaveProject());
    EXPECT_EQ(w.CurrentPath(), path + ".lvc");
    EXPECT_TRUE(fs::exists(path + ".lvc"));
    EXPECT_EQ(w.Recent().Read(), std::vector<std::string>{path + ".lvc"});
    EXPECT_TRUE(w.SaveProject()); // a known path: no dialog
    // The count is 2: one for the cancelled dialog and one for the accepted one. The third save
    // used the known path.
    EXPECT_EQ(saveDialogs, 2);
}

TEST_F(Window, UnsavedChangesQuestion) {
    TfmLVCreator& w = creator();
    // An unmodified project returns true at once and asks nothing.
    EXPECT_TRUE(w.MaybeSave()); // nothing changed: no question
    EXPECT_TRUE(questions.empty());

    w.General->txtPublisher->setText(QStringLiteral("Firm"));
    saveChangesAnswer = DialogAnswer::Cancel;
    // The Cancel answer makes close() return false, and the question is asked once.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(questions.size(), 1u);

    saveChangesAnswer = DialogAnswer::Yes; // Save, then asked for a path, which is cancelled
    // Yes starts a save. With no queued path the save dialog is cancelled, so MaybeSave returns
    // false. The next call, with a path queued, saves and clears Modified.
    EXPECT_FALSE(w.MaybeSave());
    const std::string path = (root / "out" / "Firm.lvc").string();
    saveAnswers.push_back(path);
    EXPECT_TRUE(w.MaybeSave());
    TLVCProject saved;
    saved.LoadFromFile(path);
    EXPECT_EQ(saved.Setting.Publisher, "Firm");
    EXPECT_FALSE(w.Modified());
}

// A successful open fills the General fields and the file list from the file.
TEST_F(Window, FailedOpenLeavesTheProjectAndTheRecentList) {
    TfmLVCreator& w = creator();
    const std::string good = (root / "out" / "Good.lvc").string();
    TLVCProject project;
    project.Setting.ProductName = "Good";
    project.FileList.Add(picture("a.bmp").string());
    project.SaveToFile(good);
    ASSERT_TRUE(w.OpenProject(good));
    EXPECT_EQ(w.General->txtProductName->text().toStdString(), "Good");
    EXPECT_EQ(w.FileList->Count(), 1);

    const std::string missing = (root / "out" / "Gone.lvc").string();
    const std::string notProject = picture("b.bmp").string();
    // The missing file is put on the recent list first. The final check then shows that a failed
    // open of a missing file drops its entry.
    w.Recent().Add(missing);
    // Neither a missing path nor a non-project file may change the current path, the loaded
    // project or the file list.
    for (const std::string& bad : {missing, notProject}) {
        EXPECT_FALSE(w.OpenProject(bad)) << bad;
        EXPECT_EQ(w.CurrentPath(), good);
        EXPECT_EQ(w.Project().Setting.ProductName, "Good");
        EXPECT_EQ(w.FileList->Count(), 1);
    }
    // texts() holds one message per failed open, in the order tried.
    EXPECT_EQ(texts(), (std::vector<std::string>{"File '" + missing + "' does not exist.",
                                                 "'" + notProject + "' is not a creator project file."}));
    EXPECT_EQ(w.Recent().Read(), std::vector<std::string>{good});
}

// Each of the eleven opens adds its path to the front of the recent list. The list keeps ten
// entries, so P10 is first and P0 has fallen off.
TEST_F(Window, OpenKeepsValuesTheFileLacksAndMovesItToTheFront) {
    TfmLVCreator& w = creator();
    std::vector<std::string> paths;
    for (int i = 0; i < 11; ++i) {
        paths.push_back((root / "out" / ("P" + std::to_string(i) + ".lvc")).string());
        TLVCProject p;
        p.Setting.Duration = 10 + i;
        p.SaveToFile(paths.back());
        ASSERT_TRUE(w.OpenProject(paths.back()));
    }
    std::vector<std::string> recent = w.Recent().Read();
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front(), paths[10]);
    EXPECT_EQ(std::find(recent.begin(), recent.end(), paths[0]), recent.end()); // the oldest dropped
    ASSERT_TRUE(w.OpenProject(paths[6]));                                       // fifth moves to the front
    recent = w.Recent().Read();
    EXPECT_EQ(recent.front(), paths[6]);
    // Before reopening, the order is P10, P9, P8, P7, P6, and so on. Moving P6 to the front gives
    // P6, P10, P9, P8, P7, so index 4 is P7.
    EXPECT_EQ(recent[4], paths[7]);
    // P6 was saved with a duration of 10 + 6 = 16, and the Setting page shows it after the open.
    EXPECT_EQ(w.Setting->txtDuration->value(), 16);
}

} // namespace
} // namespace lv::test
