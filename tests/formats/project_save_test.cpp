/*
 * Tests project saving with an optional catalog entry, and export to a screen saver made of a
 * template, the project and optionally a sound. A fixture builds a temporary folder with a stub
 * template that starts with "ELF!", a lower-case sounds folder holding Default.wav, and
 * environment variables pointing the Windows and runtime folders into it. ScriptedDialogs answer
 * the export's Yes/No questions in queued order and record each message shown, and the tests check
 * the exact text, how Sound is rewritten and which package entries land in the target.
 * planScreenSaverExport works out the questions without side effects, and choose maps the answers
 * to what is written.
 */
#include "formats/ScreenSaverExport.h"
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "formats/uProjectExtractor.h"
#include "platform/core/Errors.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace lv {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

// Exact prompt text; the tests compare it character for character, including the space before the
// question mark.
const std::string kIncludeSound = "Do you want to include sound effect in this screen saver ?";

std::string missingSound(const std::string& path) {
    // The message uses CRLF between its two sentences and quotes the path it tried.
    return "Sound file \"" + path + "\" not found.\r\nDo you want to continue without sound ?";
}

class ProjectSaveTest : public ::testing::Test {
  protected:
    ProjectSaveTest() {
        fs::create_directories(dir / "runtime");
        fs::create_directories(dir / "studio" / "sounds"); // lower case, as our program folder has it
        // Only four bytes, enough for an export to find and copy the sound.
        writeBytes(dir / "studio" / "sounds" / "Default.wav", {'R', 'I', 'F', 'F'});
        // The template's four bytes must open every exported file.
        writeBytes(templatePath, {'E', 'L', 'F', '!'});
        project.Picture.setSize(8, 6);
        project.Picture.fill(0x336699);
        project.Mask.setSize(8, 6);
        project.Mask.at(1, 1) = AreaColors[0];
        project.Areas.fill(kDefaultWaveParam);
        project.Loaded = true;
    }

    // Export writes the project to this temporary file first; every case checks that it is gone
    // afterwards.
    fs::path temporaryProject() const { return dir / "runtime" / "lumivale" / "LVTEMP.LVP"; }

    test::TempDir dir;
    // The folder is never created, so any write there would surface as a failure.
    test::ScopedEnv windir{"LUMIVALE_WINDIR", (dir / "windows").string()}; // nothing may reach it
    test::ScopedEnv runtime{"XDG_RUNTIME_DIR", (dir / "runtime").string()};
    fs::path templatePath = dir / "LVStudio.dat";
    fs::path studioFolder = (dir / "studio").string() + "/"; // CONFIG PATH keeps its trailing separator
    TConfig settings{dir / "Lumivale.ini"};
    TProject project;
};

TEST_F(ProjectSaveTest, SaveNeedsAFileNameAndMayAddToTheCatalog) {
    project.AddToCatalogOnSave = true;
    // Without a file name Save writes nothing and leaves Saved false, even with AddToCatalogOnSave
    // set.
    project.Save(settings); // no file name: nothing at all
    EXPECT_FALSE(project.Saved);
    EXPECT_TRUE(settings.ReadCatalog().empty());
    try {
        project.AddToCatalog(settings);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Not saved yet");
    }

    project.FileName = (dir / "lake.lvp").string();
    project.Save(settings);
    EXPECT_TRUE(project.Saved);
    // The catalog entry is the file name followed by "=" and nothing after it.
    EXPECT_EQ(settings.ReadCatalog(), std::vector<std::string>{project.FileName + "="});
    TProject loaded;
    loaded.LoadFromFile(project.FileName);
    EXPECT_EQ(loaded.Picture.width(), 8);
    EXPECT_EQ(loaded.Mask, project.Mask);
}

TEST_F(ProjectSaveTest, ExportAsksAboutTheSoundAndPacksProjectThenSound) {
    const std::string defaultWav = (dir / "studio" / "sounds" / "Default.wav").string();
    struct Case {
        const char* name;
        std::string sound;
        std::vector<DialogAnswer> answers;
        std::vector<std::pair<MessageKind, std::string>> asked;
        // Empty when the answers make the export write no target file at all.
        std::optional<int32_t> entries; // nothing: no target written
        std::string soundAfter;
    };
    const std::vector<Case> cases{
        {"empty sound, yes",
         "",
         {DialogAnswer::Yes},
         {{MessageKind::Confirmation, kIncludeSound}},
         2,
         "Default.wav"},
        {"empty sound, no",
         "",
         {DialogAnswer::No},
         {{MessageKind::Confirmation, kIncludeSound}},
         1,
         "Default.wav"},
        {"letter case differs",
         "default.WAV",
         {DialogAnswer::Yes},
         {{MessageKind::Confirmation, kIncludeSound}},
         2,
         "default.WAV"},
        {"no sound", TProject::kNoSound, {}, {}, 1, TProject::kNoSound},
        {"missing, go on",
         "/no/such/folder/x.wav",
         {DialogAnswer::Yes, DialogAnswer::Yes},
         {{MessageKind::Confirmation, kIncludeSound},
          {MessageKind::Error, missingSound("/no/such/folder/x.wav")}},
         1,
         "/no/such/folder/x.wav"},
        {"missing, stop",
         "/no/such/folder/x.wav",
         {DialogAnswer::Yes, DialogAnswer::No},
         {{MessageKind::Confirmation, kIncludeSound},
          {MessageKind::Error, missingSound("/no/such/folder/x.wav")}},
         std::nullopt,
         "/no/such/folder/x.wav"},
        {"bare name missing",
         "Rain.wav",
         {DialogAnswer::Yes, DialogAnswer::Yes},
         {{MessageKind::Confirmation, kIncludeSound},
          {MessageKind::Error, missingSound((dir / "studio" / "sounds" / "Rain.wav").string())}},
         1,
         "Rain.wav"},
    };
    for (const Case& c : cases) {
        const fs::path target = dir / "out.scr";
        // Removes the earlier case's output so the existence checks below see only this run.
        fs::remove(target);
        project.Sound = c.sound;
        ScriptedDialogs dialogs;
        for (const DialogAnswer answer : c.answers) dialogs.queueAnswer(answer);

        exportScreenSaver(project, target, dialogs, studioFolder, templatePath);

        ASSERT_EQ(dialogs.shown().size(), c.asked.size()) << c.name;
        for (size_t i = 0; i < c.asked.size(); ++i) {
            EXPECT_EQ(dialogs.shown()[i].kind, c.asked[i].first) << c.name;
            EXPECT_EQ(dialogs.shown()[i].buttons, MessageButtons::YesNo) << c.name;
            EXPECT_EQ(dialogs.shown()[i].text, c.asked[i].second) << c.name;
        }
        EXPECT_EQ(project.Sound, c.soundAfter) << c.name;
        EXPECT_FALSE(fs::exists(temporaryProject())) << c.name;
        if (!c.entries) {
            EXPECT_FALSE(fs::exists(target)) << c.name;
            continue;
        }
        const auto bytes = readBytes(target);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ELF!") << c.name; // the template first
        const PackageLocation location = FindPackage(target);
        // The package starts right after the 4 template bytes and the package marker.
        EXPECT_EQ(location.position, 4 + kPackageMarkerSize) << c.name;
        EXPECT_EQ(location.count, *c.entries) << c.name;
        const std::vector<fs::path> names{dir / "project.lvp", dir / "sound.wav"};
        // Removes the sound left by an earlier case, so a one-entry package shows up as a missing
        // file.
        fs::remove(names[1]);
        ASSERT_TRUE(ExtractPackage(target, names).complete) << c.name;
        TProject packed;
        packed.LoadFromFile(names[0]);
        EXPECT_EQ(packed.Mask, project.Mask) << c.name;
        if (*c.entries == 2)
            EXPECT_EQ(readBytes(names[1]), readBytes(defaultWav)) << c.name;
        else
            EXPECT_FALSE(fs::exists(names[1])) << c.name;
    }
}

// The plan says what would be asked and written without asking, writing or changing the project.
TEST_F(ProjectSaveTest, PlanNamesTheQuestionsAndTheAnswersChooseTheContent) {
    const fs::path target = dir / "out.scr";
    project.Sound = "Rain.wav";
    const ScreenSaverExportPlan missing = planScreenSaverExport(project, target, studioFolder, templatePath);
    EXPECT_EQ(project.Sound, "Rain.wav");
    EXPECT_FALSE(fs::exists(target));
    ASSERT_TRUE(missing.includeSound && missing.continueWithout);
    EXPECT_EQ(missing.includeSound->text, kIncludeSound);
    EXPECT_EQ(missing.continueWithout->text, missingSound((dir / "studio" / "sounds" / "Rain.wav").string()));
    // The first argument answers the include question and the second answers continue-without;
    // going on without the missing file still exports, without sound.
    EXPECT_EQ(missing.choose(true, true), SaverExportChoice::WithoutSound);
    EXPECT_EQ(missing.choose(true, false), SaverExportChoice::WriteNothing);
    // Declining the sound means the missing file no longer matters, so the export goes ahead
    // without it.
    EXPECT_EQ(missing.choose(false, false), SaverExportChoice::WithoutSound);

    project.Sound = "";
    const ScreenSaverExportPlan found = planScreenSaverExport(project, target, studioFolder, templatePath);
    // An empty Sound is planned as Default.wav, which the fixture provides.
    EXPECT_EQ(found.soundAfter, "Default.wav");
    EXPECT_TRUE(found.soundFound);
    EXPECT_FALSE(found.continueWithout);
    EXPECT_EQ(found.choose(true, false), SaverExportChoice::WithSound);

    project.Sound = TProject::kNoSound;
    const ScreenSaverExportPlan none = planScreenSaverExport(project, target, studioFolder, templatePath);
    EXPECT_FALSE(none.includeSound);
    // With no sound there is no question, so the answers passed in are ignored.
    EXPECT_EQ(none.choose(true, true), SaverExportChoice::WithoutSound);
}

TEST_F(ProjectSaveTest, MissingTemplateLeavesNothingBehind) {
    project.Sound = TProject::kNoSound;
    ScriptedDialogs dialogs;
    const fs::path target = dir / "old.scr";
    writeBytes(target, {'o', 'l', 'd'});
    // The template is read before anything is written, so a missing template leaves the old target
    // intact.
    EXPECT_THROW(exportScreenSaver(project, target, dialogs, studioFolder, dir / "missing" / "LVStudio.dat"),
                 IoError);
    EXPECT_EQ(readBytes(target), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_THROW(
        exportScreenSaver(project, dir / "new.scr", dialogs, studioFolder, dir / "missing" / "LVStudio.dat"),
        IoError);
    EXPECT_FALSE(fs::exists(dir / "new.scr"));
    // The failed export also leaves no temporary project behind.
    EXPECT_FALSE(fs::exists(temporaryProject()));
}

} // namespace
} // namespace lv
