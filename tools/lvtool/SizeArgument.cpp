/*
 * Wraps lv::parsePictureSize so that a rejected size text becomes a UsageError quoting that text,
 * which main reports with status 2.
 */
#include "tools/lvtool/SizeArgument.h"

#include "tools/lvtool/Commands.h"

#include <string>

namespace lvtool {

lv::PictureSize parseSizeArgument(std::string_view text) {
    if (const auto size = lv::parsePictureSize(text)) return *size;
    throw UsageError("the size must look like 1024x768, not \"" + std::string(text) + "\"");
}

} // namespace lvtool
