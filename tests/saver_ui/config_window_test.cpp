// The configuration window offscreen: the commands bound to skin controls, the Tag visibility, the
// current picture read from and written to the settings file, the strip's ticks.

#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"
#include "platform/system/ProfileFile.h"
#include "saver/ui/FLVConfigWindow.h"
#include "saver/ui/SaverShows.h"
#include "skin/uLVForms.h"
#include "support/QtTestApplication.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "ui/skin/SkinFormBuilder.h"
#include "ui/skin/uLVPreview.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace lv::test;

// Builds TfmLVCOnfigWindow from skin text in a TLVForms and checks it offscreen. The window
// fixture fills %STRIP% with a thumbnail strip or with nothing, adds the action list, and creates
// the form through ui::CreateFormFromText. It passes a TConfigContext holding the project, the
// settings path Sea.ini, whether that file is usable, a wallpaper path and scripted dialogs, and
// calls OnShow before the test acts. Tests fire DoAction by control name, drive the strip, close
// with OnClose or close(), and read Sea.ini back through ProfileFile. ShowSkinWindow is checked on
// its own, for the captured thumbnail and for a modal show ended by Escape.
constexpr const char* kWindow =
    "object MainWindow: TfmLVCOnfigWindow\r\n"
    "  ClientHeight = 200\r\n"
    "  ClientWidth = 300\r\n"
    "  object lblNext: TLabel\r\n    Tag = 1\r\n    Caption = 'Next'\r\n  end\r\n"
    "  object lblPrev: TLabel\r\n    Tag = 3\r\n    Caption = 'Previous'\r\n  end\r\n"
    "  object lblFree: TLabel\r\n    Tag = 1\r\n    Caption = 'No command'\r\n  end\r\n"
    "  object pnlHidden: TPanel\r\n    Tag = 2\r\n  end\r\n"
    "  object pvMain: TLVPreview\r\n    Tag = 1\r\n  end\r\n"
    "%STRIP%"
    "end\r\n";
// ShowCheckBox gives each thumbnail the tick that the settings file's Files section mirrors.
constexpr const char* kStrip =
    "  object tnPictures: TLVThumbnail2\r\n    Tag = 1\r\n    ShowCheckBox = True\r\n  end\r\n";
// A count of 3, then for each entry a control name, a number and four empty lines. lblNext carries
// 2 and lblPrev 3, lblFree has no entry, and pnlHidden's 42 is a number the window has no command
// for.
constexpr const char* kActions = "3\r\nlblNext\r\n2\r\n\r\n\r\n\r\nlblPrev\r\n3\r\n\r\n\r\n\r\n"
                                 "pnlHidden\r\n42\r\n\r\n\r\n\r\n";

class ConfigWindowTest : public ::testing::Test {
  protected:
    ConfigWindowTest() {
        // The application object has to exist before any widget is built.
        qtApplication();
        project_ = std::make_shared<TLVCProject>();
        // Three 8 x 6 pictures, a in red and b and c in green, all ticked in the project.
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
            Bitmap picture;
            picture.setSize(8, 6);
            picture.fill(name[0] == 'a' ? 0xFF0000 : 0x00FF00);
            writeBytes(dir_ / name, encodeBmp(picture));
            project_->FileList.Add((dir_ / name).string(), "TRUE");
        }
    }

    std::unique_ptr<TfmLVCOnfigWindow> window(bool strip, bool usable = true) {
        std::string text = kWindow;
        // 7 is the length of "%STRIP%". With no strip the placeholder is removed entirely.
        text.replace(text.find("%STRIP%"), 7, strip ? kStrip : "");
        // Cleared first, so each call holds exactly one MainWindow form.
        skin_.Clear();
        skin_.AddForm(text, kActions);
        TConfigContext context{&skin_, project_, settings(), usable, dir_ / "Sea.scr.bmp", &dialogs_};
        // The factory makes the form's root a TfmLVCOnfigWindow, which the static_cast below
        // relies on.
        auto built = ui::CreateFormFromText(
            PrepareFormText(skin_.FindForm("MainWindow")), nullptr,
            [&context](QWidget* parent) { return std::make_unique<TfmLVCOnfigWindow>(context, parent); });
        std::unique_ptr<TfmLVCOnfigWindow> result(static_cast<TfmLVCOnfigWindow*>(built.release()));
        // Called here because the tests expect Index and the ticks to be read from Sea.ini as soon
        // as the window is returned.
        result->OnShow();
        return result;
    }
    fs::path settings() const { return dir_ / "Sea.ini"; }
    template <typename T>
    T* control(TfmLVCOnfigWindow& w, const char* name) {
        // qobject_cast yields nullptr when the widget is of another type. The strip test asserts
        // against that.
        return qobject_cast<T*>(w.findComponent(name)->widget);
    }

    TempDir dir_;
    TLVForms skin_;
    std::shared_ptr<TLVCProject> project_;
    ScriptedDialogs dialogs_;
};

TEST_F(ConfigWindowTest, CommandsKeepThePictureInRangeAndTagsDecideVisibility) {
    ProfileFile(settings()).writeInteger("Setting", "Index", 2);
    auto w = window(false);
    // Index 2 from the file is within the three pictures, so it is taken as is.
    EXPECT_EQ(w->CurrentIndex, 2);
    EXPECT_EQ(control<ui::TLVPreview>(*w, "pvMain")->file(), project_->FileList.Files[0])
        << "without a strip the preview shows the first picture";
    // The number 2 bound to lblNext acts as next. At the last picture the index stays at 2, but
    // the preview now follows it.
    w->DoAction("lblNext");
    EXPECT_EQ(w->CurrentIndex, 2) << "next on the last picture";
    EXPECT_EQ(control<ui::TLVPreview>(*w, "pvMain")->file(), project_->FileList.Files[2]);
    // Control names match without case. Three steps back from 2 stop at 0.
    for (int i = 0; i < 3; ++i) w->DoAction("LBLPREV");
    EXPECT_EQ(w->CurrentIndex, 0) << "previous on the first picture";
    w->DoAction("lblFree");   // no action: nothing
    w->DoAction("pnlHidden"); // no such command: nothing
    EXPECT_EQ(w->CurrentIndex, 0);

    EXPECT_FALSE(w->findComponent("lblNext")->widget->isHidden()) << "Tag 1";
    EXPECT_FALSE(w->findComponent("lblPrev")->widget->isHidden()) << "Tag 3";
    EXPECT_TRUE(w->findComponent("pnlHidden")->widget->isHidden()) << "Tag 2";

    // Without a strip the close writes Index and leaves an earlier section Files alone.
    ProfileFile(settings()).writeString("Files", "1", "");
    w->OnClose();
    EXPECT_EQ(ProfileFile(settings()).readInteger("Setting", "Index", -1), 0);
    EXPECT_EQ(ProfileFile(settings()).keys("Files"), (std::vector<std::string>{"1"}));
}

TEST_F(ConfigWindowTest, StripTicksComeFromAndGoToTheSettingsFile) {
    ProfileFile(settings()).modify([](ProfileDocument& d) {
        d.writeInteger("Setting", "Index", 1);
        d.writeString("Files", "0", "");
        d.writeString("Files", "7", "");
    });
    auto w = window(true);
    auto* strip = control<ui::TLVThumbnail2>(*w, "tnPictures");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->count(), 3);
    EXPECT_FALSE(strip->tick(0));
    EXPECT_TRUE(strip->tick(1) && strip->tick(2));
    EXPECT_EQ(strip->selectedIndex(), 1);
    EXPECT_EQ(control<ui::TLVPreview>(*w, "pvMain")->file(), project_->FileList.Files[1]);

    // Picture 0 is ticked again and picture 2 unticked, then picture 2 is selected.
    strip->setTick(0, true);
    strip->setTick(2, false);
    strip->SelectItem(2);
    EXPECT_EQ(w->CurrentIndex, 2);
    // Qt's close() must write the file just as OnClose does.
    w->close();
    EXPECT_EQ(ProfileFile(settings()).readInteger("Setting", "Index", -1), 2);
    // Only the one unticked picture is listed, and the earlier keys 0 and 7 are gone.
    EXPECT_EQ(ProfileFile(settings()).keys("Files"), (std::vector<std::string>{"2"}));
}

TEST_F(ConfigWindowTest, OutsideAScreensaverTheSettingsFileIsLeftAlone) {
    ProfileFile(settings()).writeInteger("Setting", "Index", 2);
    // usable false: the stored Index and ticks are ignored on show.
    auto w = window(true, false);
    EXPECT_EQ(w->CurrentIndex, 0);
    EXPECT_FALSE(control<ui::TLVThumbnail2>(*w, "tnPictures")->tick(0)) << "all stay unticked";
    // Compared byte for byte, so even a rewrite of the same values would fail.
    const auto before = readBytes(settings());
    w->OnClose();
    EXPECT_EQ(readBytes(settings()), before);
}

// The creator's thumbnails of a skin window: at most 240 x 160, in the window's proportions.
TEST_F(ConfigWindowTest, CaptureIsAThumbnailOfTheClientArea) {
    // ShowSkinWindow takes the program path from SaverEnvironment. It is set before each call.
    SaverEnvironment().ProgramPath = dir_ / "LVCreator";
    const std::string original = "  ClientHeight = 200\r\n  ClientWidth = 300\r\n";
    // Both sizes fit inside 240 x 160. 300 x 200 scales by 0.8 to 240 x 160, and 200 x 300 scales
    // by 160 / 300 to about 106.7 x 160, which gives 107.
    const struct {
        const char* size;
        QSize client, image;
    } cases[] = {
        {"  ClientHeight = 200\r\n  ClientWidth = 300\r\n", {300, 200}, {240, 160}},
        {"  ClientHeight = 300\r\n  ClientWidth = 200\r\n", {200, 300}, {107, 160}},
    };
    for (const auto& c : cases) {
        std::string text = kWindow;
        text.replace(text.find("%STRIP%"), 7, "");
        // Only the two size lines of the sample form are swapped for the case's own.
        text.replace(text.find(original), original.size(), c.size);
        skin_.Clear();
        skin_.AddForm(text, kActions);
        // The padded name " MainWindow " still finds the form, so the name is trimmed before
        // lookup.
        const auto shot = ShowSkinWindow(skin_, *project_, " MainWindow ", true);
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(QSize(shot->ClientWidth, shot->ClientHeight), c.client);
        EXPECT_EQ(shot->Image.size(), c.image);
    }
    // An unknown form name throws Error rather than returning an empty result.
    EXPECT_THROW(ShowSkinWindow(skin_, *project_, "Missing", true), Error);
}

// Shown modally, the window closes on Escape as any dialog does, and the call returns.
TEST_F(ConfigWindowTest, ModalWindowClosesOnEscape) {
    SaverEnvironment().ProgramPath = dir_ / "LVCreator";
    std::string text = kWindow;
    text.replace(text.find("%STRIP%"), 7, "");
    skin_.Clear();
    skin_.AddForm(text, kActions);
    bool pressed = false;
    // After 100 ms, Escape is pressed on whatever modal widget is active. If none is active yet,
    // nothing is pressed.
    QTimer::singleShot(100, [&pressed] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        QTest::keyClick(shown, Qt::Key_Escape);
        pressed = true;
    });
    QTimer guard; // the fault: the window would stay until this closes it
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* shown = QApplication::activeModalWidget()) shown->close();
    });
    // The guard fires only if the window is still open 5 seconds later.
    guard.start(5000);
    // A window closed by Escape returns no capture.
    EXPECT_FALSE(ShowSkinWindow(skin_, *project_, "MainWindow", false).has_value());
    EXPECT_TRUE(pressed);
    // A guard still active never fired, so Escape alone closed the window.
    EXPECT_TRUE(guard.isActive()) << "closed only by the guard";
}

} // namespace
} // namespace lv
