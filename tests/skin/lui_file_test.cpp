// Skin files: windows, their actions, the loadable description and hostile counts.

#include "skin/SkinError.h"
#include "skin/uLVForms.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lv {
namespace {

// Ends every entry, the last one included, with CRLF, so {"0"} becomes "0\r\n", and an empty list
// becomes an empty string, which the malformed cases use as an empty file.
std::string lines(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& line : list) text += line + "\r\n";
    return text;
}

// The span points into the string's own buffer, so it is valid only while that string lives; a
// temporary passed straight into LoadFromBytes lasts until the end of that call's statement.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Two windows; the main one binds two controls, the second leaves an argument line empty.
const std::string kSkin = lines({
    "2",
    "3",
    "object MainWindow: TForm",
    "  Caption = 'x'",
    "end",
    "11",
    "2",
    "btnNext",
    "2",
    "",
    "",
    "",
    "lblSite",
    "0",
    "<Website>",
    "",
    "",
    "2",
    "designer data",
    "more designer data",
    "2",
    "object About: TfmLVCOnfigWindow",
    "end",
    "6",
    "1",
    "btnClose",
    "6",
    "",
    "",
    "",
    "0",
});

// Layout as kSkin shows it: a window count (2), then for each window a description count (3) and
// its lines, an action block count (11 = 1 + 5 × 2 actions), the action count, five lines per
// action (control, command, three arguments), and a designer count followed by its lines.
TEST(LuiFile, WindowsActionsAndLookupsWithoutCase) {
    TLVForms skin;
    skin.LoadFromBytes(bytesOf(kSkin));
    ASSERT_EQ(skin.Forms.size(), 2u);
    // Lookup ignores case, so "mainwindow" finds the window written as MainWindow.
    const TLVForm& main = skin.FindForm("mainwindow");
    EXPECT_EQ(main.Name, "MainWindow");
    EXPECT_EQ(main.Text, (std::vector<std::string>{"object MainWindow: TForm", "  Caption = 'x'", "end"}));
    ASSERT_EQ(main.Actions.Items.size(), 2u);
    const TAction* next = main.Actions.Find("BTNNEXT");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Kind, akNextPicture);
    EXPECT_EQ(next->Param1, " "); // an empty line reaches the command as one space
    EXPECT_EQ(main.Actions.Find("lblSite")->Param1, "<Website>");
    EXPECT_EQ(main.Actions.Find("lblNothing"), nullptr);
    // The block is kept as text with its count line. Lines are joined by CRLF with none after the
    // last, and each empty argument line is stored as a single space.
    EXPECT_EQ(main.ActionText, "2\r\nbtnNext\r\n2\r\n \r\n \r\n \r\nlblSite\r\n0\r\n<Website>\r\n \r\n ");
    EXPECT_EQ(skin.FindForm("ABOUT").Actions.Find("btnClose")->Kind, akCloseWindow);
    // An unknown window raises Error rather than giving null.
    EXPECT_THROW(skin.FindForm("Settings"), Error);
}

TEST(LuiFile, FirstLineZeroLoadsNoWindowsAndAByteOrderMarkIsSkipped) {
    TLVForms skin;
    skin.LoadFromBytes(bytesOf(kSkin));
    // Loading again replaces what was loaded: a file whose count line is 0 leaves none of kSkin's
    // windows behind.
    skin.LoadFromBytes(bytesOf(lines({"0"})));
    EXPECT_TRUE(skin.Forms.empty());
    const std::string marked = "\xEF\xBB\xBF" + kSkin; // a byte-order mark before the count
    skin.LoadFromBytes(bytesOf(marked));
    // There are still two windows, so the mark is not read as part of the count.
    EXPECT_EQ(skin.Forms.size(), 2u);
}

TEST(LuiFile, ReadsFromDisk) {
    test::TempDir dir;
    const std::vector<uint8_t> bytes(kSkin.begin(), kSkin.end());
    test::writeBytes(dir / "Skin.lui", bytes);
    TLVForms skin;
    skin.LoadFromFile(dir / "Skin.lui");
    EXPECT_EQ(skin.Forms.size(), 2u);
    // A missing file raises IoError, not a SkinError about its contents.
    EXPECT_THROW(skin.LoadFromFile(dir / "missing.lui"), IoError);
}

TEST(LuiFile, MalformedFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        std::vector<std::string> file;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"empty file", {}, 1, "ends where the window count"},
        {"non-numeric window count", {"two"}, 1, "not a valid window count"},
        {"negative window count", {"-1"}, 1, "negative"},
        {"window count past the end", {"1"}, 1, "larger than the lines"},
        {"description longer than the file", {"1", "1000000000", "object A: T"}, 2, "larger than the lines"},
        {"description of no lines", {"1", "0", "0", "0"}, 2, "no lines"},
        {"action count past the end", {"1", "1", "object A: T", "5", "1"}, 4, "larger than the lines"},
        {"action block shorter than 5N+1",
         {"1", "1", "object A: T", "2", "2", "b", "0", "0"},
         6,
         "actions need 11"},
        {"non-numeric action count", {"1", "1", "object A: T", "1", "x", "0"}, 5, "not a valid action count"},
        {"non-numeric command",
         {"1", "1", "object A: T", "6", "1", "b", "go", "", "", "", "0"},
         7,
         "not a valid command number"},
        {"negative designer count", {"1", "1", "object A: T", "0", "-3"}, 5, "negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLVForms skin;
        // Loading kSkin first lets the check after the catch show that a refused file also drops
        // the windows loaded before it.
        skin.LoadFromBytes(bytesOf(kSkin));
        try {
            skin.LoadFromBytes(bytesOf(lines(c.file)));
            ADD_FAILURE() << "accepted";
        } catch (const SkinError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(skin.Forms.empty());
    }
}

// From the expected text: the root class becomes TfmLVConfigWindow, and the root's border and
// form-style lines and the event bindings go. Only the first Visible line is dropped, whatever its
// case. OnlyHere = 1 survives, so not every name starting with On is removed.
TEST(PrepareFormText, RemovesBindingsFrameLinesAndOnlyTheFirstVisible) {
    TLVForm form;
    form.SetText(lines({
        "object MainWindow: TForm",
        "  BorderIcons = [biSystemMenu]",
        "  BorderStyle = bsSingle",
        "  FormStyle = fsStayOnTop",
        "  OnCreate = FormCreate",
        "  visible = True",
        "  object Shape1: TMyShape",
        "    Visible = False",
        "    OnMouseDown = ShapeDown",
        "    Options = [goRowSelect]",
        "    Orientation = trHorizontal",
        "    OnlyHere = 1",
        "  end",
        "end",
    }));
    EXPECT_EQ(PrepareFormText(form), lines({
                                         "object MainWindow: TfmLVConfigWindow",
                                         "  object Shape1: TMyShape",
                                         "    Visible = False",
                                         "    Options = [goRowSelect]",
                                         "    Orientation = trHorizontal",
                                         "    OnlyHere = 1",
                                         "  end",
                                         "end",
                                     }));
}

} // namespace
} // namespace lv
