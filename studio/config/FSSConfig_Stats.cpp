/*
 * Times the catalog load and writes, on stderr, a line with that time together with the preview's
 * frame count, frame rate and per-frame work, all taken from Stats.
 */
#include "studio/config/FSSConfig.h"

#include <cstdio>

// LV_CONFIG_STATS: how long the catalog took to load and how the animated preview kept its pace.

namespace lv {
namespace {

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

// The row count is read after load runs, so it counts the rows that survived loading.
void TfmSSConfig::TimeCatalogLoad(const std::function<void()>& load) {
    const auto start = TStats::Clock::now();
    load();
    Stats.CatalogLoad = TStats::Clock::now() - start;
    Stats.CatalogRows = Rows_.size();
}

void TfmSSConfig::PrintStats() const {
    const double previewMs = milliseconds(Stats.PreviewTime);
    const double frames = static_cast<double>(Stats.PreviewFrames);
    std::fprintf(
        stderr,
        "config: %zu catalog rows loaded in %.1f ms; preview: %lld frames in %.1f s (%.1f frames/s), "
        "%.3f ms each to compute and draw\n",
        Stats.CatalogRows, milliseconds(Stats.CatalogLoad), static_cast<long long>(Stats.PreviewFrames),
        previewMs / 1000.0, previewMs > 0 ? frames * 1000.0 / previewMs : 0.0,
        Stats.PreviewFrames ? milliseconds(Stats.PreviewWork) / frames : 0.0);
}

} // namespace lv
