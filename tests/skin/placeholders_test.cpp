// Placeholders: plain in command arguments, quoted for the string they stand in inside a description.

#include "skin/FormText.h"
#include "skin/Placeholders.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

const PlaceholderValues kValues{"Bob's Sea\r\nShow", "Acme", "http://example.org/<CompanyName>"};

TEST(Placeholders, ReplacedEverywhereCaseSensitiveInOnePass) {
    struct Case {
        const char* text;
        PlaceholderText kind;
        const char* expected;
    };
    const Case cases[] = {
        {"<CompanyName> and <CompanyName>", PlaceholderText::Plain, "Acme and Acme"},
        {"<screensavername> <Website", PlaceholderText::Plain, "<screensavername> <Website"},
        // The website's own "<CompanyName>" is not searched again.
        {"<Website>", PlaceholderText::Plain, "http://example.org/<CompanyName>"},
        {"Bob's <CompanyName>", PlaceholderText::Plain, "Bob's Acme"},
        {"<ScreensaverName>", PlaceholderText::Plain, "Bob's Sea\r\nShow"},
        // Outside quotes a description takes the value as it is.
        {"  Tag = 1 // <CompanyName>", PlaceholderText::Description, "  Tag = 1 // Acme"},
        {"  Caption = 'About <ScreensaverName>!'", PlaceholderText::Description,
         "  Caption = 'About Bob''s Sea'#13#10'Show!'"},
        {"  Caption = 'It''s <CompanyName>' + '<CompanyName>'", PlaceholderText::Description,
         "  Caption = 'It''s Acme' + 'Acme'"},
        // A quote on the previous line never leaks into the next.
        {"  Caption = 'a\r\n  Hint = <CompanyName>", PlaceholderText::Description,
         "  Caption = 'a\r\n  Hint = Acme"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplacePlaceholders(c.text, kValues, c.kind), c.expected) << c.text;
}

TEST(Placeholders, AnApostropheOrLineBreakInTheNameKeepsTheDescriptionReadable) {
    const std::string text = ReplacePlaceholders(
        "object W: TForm\r\n  Caption = 'Welcome to <ScreensaverName>'\r\nend\r\n", kValues);
    const auto root = skin::parseFormText(text);
    EXPECT_EQ(root.properties.at(0).value.text, "Welcome to Bob's Sea\r\nShow");
}

} // namespace
} // namespace lv
