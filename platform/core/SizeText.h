#pragma once

// A picture size written as text, "WxH" (1024x768; the x in either case).

#include <cstdint>
#include <optional>
#include <string_view>

namespace lv {

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Two positive whole numbers that make a bitmap we can hold (Bitmap::validSize); nothing otherwise.
std::optional<PictureSize> parsePictureSize(std::string_view text);

} // namespace lv
