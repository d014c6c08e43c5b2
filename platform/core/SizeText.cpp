/*
 * Splits the text at its first x or X and parses each side as a positive int32; Bitmap::validSize
 * must then accept the pair.
 */
#include "platform/core/SizeText.h"

#include "platform/core/Bitmap.h"

#include <charconv>

namespace lv {
namespace {

std::optional<int32_t> parseSide(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole side must parse: in 10x20x30 the height 20x30 leaves text over and fails; blanks,
    // a plus sign, zero, negatives and overflow fail too.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

} // namespace

std::optional<PictureSize> parsePictureSize(std::string_view text) {
    const size_t cut = text.find_first_of("xX");
    if (cut == std::string_view::npos) return std::nullopt;
    const auto width = parseSide(text.substr(0, cut));
    const auto height = parseSide(text.substr(cut + 1));
    if (!width || !height || !Bitmap::validSize(*width, *height)) return std::nullopt;
    return PictureSize{*width, *height};
}

} // namespace lv
