// The creator with a long list: opening a .lvc of 500 entries (250 JPEG photographs of 1600 x 1200
// and 250 water projects) until the window is usable, then until every thumbnail is made, with the
// peak memory of the process; and the small picture of a skin window (Classic's MainWindow, built
// off screen and captured) as the user interface page draws it after its timer, for a project without
// pictures and with 20 of those photographs (its thumbnail strip and preview show them).

#include "creator/ui/CreatorWiring.h"
#include "creator/ui/FCreator.h"
#include "creator/ui/FFileList.h"
#include "creator/ui/FUserInterface.h"
#include "formats/uLVProject.h"
#include "platform/core/Bitmap.h"
#include "platform/picture/Picture.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

QApplication& application() {
    static int argc = 1;
    static char name[] = "lv_bench_creator";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

fs::path folder() {
    static const fs::path path = [] {
        const fs::path made = fs::temp_directory_path() / ("lv-bench-creator-" + std::to_string(::getpid()));
        fs::create_directories(made / "settings");
        ::setenv("LUMIVALE_WINDIR", (made / "settings").c_str(), 1);
        return made;
    }();
    return path;
}

// A photograph-like picture: smooth gradients with some detail, so JPEG sizes are realistic.
lv::Bitmap photograph(int width, int height, int seed) {
    lv::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.row(y)[x] = lv::rgb(static_cast<uint8_t>((x * 255 / width + seed * 37) & 0xFF),
                                       static_cast<uint8_t>((y * 255 / height) ^ ((x * y) & 15)),
                                       static_cast<uint8_t>((x + y + seed * 11) & 0xFF));
    return bitmap;
}

// "p12.jpg": built with a stream (the compiler warns wrongly about "p" + std::to_string(i)).
std::string numberedName(const char* prefix, int number, const char* extension) {
    std::ostringstream name;
    name << prefix << number << extension;
    return name.str();
}

fs::path bigProject() {
    static const fs::path project = [] {
        const fs::path media = folder() / "media";
        fs::create_directories(media);
        lv::TLVCProject creator;
        lv::TProject water;
        water.Picture = photograph(640, 480, 3);
        water.Mask.setSize(640, 480);
        water.Areas.fill(lv::kDefaultWaveParam);
        water.Loaded = true;
        water.Title = "Water";
        const fs::path firstWater = media / "w0.lvp";
        water.SaveToFile(firstWater);
        std::vector<uint8_t> jpegs[10];
        for (int i = 0; i < 10; ++i) jpegs[i] = lv::encodeJpeg(photograph(1600, 1200, i), 85);
        for (int i = 0; i < 250; ++i) {
            const fs::path picture = media / numberedName("p", i, ".jpg");
            std::ofstream(picture, std::ios::binary)
                .write(reinterpret_cast<const char*>(jpegs[i % 10].data()),
                       static_cast<std::streamsize>(jpegs[i % 10].size()));
            const fs::path water = media / numberedName("w", i, ".lvp");
            if (i > 0) fs::copy_file(firstWater, water, fs::copy_options::overwrite_existing);
            creator.FileList.Add(picture.string());
            creator.FileList.Add(water.string());
        }
        const fs::path path = folder() / "Big.lvc";
        creator.SaveToFile(path);
        return path;
    }();
    return project;
}

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

lv::TCreatorContext context(lv::DialogService& dialogs) {
    lv::TCreatorContext c;
    c.ProgramFolder = LV_STAGE_PATH;
    c.SettingsFolder = folder() / "settings";
    c.StudioFolder = LV_STAGE_PATH;
    c.WorkFolder = folder() / "work";
    c.Dialogs = &dialogs;
    c.Services.ShowSkinWindow = lv::showSkinWindowOfRuntime;
    return c;
}

class SilentDialogs : public lv::DialogService {
  public:
    lv::DialogAnswer messageBox(lv::MessageKind, const std::string&, lv::MessageButtons) override {
        return lv::DialogAnswer::Ok;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

void BM_OpenFiveHundredEntries(benchmark::State& state) {
    application();
    const fs::path project = bigProject();
    SilentDialogs dialogs;
    double usableMs = 0, thumbnailsMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        lv::TfmLVCreator window(context(dialogs));
        window.OpenProject(project.string());
        window.ShowPage(lv::TCreatorPage::Images);
        QApplication::processEvents(); // the first paint of the list
        const auto usable = Clock::now();
        window.FileList->FinishThumbnails();
        const auto done = Clock::now();
        usableMs = std::chrono::duration<double, std::milli>(usable - start).count();
        thumbnailsMs = std::chrono::duration<double, std::milli>(done - start).count();
        benchmark::DoNotOptimize(window.FileList->Count());
    }
    state.counters["usable_ms"] = usableMs;
    state.counters["all_thumbnails_ms"] = thumbnailsMs;
    state.counters["peak_rss_mb"] = static_cast<double>(peakResidentKb()) / 1024.0;
}
BENCHMARK(BM_OpenFiveHundredEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SkinSmallPicture(benchmark::State& state) {
    application();
    SilentDialogs dialogs;
    lv::TfmLVCreator window(context(dialogs));
    window.Project().UISetting.UIFile = (fs::path(LV_STAGE_PATH) / "GUI" / "Classic.lui").string();
    for (int i = 0; i < state.range(0); ++i)
        window.Project().FileList.Add(
            (bigProject().parent_path() / "media" / numberedName("p", static_cast<int>(i), ".jpg")).string());
    window.UserInterface->LoadFromProject();
    // The first picture of a window makes the small copies of its photographs; later ones reuse them.
    const auto start = Clock::now();
    window.UserInterface->DrawSmallPicture();
    state.counters["first_draw_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (auto _ : state) window.UserInterface->DrawSmallPicture();
}
BENCHMARK(BM_SkinSmallPicture)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(20);

} // namespace
