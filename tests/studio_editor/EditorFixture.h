#pragma once

// Shared pieces of the studio editor's tests: the offscreen application and small projects.

#include "formats/uLVProject.h"

#include <cstdint>
#include <filesystem>

namespace lv::test {

void ensureEditorApplication();

// A loaded project of w x h with a plain picture of one colour and a black mask.
void makeProject(TProject& project, int32_t width, int32_t height, uint32_t color = 0xFFFFFF);

// The same project written as a .lvp file.
void writeProject(const std::filesystem::path& file, int32_t width, int32_t height,
                  uint32_t color = 0xFFFFFF);

// Mask pixels of each colour number 0..4 (0: everything that is no area).
struct MaskCounts {
    int64_t counts[5] = {};
};
MaskCounts countMask(const Bitmap& mask);

} // namespace lv::test
