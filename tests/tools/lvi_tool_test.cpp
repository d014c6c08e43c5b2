// lvtool lvi: the installer's proposed name and the unpacked project, as scripts use them.

#include "support/TestSupport.h"
#include "tools/ToolRunner.h"

#include <fstream>
#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(LviTool, NameAndUnpack) {
    test::TempDir dir;
    // The name line ends at the CRLF, and the project bytes follow it. bad.lvi has no line feed at
    // all.
    std::ofstream(dir / "p.lvi", std::ios::binary) << "a.b.c\r\nPROJECT";
    std::ofstream(dir / "bad.lvi", std::ios::binary) << "no line feed";
    const test::ToolResult name = test::runTool({"lvi", "name", (dir / "p.lvi").string()});
    EXPECT_EQ(name.status, 0);
    // The text after the last dot is replaced with lvp, so a.b.c becomes a.b.lvp.
    EXPECT_EQ(name.out, "a.b.lvp\n");

    const std::string out = (dir / "out.lvp").string();
    EXPECT_EQ(test::runTool({"lvi", "unpack", (dir / "p.lvi").string(), out}).status, 0);
    const std::vector<uint8_t> bytes = test::readBytes(out);
    // Unpack writes exactly the bytes after the line break, nothing of the name line.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "PROJECT");

    for (const char* command : {"name", "unpack"}) {
        std::vector<std::string> arguments{"lvi", command, (dir / "bad.lvi").string()};
        if (std::string(command) == "unpack") arguments.push_back((dir / "bad.lvp").string());
        const test::ToolResult bad = test::runTool(arguments);
        EXPECT_EQ(bad.status, 1) << command;
        EXPECT_NE(bad.err.find("line feed"), std::string::npos) << bad.err;
        EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err; // one line
    }
    // The refused unpack must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.lvp"));
}

} // namespace
} // namespace lv
