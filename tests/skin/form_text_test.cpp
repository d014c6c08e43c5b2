// The textual form reader: every value kind, the block forms, and malformed text refused with its line.

#include "skin/FormText.h"

#include <gtest/gtest.h>
#include <string>

namespace lv::skin {
namespace {

// Exercises parseFormText, which turns the text form format's object, inherited and item blocks
// into a tree of FormNode. Each node carries kind, name, className, order, line, properties and
// children. Each property holds a FormValue whose integer, real, text, set, binary, list or
// collection member is filled according to its kind. One large sample covers every value kind and
// nested block at once, and smaller texts check unnamed objects and other line ends. Malformed or
// oversized input must throw FormError, whose message begins with "line N: ", lines counted from
// 1.
const char* const kWindow = "object MainWindow: TForm1\r\n"
                            "  Left = -12\r\n"
                            "  Color = $00FF8000\r\n"
                            "  Font.Name = 'Tahoma'\r\n"
                            "  Caption = 'It''s '#233't' +\r\n"
                            "    '<ScreensaverName>'#13#10\r\n"
                            "  Scale = 1.5e2\r\n"
                            "  Align = alClient\r\n"
                            "  BorderIcons = [biSystemMenu, biMinimize]\r\n"
                            "  Anchors = []\r\n"
                            "  object Image1: TImage\r\n"
                            "    Picture.Data = {\r\n"
                            "      0A544A504547\r\n"
                            "      496d616765}\r\n"
                            "  end\r\n"
                            "  inherited Memo1: TMyMemo [2]\r\n"
                            "    Lines.Strings = (\r\n"
                            "      'one'\r\n"
                            "      'two')\r\n"
                            "  end\r\n"
                            "  object Pages: TPageControl\r\n"
                            "    Columns = <\r\n"
                            "      item\r\n"
                            "        Width = 10\r\n"
                            "      end\r\n"
                            "      item [1]\r\n"
                            "      end>\r\n"
                            "  end\r\n"
                            "end\r\n";

TEST(FormText, ReadsEveryValueKindAndNestedBlocks) {
    const FormNode root = parseFormText(kWindow);
    EXPECT_EQ(root.kind, "object");
    EXPECT_EQ(root.name, "MainWindow");
    EXPECT_EQ(root.className, "TForm1");
    // The two-line Caption counts as one property, so there are eight in all: Left to Anchors.
    ASSERT_EQ(root.properties.size(), 8u);
    // Property lookup ignores case, because the sample spells it Left.
    EXPECT_EQ(root.findProperty("left")->value.integer, -12);
    // A leading $ marks a hexadecimal integer.
    EXPECT_EQ(root.findProperty("Color")->value.integer, 0x00FF8000);
    EXPECT_EQ(root.findProperty("Font.Name")->value.text, "Tahoma");
    const FormValue& caption = root.findProperty("Caption")->value;
    EXPECT_EQ(caption.kind, FormValue::Kind::String);
    EXPECT_EQ(caption.text, "It's \xE9t<ScreensaverName>\r\n"); // #233 is the Windows-1252 byte
    EXPECT_EQ(caption.line, 5);
    // 1.5e2 is read as a float, 150, not as an integer.
    EXPECT_EQ(root.findProperty("Scale")->value.kind, FormValue::Kind::Float);
    EXPECT_DOUBLE_EQ(root.findProperty("Scale")->value.real, 150.0);
    // A bare identifier is kept as text.
    EXPECT_EQ(root.findProperty("Align")->value.text, "alClient");
    EXPECT_EQ(root.findProperty("BorderIcons")->value.set,
              (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
    EXPECT_TRUE(root.findProperty("Anchors")->value.set.empty());

    ASSERT_EQ(root.children.size(), 3u);
    // The hex digits, split over two lines and in mixed letter case, join into one byte string.
    const FormValue& data = root.children[0].properties.at(0).value;
    EXPECT_EQ(data.kind, FormValue::Kind::Binary);
    EXPECT_EQ(std::string(data.binary.begin(), data.binary.end()), "\nTJPEGImage");
    const FormNode& memo = root.children[1];
    EXPECT_EQ(memo.kind, "inherited");
    // The [2] after the class name sets the node's order.
    EXPECT_EQ(memo.order, 2);
    const FormValue& lines = memo.properties.at(0).value;
    ASSERT_EQ(lines.list.size(), 2u);
    EXPECT_EQ(lines.list[1].text, "two");
    const FormValue& columns = root.children[2].properties.at(0).value;
    // The collection holds two items. The second carries order 1 from its [1].
    ASSERT_EQ(columns.collection.size(), 2u);
    EXPECT_EQ(columns.collection[0].properties.at(0).value.integer, 10);
    EXPECT_EQ(columns.collection[1].order, 1);
    EXPECT_EQ(root.children[2].line, 21);
}

TEST(FormText, UnnamedObjectsAndOtherLineEnds) {
    // A lone "\n" and a lone "\r" both end a line. With no colon, the single word is the class and
    // the name is empty.
    const FormNode root = parseFormText("object TForm\n  Tag = 1\rend");
    EXPECT_EQ(root.name, "");
    EXPECT_EQ(root.className, "TForm");
    EXPECT_EQ(root.properties.at(0).line, 2);
}

TEST(FormText, MalformedTextIsRefusedWithItsLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* message;
    };
    // Each case's line is where the reader fails. An unclosed block at the end of the text reports
    // either one line past the last or the line where the block opened.
    const Case cases[] = {
        {"empty", "", 1, "expected \"object\""},
        {"no end", "object A: TForm\n  Tag = 1\n", 3, "\"end\" missing"},
        {"no equals", "object A: TForm\n  Tag 1\nend", 2, "expected \"=\""},
        {"unterminated string", "object A: TForm\n  Caption = 'abc\nend", 2, "unterminated string"},
        {"plus without string", "object A: TForm\n  Caption = 'a' +\n  Tag = 1\nend", 3, "expected a string"},
        {"unterminated binary", "object A: TForm\n  Picture.Data = {\n  0A0B\n", 2, "unterminated binary"},
        {"odd hex digits", "object A: TForm\n  Picture.Data = {0A0}\nend", 2, "odd number of hex digits"},
        {"not hex", "object A: TForm\n  Picture.Data = {0G}\nend", 2, "unexpected character"},
        {"unterminated list", "object A: TForm\n  Lines.Strings = (\n 'a'\n", 2, "unterminated list"},
        {"item without end", "object A: TForm\n  C = <\n item\n  W = 1\n", 3, "\"end\" missing"},
        {"bad set", "object A: TForm\n  S = [a b]\nend", 2, "expected \",\" or \"]\""},
        {"integer overflow", "object A: TForm\n  Width = 99999999999999999999\nend", 2, "out of range"},
        {"text after end", "object A: TForm\nend\nobject B: TForm\nend", 3, "unexpected text"},
        {"stray character", "object A: TForm\n  Tag = ;\nend", 2, "unexpected character"},
        {"huge character", "object A: TForm\n  C = #99999999999\nend", 2, "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseFormText(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const FormError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind at position 0 checks that the message begins with the prefix "line N: ".
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

TEST(FormText, HostileNestingAndCountsAreCapped) {
    std::string deepObjects;
    // Ten thousand nested objects, none closed, must be refused with FormError.
    for (int i = 0; i < 10000; ++i) deepObjects += "object A: TPanel\n";
    EXPECT_THROW(parseFormText(deepObjects), FormError);

    // Ten thousand opening brackets must be refused the same way.
    std::string deepLists = "object A: TForm\n X = ";
    deepLists += std::string(10000, '(');
    EXPECT_THROW(parseFormText(deepLists), FormError);

    // A set of 300001 elements must fail with a message naming "too many".
    std::string manySets = "object A: TForm\n S = [";
    for (int i = 0; i < 300000; ++i) manySets += "a,";
    manySets += "a]\nend";
    try {
        parseFormText(manySets);
        ADD_FAILURE() << "accepted";
    } catch (const FormError& e) {
        EXPECT_NE(std::string(e.what()).find("too many"), std::string::npos);
    }
    // A large value is read as written; what it means is the builder's to cap.
    EXPECT_EQ(parseFormText("object A: TForm Width = 2000000000 end").properties[0].value.integer,
              2000000000);
}

} // namespace
} // namespace lv::skin
