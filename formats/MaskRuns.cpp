/*
 * Converts between a mask and the stored run array. encodeMaskRuns scans the pixels in row-major
 * order, and decodeMaskRuns always validates first, so its fills cannot run past the pixel buffer.
 */
#include "formats/MaskRuns.h"

#include "engine/WaveParams.h"
#include "platform/core/Errors.h"

#include <algorithm>

namespace lv {
namespace {

[[noreturn]] void refuse() {
    throw Error("Incorrect Project File!");
}

} // namespace

std::vector<int32_t> encodeMaskRuns(const Bitmap& mask) {
    std::vector<int32_t> runs{mask.width(), mask.height()};
    const auto pixels = mask.pixels();
    size_t i = 0;
    while (i < pixels.size()) {
        const uint32_t value = pixels[i];
        size_t end = i + 1;
        while (end < pixels.size() && pixels[end] == value) ++end;
        // Three pixels of colour number 2 store 2 + 10 x 3 = 32; decoding gives 32 / 10 = 3 pixels
        // of 32 % 10 = 2.
        runs.push_back(areaColorNumber(value) + 10 * static_cast<int32_t>(end - i));
        i = end;
    }
    return runs;
}

void validateMaskRuns(std::span<const int32_t> runs) {
    if (runs.size() < 2) refuse();
    const int32_t width = runs[0], height = runs[1];
    if (width <= 0 || height <= 0 || !Bitmap::validSize(width, height)) refuse();
    // The product is taken in 64 bits so that large dimensions cannot overflow.
    const int64_t total = int64_t{width} * height;
    int64_t covered = 0;
    for (const int32_t v : runs.subspan(2)) {
        if (v < 0) refuse();
        covered += v / 10;
        // Checking after every run keeps each later fill inside width x height.
        if (covered > total) refuse();
    }
}

void decodeMaskRuns(std::span<const int32_t> runs, Bitmap& mask) {
    validateMaskRuns(runs);
    mask.setSize(runs[0], runs[1]);
    auto pixels = mask.pixels();
    size_t at = 0;
    for (const int32_t v : runs.subspan(2)) {
        const auto length = static_cast<size_t>(v / 10);
        // Validation guarantees that at + length never exceeds the pixel count.
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(at), length, areaColorOf(v % 10));
        at += length;
    }
}

} // namespace lv
