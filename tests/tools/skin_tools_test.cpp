// lvtool lui show, lui prepare and form on skins written in the test.

#include "support/TestSupport.h"
#include "tools/ToolRunner.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lv::test {
namespace {

// Copies the characters of text as bytes, without a terminator.
std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The 4 counts the form description lines that follow, and the 6 counts the action lines that
// follow. The two empty action lines come back from show as single spaces.
const std::string kSkin = "1\r\n"
                          "4\r\nobject MainWindow: TForm\r\n  Caption = '<ScreensaverName>'\r\n"
                          "  OnClick = FormClick\r\nend\r\n"
                          "6\r\n1\r\nlblSite\r\n0\r\n<Website>\r\n\r\n\r\n"
                          "0\r\n";

TEST(SkinTools, LuiShowAndPrepare) {
    TempDir dir;
    writeBytes(dir / "s.lui", bytesOf(kSkin));
    // show prints JSON on stdout and puts its errors on stderr.
    const auto shown = runTool({"lui", "show", (dir / "s.lui").string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto json = nlohmann::json::parse(shown.out);
    const auto& window = json["windows"][0];
    EXPECT_EQ(window["name"], "MainWindow");
    EXPECT_EQ(window["text"].size(), 4u);
    // The empty action lines are stored as " ", both in action_text and in the action's params.
    EXPECT_EQ(window["action_text"], "1\r\nlblSite\r\n0\r\n<Website>\r\n \r\n ");
    EXPECT_EQ(window["actions"][0],
              nlohmann::json({{"control", "lblSite"}, {"kind", 0}, {"params", {"<Website>", " ", " "}}}));

    // "mainwindow" finds MainWindow, so window names match regardless of case. Prepare swaps TForm
    // for TfmLVConfigWindow, drops the OnClick line, and puts the product into the placeholder,
    // doubling the apostrophe inside the quoted string.
    const auto prepared =
        runTool({"lui", "prepare", (dir / "s.lui").string(), "mainwindow", "--product", "Jo's Café"});
    ASSERT_EQ(prepared.status, 0) << prepared.err;
    EXPECT_EQ(prepared.out, "object MainWindow: TfmLVConfigWindow\r\n  Caption = 'Jo''s Café'\r\nend\r\n");

    // A window name the skin lacks gives status 1.
    const auto missing = runTool({"lui", "prepare", (dir / "s.lui").string(), "About"});
    EXPECT_EQ(missing.status, 1);
    writeBytes(dir / "bad.lui", bytesOf("1\r\n9\r\n"));
    const auto refused = runTool({"lui", "show", (dir / "bad.lui").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "line 2: the description line count 9 is larger than the lines that follow\n");
}

TEST(SkinTools, FormTreeAndRefusal) {
    TempDir dir;
    writeBytes(dir / "f.txt", bytesOf("object A: TForm\r\n  Tag = 1\r\n  Glyph.Data = {0aFF}\r\n"
                                      "  object B: TLabel\r\n    Lines = ('x' 2)\r\n  end\r\nend\r\n"));
    // form prints the object tree as JSON: class, an ordered properties list, and children.
    const auto shown = runTool({"form", (dir / "f.txt").string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto json = nlohmann::json::parse(shown.out);
    EXPECT_EQ(json["class"], "TForm");
    // Tag is property 0, so Glyph.Data is property 1. Its hex digits come back in lower case.
    EXPECT_EQ(json["properties"][1],
              nlohmann::json({{"name", "Glyph.Data"}, {"kind", "binary"}, {"value", "0aff"}}));
    // The list ('x' 2) becomes typed items, and item 1 is the integer 2.
    EXPECT_EQ(json["children"][0]["properties"][0]["value"][1],
              nlohmann::json({{"kind", "int"}, {"value", 2}}));

    writeBytes(dir / "bad.txt", bytesOf("object A: TForm\r\n  Caption = 'open\r\nend\r\n"));
    const auto refused = runTool({"form", (dir / "bad.txt").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "line 2: unterminated string\n");
}

} // namespace
} // namespace lv::test

namespace lv::test {
namespace {

// The PNG's width and height from its header.
std::pair<uint32_t, uint32_t> pngSize(const std::vector<uint8_t>& png) {
    // Reads a big-endian 32-bit value. PNG's 8-byte signature, chunk length and "IHDR" type place
    // the width at byte 16 and the height at byte 20. .at throws if the data is shorter.
    const auto be32 = [&](size_t at) {
        return uint32_t(png.at(at)) << 24 | uint32_t(png.at(at + 1)) << 16 | uint32_t(png.at(at + 2)) << 8 |
               png.at(at + 3);
    };
    return {be32(16), be32(20)};
}

TEST(SkinTools, LuiRenderDrawsTheBundledSkins) {
    const std::filesystem::path stage = LV_STAGE_PATH;
    // Rendering needs the staged lvskinrender program, so the test is skipped when it was not
    // built.
    if (!std::filesystem::exists(stage / "lvskinrender")) GTEST_SKIP() << "built without the Qt programs";
    TempDir dir;
    const auto out = (dir / "main.png").string();
    const auto drawn =
        runTool({"lui", "render", (stage / "GUI" / "Night.lui").string(), "mainwindow", out, "--product",
                 "Jo's Sea", "--files", (stage / "files" / "Sea Coast.lvp").string()});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // 600x420 is the Night skin's main window size, the same size the builder test checks.
    EXPECT_EQ(pngSize(readBytes(out)), (std::pair<uint32_t, uint32_t>{600, 420}));

    // An unknown window name gives status 1 and this exact one-line message.
    const auto refused = runTool({"lui", "render", (stage / "GUI" / "Night.lui").string(), "Settings", out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "The skin has no window named \"Settings\"\n");
}

} // namespace
} // namespace lv::test
