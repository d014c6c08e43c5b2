#pragma once

// The names a skin may use for the saver's own texts, replaced before a window is built or a command runs.

#include <string>
#include <string_view>

namespace lv {

struct PlaceholderValues {
    std::string ProductName; // for "<ScreensaverName>"
    std::string Publisher;   // for "<CompanyName>"
    std::string Website;     // for "<Website>"
};

enum class PlaceholderText {
    Plain,       // command arguments: every occurrence replaced as it is
    Description, // window descriptions: inside a quoted string the value is quoted for that string
};

// Every occurrence of the three placeholders, case-sensitive, line by line, in one pass (a value is
// never searched again, so a name holding "<Website>" stays as typed). In a description a value inside
// '...' has its quotes doubled and its control characters written as #nn, so an apostrophe or a line
// break in a name keeps the description readable.
std::string ReplacePlaceholders(std::string_view text, const PlaceholderValues& values,
                                PlaceholderText kind = PlaceholderText::Description);

} // namespace lv
