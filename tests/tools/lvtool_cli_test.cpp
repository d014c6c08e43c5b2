// What lvtool says to a user: every error one line "lvtool: THING: reason", usage errors exit 2,
// failures 1; and the outputs that carry labels. Runs the built binary from a scratch folder so that
// the file names in the messages are the ones typed.

#include "engine/WaveParams.h"
#include "platform/picture/Picture.h"
#include "support/PackageBytes.h"
#include "support/TestSupport.h"
#include "tools/ToolRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// Each test works from its own temporary folder, made the current directory so that relative names
// in arguments and messages match. SetUp builds sea.lvp from an 8 x 6 picture and mask, plus
// pk.bin, a package of the two bitmaps. TearDown returns to the previous folder.
class LvtoolCli : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(dir.path());
        // run becomes XDG_RUNTIME_DIR through the runtime member.
        fs::create_directories("run");
        Bitmap picture(8, 6);
        picture.fill(rgb(20, 90, 160));
        writeBytes("sea.bmp", encodeBmp(picture));
        Bitmap mask(8, 6);
        // Only the bottom row is given an area colour.
        for (int x = 0; x < 8; ++x) mask.at(x, 5) = AreaColors[0];
        writeBytes("mask.bmp", encodeBmp(mask));
        // Text that is not a project, for the "Incorrect Project File!" rows.
        writeBytes("junk.txt", bytesOf("root:x:0:0:root:/root:/bin/bash\n"));
        // A failed ASSERT in SetUp stops the test before its body runs, so later rows never meet a
        // missing sea.lvp or pk.bin.
        ASSERT_EQ(runTool({"create", "--picture", "sea.bmp", "--mask", "mask.bmp", "sea.lvp"}).status, 0);
        ASSERT_EQ(runTool({"pack", "pk.bin", "sea.bmp", "mask.bmp"}).status, 0);
    }
    void TearDown() override { fs::current_path(previous); }

    // Declared before the ScopedEnv members, whose values are built from its paths. It is
    // destroyed after they restore the variables.
    TempDir dir;
    ScopedEnv windir{"LUMIVALE_WINDIR", (dir / "win").string()};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", (dir / "run").string()};
    fs::path previous;
};

// Each row: the arguments, the exit status, and stderr exactly (failures) or the start of stdout.
TEST_F(LvtoolCli, EveryErrorIsOneNamedLine) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string text;
    };
    // Shared by the three bad values, so non-numbers, negatives and zero all get the same range
    // message.
    const std::string frames = "lvtool: --frames: a whole number from 1 to 1000000\n";
    // Ranges come from each key or option: --seed up to the largest 64-bit unsigned value,
    // --lparam the full signed 32-bit range. SPEED lists its allowed values instead of a range.
    // The .lvp check applies to both fit and create outputs.
    const Case cases[] = {
        // Usage errors: the word and where to look.
        {{"inof"}, 2, "lvtool: unknown command 'inof' (see lvtool --help)\n"},
        {{"catalog", "lst"}, 2, "lvtool: unknown command 'catalog lst' (see lvtool catalog --help)\n"},
        {{"config", "lst"}, 2, "lvtool: unknown command 'config lst' (see lvtool config --help)\n"},
        {{"help", "inof"}, 2, "lvtool: unknown command 'inof' (see lvtool --help)\n"},
        {{"render", "sea.lvp", "--frobs"},
         2,
         "lvtool: unknown option '--frobs' (see lvtool render --help)\n"},
        {{}, 2, "lvtool: a command is required (see lvtool --help)\n"},
        {{"catalog"}, 2, "lvtool: catalog: a command is required (see lvtool catalog --help)\n"},
        {{"info"}, 2, "lvtool: info: file is required (see lvtool info --help)\n"},
        {{"info", "sea.lvp", "more"}, 2, "lvtool: unexpected argument 'more' (see lvtool info --help)\n"},
        // Numbers: the allowed range, never a bound of hundreds of digits.
        {{"render", "sea.lvp", "--frames", "abc"}, 2, frames},
        {{"render", "sea.lvp", "--frames", "-3"}, 2, frames},
        {{"render", "sea.lvp", "--frames", "0"}, 2, frames},
        {{"render", "sea.lvp", "--frames", "2", "--frames", "3"}, 2, "lvtool: --frames given twice\n"},
        {{"render", "sea.lvp", "--frames", "1", "--format", "none", "--seed", "-1"},
         2,
         "lvtool: --seed: a whole number from 0 to 18446744073709551615\n"},
        {{"config", "set", "DURATION", "9"}, 2, "lvtool: DURATION: a whole number from 10 to 999\n"},
        {{"catalog", "refresh", "--lparam", "x"},
         2,
         "lvtool: --lparam: a whole number from -2147483648 to 2147483647\n"},
        {{"config", "set", "ZOOMDURATION", "5"}, 2, "lvtool: ZOOMDURATION: a whole number from 1 to 4\n"},
        {{"config", "set", "FRAMERATE", "1001"}, 2, "lvtool: FRAMERATE: a whole number from 0 to 1000\n"},
        {{"config", "set", "SOUND", "2"}, 2, "lvtool: SOUND: 1 or 0\n"},
        {{"config", "set", "SPEED", "55"},
         2,
         "lvtool: SPEED: one of 10, 20, 30, 45, 50, 60, 70, 75, 80, 90, 100, 120, 140, 160, 180, 200, 220, "
         "240, "
         "360, 480, 500\n"},
        {{"fit", "sea.lvp", "16x12", "out.bmp"}, 2, "lvtool: out.bmp: the output must end in .lvp\n"},
        {{"create", "--picture", "sea.bmp", "--mask", "mask.bmp", "out.png"},
         2,
         "lvtool: out.png: the output must end in .lvp\n"},
        {{"lvc", "create", "x.lvc", "--mode", "4"}, 2, "lvtool: --mode: a whole number from 0 to 3\n"},
        // Files: the name as typed and the reason.
        {{"info", "nosuch.lvp"}, 1, "lvtool: nosuch.lvp: No such file or directory\n"},
        {{"info", "junk.txt"}, 1, "lvtool: junk.txt: Incorrect Project File!\n"},
        {{"render", "sea.lvp", "--frames", "1", "--output", "sea.bmp"}, 1, "lvtool: sea.bmp: not a folder\n"},
        {{"render", "nosuch.lvp", "--frames", "1", "--output", "made5"},
         1,
         "lvtool: nosuch.lvp: No such file or directory\n"},
        {{"find", "nosuch"}, 1, "lvtool: nosuch: No such file or directory\n"},
        {{"find", "sea.bmp"}, 1, "lvtool: sea.bmp: no package\n"},
        {{"unpack", "nosuch", "made1"}, 1, "lvtool: nosuch: No such file or directory\n"},
        {{"unpack", "pk.bin", "made1", "made2", "made3"},
         1,
         "lvtool: pk.bin: the package holds 2 entries, not 3\n"},
        {{"saver-unpack", "nosuch", "--into", "made4"}, 1, "lvtool: nosuch: No such file or directory\n"},
        {{"saver-unpack", "sea.bmp", "--into", "made4"}, 1, "lvtool: sea.bmp: no screensaver payload\n"},
        {{"lvc", "show", "sea.lvp"}, 1, "lvtool: sea.lvp: not a creator project\n"},
        {{"lvc", "show", "nosuch.lvc"}, 1, "lvtool: nosuch.lvc: No such file or directory\n"},
        {{"lvc", "create", "x.lvc", "--picture", "nosuch.jpg"},
         1,
         "lvtool: nosuch.jpg: No such file or directory\n"},
        {{"catalog", "add", "nosuch.lvp"}, 1, "lvtool: nosuch.lvp: No such file or directory\n"},
        {{"catalog", "add", "junk.txt"}, 1, "lvtool: junk.txt: Incorrect Project File!\n"},
        // Outputs.
        {{"--version"}, 0, "lvtool "},
        {{"help", "catalog", "add"},
         0,
         "Add a water project (enabled); a relative path is made absolute\n"
         "Usage: lvtool catalog add [OPTIONS] path\n"},
        {{"render", "--help"},
         0,
         "Render the frames of a project as the player shows them\nUsage: lvtool render "},
        {{"find", "pk.bin"}, 0, "package at byte 13, 2 entries\n"},
        {{"catalog", "add", "--force", "nosuch.lvp"}, 0, ""},
        {{"catalog", "refresh"}, 0, "no player configuration is open\n"}, // no listener is no error
    };
    for (const Case& c : cases) {
        std::string line;
        // Joins the arguments with spaces for SCOPED_TRACE, so a failing row names its command.
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const ToolResult r = runTool(c.args);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 0) {
            // If stdout is shorter than the expected text, substr returns all of it and the
            // comparison fails. An empty expected text matches any output.
            EXPECT_EQ(r.out.substr(0, c.text.size()), c.text);
        } else {
            // Failures are checked whole: one line on stderr and nothing at all on stdout.
            EXPECT_EQ(r.err, c.text);
            EXPECT_EQ(r.out, "");
        }
    }
    // These are the outputs the refused rows named. Each must be refused before anything is
    // written.
    for (const char* made : {"made1", "made2", "made3", "made4", "made5", "x.lvc", "out.bmp", "out.png"})
        EXPECT_FALSE(fs::exists(made)) << made << ": a refused command created it";
}

TEST_F(LvtoolCli, ConfigListsUnsetsAndStoresRunAsAFullPath) {
    // The key is given in lower case and listed upper case.
    ASSERT_EQ(runTool({"config", "set", "duration", "20"}).status, 0);
    const ToolResult listed = runTool({"config", "list"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("\nDURATION=20\n"), std::string::npos) << listed.out;
    // Keys never set are listed with their default, marked "(default)".
    EXPECT_NE(listed.out.find("\nZOOMDURATION=2 (default)\n"), std::string::npos) << listed.out;
    // The whole listing holds exactly 14 line breaks, so adding or dropping a key changes this
    // count.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 14);

    // unset removes the stored value, and list falls back to the default of 60.
    ASSERT_EQ(runTool({"config", "unset", "DURATION"}).status, 0);
    EXPECT_NE(runTool({"config", "list"}).out.find("\nDURATION=60 (default)\n"), std::string::npos);

    ASSERT_EQ(runTool({"config", "set", "RUN", "sea.lvp"}).status, 0);
    // A relative RUN is made absolute against the current folder, here dir.
    EXPECT_EQ(runTool({"config", "get", "RUN"}).out, (dir / "sea.lvp").string() + "\n");
    // Without --force, the file must exist; sea.lvp does, and its path is stored in full.
    ASSERT_EQ(runTool({"catalog", "add", "sea.lvp"}).status, 0);
    EXPECT_EQ(runTool({"catalog", "list"}).out, (dir / "sea.lvp").string() + "=\n");
}

// What export and render write reads back into create.
TEST_F(LvtoolCli, CreateReadsThePicturesTheToolWrites) {
    ASSERT_EQ(runTool({"export", "picture", "sea.lvp", "picture.ppm"}).status, 0);
    ASSERT_EQ(runTool({"export", "mask", "sea.lvp", "mask.ppm"}).status, 0);
    const ToolResult rendered =
        runTool({"render", "sea.lvp", "--frames", "1", "--format", "png", "--output", "f"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    // stderr carries a timing summary whose numbers vary, so only its start and end are checked.
    EXPECT_TRUE(rendered.err.starts_with("1 frames in ")) << rendered.err;
    EXPECT_TRUE(rendered.err.ends_with(" frames per second including PNG encoding\n")) << rendered.err;

    // a.LVP is accepted, so the output's extension check ignores case.
    const ToolResult fromPpm = runTool({"create", "--picture", "picture.ppm", "--mask", "mask.ppm", "a.LVP"});
    ASSERT_EQ(fromPpm.status, 0) << fromPpm.err;
    const ToolResult fromPng =
        runTool({"create", "--picture", "f/frame-000001.png", "--mask", "mask.bmp", "b.lvp"});
    ASSERT_EQ(fromPng.status, 0) << fromPng.err;
    ASSERT_EQ(runTool({"export", "mask", "a.LVP", "back.bmp"}).status, 0);
    // The mask, exported from the project made out of the PPM files, must equal the original
    // bitmap.
    EXPECT_EQ(loadPicture("back.bmp"), loadPicture("mask.bmp")) << "the mask survives the round trip";
}

TEST_F(LvtoolCli, ExportSaverAnswersTheSoundQuestionFromFlags) {
    fs::create_directories("studio/sounds");
    writeBytes("studio/sounds/Default.wav", bytesOf("RIFF"));
    writeBytes("LVStudio.dat", bytesOf("ELF!"));
    // The export looks for sounds/Default.wav under the PATH setting, which ends in a slash.
    ASSERT_EQ(runTool({"config", "set", "PATH", (dir / "studio").string() + "/"}).status, 0);
    const std::vector<std::string> base{"export-saver", "sea.lvp", "out.scr", "--template", "LVStudio.dat"};
    auto with = [&](std::string flag) {
        std::vector<std::string> args = base;
        args.push_back(std::move(flag));
        return runTool(args);
    };
    // Without --yes or --no, the sound question stops the export with status 2 before out.scr is
    // written.
    const ToolResult asked = runTool(base);
    EXPECT_EQ(asked.status, 2);
    EXPECT_EQ(asked.err, "lvtool: the export asks \"Do you want to include sound effect in this screen saver "
                         "?\": answer with --yes or --no\n");
    EXPECT_FALSE(fs::exists("out.scr"));

    EXPECT_EQ(with("--yes").out, "with sound " + (dir / "studio" / "sounds" / "Default.wav").string() + "\n");
    // The two runs differ only in the answer. With sound the package holds 2 entries, without it
    // 1, and the singular is used for one entry.
    EXPECT_EQ(runTool({"find", "out.scr"}).out, "package at byte 17, 2 entries\n");
    // The second run replaces the out.scr from the first.
    EXPECT_EQ(with("--no").out, "without sound\n");
    EXPECT_EQ(runTool({"find", "out.scr"}).out, "package at byte 17, 1 entry\n");
}

} // namespace
} // namespace lv::test
