#pragma once

#include "platform/core/SizeText.h"

#include <string_view>

namespace lvtool {

// "WxH" as lv::parsePictureSize reads it; throws UsageError otherwise.
lv::PictureSize parseSizeArgument(std::string_view text);

} // namespace lvtool
