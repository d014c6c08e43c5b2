/*
 * Turns a painting into a mask pixel by pixel: each pixel is mapped to an area colour number and
 * back to that number's colour. loadPaintedMask adds only loading and a size check before that
 * mapping.
 */
#include "formats/MaskImport.h"

#include "engine/WaveParams.h"
#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"

#include <string>

namespace lv {

Bitmap maskFromPainting(const Bitmap& painting) {
    Bitmap mask(painting.width(), painting.height());
    auto out = mask.pixels();
    const auto in = painting.pixels();
    for (size_t i = 0; i < in.size(); ++i) out[i] = areaColorOf(areaColorNumber(in[i]));
    return mask;
}

Bitmap loadPaintedMask(const std::filesystem::path& path, int32_t width, int32_t height) {
    const Bitmap painting = loadPicture(path);
    // The size is checked before any mask is built, so a painting of the wrong size yields no mask
    // at all.
    if (painting.width() != width || painting.height() != height)
        throw Error("The mask picture must have the picture's size (" + std::to_string(width) + " x " +
                    std::to_string(height) + ")");
    return maskFromPainting(painting);
}

} // namespace lv
