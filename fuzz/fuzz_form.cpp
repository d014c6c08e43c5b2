// libFuzzer target: the textual form reader on the fuzz bytes, then every picture block of the tree
// through the picture readers a window builder uses.

#include "platform/core/Errors.h"
#include "skin/FormText.h"
#include "skin/PictureData.h"
#include "skin/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void decodePictures(const lv::skin::FormNode& node) {
    for (const auto& p : node.properties) {
        if (p.value.kind != lv::skin::FormValue::Kind::Binary) continue;
        try {
            // Picture properties carry a class name; bitmap properties (Glyph, BitmapUp) do not.
            const bool picture =
                lv::skin::sameTextAscii(p.name, "Picture.Data") || p.name.starts_with("Button");
            const auto stream =
                picture ? lv::skin::pictureStream(p.value.binary) : lv::skin::bitmapStream(p.value.binary);
            if (stream.kind != lv::skin::GraphicKind::Icon) lv::skin::decodeGraphic(stream);
        } catch (const lv::Error&) {
        }
    }
    for (const auto& child : node.children) decodePictures(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        decodePictures(lv::skin::parseFormText(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const lv::skin::FormError&) {
    }
    return 0;
}
