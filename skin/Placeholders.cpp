/*
 * Replaces the three placeholder names in one left-to-right scan. Each value is appended and the
 * scan moves past the name, so values are never searched again. In description mode the scan also
 * tracks quote state line by line, and a value that lands inside a quoted string is rewritten by
 * quotedForString.
 */
#include "skin/Placeholders.h"

#include <array>
#include <utility>

namespace lv {
namespace {

// The value as it must stand between the quotes of a form string.
std::string quotedForString(std::string_view value) {
    // Starts as if the enclosing quote were open. For example, It's followed by a line feed
    // becomes It''s'#10': the quote is closed before #10 and reopened at the end, so the caller's
    // closing quote still pairs. An empty value yields nothing.
    std::string out;
    bool quoteOpen = true;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32) {
            if (quoteOpen) out += '\'';
            quoteOpen = false;
            out += '#';
            out += std::to_string(byte);
            continue;
        }
        if (!quoteOpen) out += '\'';
        quoteOpen = true;
        out += c == '\'' ? "''" : std::string(1, c);
    }
    if (!quoteOpen) out += '\'';
    return out;
}

} // namespace

std::string ReplacePlaceholders(std::string_view text, const PlaceholderValues& values,
                                PlaceholderText kind) {
    const std::array<std::pair<std::string_view, const std::string*>, 3> table{{
        {"<ScreensaverName>", &values.ProductName},
        {"<CompanyName>", &values.Publisher},
        {"<Website>", &values.Website},
    }};
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    // Quote state is tracked only for descriptions; in plain mode inString stays false, so values
    // always go in unchanged.
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            inString = false; // form strings never run over a line
        } else if (c == '\'' && kind == PlaceholderText::Description) {
            // A doubled quote inside a string is one quote and leaves the string open.
            if (inString && i + 1 < text.size() && text[i + 1] == '\'') {
                out += "''";
                i += 2;
                continue;
            }
            inString = !inString;
        } else if (c == '<') {
            bool replaced = false;
            for (const auto& [name, value] : table) {
                // substr shortens near the end of the text, so a name cut off by the end never
                // matches. An unmatched '<' falls through and is copied as an ordinary character.
                if (text.substr(i, name.size()) != name) continue;
                out += inString ? quotedForString(*value) : *value;
                i += name.size();
                replaced = true;
                break;
            }
            if (replaced) continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace lv
