// The saver settings file: where it lives, when it may be used, what the dialog and the window write,
// and how the slide show applies it to the packed project.

#include "formats/uCreatorProject.h"
#include "platform/core/FileIo.h"
#include "platform/system/ProfileFile.h"
#include "saver/SaverSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace lv::test;

// Checks the saver settings file through its free functions. It covers where saverSettingsLocation
// and saverWallpaperLocation put the file, when saverSettingsUsable allows it, the seven keys
// WriteUserSettings and ReadUserSettings exchange, the Index and Files keys the window writes on
// close, and how ApplySaverSettings changes a project's flags, mode, speed and stretch. Each test
// builds its file in a fresh TempDir, with ProfileFile or with the function under test, then reads
// it back. In section Files, each key that is a valid picture number marks that picture as
// unticked. Other keys are ignored.
std::string fileText(const fs::path& path) {
    const std::vector<uint8_t> bytes = readFile(path, 1 << 20);
    // The bytes are copied unchanged, so the CRLF line ends stay in the text compared below.
    return {bytes.begin(), bytes.end()};
}

// All eight pictures start ticked, so any FALSE after ApplySaverSettings comes from the settings
// file.
TLVCProject eightPictures() {
    TLVCProject project;
    for (int i = 0; i < 8; ++i) project.FileList.Add("/w/p" + std::to_string(i) + ".jpg", "TRUE");
    return project;
}

TEST(SaverSettingsFile, LocationAndWhenItMayBeUsed) {
    TempDir settings;
    // The fallback settings folder is pointed at a temporary folder for this test, so the
    // unwritable case below lands inside it.
    ScopedEnv windir("LUMIVALE_WINDIR", settings.path().string());
    // Only the last extension is replaced: Sea.Shore.scr becomes Sea.Shore.ini, not Sea.ini.
    EXPECT_EQ(saverSettingsLocation("/tmp/Sea.Shore.scr"), "/tmp/Sea.Shore.ini");
    TempDir programs;
    // The folder x.d exists, and the file Sea has no extension of its own, so .ini is appended
    // rather than the folder's .d being cut.
    fs::create_directory(programs / "x.d");
    EXPECT_EQ(saverSettingsLocation(programs / "x.d" / "Sea"), programs / "x.d" / "Sea.ini")
        << "a dot in a folder name";
    // Unlike the settings file, the wallpaper keeps the full program name, .scr included, and
    // appends .bmp.
    EXPECT_EQ(saverWallpaperLocation("/tmp/Sea.scr"), "/tmp/Sea.scr.bmp");
    // A folder nobody may write (an installed screensaver): the user's settings folder instead.
    EXPECT_EQ(saverSettingsLocation("/proc/sys/Sea.scr"), settings.path() / "Sea.ini");
    // The wallpaper falls back to the same folder as the settings file.
    EXPECT_EQ(saverWallpaperLocation("/proc/sys/Sea.scr"), settings.path() / "Sea.scr.bmp");

    // A .scr program is usable with no arguments, and the extension matches in any case.
    EXPECT_TRUE(saverSettingsUsable("/w/Sea.SCR", ""));
    // A program named LVCSaver is usable only with the argument /c, matched without case.
    EXPECT_TRUE(saverSettingsUsable("/w/LVCSaver", "/c"));
    EXPECT_FALSE(saverSettingsUsable("/w/LVCSaver", "/c:12")) << "only exactly /C";
    // Any other program with no arguments is refused.
    EXPECT_FALSE(saverSettingsUsable("/w/LVCreator", ""));
}

TEST(SaverSettingsFile, DialogWritesTheSevenKeysAndReadsThemBack) {
    TempDir dir;
    const fs::path ini = dir / "Sea.ini";
    // In field order: ImageSize 2, ImageMode 3, Sound on, Music off, Transition on, Duration 45,
    // speed position 12. The file writes Speed third and the booleans as 1 or 0.
    const TUserSettings chosen{2, 3, true, false, true, 45, 12};
    WriteUserSettings(ini, true, chosen);
    // Everything goes in section Setting with CRLF line ends, in the order shown.
    EXPECT_EQ(fileText(ini), "[Setting]\r\nImageSize=2\r\nImageMode=3\r\nSpeed=12\r\nSound=1\r\nMusic=0\r\n"
                             "Transition=1\r\nDuration=45\r\n");
    TLVCProject project;
    // The round trip gives back exactly the values written.
    EXPECT_EQ(ReadUserSettings(project, ini, true).Values, chosen);
    // Not usable: the project's values, nothing written.
    const TUserSettingsRead refused = ReadUserSettings(project, ini, false);
    EXPECT_FALSE(refused.Allowed);
    // A refused read falls back to projectUserSettings of the same project.
    EXPECT_EQ(refused.Values, projectUserSettings(project));
    // A refused write must not even create the file.
    WriteUserSettings(dir / "Other.ini", false, chosen);
    EXPECT_FALSE(fs::exists(dir / "Other.ini"));
}

TEST(SaverSettingsFile, ProjectValuesForTheDialog) {
    TLVCProject project;
    project.Setting.Stretch = true;
    project.Setting.Proportional = false;
    project.Setting.Speed = 100;
    // Stretch without Proportional maps to image size 1.
    EXPECT_EQ(projectUserSettings(project).ImageSize, 1);
    // Speed 100 percent is slider position 10.
    EXPECT_EQ(projectUserSettings(project).SpeedPosition, 10);
    // 500 percent is the top position, 20, and anything below the lowest percent, such as -3,
    // gives 0.
    EXPECT_EQ(speedPosition(500), 20);
    EXPECT_EQ(speedPosition(110), 10) << "between 100 and 120: the lower on a tie";
    EXPECT_EQ(speedPosition(-3), 0);
    // Image size 2 stores Stretch and Proportional both on, and speed position 0 stores 10
    // percent.
    StoreUserSettings(project, {2, 1, false, true, false, 9, 0});
    EXPECT_EQ(project.Setting.Speed, 10);
    EXPECT_TRUE(project.Setting.Stretch && project.Setting.Proportional);
    EXPECT_EQ(project.Setting.ShowImageMode, 1);
}

TEST(SaverSettingsFile, IndexTicksAndCloseState) {
    TempDir dir;
    const fs::path ini = dir / "Sea.ini";
    ProfileFile(ini).modify([](ProfileDocument& d) {
        d.writeInteger("Setting", "Index", 8);
        for (const char* key : {"1", "x", "7", "1001", "-2"}) d.writeString("Files", key, "");
    });
    // An Index equal to the picture count is out of range and falls back to 0.
    EXPECT_EQ(ReadCurrentIndex(ini, 8), 0) << "Index 8 of 8 pictures";
    // With nine pictures, the same Index 8 is valid and kept.
    EXPECT_EQ(ReadCurrentIndex(ini, 9), 8);
    // Only keys 1 and 7 name pictures 0 to 7. The keys x, 1001 and -2 are ignored.
    EXPECT_EQ(ReadPictureTicks(ini, 8),
              (std::vector<bool>{true, false, true, true, true, true, true, false}));

    // Without a strip the earlier section Files stays; with one it is written anew.
    WriteCloseState(ini, 3, std::nullopt);
    EXPECT_EQ(ProfileFile(ini).readInteger("Setting", "Index", -1), 3);
    // All five earlier keys survive, the invalid ones included.
    EXPECT_EQ(ProfileFile(ini).keys("Files").size(), 5u);
    WriteCloseState(ini, 2, std::vector<bool>{false, true, false});
    // The old keys are all gone. Only the unticked pictures 0 and 2 are listed.
    EXPECT_EQ(ProfileFile(ini).keys("Files"), (std::vector<std::string>{"0", "2"}));
}

TEST(ApplySaverSettings, SingleSelectedImage) {
    TempDir dir;
    const fs::path ini = dir / "Sea.ini";
    // Index 7 selects the last picture. Index 8 is past the end of eight, so picture 0 is the only
    // one left ticked.
    for (const auto& [index, shown] : {std::pair{7, 7}, std::pair{8, 0}}) {
        // The same file is rewritten on each pass, so only the Index differs between the two
        // cases.
        ProfileFile(ini).modify([index](ProfileDocument& d) {
            d.writeInteger("Setting", "ImageMode", 3);
            d.writeInteger("Setting", "Index", index);
        });
        TLVCProject project = eightPictures();
        ApplySaverSettings(project, ini, false);
        EXPECT_EQ(project.Setting.ShowImageMode, 3);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(project.FileList.Flags[static_cast<size_t>(i)], i == shown ? "TRUE" : "FALSE")
                << "Index " << index << ", picture " << i;
    }
}

TEST(ApplySaverSettings, UntickedPicturesSpeedAndSize) {
    TempDir dir;
    const fs::path ini = dir / "Sea.ini";
    ProfileFile(ini).modify([](ProfileDocument& d) {
        d.writeInteger("Setting", "ImageMode", 2);
        d.writeInteger("Setting", "ImageSize", 0);
        for (const char* key : {"2", "x", "99", "5"}) d.writeString("Files", key, "");
    });
    TLVCProject project = eightPictures();
    ApplySaverSettings(project, ini, false);
    // Keys 2 and 5 untick those pictures. The keys x and 99 change nothing.
    EXPECT_EQ(project.FileList.Flags,
              (std::vector<std::string>{"TRUE", "TRUE", "FALSE", "TRUE", "TRUE", "FALSE", "TRUE", "TRUE"}));
    // Image size 0 turns Stretch off.
    EXPECT_FALSE(project.Setting.Stretch);

    // A one-file show keeps its one file whatever the keys say.
    TLVCProject single;
    single.FileList.Add("/w/p.jpg", "TRUE");
    // This unticks picture 0, the single file's only index.
    ProfileFile(ini).writeString("Files", "0", "");
    ApplySaverSettings(single, ini, true);
    EXPECT_EQ(single.FileList.Flags[0], "TRUE");

    // Each row gives the Speed text and the percent expected. Positions 0, 10 and 20 give 10, 100
    // and 500, while 21, -5 and non-numeric text leave the project's value alone.
    const struct {
        const char* speed;
        int32_t percent;
    } speeds[] = {{"10", 100}, {"0", 10}, {"20", 500}, {"21", 77}, {"-5", 77}, {"fast", 77}};
    for (const auto& c : speeds) {
        ProfileFile(ini).writeString("Setting", "Speed", c.speed);
        TLVCProject p = eightPictures();
        // 77 marks the project's own value, so a row that keeps it shows the key was ignored.
        p.Setting.Speed = 77;
        ApplySaverSettings(p, ini, false);
        EXPECT_EQ(p.Setting.Speed, c.percent) << "Speed=" << c.speed;
    }
}

} // namespace
} // namespace lv
