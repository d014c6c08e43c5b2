// lvtool catalog and config on the settings file of $LUMIVALE_WINDIR.

#include "support/TestSupport.h"
#include "tools/ToolRunner.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace lv::test {
namespace {

class LvtoolSettings : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("LUMIVALE_WINDIR", dir.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("LUMIVALE_WINDIR"); }

    // Reads the raw bytes so that comparisons see the exact text, CRLF line ends included.
    std::string ini() const {
        const std::vector<uint8_t> bytes = readBytes(dir / "Lumivale.ini");
        return {bytes.begin(), bytes.end()};
    }

    TempDir dir;
};

TEST_F(LvtoolSettings, CatalogCommandsChangeTheFileAndListItInOrder) {
    // "/P/B.LVP" disables the entry added as "/p/b.lvp", and "/p/a.lvp" removes "/p/A.lvp", so
    // catalog paths match without regard to case. --force lets entries name files that don't
    // exist.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"catalog", "add", "--force", "/p/b.lvp"},
                                               {"catalog", "add", "--force", "/p/A.lvp"},
                                               {"catalog", "disable", "/P/B.LVP"},
                                               {"catalog", "add", "--force", "/p/c.lvp"},
                                               {"catalog", "enable", "/p/c.lvp"},
                                               {"catalog", "remove", "/p/a.lvp"}}) {
        const ToolResult r = runTool(args);
        ASSERT_EQ(r.status, 0) << args[1] << ": " << r.err;
    }
    // b is disabled (0), c is enabled (1) and a is gone. The list keeps the order of addition, and
    // the file holds the same lines under [CATALOG].
    const ToolResult list = runTool({"catalog", "list"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "/p/b.lvp=0\n/p/c.lvp=1\n");
    EXPECT_EQ(ini(), "[CATALOG]\r\n/p/b.lvp=0\r\n/p/c.lvp=1\r\n");
}

TEST_F(LvtoolSettings, ConfigGetReadsWithDefaultsAndSetWrites) {
    // Keys that were never set print their defaults. The key's case doesn't matter, and a key may
    // contain a space.
    EXPECT_EQ(runTool({"config", "get", "duration"}).out, "60\n");
    EXPECT_EQ(runTool({"config", "get", "TRANSITION EFFECT"}).out, "1\n");
    ASSERT_EQ(runTool({"catalog", "add", "--force", "/p/a.lvp"}).status, 0);
    // With no RUN stored, get RUN answers with the first catalog entry's path.
    EXPECT_EQ(runTool({"config", "get", "RUN"}).out, "/p/a.lvp\n") << "the first catalog entry's path";

    ASSERT_EQ(runTool({"config", "set", "Zoom", "0"}).status, 0);
    ASSERT_EQ(runTool({"config", "set", "RUN", "/p/a.lvp"}).status, 0);
    EXPECT_EQ(runTool({"config", "get", "ZOOM"}).out, "0\n");
    EXPECT_EQ(runTool({"config", "get", "RUN"}).out, "/p/a.lvp\n");
    // An added entry that was never enabled or disabled is written with an empty value. Keys that
    // are set go upper case under [CONFIG], in the order they were set.
    EXPECT_EQ(ini(), "[CATALOG]\r\n/p/a.lvp=\r\n[CONFIG]\r\nZOOM=0\r\nRUN=/p/a.lvp\r\n");
}

// Settings kept as a link into a dotfile folder: the save reaches the real file and the link stays.
TEST_F(LvtoolSettings, ConfigSetThroughALinkWritesItsTarget) {
    std::filesystem::create_directories(dir / "dotfiles");
    writeBytes(dir / "dotfiles/Lumivale.ini", {});
    // The link target is relative to the link's own folder, so it resolves to
    // dir/dotfiles/Lumivale.ini, which starts empty.
    std::filesystem::create_symlink("dotfiles/Lumivale.ini", dir / "Lumivale.ini");
    ASSERT_EQ(runTool({"config", "set", "DURATION", "15"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Lumivale.ini"));
    const std::vector<uint8_t> real = readBytes(dir / "dotfiles/Lumivale.ini");
    EXPECT_EQ(std::string(real.begin(), real.end()), "[CONFIG]\r\nDURATION=15\r\n");
}

// Bad arguments exit with 2, operations the file refuses with 1; either way one line on stderr and
// the file as it was.
TEST_F(LvtoolSettings, ErrorsExitWithTheirStatusAndLeaveTheFile) {
    // Makes the file non-empty, so the final comparison can see any change a failing command
    // makes.
    ASSERT_EQ(runTool({"catalog", "add", "--force", "/p/a.lvp"}).status, 0);
    const std::string before = ini();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 covers an unknown key, a non-boolean SOUND, a number with trailing text, a missing
    // value, an empty path and a missing subcommand. Status 1 covers paths not in the catalog and
    // a path holding '=', the separator of the file's key=value lines.
    for (const Case& c : std::vector<Case>{{{"config", "get", "COLOUR"}, 2},
                                           {{"config", "set", "SOUND", "maybe"}, 2},
                                           {{"config", "set", "DURATION", "12x"}, 2},
                                           {{"config", "set", "DURATION"}, 2},
                                           {{"catalog", "add", ""}, 2},
                                           {{"catalog"}, 2},
                                           {{"catalog", "remove", "/p/none.lvp"}, 1},
                                           {{"catalog", "enable", "/p/none.lvp"}, 1},
                                           {{"catalog", "add", "--force", "/p/x=y.lvp"}, 1}}) {
        const ToolResult r = runTool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_TRUE(r.out.empty()) << c.args.back();
        ASSERT_FALSE(r.err.empty()) << c.args.back();
        // The first newline must be the last character, so the message is exactly one line. An
        // empty err was already stopped by the ASSERT above.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_EQ(ini(), before);
}

} // namespace
} // namespace lv::test
