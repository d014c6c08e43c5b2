#pragma once

// Colour values as skins write them: names (clRed, clBtnFace) or numbers ($00BBGGRR; $80000000 | n for
// system colour n). Values are the platform's colour words, 0x00BBGGRR.

#include <cstdint>
#include <optional>
#include <string_view>

namespace lv::skin {

// The value of a colour name, compared without regard to case; nothing for an unknown name.
std::optional<uint32_t> colorFromName(std::string_view name);

} // namespace lv::skin
