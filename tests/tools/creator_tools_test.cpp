// lvtool lvc show, build and saver-unpack on files made in the test.

#include "support/PackageBytes.h"
#include "support/TestSupport.h"
#include "tools/ToolRunner.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// Makes the scratch tree: run and win for the two environment folders, creator holding
// LVCreatorPro.dat for build, out for built screensavers, and small files whose exact bytes the
// unpack checks compare.
class CreatorTools : public ::testing::Test {
  protected:
    CreatorTools() {
        for (const char* sub : {"run", "win", "creator/images", "out"}) fs::create_directories(dir / sub);
        writeBytes(dir / "creator" / "LVCreatorPro.dat", bytesOf("stand-in runtime"));
        writeBytes(dir / "skin.lui", bytesOf("skin bytes"));
        writeBytes(dir / "a.jpg", bytesOf("picture a"));
        writeBytes(dir / "m.mp3", bytesOf("music"));
    }

    // A project file written out by hand: two pictures (one missing), music, a product name in
    // Windows-1252, a skin and a target.
    fs::path writeProject(const std::string& ui, const std::string& name = "show.lvc") {
        // The three package entries are the file list, the settings sections and the UI section.
        // Paths are absolute under the scratch folder, and gone.jpg is never created, so that
        // picture stays missing with flag 0.
        const std::string d = dir.path().string();
        const fs::path file = dir / name;
        writeBytes(file,
                   packageBytes({bytesOf("[FileList]\r\n" + d + "/a.jpg=1\r\n" + d + "/gone.jpg=0\r\n"),
                                 bytesOf("[General]\r\nProductName=Caf\xE9\r\n[Advance]\r\nMusicFile=" + d +
                                         "/m.mp3;\r\n[Build]\r\nBuildFileName=" + d + "/out/Sea.scr\r\n"),
                                 bytesOf("[UI]\r\nUIFile=" + ui + "\r\n")}));
        return file;
    }

    // Program bytes, then an outer package. Its first entry is a valid inner package listing one
    // picture, its second is a megabyte of line breaks, then the over-counting package and skin
    // bytes. The unpack must refuse this whole file.
    fs::path damagedSaver() const {
        Bytes file = bytesOf("program");
        append(file, packageBytes({packageBytes({bytesOf("[FileList]\r\nLVImage0.jpg=1\r\n"), {}, {}}),
                                   Bytes(1 << 20, '\n'), packageBytes({}, 0x7fffffff), bytesOf("skin")}));
        writeBytes(dir / "Damaged.scr", file);
        return dir / "Damaged.scr";
    }

    // dir is declared before both ScopedEnv members. It therefore exists when their values are
    // made from its paths, and it is destroyed only after they have restored the variables.
    TempDir dir;
    // Restored afterwards: the tests after these in the binary need the runtime folder they were given.
    ScopedEnv runtime{"XDG_RUNTIME_DIR", (dir / "run").string()};
    ScopedEnv windir{"LUMIVALE_WINDIR", (dir / "win").string()};
};

TEST_F(CreatorTools, LvcShowPrintsTheProject) {
    // "/s.lui" need not exist: show only reports what the project file says.
    const ToolResult r = runTool({"lvc", "show", writeProject("/s.lui").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    // The missing picture is still listed, with its flag as the text FALSE. Duration and Stretch
    // are not in the written project, so their values are defaults, and setting always holds 22
    // keys.
    EXPECT_EQ(json["files"].size(), 2u);
    EXPECT_EQ(json["files"][0]["path"], (dir / "a.jpg").string());
    EXPECT_EQ(json["files"][1]["flag"], "FALSE");
    EXPECT_EQ(json["setting"]["ProductName"], "Caf\u00e9");
    EXPECT_EQ(json["setting"]["Duration"], 30);
    EXPECT_EQ(json["setting"]["Stretch"], true);
    EXPECT_EQ(json["setting"].size(), 22u);
    EXPECT_EQ(json["UIFile"], "/s.lui");
}

// A path made on Windows holds Windows-1252 bytes: shown decoded; a UTF-8 path is shown as it is.
TEST_F(CreatorTools, LvcShowDecodesWindowsPaths) {
    const fs::path file = dir / "win.lvc";
    writeBytes(file,
               packageBytes({bytesOf("[FileList]\r\nD:\\Caf\xE9\\Night.bmp=1\r\n/p/Caf\xC3\xA9.jpg=0\r\n"),
                             bytesOf("[Advance]\r\nPreviewFile=D:\\\xC0 bient\xF4t.jpg\r\n"),
                             bytesOf("[UI]\r\nUIFile=C:\\Skins\\N\xFCit.lui\r\n")}));
    const ToolResult r = runTool({"lvc", "show", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["files"][0]["path"], "D:\\Caf\u00e9\\Night.bmp");
    // A Windows-1252 reading would turn the bytes C3 A9 into two characters. Instead the result is
    // one é, so text that is already valid UTF-8 is not decoded again.
    EXPECT_EQ(json["files"][1]["path"], "/p/Caf\u00e9.jpg");
    EXPECT_EQ(json["setting"]["PreviewFile"], "D:\\\u00c0 bient\u00f4t.jpg");
    EXPECT_EQ(json["UIFile"], "C:\\Skins\\N\u00fcit.lui");
}

TEST_F(CreatorTools, BuildThenSaverUnpackGivesTheFilesBack) {
    // The skin exists here, and no --target is given, so the output goes to BuildFileName,
    // out/Sea.scr. This project lists gone.jpg, which is never made, and reports one warning,
    // where the fully present project below reports 0.
    const ToolResult built = runTool({"build", writeProject((dir / "skin.lui").string()).string(),
                                      "--creator-dir", (dir / "creator").string()});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.out, "File Sea.scr succesfully created with 1 warnings.\n");
    EXPECT_NE(built.err.find("progress 14/15"), std::string::npos) << "plain progress lines off a terminal";

    // Unpacked files take fixed names: LVImage with the picture's index, LVMusic0 and LVGUI.lui.
    // MusicFile is rewritten to the new name and keeps its trailing semicolon.
    const ToolResult unpacked =
        runTool({"saver-unpack", (dir / "out" / "Sea.scr").string(), "--into", (dir / "work").string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    const auto json = nlohmann::json::parse(unpacked.out);
    EXPECT_EQ(json["files"][0]["path"], (dir / "work" / "LVImage0.jpg").string());
    EXPECT_EQ(json["setting"]["MusicFile"], "LVMusic0.mp3;");
    EXPECT_EQ(json["UIFile"], (dir / "work" / "LVGUI.lui").string());
    EXPECT_EQ(readBytes(dir / "work" / "LVImage0.jpg"), bytesOf("picture a"));
    EXPECT_EQ(readBytes(dir / "work" / "LVMusic0.mp3"), bytesOf("music"));
    EXPECT_EQ(readBytes(dir / "work" / "LVGUI.lui"), bytesOf("skin bytes"));
}

// lvc create then build: a screensaver without windows. Pictures keep the order they were given in.
TEST_F(CreatorTools, LvcCreateThenBuild) {
    writeBytes(dir / "b.jpg", bytesOf("picture b"));
    writeBytes(dir / "c.jpg", bytesOf("picture c"));
    const std::string d = dir.path().string();
    // --checked adds a picture listed as TRUE and --picture one listed as FALSE, in argument
    // order. --set zoom=1 sets a setting by name, shown as the boolean Zoom. --target is stored
    // for build.
    const ToolResult made =
        runTool({"lvc",        "create",    d + "/made.lvc",     "--name",    "Caf\u00e9",  "--picture",
                 d + "/a.jpg", "--checked", d + "/b.jpg",        "--picture", d + "/c.jpg", "--music",
                 d + "/m.mp3", "--skin",    d + "/skin.lui",     "--mode",    "2",          "--duration",
                 "12",         "--target",  d + "/out/Made.scr", "--set",     "zoom=1"});
    ASSERT_EQ(made.status, 0) << made.err;
    const auto json = nlohmann::json::parse(runTool({"lvc", "show", d + "/made.lvc"}).out);
    ASSERT_EQ(json["files"].size(), 3u);
    EXPECT_EQ(json["files"][1]["path"], d + "/b.jpg");
    EXPECT_EQ(json["files"][1]["flag"], "TRUE");
    EXPECT_EQ(json["files"][2]["flag"], "FALSE");
    EXPECT_EQ(json["setting"]["ProductName"], "Caf\u00e9");
    EXPECT_EQ(json["setting"]["ShowImageMode"], 2);
    EXPECT_EQ(json["setting"]["Duration"], 12);
    EXPECT_EQ(json["setting"]["Zoom"], true);
    EXPECT_EQ(json["setting"]["MusicFile"], d + "/m.mp3;");

    // No --target here either: build takes the target stored by create, out/Made.scr.
    const ToolResult built = runTool({"build", d + "/made.lvc", "--creator-dir", d + "/creator"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.out, "File Made.scr succesfully created with 0 warnings.\n");
    const ToolResult unpacked = runTool({"saver-unpack", d + "/out/Made.scr", "--into", d + "/work"});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    // The second picture given comes back as LVImage1, so the order survives both create and
    // build.
    EXPECT_EQ(readBytes(dir / "work" / "LVImage1.jpg"), bytesOf("picture b"));
}

TEST_F(CreatorTools, ErrorsExitWithOne) {
    const std::string creator = (dir / "creator").string();
    // Each case must exit with 1 and print exactly this on stdout. The build refusals explain
    // themselves there, while missing or invalid inputs print nothing on stdout.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"build", writeProject("", "noskin.lvc").string(), "--creator-dir", creator},
         "You have not selected a GUI file.\nYou can select a GUI file in User Interface page!\n"},
        {{"build", writeProject((dir / "skin.lui").string()).string(), "--creator-dir", creator, "--target",
          (dir / "none" / "x.scr").string()},
         "Directory doesn't exist.\n"},
        {{"build", writeProject((dir / "skin.lui").string()).string(), "--creator-dir",
          (dir / "out").string()},
         "Build Sea.scr failed.\nFile LVCreatorPro.dat not found.\n"},
        {{"build", (dir / "none.lvc").string()}, ""},
        {{"lvc", "show", (dir / "none.lvc").string()}, ""},
        {{"saver-unpack", (dir / "a.jpg").string(), "--into", (dir / "work").string()}, ""},
        // Damaged: a name list of line breaks behind a media package that claims 2^31-1 entries.
        {{"saver-unpack", damagedSaver().string(), "--into", (dir / "work").string()}, ""},
    };
    // The third build points --creator-dir at out, which holds no LVCreatorPro.dat. The first
    // saver-unpack gets a plain picture instead of a screensaver.
    for (const auto& c : cases) {
        const ToolResult r = runTool(c.args);
        EXPECT_EQ(r.status, 1) << c.args[0] << " " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0];
    }
    // Both refused unpacks named work as their target. Every test gets a new TempDir, so no other
    // test could have made it.
    EXPECT_FALSE(fs::exists(dir / "work")) << "nothing stays of a refused unpack";
}

} // namespace
} // namespace lv::test
