#include "engine/InteriorMap.h"

#include <algorithm>
#include <vector>

namespace lv {
namespace {

// A two-pass chessboard distance to the nearest pixel of another area (outside the picture counts
// as another area). The square of radius d is inside the area exactly when that distance exceeds d.
// Each pass takes the already finished neighbours; a neighbour of another area contributes -1.
void buildRadius(std::span<const int16_t> areas, int32_t width, int32_t height, std::span<int16_t> radius) {
    const auto at = [&](int32_t x, int32_t y) {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + x;
    };
    const auto through = [&](int16_t area, int32_t x, int32_t y) -> int32_t {
        if (x < 0 || y < 0 || x >= width || y >= height || areas[at(x, y)] != area) return -1;
        return radius[at(x, y)];
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int16_t area = areas[at(x, y)];
            if (area < 0) {
                radius[at(x, y)] = 0;
                continue;
            }
            const int32_t nearest = std::min({through(area, x - 1, y), through(area, x - 1, y - 1),
                                              through(area, x, y - 1), through(area, x + 1, y - 1)});
            radius[at(x, y)] = static_cast<int16_t>(std::min(nearest + 1, kInteriorCap));
        }
    }
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = width - 1; x >= 0; --x) {
            const int16_t area = areas[at(x, y)];
            if (area < 0) continue;
            const int32_t nearest = std::min({through(area, x + 1, y), through(area, x + 1, y + 1),
                                              through(area, x, y + 1), through(area, x - 1, y + 1)});
            radius[at(x, y)] = static_cast<int16_t>(std::min<int32_t>(radius[at(x, y)], nearest + 1));
        }
    }
}

} // namespace

void buildInteriorMap(std::span<const int16_t> areas, int32_t width, int32_t height,
                      std::span<uint16_t> interior) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width <= 0 || height <= 0 || areas.size() < count || interior.size() < count) return;
    // The radius pass works in place in the interior words' storage, read back as signed values.
    std::span<int16_t> radius(reinterpret_cast<int16_t*>(interior.data()), count);
    buildRadius(areas, width, height, radius);
    std::vector<uint16_t> depth(static_cast<size_t>(width), 0); // same-area pixels below, per column
    for (int32_t y = height - 1; y >= 0; --y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            const size_t i = row + static_cast<size_t>(x);
            const bool water = areas[i] >= 0;
            const uint16_t below = depth[static_cast<size_t>(x)];
            interior[i] = water ? static_cast<uint16_t>((below << 8) | static_cast<uint16_t>(radius[i])) : 0;
            depth[static_cast<size_t>(x)] =
                water && y > 0 && areas[i - static_cast<size_t>(width)] == areas[i]
                    ? static_cast<uint16_t>(std::min<int32_t>(below + 1, kInteriorCap))
                    : 0;
        }
    }
}

} // namespace lv
