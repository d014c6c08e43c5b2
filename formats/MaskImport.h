#pragma once

// A water mask taken from a picture painted in the four area colours elsewhere.

#include "platform/core/Bitmap.h"

#include <filesystem>

namespace lv {

// Water only where the painting shows exactly one of the area colours (fourth byte 0); everything
// else is land. The result has the painting's size.
Bitmap maskFromPainting(const Bitmap& painting);

// Loads the painted picture at path (any format lv::loadPicture reads) as a mask for a picture of
// width x height; throws lv::Error naming the size when the painting has another size.
Bitmap loadPaintedMask(const std::filesystem::path& path, int32_t width, int32_t height);

} // namespace lv
