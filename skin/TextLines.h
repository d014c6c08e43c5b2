#pragma once

// Text as a list of lines, the way skin files and their blocks are read and joined.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv::skin {

// Splits at CR LF, LF or a lone CR; a final line break does not add an empty line.
std::vector<std::string_view> splitLines(std::string_view text);

// Lines joined with CR LF, none after the last.
std::string joinLines(const std::vector<std::string>& lines);

// A count line: optional surrounding blanks, an optional sign, decimal digits or "$" and hex digits,
// within 32 bits. Nothing when the line is not such a number.
std::optional<int32_t> parseCount(std::string_view line);

bool sameTextAscii(std::string_view a, std::string_view b);

} // namespace lv::skin
