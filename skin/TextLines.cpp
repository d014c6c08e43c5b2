/*
 * Line splitting, joining and count parsing shared by the skin readers. splitLines returns views
 * into the caller's text, so that text must outlive the result.
 */
#include "skin/TextLines.h"

#include "platform/core/AsciiText.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace lv::skin {

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one break, so "a CR LF CR LF b" gives "a", "" and "b"; empty text gives
        // no lines at all.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::optional<int32_t> parseCount(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    bool negative = false;
    if (!line.empty() && (line.front() == '-' || line.front() == '+')) {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    int base = 10;
    if (!line.empty() && line.front() == '$') {
        base = 16;
        line.remove_prefix(1);
    }
    // from_chars would accept its own minus sign, so a second sign, as in "$-5" or "--3", is
    // refused here.
    if (line.empty() || line.front() == '-' || line.front() == '+') return std::nullopt;
    int64_t value = 0;
    const auto result = std::from_chars(line.data(), line.data() + line.size(), value, base);
    if (result.ec != std::errc() || result.ptr != line.data() + line.size()) return std::nullopt;
    if (negative) value = -value;
    // Parsing in 64 bits lets this range check work. -$80000000 gives INT32_MIN and is kept, while
    // 2147483648 is refused; digits beyond 64 bits already fail in from_chars.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

bool sameTextAscii(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(a, b);
}

} // namespace lv::skin
