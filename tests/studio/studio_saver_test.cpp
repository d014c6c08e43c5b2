// The single-project screensaver's own files: what it unpacks from a real export and that it leaves
// nothing behind.

#include "formats/ScreenSaverExport.h"
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "platform/core/Errors.h"
#include "studiosaver/StudioSaverPayload.h"
#include "support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace lv {
namespace {
namespace fs = std::filesystem;

// A real export is built from a staged project, a template program and a sound. TStudioSaverFiles
// then unpacks it from the resulting .scr and removes everything when destroyed.
TEST(StudioSaver, UnpacksTheExportedProjectAndItsSoundThenRemovesThem) {
    test::TempDir dir;
    // The export is built on these template bytes; further down, the template on its own is
    // refused.
    std::ofstream(dir / "template", std::ios::binary) << "a program";
    fs::create_directories(dir / "studio/Sounds");
    std::ofstream(dir / "studio/Sounds/Rain.wav", std::ios::binary) << "RIFF sound";
    TProject project;
    project.LoadFromFile(fs::path(LV_STAGE_PATH) / "files/Sea Coast.lvp");
    project.Sound = "Rain.wav";
    const ScreenSaverExportPlan plan =
        planScreenSaverExport(project, dir / "Sea.scr", dir / "studio/", dir / "template");
    // WithSound makes the export carry Rain.wav, which is unpacked below into the work folder's
    // "sounds".
    executeScreenSaverExport(project, plan, SaverExportChoice::WithSound);

    const fs::path work = dir / "work/1234";
    {
        // Scoped to the block, so the destructor runs at the closing brace before the removal
        // check.
        TStudioSaverFiles files(dir / "Sea.scr", work);
        EXPECT_EQ(files.Title(), project.Title);
        EXPECT_TRUE(files.HasSound());
        TProject unpacked;
        unpacked.LoadFromFile(files.Project());
        EXPECT_EQ(unpacked.Sound, "Rain.wav");
        const std::vector<uint8_t> sound = test::readBytes(work / "sounds/Rain.wav");
        EXPECT_EQ(std::string(sound.begin(), sound.end()), "RIFF sound");
        // Configure writes the settings file as follows: the path is the work folder with a
        // trailing "/", the catalog holds the single unpacked project with an empty value, sound
        // is on and the duration is 30.
        files.Configure({30, true});
        const TConfig config(files.Settings());
        EXPECT_EQ(config.ReadPath(), work.string() + "/");
        EXPECT_EQ(config.ReadCatalog(), std::vector<std::string>{files.Project().string() + "="});
        EXPECT_TRUE(config.ReadSound());
        EXPECT_EQ(config.ReadDuration(), 30);
        // A file the unpacker did not create must still be removed along with the rest.
        std::ofstream(work / "error.txt") << "written by the player";
    }
    // The whole "work" folder is gone, not only "work/1234".
    EXPECT_FALSE(fs::exists(dir / "work"));

    // The template itself, and a copy cut short inside the project: refused, nothing left.
    EXPECT_THROW(TStudioSaverFiles(dir / "template", work), Error);
    const std::vector<uint8_t> whole = test::readBytes(dir / "Sea.scr");
    // Only the first 200 bytes are kept, which cuts the copy short inside the project.
    test::writeBytes(dir / "Short.scr", std::vector<uint8_t>(whole.begin(), whole.begin() + 200));
    EXPECT_THROW(TStudioSaverFiles(dir / "Short.scr", work), Error);
    EXPECT_FALSE(fs::exists(dir / "work"));
}

TEST(StudioSaver, ChoicesBesideTheScreenSaver) {
    test::TempDir dir;
    // The choices file sits beside the .scr with an .ini extension, not in the settings folder.
    const fs::path file = StudioSaverChoicesFile(dir / "Sea.scr", dir / "settings");
    EXPECT_EQ(file, dir / "Sea.ini");
    // With no file yet, the reads give a duration of 0 and sound on.
    EXPECT_EQ(ReadStudioSaverChoices(file).Duration, 0);
    EXPECT_TRUE(ReadStudioSaverChoices(file).Sound);
    WriteStudioSaverChoices(file, {45, false});
    EXPECT_EQ(ReadStudioSaverChoices(file).Duration, 45);
    EXPECT_FALSE(ReadStudioSaverChoices(file).Sound);
}

} // namespace
} // namespace lv
