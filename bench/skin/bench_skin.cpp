// Loading a skin and building its MainWindow with 20 pictures in the thumbnail strip and the first in
// the preview, as a saver's configuration window opens. The skin is the bundled Classic from the staged
// program folder ($LV_STAGE_DIR, else the build's); the pictures are 1024 x 768 JPEG files made once in a
// private folder.

#include "platform/core/Bitmap.h"
#include "platform/picture/Picture.h"
#include "skin/Placeholders.h"
#include "skin/uLVForms.h"
#include "ui/skin/SkinFormBuilder.h"
#include "ui/skin/uLVPreview.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

QApplication& application() {
    static int argc = 1;
    static char name[] = "lv_bench_skin";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

const std::vector<fs::path>& pictures() {
    static const std::vector<fs::path> files = [] {
        const fs::path folder = fs::temp_directory_path() / ("lv-bench-skin-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::vector<fs::path> made;
        lv::Bitmap picture(1024, 768);
        for (int i = 0; i < 20; ++i) {
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.at(x, y) =
                        lv::rgb((x + i * 13) & 255, (y * 2 + i) & 255, ((x ^ y) + i * 7) & 255);
            made.push_back(folder / ("picture" + std::to_string(i) + ".jpg"));
            lv::savePicture(picture, made.back());
        }
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("lv-bench-skin-" + std::to_string(::getpid())),
                           ignored);
        });
        return made;
    }();
    return files;
}

void BM_LoadSkinAndBuildMainWindow(benchmark::State& state) {
    application();
    const char* stage = std::getenv("LV_STAGE_DIR");
    const fs::path skinFile = fs::path(stage ? stage : LV_STAGE_PATH) / "GUI" / "Classic.lui";
    // The picture count is the argument: 0 measures the skin and the window alone.
    const auto& all = pictures();
    const std::vector<fs::path> files(all.begin(), all.begin() + state.range(0));
    const lv::PlaceholderValues values{"Sea Show", "Acme", "http://example.org/"};
    for (auto _ : state) {
        lv::TLVForms skin;
        skin.LoadFromFile(skinFile);
        auto window = lv::ui::CreateFormFromText(
            lv::ReplacePlaceholders(lv::PrepareFormText(skin.FindForm("MainWindow")), values));
        window->applyTagVisibility();
        for (const auto& component : window->components) {
            if (auto* strip = qobject_cast<lv::ui::TLVThumbnail2*>(component.widget)) {
                strip->SetFiles(files);
                strip->SelectItem(0);
            } else if (auto* preview = qobject_cast<lv::ui::TLVPreview*>(component.widget);
                       preview && !files.empty()) {
                preview->SetFile(files.front());
            }
        }
        benchmark::DoNotOptimize(window.get());
    }
}
BENCHMARK(BM_LoadSkinAndBuildMainWindow)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
