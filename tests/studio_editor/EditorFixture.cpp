/*
 * Builds the small projects the editor tests start from, in memory or as a .lvp file, and counts
 * mask pixels by area colour. writeProject goes through makeProject, so both give the same
 * default-wave, 8x6-thumbnail project.
 */
#include "studio_editor/EditorFixture.h"

#include "engine/WaveParams.h"
#include "support/QtTestApplication.h"

namespace lv::test {

void ensureEditorApplication() {
    qtApplication();
}

void makeProject(TProject& project, int32_t width, int32_t height, uint32_t color) {
    project.Picture = Bitmap(width, height);
    project.Picture.fill(color);
    project.Mask = Bitmap(width, height);
    project.Thumbnail = Bitmap(8, 6);
    for (TWaveParam& area : project.Areas) area = kDefaultWaveParam;
    project.Title = "Test";
    project.Loaded = true;
}

void writeProject(const std::filesystem::path& file, int32_t width, int32_t height, uint32_t color) {
    TProject project;
    makeProject(project, width, height, color);
    project.SaveToFile(file);
}

MaskCounts countMask(const Bitmap& mask) {
    MaskCounts result;
    // The top byte is masked off, so only the RGB part selects the colour number that is counted.
    for (const uint32_t pixel : mask.pixels()) ++result.counts[areaColorNumber(pixel & 0xFFFFFF)];
    return result;
}

} // namespace lv::test
