// The studio editor's costs on a 1080p project: one pen segment, full redraws of a maximised view at
// three zooms, undo pushes of a painted 4K mask, and one live-preview frame (computed and drawn).

#include "engine/WaveGenerator.h"
#include "engine/WaveParams.h"
#include "formats/uLVProject.h"
#include "studio/editor/FWorkSheet.h"
#include "studio/editor/UndoRedo.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace lv;

void ensureApplication() {
    static int argc = 1;
    static char name[] = "lv_bench_studio";
    static char* argv[] = {name, nullptr};
    static QApplication* application = nullptr;
    if (!application) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = new QApplication(argc, argv);
    }
}

// A picture with texture and a painted mask: sea in the lower half, a second area in a corner.
void makeProject(TProject& project, int32_t width, int32_t height) {
    project.Picture = Bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            project.Picture.at(x, y) = rgb((x * 7) & 255, (y * 3) & 255, ((x + y) * 5) & 255);
    project.Mask = Bitmap(width, height);
    for (int32_t y = height / 2; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            project.Mask.at(x, y) =
                x < width / 3 + y / 4 ? AreaColors[0] : (y > height * 3 / 4 ? AreaColors[1] : 0);
    for (TWaveParam& area : project.Areas) area = kDefaultWaveParam;
    project.Loaded = true;
}

struct AppFirst {
    AppFirst() { ensureApplication(); }
};

struct Sheet {
    AppFirst app; // the application must exist before the widget
    TProject project;
    TfmWorksheet sheet;
    Sheet() {
        makeProject(project, 1920, 1080);
        sheet.resize(1920, 1080);
        sheet.AttachProject(project);
        sheet.SetTool(TfmWorksheet::ToolPen, 24);
    }
};

void BM_PenSegment(benchmark::State& state) {
    Sheet s;
    s.sheet.MouseDown(Qt::LeftButton, false, 400, 500);
    int32_t x = 400;
    int64_t pixels = 0;
    for (auto _ : state) {
        x = x >= 1500 ? 400 : x + 6; // a mouse move of a few pixels, as a drag delivers them
        s.sheet.ResetUpdateLog();
        s.sheet.MouseMove(x, 500 + (x & 7));
        pixels = 0;
        for (const QRect& r : s.sheet.UpdateLog()) pixels += int64_t{r.width()} * r.height();
    }
    s.sheet.MouseUp(Qt::LeftButton);
    state.counters["redrawn_px"] = static_cast<double>(pixels);
}
BENCHMARK(BM_PenSegment)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
    Sheet s;
    s.sheet.SetZoom(static_cast<int32_t>(state.range(0)));
    s.sheet.ScrollTo(100, 50);
    for (auto _ : state) s.sheet.Refresh();
}
BENCHMARK(BM_FullRedraw)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_UndoPush4K(benchmark::State& state) {
    TProject project;
    makeProject(project, 3840, 2160);
    TUndoRedo undo;
    for (auto _ : state) undo.Push(project.Mask);
    state.counters["five_states_MB"] = static_cast<double>(undo.StoredBytes()) / (1 << 20);
}
BENCHMARK(BM_UndoPush4K)->Unit(benchmark::kMillisecond);

void BM_PreviewFrame1080p(benchmark::State& state) {
    Sheet s;
    TWaveGenerator generator;
    generator.SetProject(s.project);
    generator.Prepare();
    generator.SetWeather(false);
    s.sheet.PreviewMode = true;
    s.sheet.SetPreviewFrame(&generator.Output);
    s.sheet.show();
    for (auto _ : state) {
        generator.NextFrame(TWeatherAlpha::Opaque);
        s.sheet.Refresh();
        s.sheet.repaint(); // painted into the offscreen backing store, as a screen would get it
    }
}
BENCHMARK(BM_PreviewFrame1080p)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
