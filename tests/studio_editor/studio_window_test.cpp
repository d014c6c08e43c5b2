// The studio main window offscreen with scripted dialogs: file commands and the save question,
// a project that fails to load, the panels, named wave settings and the live preview.

#include "formats/uConfig.h"
#include "studio/editor/FMain.h"
#include "studio/editor/FWorkSheet.h"
#include "studio_editor/EditorFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "ui/MyRxSlider.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

namespace lv::test {
namespace {
namespace fs = std::filesystem;

// Each test gets a fresh, shown studio window over a temporary folder. The file pickers, the save
// question and the new-project dialog are lambdas reading fixture fields, so a test steers a
// command by setting nextFile or saveAnswer before calling it.
class StudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureEditorApplication();
        fs::create_directories(dir / "settings");
        fs::create_directories(dir / "program");
        context.Dialogs = &dialogs;
        context.ProgramFolder = dir / "program";
        context.SettingsFolder = dir / "settings";
        // Both pickers return whatever nextFile holds at the moment of the call, ignoring their
        // captions and filters.
        context.OpenFile = [this](const std::string&, const std::string&) { return nextFile; };
        context.SaveFile = [this](const std::string&, const std::string&, const std::string&) {
            return nextFile;
        };
        // Every asked-about name is recorded, so a test can check whether the question came and
        // for which file. The answer defaults to Cancel.
        context.AskSaveChanges = [this](const std::string& name) {
            asked.push_back(name);
            return saveAnswer;
        };
        // The new-project dialog always accepts, giving an unsaved 40x30 project named New.lvp in
        // the temporary folder.
        context.NewProjectDialog = [this](TProject& project) {
            makeProject(project, 40, 30);
            project.FileName = (dir / "New.lvp").string();
            project.Saved = false;
            return true;
        };
        // The window is built only after every hook is in the context, since the constructor takes
        // the context.
        studio = std::make_unique<TfmStudio>(context);
        studio->resize(900, 600);
        studio->show();
    }
    // Drags the left button along picture row y from x0 to x1. Picture points become view points
    // by subtracting the picture point under view (0, 0). For example, if that point is (-10, -5),
    // picture x 5 maps to view x 15.
    void paint(int32_t x0, int32_t x1, int32_t y) {
        TfmWorksheet& sheet = *studio->Worksheet;
        const QPoint a = sheet.MapToPicture(0, 0);
        // View points of picture points at zoom 100: the map is a plain offset.
        sheet.MouseDown(Qt::LeftButton, false, x0 - a.x(), y - a.y());
        sheet.MouseMove(x1 - a.x(), y - a.y());
        sheet.MouseUp(Qt::LeftButton);
    }
    // Reloads the file from disk and counts colour number 1, which is where the paint strokes
    // below land, to tell whether painting reached that file.
    int64_t blueIn(const fs::path& file) {
        TProject project;
        project.LoadFromFile(file);
        return countMask(project.Mask).counts[1];
    }

    TempDir dir;
    // Declared after dir, so the folder path exists when LUMIVALE_WINDIR is set. The window's
    // Lumivale.ini is then read from the settings folder, as the add-to-player test checks.
    ScopedEnv windir{"LUMIVALE_WINDIR", (dir / "settings").string()};
    ScriptedDialogs dialogs;
    TStudioContext context;
    std::optional<std::string> nextFile;
    TSaveAnswer saveAnswer = TSaveAnswer::Cancel;
    std::vector<std::string> asked;
    // Declared last, so the window is destroyed first, before the context and dialogs it was
    // given.
    std::unique_ptr<TfmStudio> studio;
};

TEST_F(StudioTest, SaveAsAProjectWritesACopyAndSaveWritesTheProjectsOwnFile) {
    writeProject(dir / "a.lvp", 60, 40);
    ASSERT_TRUE(studio->OpenProject(dir / "a.lvp"));
    EXPECT_TRUE(studio->Action(TCommand::Save)->isEnabled());
    EXPECT_FALSE(studio->Action(TCommand::Undo)->isEnabled());
    paint(5, 30, 20);
    EXPECT_TRUE(studio->Action(TCommand::Undo)->isEnabled());
    // Save As writes a copy to x.lvp while the project keeps a.lvp as its own name, so a.lvp still
    // has no painted pixels.
    studio->SaveAs((dir / "x").string()); // the default extension is .lvp
    EXPECT_GT(blueIn(dir / "x.lvp"), 0);
    EXPECT_EQ(blueIn(dir / "a.lvp"), 0);
    EXPECT_EQ(studio->Project().FileName, (dir / "a.lvp").string());
    studio->SaveClick();
    // Save then writes the painted mask into a.lvp, matching the copy.
    EXPECT_EQ(blueIn(dir / "a.lvp"), blueIn(dir / "x.lvp"));
    EXPECT_FALSE(studio->Modified());
    studio->SaveAs((dir / "y.txt").string()); // neither project nor screensaver: nothing
    EXPECT_FALSE(fs::exists(dir / "y.txt"));
}

TEST_F(StudioTest, AddToPlayerAsksToSaveANeverSavedProjectFirst) {
    studio->NewClick();
    ASSERT_TRUE(studio->ProjectAttached());
    // A new project's areas start from the default wave settings.
    EXPECT_EQ(studio->Project().Area(3), kDefaultWaveParam);
    studio->AddToPlayerClick(); // the scripted answer is No
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "You must save the project before can be added to catalog.\r\nDo you want to save it now ?");
    TConfig settings(dir / "settings" / "Lumivale.ini");
    // After No, the project was neither saved nor added to the catalog.
    EXPECT_TRUE(settings.ReadCatalog().empty());
    dialogs.queueAnswer(DialogAnswer::Yes);
    // After Yes, the project is saved to its New.lvp name first, then cataloged with an empty
    // value.
    studio->AddToPlayerClick();
    EXPECT_TRUE(fs::exists(dir / "New.lvp"));
    EXPECT_EQ(settings.ReadCatalog(), (std::vector<std::string>{(dir / "New.lvp").string() + "="}));
}

TEST_F(StudioTest, UnsavedWorkIsNeverLostWithoutAQuestion) {
    writeProject(dir / "a.lvp", 60, 40);
    writeProject(dir / "b.lvp", 60, 40);
    ASSERT_TRUE(studio->OpenProject(dir / "a.lvp"));
    // An unchanged project closes without asking.
    studio->CloseClick(); // nothing changed: no question
    EXPECT_TRUE(asked.empty());
    ASSERT_TRUE(studio->OpenProject(dir / "a.lvp"));
    paint(5, 30, 20);
    saveAnswer = TSaveAnswer::Cancel;
    // Cancel keeps the project attached, and the question names only the file name, not its
    // folder.
    studio->CloseClick();
    EXPECT_EQ(asked, (std::vector<std::string>{"a.lvp"}));
    EXPECT_TRUE(studio->ProjectAttached());
    nextFile = (dir / "b.lvp").string();
    // Opening b.lvp asks about a.lvp first; Cancel keeps a.lvp, and closing the window is refused
    // too.
    studio->OpenClick();
    EXPECT_EQ(studio->Project().FileName, (dir / "a.lvp").string()); // cancelled
    EXPECT_FALSE(studio->close());                                   // and the window stays
    saveAnswer = TSaveAnswer::Save;
    // Save writes a.lvp's paint to disk before b.lvp is opened.
    studio->OpenClick();
    EXPECT_GT(blueIn(dir / "a.lvp"), 0);
    EXPECT_EQ(studio->Project().FileName, (dir / "b.lvp").string());
    paint(5, 30, 20);
    // Discard closes without writing, so b.lvp keeps no painted pixels.
    saveAnswer = TSaveAnswer::Discard;
    studio->CloseClick();
    EXPECT_FALSE(studio->ProjectAttached());
    EXPECT_EQ(blueIn(dir / "b.lvp"), 0);
}

TEST_F(StudioTest, AProjectThatFailsToLoadIsClosedWithTheReason) {
    writeProject(dir / "a.lvp", 60, 40);
    ASSERT_TRUE(studio->OpenProject(dir / "a.lvp"));
    std::ofstream(dir / "bad.lvp") << "not a project at all";
    // The failed load drops the earlier project too, leaving no project, Save disabled and one
    // error message.
    EXPECT_FALSE(studio->OpenProject(dir / "bad.lvp"));
    EXPECT_FALSE(studio->ProjectAttached());
    EXPECT_FALSE(studio->Worksheet->HasProject());
    EXPECT_FALSE(studio->Action(TCommand::Save)->isEnabled());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(studio->OpenProject(dir / "a.lvp")); // and the editor goes on
}

TEST_F(StudioTest, PanelsShowAndStoreTheRecordsOfTheSelectedArea) {
    TProject rain;
    makeProject(rain, 60, 40);
    // Rain shows as combo index 2; the count goes to txtParam1 and the third and fourth values to
    // their sliders. Loading does not mark the project modified.
    rain.Weather = {kWeatherRain, 444, 12, 150, 25, 0};
    rain.Area(2).Amplitude = 77;
    rain.SaveToFile(dir / "rain.lvp");
    ASSERT_TRUE(studio->OpenProject(dir / "rain.lvp"));
    EXPECT_EQ(studio->cbWeatherType->currentIndex(), 2);
    EXPECT_EQ(studio->txtParam1->value(), 444);
    EXPECT_EQ(studio->tbWeatherParam3->Value(), 150);
    EXPECT_EQ(studio->tbWeatherParam4->Value(), 25);
    EXPECT_FALSE(studio->Modified());
    // Area 3 in the panel is index 2 in the project, so its amplitude of 77 is shown.
    studio->SelectArea(3);
    EXPECT_EQ(studio->Worksheet->AreaIndex, 2);
    EXPECT_EQ(studio->tbAmplitude->Value(), 77);
    // The slider writes only into the selected area's record; area 0 keeps its default.
    studio->tbAmplitude->SetValue(12);
    EXPECT_EQ(studio->Project().Area(2).Amplitude, 12);
    EXPECT_EQ(studio->Project().Area(0).Amplitude, kDefaultWaveParam.Amplitude);
    EXPECT_TRUE(studio->Modified());
    // Zoom steps reach the worksheet; a step past the ends is ignored.
    studio->ZoomOutClick();
    studio->ZoomOutClick();
    studio->ZoomOutClick();
    studio->ZoomOutClick();
    EXPECT_EQ(studio->Worksheet->Zoom, 25);
    studio->ActualSizeClick();
    EXPECT_EQ(studio->Worksheet->Zoom, 100);
}

TEST_F(StudioTest, WaveSettingsAddLoadAndDelete) {
    writeProject(dir / "a.lvp", 60, 40);
    ASSERT_TRUE(studio->OpenProject(dir / "a.lvp"));
    studio->tbAmplitude->SetValue(40);
    // The queued input names the new setting.
    dialogs.queueInput("Calm");
    studio->AddWaveSetting();
    ASSERT_EQ(studio->LoadMenu()->actions().size(), 1);
    // Another name only in letter case asks to overwrite; No keeps the old values.
    studio->tbAmplitude->SetValue(90);
    // "CALM" differs from "Calm" only in case, so it asks to overwrite; with no answer queued, No
    // keeps the stored 40.
    dialogs.queueInput("CALM");
    studio->AddWaveSetting();
    EXPECT_EQ(dialogs.shown().back().text,
              "Water setting with name 'CALM' already exists.\rDo you want to overwrite ?");
    studio->SelectArea(2);
    // Area 2 is project area 1; loading gives it 40, not the 90 still on the slider.
    studio->LoadWaveSetting("Calm");
    EXPECT_EQ(studio->Project().Area(1).Amplitude, 40);
    EXPECT_EQ(studio->tbAmplitude->Value(), 40);
    // With no answer queued, the delete is refused and the setting stays in the menu.
    studio->DeleteWaveSetting("Calm"); // answered No
    EXPECT_EQ(studio->DeleteMenu()->actions().size(), 1);
    dialogs.queueAnswer(DialogAnswer::Yes);
    studio->DeleteWaveSetting("Calm");
    // After Yes, the load menu is empty as well.
    EXPECT_TRUE(studio->LoadMenu()->actions().isEmpty());
}

TEST_F(StudioTest, LivePreviewIsOneLoopThatRestartsAndStopsForDialogs) {
    writeProject(dir / "a.lvp", 60, 40);
    ASSERT_TRUE(studio->OpenProject(dir / "a.lvp"));
    studio->SetAutoPreview(true);
    EXPECT_TRUE(studio->PreviewRunning());
    EXPECT_TRUE(studio->Worksheet->PreviewMode);
    // Waiting lets the event loop run, so the preview produces frames.
    QTest::qWait(200);
    const int64_t frames = studio->PreviewFrames();
    EXPECT_GT(frames, 0);
    // Switching to snow gives it the starting count of 300, and the preview is restarted.
    studio->cbWeatherType->setCurrentIndex(kWeatherSnow); // a restart re-arms the one loop
    EXPECT_TRUE(studio->PreviewRunning());
    EXPECT_EQ(studio->Project().Weather.ParticleCount, 300);
    QTest::qWait(200);
    // The frame count keeps growing past its earlier value after the restart.
    EXPECT_GT(studio->PreviewFrames(), frames);
    // Painting while the preview runs changes the mask the next frame animates.
    paint(5, 30, 20);
    EXPECT_GT(countMask(studio->Project().Mask).counts[1], 0);
    // saveAnswer is still the fixture's Cancel, so the project and its preview stay.
    studio->CloseClick(); // modified: the scripted answer cancels the close
    EXPECT_TRUE(studio->PreviewRunning());
    saveAnswer = TSaveAnswer::Discard;
    studio->CloseClick();
    // Closing stops the preview and unticks its box.
    EXPECT_FALSE(studio->PreviewRunning());
    EXPECT_FALSE(studio->cbPreview->isChecked());
}

TEST_F(StudioTest, NavigatorPressCentresTheViewRectangleAndDragMovesIt) {
    writeProject(dir / "wide.lvp", 1000, 500);
    ASSERT_TRUE(studio->OpenProject(dir / "wide.lvp"));
    // A wide 1000x500 picture fills the navigator's full width, as in NavigatorGeometry.
    EXPECT_EQ(studio->NavigatorPanel(), (TNavRect{3, 47, 150, 75}));
    studio->ZoomInClick();
    // Zoom goes from 100 to 200 to 300.
    studio->ZoomInClick(); // 300: the view shows part of the picture
    const TNavRect small = studio->ViewRect();
    ASSERT_LT(small.Width, 150);
    // A press outside the rectangle centres it there; the worksheet scrolls to match.
    studio->NavigatorPress({140, 70});
    const TNavRect moved = studio->ViewRect();
    // A rectangle centred at x 140 would overhang the right end, so it is clipped. For example, a
    // width of 50 gives Left 101.
    EXPECT_EQ(moved.Left, 150 - small.Width + 1); // clipped at the right end
    EXPECT_GT(studio->Worksheet->ScrollX, 0);
    // Dragging moves it by the mouse's way, clipped at the left end.
    studio->NavigatorDrag({-400, 70});
    studio->NavigatorRelease();
    EXPECT_EQ(studio->ViewRect().Left, 0);
    EXPECT_EQ(studio->Worksheet->ScrollX, 0);
    // After release, moving the mouse no longer drags the rectangle.
    studio->NavigatorDrag({140, 70}); // released: nothing moves
    EXPECT_EQ(studio->ViewRect().Left, 0);
}

} // namespace
} // namespace lv::test
