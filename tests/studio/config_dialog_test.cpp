// The player configuration: the catalog rows, the stored settings, packages, and the dialog offscreen.

#include "formats/LviPackage.h"
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "platform/core/Errors.h"
#include "platform/system/WindowMessage.h"
#include "studio/PlayerFixture.h"
#include "studio/config/FSSConfig.h"
#include "studio/config/SSConfigLogic.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "ui/MyButton2.h"
#include "ui/MyRxSlider.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace lv::test {
namespace {
namespace fs = std::filesystem;

// Saves a minimal readable project: a 16×12 picture filled with one colour, a mask of the same
// size, no sound, and the given title, which Load later shows as the row title.
void writeProject(const fs::path& path, const std::string& title) {
    TProject project;
    project.Picture.setSize(16, 12);
    project.Picture.fill(0x204060);
    project.Mask.setSize(16, 12);
    project.Title = title;
    project.Sound = TProject::kNoSound;
    project.SaveToFile(path);
}

// Reads the file as raw bytes so CRLF endings survive; a missing file yields an empty string.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Both environment variables point at the temporary folder, so the settings file and
// XDG_RUNTIME_DIR lie inside it. Members are built in declaration order, so dir comes first
// because the initializers of env_, runtime_ and config read its path.
class ConfigTest : public ::testing::Test {
  protected:
    ConfigTest()
        : env_("LUMIVALE_WINDIR", dir.path().string()), runtime_("XDG_RUNTIME_DIR", dir.path().string()) {}
    // Writes a project titled with its own file name and returns its path.
    fs::path project(const std::string& name) {
        const fs::path path = dir / name;
        writeProject(path, name);
        return path;
    }
    TempDir dir;
    ScopedEnv env_, runtime_;
    TConfig config{dir / "Lumivale.ini"};
};

TEST_F(ConfigTest, LoadDropsDeadAndUnreadableEntriesAndKeepsTheOthersFlags) {
    const fs::path a = project("a.lvp"), c = project("c.lvp");
    std::ofstream(dir / "broken.lvp") << "not a project";
    config.AddToCatalog(a.string());
    config.SetCatalogEntry(a.string(), "0");
    config.AddToCatalog((dir / "gone.lvp").string());
    config.AddToCatalog((dir / "broken.lvp").string());
    config.AddToCatalog(c.string());
    TCatalogRows rows;
    int between = 0;
    // The callback is called while the entries are checked; with four catalog entries the test
    // expects at least three calls.
    rows.Load(config, [&between] { ++between; });
    ASSERT_EQ(rows.size(), 2u);
    // a's "0" flag survives the reload, while gone.lvp and broken.lvp are dropped from both the
    // rows and the stored catalog.
    EXPECT_EQ(rows.Entries[0].flag, "0");
    EXPECT_EQ(rows.Entries[1].path, c.string());
    EXPECT_EQ(rows.Titles[1], "c.lvp");
    EXPECT_EQ(rows.Thumbs.size(), 2u);
    EXPECT_GE(between, 3);
    const auto stored = config.ReadCatalogEntries();
    ASSERT_EQ(stored.size(), 2u); // the missing and the unreadable file left the settings file
    // Path lookup ignores case: the last five characters "c.lvp" are swapped for "C.LVP" and the
    // lookup still finds row 1.
    EXPECT_EQ(rows.IndexOf(fs::path(c).string().substr(0, c.string().size() - 5) + "C.LVP"), 1u);

    rows.Entries[1].flag = "";
    rows.InvertSelection(); // "0", "" -> "1", "1"
    EXPECT_EQ(rows.Entries[0].flag, "1");
    EXPECT_EQ(rows.Entries[1].flag, "1");
    // Read together, the two runs give the inversion rule: "1" becomes "0", and anything else,
    // empty included, becomes "1".
    rows.Entries[0].flag = "1";
    rows.Entries[1].flag = "0";
    rows.InvertSelection();
    EXPECT_EQ(rows.Entries[0].flag, "0");
    EXPECT_EQ(rows.Entries[1].flag, "1");
}

TEST(ConfigLogic, SmallRules) {
    // A stored speed maps to a slider position only when it has one: 100 gives 10 and 10 gives 0,
    // while 123 gives none.
    EXPECT_EQ(SpeedPosition(100), 10);
    EXPECT_EQ(SpeedPosition(10), 0);
    EXPECT_EQ(SpeedPosition(123), std::nullopt);
    EXPECT_EQ(ZoomDurationName(1), "Fast");
    EXPECT_EQ(ZoomDurationName(2), "Normal");
    EXPECT_EQ(ZoomDurationName(3), "Long");
    EXPECT_EQ(ZoomDurationName(4), "Very Long");
    // Among these keys only digits pass; Backspace (\b) is refused like letters, minus and space.
    for (const char32_t key : {U'0', U'5', U'9'}) EXPECT_TRUE(DurationKeyAccepted(key));
    for (const char32_t key : {U'a', U'-', U' ', U'\b'}) EXPECT_FALSE(DurationKeyAccepted(key));

    struct Case {
        bool change, transition, zoom, stretch;
        bool duration, transitionOn, zoomOn, living, proportional;
    };
    // Rules read off the rows: with change off every control is off, without a transition zoom is
    // off, and without zoom the living zoom and duration are off. Proportional is on wherever
    // change and stretch are both on.
    const Case cases[] = {
        {true, true, true, true, true, true, true, true, true},
        {false, true, true, false, false, false, false, false, false}, // "Use Selected Image"
        {true, false, true, true, true, true, false, false, true},     // no transition: no zoom
        {true, true, false, true, true, true, true, false, true},      // no zoom: no living zoom
    };
    for (const Case& c : cases) {
        const TConfigEnabling e = ConfigEnabling(c.change, c.transition, c.zoom, c.stretch);
        EXPECT_EQ((std::array{e.Duration, e.Transition, e.Zoom, e.LivingZoomAndDuration, e.Proportional}),
                  (std::array{c.duration, c.transitionOn, c.zoomOn, c.living, c.proportional}));
    }
}

TEST_F(ConfigTest, StoreWritesInOrderAndRefusesADurationWithoutANumberBeforeWriting) {
    TCatalogRows rows;
    TPlayerChoices choices;
    choices.DurationText = "";
    // The empty duration is refused with the message returned, and the check comes before anything
    // is written, so the settings file is never created.
    EXPECT_EQ(StoreSettings(config, choices, rows, std::nullopt), "'' is not a valid integer value");
    EXPECT_FALSE(fs::exists(config.FileName())); // nothing half-stored

    choices.DurationText = "45";
    choices.SpeedPosition = 10;
    // Slider position 10 is stored as SPEED=100, the reverse of SpeedPosition(100). The other keys
    // take TPlayerChoices' defaults, in the fixed order shown.
    ASSERT_EQ(StoreSettings(config, choices, rows, std::nullopt), std::nullopt);
    const std::string text = fileText(config.FileName());
    // No RUN key is written when no row is selected.
    EXPECT_EQ(
        text,
        "[CONFIG]\r\nSTRETCH=1\r\nRANDOM=1\r\nDURATION=45\r\nSPEED=100\r\nSOUND=1\r\nZOOM=0\r\n"
        "ZOOMDURATION=2\r\nLIVINGZOOM=0\r\nPROPORTIONAL=0\r\nTRANSITION EFFECT=1\r\nAUTOWALLPAPER=0\r\n");

    const fs::path a = project("a.lvp");
    config.AddToCatalog(a.string());
    rows.Load(config);
    rows.Entries[0].flag = "0";
    // Selecting row 0 writes RUN as that row's catalog line, whose path is a, and stores the row's
    // flag "0" in the catalog.
    ASSERT_EQ(StoreSettings(config, choices, rows, 0), std::nullopt);
    EXPECT_EQ(parseCatalogLine(config.ReadRun()).path, a.string());
    EXPECT_EQ(config.ReadCatalogEntries().at(0).flag, "0");
}

// A package is one header line ending in a line feed, followed by the project bytes. The first add
// writes them to a .LVP file beside the package, deletes the package and adds a row flagged "1".
TEST_F(ConfigTest, PackagesBecomeProjectsBesideThem) {
    const fs::path source = project("source.lvp");
    const std::string bytes = fileText(source);
    std::ofstream(dir / "x.lvi", std::ios::binary) << "Lumivale package\n" << bytes;
    TCatalogRows rows;
    TAddResult added = AddToCatalogRows(config, rows, (dir / "x.lvi").string());
    EXPECT_EQ(added.Outcome, TAddOutcome::Added);
    EXPECT_EQ(added.Path, (dir / "x.LVP").string());
    EXPECT_EQ(fileText(dir / "x.LVP"), bytes);
    EXPECT_FALSE(fs::exists(dir / "x.lvi"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.Entries[0].flag, "1");

    // Again while x.LVP is listed: rewritten from the package, the package kept, no new row.
    std::ofstream(dir / "x.lvi", std::ios::binary) << "Lumivale package\r\n" << bytes;
    // Adding the same package again rewrites x.LVP but reports it as already listed, keeps the
    // .lvi file and adds no row.
    added = AddToCatalogRows(config, rows, (dir / "x.lvi").string());
    EXPECT_EQ(added.Outcome, TAddOutcome::AlreadyListed);
    EXPECT_EQ(added.Message, "File \"" + (dir / "x.LVP").string() + "\" already exists in the player list.");
    EXPECT_TRUE(fs::exists(dir / "x.lvi"));
    EXPECT_EQ(rows.size(), 1u);

    // A package without a line feed is refused and leaves the earlier project whole.
    std::ofstream(dir / "x.lvi", std::ios::binary | std::ios::trunc) << "no line feed";
    // A header without a line feed fails with the message shown, and x.LVP keeps its earlier
    // bytes.
    added = AddToCatalogRows(config, rows, (dir / "x.lvi").string());
    EXPECT_EQ(added.Outcome, TAddOutcome::Failed);
    EXPECT_EQ(added.Message, "Unable to add '" + (dir / "x.lvi").string() + "' to player.");
    EXPECT_EQ(fileText(dir / "x.LVP"), bytes);
    // Extracting directly also throws and creates no target file.
    EXPECT_THROW(ExtractLviProject(dir / "x.lvi", dir / "y.lvp"), Error);
    EXPECT_FALSE(fs::exists(dir / "y.lvp"));
    // Only the last extension is replaced: "/a/b.c.lvi" becomes "/a/b.c.LVP".
    EXPECT_EQ(LviTargetName("/a/b.c.lvi"), "/a/b.c.LVP");
}

class ConfigDialogTest : public ConfigTest {
  protected:
    ConfigDialogTest() { ensureApplication(); }
    // Builds the dialog with scripted message boxes and a preview callback that records the path
    // instead of showing anything.
    std::unique_ptr<TfmSSConfig> dialog() {
        TSSConfigContext context;
        context.Dialogs = &dialogs;
        context.ShowProjectPreview = [this](const std::string& path, int32_t, bool, bool, bool) {
            previews.push_back(path);
        };
        return std::make_unique<TfmSSConfig>(context);
    }
    ScriptedDialogs dialogs;
    std::vector<std::string> previews;
};

TEST_F(ConfigDialogTest, EmptyCatalogCommandsDoNothingAndOkWritesEveryKeyButRun) {
    auto form = dialog();
    EXPECT_EQ(form->sgCatalogList->rowCount(), 0);
    EXPECT_FALSE(form->btnApply->isEnabled());
    EXPECT_EQ(form->tbSpeed->Value(), 10); // SPEED reads 100 by default
    // With no rows, each command returns without effect: no preview is recorded and no file is
    // saved.
    form->RemoveSelected();
    form->EditSelected();
    form->SaveSelectedAs((dir / "x.lvp").string());
    form->WallpaperSelected(true);
    form->FullScreenPreview();
    EXPECT_TRUE(previews.empty());
    EXPECT_FALSE(fs::exists(dir / "x.lvp"));
    ASSERT_TRUE(form->OkClick());
    const std::string text = fileText(dir / "Lumivale.ini");
    // Each key must follow a CRLF, so none of them sits on the first line; RUN is absent because
    // no row is selected.
    for (const char* key : {"STRETCH=", "RANDOM=", "DURATION=", "SPEED=", "SOUND=", "ZOOM=", "ZOOMDURATION=",
                            "LIVINGZOOM=", "PROPORTIONAL=", "TRANSITION EFFECT=", "AUTOWALLPAPER="})
        EXPECT_NE(text.find(std::string("\r\n") + key), std::string::npos) << key;
    EXPECT_EQ(text.find("RUN="), std::string::npos);
}

TEST_F(ConfigDialogTest, SettingsLoadEnableAndStore) {
    config.WriteSpeed(100);
    config.WriteRandom(false);
    const fs::path a = project("a.lvp"), b = project("b.lvp");
    config.AddToCatalog(a.string());
    config.AddToCatalog(b.string());
    config.WriteRun(b.string());
    auto form = dialog();
    EXPECT_EQ(form->tbSpeed->Value(), 10);
    // RUN names b, so row 1 is selected and its path shown.
    EXPECT_EQ(form->SelectedRow(), 1u);
    EXPECT_EQ(form->txtPath->text().toStdString(), b.string());
    EXPECT_FALSE(form->txtDuration->isEnabled()); // "Use Selected Image"
    // Checking rbChange enables the duration box and marks the dialog as changed, which enables
    // Apply.
    form->rbChange->setChecked(true);
    EXPECT_TRUE(form->txtDuration->isEnabled());
    EXPECT_TRUE(form->btnApply->isEnabled());
    form->tbSpeed->SetValue(3);
    // ResetSpeed goes back to position 10, whatever the slider held.
    form->ResetSpeed();
    EXPECT_EQ(form->tbSpeed->Value(), 10);

    // The duration box takes digits; Backspace is refused and Delete works.
    form->txtDuration->setText("30");
    form->txtDuration->setFocus();
    form->txtDuration->setCursorPosition(2);
    // With the cursor after "30": A is refused, 5 is inserted to give "305", and Backspace is
    // refused. Delete at position 0 then removes the 3, leaving "05".
    for (const auto& [key, text] : std::vector<std::pair<int, QString>>{
             {Qt::Key_A, "a"}, {Qt::Key_5, "5"}, {Qt::Key_Backspace, "\b"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(form->txtDuration, &press);
    }
    EXPECT_EQ(form->txtDuration->text(), "305");
    form->txtDuration->setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(form->txtDuration, &del);
    EXPECT_EQ(form->txtDuration->text(), "05");

    // Flips row 0's flag. Apply then stores duration "05" as 5, RANDOM as true because rbChange is
    // checked, and the flag as "0", and disables Apply again.
    form->ToggleCheckCell(0);
    ASSERT_TRUE(form->ApplyClick());
    EXPECT_FALSE(form->btnApply->isEnabled());
    EXPECT_EQ(config.ReadDuration(), 5);
    EXPECT_TRUE(config.ReadRandom());
    EXPECT_EQ(config.ReadCatalogEntries().at(0).flag, "0");

    // An empty duration box: an error, nothing stored, the dialog stays.
    form->txtDuration->clear();
    form->cbStretch->setChecked(!form->cbStretch->isChecked());
    const bool stretchBefore = config.ReadStretch();
    // OkClick returns false on the empty duration and shows the error, and the toggled stretch is
    // not stored.
    EXPECT_FALSE(form->OkClick());
    EXPECT_EQ(config.ReadStretch(), stretchBefore);
    EXPECT_EQ(dialogs.shown().back().text, "'' is not a valid integer value");
}

TEST_F(ConfigDialogTest, RefreshReloadsOnlyForLParam99AndArrivesOverTheSocket) {
    const fs::path a = project("a.lvp");
    config.AddToCatalog(a.string());
    auto form = dialog();
    ASSERT_EQ(form->sgCatalogList->rowCount(), 1);
    config.AddToCatalog(project("b.lvp").string());
    // This value does not reload, even though b.lvp is now in the catalog.
    form->CatalogRefresh(98);
    EXPECT_EQ(form->sgCatalogList->rowCount(), 1);
    // The message is addressed to the dialog by its window title. The loop processes Qt events for
    // up to 5 seconds until the new row arrives.
    ASSERT_TRUE(PostWindowMessage("Lumivale Player", {1123, 99, 99}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (form->sgCatalogList->rowCount() < 2 && std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(form->sgCatalogList->rowCount(), 2);
    EXPECT_EQ(form->Rows().Titles[1], "b.lvp");
    // Destroying the dialog stops its listening, so the next post reports failure.
    form.reset();
    EXPECT_FALSE(PostWindowMessage("Lumivale Player", {1123, 99, 99})); // nobody listens any more
}

TEST_F(ConfigDialogTest, AnimatedPreviewRunsAndStops) {
    config.AddToCatalog(project("a.lvp").string());
    auto form = dialog();
    form->show();
    // Turning on the auto preview starts the animation; the loop waits up to 5 seconds for the
    // first frame.
    form->SetAutoPreview(true);
    EXPECT_TRUE(form->PreviewAnimating());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (form->PreviewFrame().empty() && std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents();
    EXPECT_FALSE(form->PreviewFrame().empty());
    // The full-screen preview goes through the callback exactly once.
    form->FullScreenPreview();
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_TRUE(form->PreviewAnimating()); // restored after the full-screen preview
    // Removing the only row stops the animation and empties the catalog, but leaves the project
    // file on disk.
    form->RemoveSelected();
    EXPECT_FALSE(form->PreviewAnimating());
    EXPECT_TRUE(config.ReadCatalogEntries().empty());
    EXPECT_TRUE(fs::exists(dir / "a.lvp")); // the project stays on disk
}

} // namespace
} // namespace lv::test
