// The .lvc creator project file: its exact bytes, round trips, loading into an existing project and
// hostile files.

#include "formats/uCreatorProject.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "support/PackageBytes.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <future>
#include <gtest/gtest.h>

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace lv::test;
using namespace std::string_literals;

// The three ini texts of a new project, written out from the documented keys, order and defaults.
const std::string kFreshList = "[FileListHeader]\r\nHeader=1\r\n";
// Booleans are written as 1 or 0 and every line ends in CR LF; the defaults here, such as Duration
// 30 and Sound 1, are the values the loading and Clear checks below expect a fresh project to
// hold.
const std::string kFreshSettings =
    "[General]\r\nProductName=\r\nPublisher=\r\nWebsite=\r\n"
    "[Default]\r\nStretch=1\r\nProportional=0\r\nSound=1\r\nRandom=1\r\n"
    "Duration=30\r\nTransition=1\r\nZoom=0\r\nLivingZoom=0\r\nZoomDuration=5\r\n"
    "AutoWallpaper=0\r\nSpeed=100\r\nMusic=1\r\nAnimation=1\r\nShowImageMode=0\r\n"
    "[Advance]\r\nPreviewFile=\r\nMusicFile=\r\nMusicMode=0\r\n"
    "[Build]\r\nBuildFileName=\r\nBuildIcon=\r\n";
const std::string kFreshUI = "[UI]\r\nUIFile=\r\n";

// Each test gets its own TempDir, and TearDown reports one failure for each entry still in
// privateTempFolder() after the test.
class LvcFile : public ::testing::Test {
  protected:
    // setenv's last argument 1 overwrites any XDG_RUNTIME_DIR already set, so every test runs
    // against its own folder.
    void SetUp() override { ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1); }
    // Nothing of a save or load stays in the temporary folder.
    void TearDown() override {
        for (const auto& entry : fs::directory_iterator(privateTempFolder()))
            ADD_FAILURE() << "left behind: " << entry.path();
    }

    TempDir dir;
    // The base name Beach matters: StalePartImagesAreNotRead plants a leftover named from it.
    fs::path file = dir / "Beach.lvc";
};

// A new project writes the list, settings and UI texts in that order inside the package, compared
// byte for byte.
TEST_F(LvcFile, FreshProjectWritesTheDocumentedBytes) {
    TLVCProject().SaveToFile(file);
    EXPECT_EQ(readBytes(file),
              packageBytes({bytesOf(kFreshList), bytesOf(kFreshSettings), bytesOf(kFreshUI)}));
}

TEST_F(LvcFile, EverythingSurvivesARoundTrip) {
    TLVCProject saved;
    saved.FileList.Add("/p/Z.jpg", "TRUE");
    saved.FileList.Add("/p/a.lvp", "FALSE");
    saved.FileList.Add("/p/m.bmp", "TRUE");
    saved.Setting.ProductName = "Sea \xE9t\xE9"; // Windows-1252 bytes
    saved.Setting.Publisher = "Orca";
    saved.Setting.Website = "http://x.y/?a=b";
    saved.Setting.Stretch = false;
    saved.Setting.Proportional = true;
    saved.Setting.Sound = true;
    saved.Setting.Music = false;
    saved.Setting.Random = false;
    saved.Setting.Duration = 12;
    // A negative ZoomDuration and a MusicFile with a trailing semicolon must come back exactly as
    // set.
    saved.Setting.ZoomDuration = -3;
    saved.Setting.Speed = 250;
    saved.Setting.ShowImageMode = 3;
    saved.Setting.PreviewFile = "/p/prev.jpg";
    saved.Setting.MusicFile = "/m/a.mp3;/m/b.wav;";
    saved.Setting.MusicMode = 1;
    saved.Setting.BuildFileName = "/out/Sea.scr";
    saved.Setting.BuildIcon = "/i/sea.ico";
    saved.UISetting.UIFile = "/skins/Blue.lui";
    saved.SaveToFile(file);

    TLVCProject loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.FileList.Files, saved.FileList.Files);
    EXPECT_EQ(loaded.FileList.Flags, saved.FileList.Flags);
    // For each field of the loaded settings this walks every field of the saved ones and compares
    // only the pair with the same key; the if constexpr is needed because the generic lambdas meet
    // fields of different types, and EXPECT_EQ across them would not compile.
    TLVCSetting::ForEach(loaded.Setting, [&](std::string_view, std::string_view key, const auto& field) {
        TLVCSetting::ForEach(saved.Setting,
                             [&](std::string_view, std::string_view other, const auto& expected) {
                                 if constexpr (std::is_same_v<decltype(field), decltype(expected)>) {
                                     if (key == other) {
                                         EXPECT_EQ(field, expected) << key;
                                     }
                                 }
                             });
    });
    EXPECT_EQ(loaded.UISetting.UIFile, saved.UISetting.UIFile);

    // Saved again, the bytes are the same: nothing was lost or added.
    loaded.SaveToFile(dir / "again.lvc");
    EXPECT_EQ(readBytes(dir / "again.lvc"), readBytes(file));
}

TEST_F(LvcFile, FlagsAndPathsFollowTheProfileRules) {
    TLVCProject saved;
    saved.FileList.Add("/p/One.jpg", "TRUE");
    saved.FileList.Add("/p/two.jpg", "true");  // only exactly "TRUE" is true
    saved.FileList.Add("/p/ONE.JPG", "FALSE"); // same key: keeps the first place and spelling
    saved.FileList.Add("/p/three.jpg", "");
    saved.SaveToFile(file);
    TLVCProject loaded;
    // A stale entry before loading shows that LoadFromFile replaces the list instead of adding to
    // it.
    loaded.FileList.Add("/stale.jpg", "TRUE");
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.FileList.Files, (std::vector<std::string>{"/p/One.jpg", "/p/two.jpg", "/p/three.jpg"}));
    // The first entry reads FALSE because the later ONE.JPG write replaced its value while keeping
    // its place and spelling; "true" and the empty flag also read as FALSE.
    EXPECT_EQ(loaded.FileList.Flags, (std::vector<std::string>{"FALSE", "FALSE", "FALSE"}));
}

TEST_F(LvcFile, LoadingKeepsSettingsTheFileLacks) {
    // Only a [Default] section: Speed is a number, Sound is text that is no number, and the
    // lower-case duration key is read as an empty Duration.
    const Bytes noDuration = bytesOf("[Default]\r\nSpeed=70\r\nSound=maybe\r\nduration=\r\n");
    writeBytes(file, packageBytes({bytesOf(kFreshList), noDuration, bytesOf(kFreshUI)}));
    TLVCProject fresh;
    fresh.LoadFromFile(file);
    // Duration is absent in effect, so a fresh project keeps its default of 30 while Speed takes
    // the file's 70.
    EXPECT_EQ(fresh.Setting.Duration, 30);
    EXPECT_EQ(fresh.Setting.Speed, 70);
    TLVCProject edited;
    edited.Setting.Duration = 12;
    edited.Setting.Sound = false;
    edited.Setting.ProductName = "kept";
    edited.UISetting.UIFile = "/old.lui";
    edited.LoadFromFile(file);
    EXPECT_EQ(edited.Setting.Duration, 12) << "an empty number keeps the value";
    EXPECT_FALSE(edited.Setting.Sound) << "a text that is no number keeps the value";
    EXPECT_EQ(edited.Setting.ProductName, "kept");
    // Unlike the settings, the UI section falls back to an empty UIFile, so a value set before
    // loading is lost.
    EXPECT_EQ(edited.UISetting.UIFile, "") << "UIFile is read with an empty default";

    edited.Clear();
    EXPECT_EQ(edited.Setting.Duration, 30);
    EXPECT_TRUE(edited.Setting.Sound);
}

TEST_F(LvcFile, SavingReplacesTheWholeFileAndAFailedSaveKeepsIt) {
    // 5000 bytes is far longer than a fresh project's file, so the size check below shows the old
    // contents were cut off, not overwritten in place.
    writeBytes(file, Bytes(5000, 'x'));
    TLVCProject().SaveToFile(file);
    EXPECT_EQ(readBytes(file).size(), 17 + 12 + kFreshList.size() + kFreshSettings.size() + kFreshUI.size());

    const Bytes before = readBytes(file);
    // Each path holds an equals sign, a line break or a leading semicolon, which cannot be written
    // as a key of a key=value line; the save must throw Error and leave the earlier file byte for
    // byte.
    for (const std::string path : {"/p/a=b.jpg", "/p/line\nbreak.jpg", ";comment.jpg"}) {
        TLVCProject bad;
        bad.FileList.Add(path, "TRUE");
        EXPECT_THROW(bad.SaveToFile(file), Error) << path;
        EXPECT_EQ(readBytes(file), before) << path;
    }
}

// Two projects of the same file name in different folders, saved and loaded at the same time (two
// savers on two monitors, two creators), each read only their own texts.
TEST_F(LvcFile, ParallelLoadsOfSameNamedFilesKeepTheirOwnData) {
    // Both threads use the same file name Show.lvc in different folders, 100 save-and-load rounds
    // each.
    fs::create_directories(dir / "d1");
    fs::create_directories(dir / "d2");
    auto work = [&](const std::string& folder) {
        TLVCProject saved;
        saved.FileList.Add("/" + folder + "/a.jpg", "TRUE");
        saved.Setting.ProductName = folder;
        saved.UISetting.UIFile = "/" + folder + "/skin.lui";
        int wrong = 0;
        for (int i = 0; i < 100; ++i) {
            saved.SaveToFile(dir / folder / "Show.lvc");
            TLVCProject loaded;
            loaded.LoadFromFile(dir / folder / "Show.lvc");
            // Each mismatched round adds 1 through the bool-to-int conversion, so a clean run
            // returns 0.
            wrong += loaded.FileList.Files != saved.FileList.Files || loaded.Setting.ProductName != folder ||
                     loaded.UISetting.UIFile != saved.UISetting.UIFile;
        }
        return wrong;
    };
    // std::launch::async forces the d2 run onto another thread while d1 runs on this one.
    auto other = std::async(std::launch::async, work, "d2");
    EXPECT_EQ(work("d1"), 0);
    EXPECT_EQ(other.get(), 0);
}

// Files that are not what we write load as empty texts: an empty list, unchanged settings, no UIFile.
TEST_F(LvcFile, HostileFilesLoadSafely) {
    // A valid list text reused by several cases; where it is read, the project ends with one file.
    const Bytes list = bytesOf("[FileList]\r\n/p/a.jpg=1\r\n");
    const struct {
        const char* name;
        Bytes bytes;
        size_t files;
        std::string ui;
    } cases[] = {
        {"no package", bytesOf("[FileList]\r\n/p/a.jpg=1\r\n"), 0, ""},
        {"empty file", {}, 0, ""},
        {"two entries", packageBytes({list, bytesOf("[Default]\r\nDuration=9\r\n")}), 1, ""},
        {"five entries", packageBytes({list, {}, bytesOf("[UI]\r\nUIFile=/u.lui\r\n"), list, list}), 1,
         "/u.lui"},
        {"negative count", packageBytes({list, {}, {}}, -5), 0, ""},
        {"count past the end", packageBytes({list}, 3), 1, ""},
        {"size past the end",
         [&] {
             // Cutting 3 bytes makes the last entry's size reach past the end of the file, while
             // the first entry still loads.
             Bytes b = packageBytes({list, list, list});
             b.resize(b.size() - 3);
             return b;
         }(),
         1, ""},
        {"nul bytes and junk",
         packageBytes({bytesOf("[FileList]\r\n/p/\0a=1\r\n=2\r\n[\r\n/q=x"s),
                       bytesOf("\xEF\xBB\xBF[Default]\nDuration=99999999999\rSpeed=0x10"),
                       bytesOf("[UI]\r\nUIFile=\"/q u.lui\"\r\n")}),
         1, "/q u.lui"}, // the NUL ends its line, which then has no "="
    };
    for (const auto& c : cases) {
        writeBytes(file, c.bytes);
        TLVCProject project;
        // Values set before loading show which ones a hostile file may change.
        project.Setting.Duration = 7;
        project.UISetting.UIFile = "/before.lui";
        project.LoadFromFile(file);
        EXPECT_EQ(project.FileList.Files.size(), c.files) << c.name;
        EXPECT_EQ(project.FileList.Flags.size(), project.FileList.Files.size()) << c.name;
        EXPECT_EQ(project.UISetting.UIFile, c.ui) << c.name;
        // Only the kept 7 or the 9 from the two-entry case pass, so the overflowing Duration in
        // the junk case must not reach the field.
        EXPECT_TRUE(project.Setting.Duration == 7 || project.Setting.Duration == 9) << c.name;
    }
}

TEST_F(LvcFile, AMissingFileIsAnErrorNotAnEmptyProject) {
    TLVCProject project;
    project.FileList.Add("/kept.jpg");
    try {
        project.LoadFromFile(dir / "none.lvc");
        FAIL() << "no error";
    } catch (const IoError& e) {
        // The reason is the C library's text for a missing file, and the path is the one asked
        // for.
        EXPECT_EQ(e.reason(), "No such file or directory");
        EXPECT_EQ(e.path(), (dir / "none.lvc").string());
    }
    // Loading a folder is also an IoError, and after both failures the list still holds only the
    // entry added before them.
    EXPECT_THROW(project.LoadFromFile(dir.path()), IoError) << "a folder";
    EXPECT_EQ(project.FileList.Files, std::vector<std::string>{"/kept.jpg"});
}

// A file left at the name a part image once had (an older version, a crashed run) is never read.
TEST_F(LvcFile, StalePartImagesAreNotRead) {
    // Named from the project's base name; the test removes it itself at the end, since TearDown
    // would otherwise report it.
    writeBytes(privateTempFolder() / "LVBeach.~1.tmp", bytesOf("[FileList]\r\n/stale.jpg=1\r\n"));
    writeBytes(file, packageBytes({}));
    TLVCProject project;
    project.LoadFromFile(file);
    EXPECT_TRUE(project.FileList.Files.empty());
    fs::remove(privateTempFolder() / "LVBeach.~1.tmp");
}

// One trailing semicolon ends the last entry without adding an empty one, but an empty entry
// between two semicolons is kept, and a lone ";" gives one empty entry.
TEST(MusicFileEntries, SplitAtSemicolons) {
    EXPECT_EQ(splitMusicFiles("/m/a.mp3;/m/b.wav;"), (std::vector<std::string>{"/m/a.mp3", "/m/b.wav"}));
    EXPECT_EQ(splitMusicFiles("a;;b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitMusicFiles(""), std::vector<std::string>{});
    EXPECT_EQ(splitMusicFiles(";"), std::vector<std::string>{""});
}

} // namespace
} // namespace lv
