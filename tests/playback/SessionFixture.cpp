/*
 * Holds the scaffolding the player tests share. writeProject builds a project whose lower half is
 * one wave area, and scriptedDraws replays a fixed list of random answers. SessionTest points the
 * settings folder at a temporary directory and writes settings that send project files to a second
 * one. It also hands each session a fake clock and a sound output that records calls. The clock
 * lambda and the sound log hold shared pointers to the fixture's own state, so tests move time by
 * writing *clockMs_ and read sounds_ after the session acts.
 */
#include "playback/SessionFixture.h"

#include "engine/WaveParams.h"
#include "platform/core/Random.h"

#include <cstdlib>

namespace lv::test {

void writeProject(const std::filesystem::path& path, int32_t width, int32_t height, const std::string& sound,
                  uint32_t land, int32_t speed) {
    TProject project;
    project.Picture.setSize(width, height);
    project.Mask.setSize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Rows from height / 2 down are water: with height 30, rows 15 to 29.
            const bool water = y >= height / 2;
            // Water colour varies with x and y, so moving waves change visible pixels; land is one
            // flat colour.
            project.Picture.at(x, y) = water ? rgb(0, (x * 7 + y * 13) & 0xFF, 200) : land;
            project.Mask.at(x, y) = water ? AreaColors[0] : 0;
        }
    project.Areas.fill(kDefaultWaveParam);
    project.Areas[0] = {.Amplitude = 3,
                        .Frequency = 4,
                        .Speed = speed,
                        .Direction = 0,
                        .Horizontal = false,
                        .Vertical = true,
                        .Perspective = false,
                        .Pad = 0,
                        .Ripple = 360,
                        .Distortion = 0,
                        .Reserved = 0};
    // Only area 0 moves; every other area is stopped.
    for (size_t i = 1; i < project.Areas.size(); ++i) project.Areas[i].Speed = 0;
    project.Sound = sound;
    project.SaveToFile(path);
}

TRandomDraw scriptedDraws(std::vector<int32_t> answers) {
    // The list lives behind a shared_ptr, so every copy of the returned function consumes the same
    // queue.
    auto left = std::make_shared<std::vector<int32_t>>(std::move(answers));
    // The argument is ignored: answers come back exactly as scripted, then 0 once they run out.
    return [left](int32_t) {
        if (left->empty()) return 0;
        const int32_t next = left->front();
        left->erase(left->begin());
        return next;
    };
}

SessionTest::SessionTest() {
    // This is set before config() is called, so the TConfig built here and every later session use
    // the private settings folder.
    setenv("LUMIVALE_WINDIR", settings_.path().c_str(), 1);
    TConfig settings = config();
    settings.WritePath(files_.path().string() + "/");
    // Stretch, zoom and fade start off, so each test turns on only what it checks.
    settings.WriteStretch(false);
    settings.WriteZoom(false);
    settings.WriteTransitionEffect(false);
}

SessionTest::~SessionTest() {
    unsetenv("LUMIVALE_WINDIR");
}

std::string SessionTest::project(const std::string& name, int32_t width, int32_t height,
                                 const std::string& sound) {
    const std::string path = (files_.path() / name).string();
    writeProject(path, width, height, sound);
    return path;
}

TPlayerServices SessionTest::services() {
    TPlayerServices services = SystemPlayerServices();
    // The counter is captured by shared_ptr and read on every call, scaled by 1000, so later
    // changes to *clockMs_ are seen.
    services.Clock = [clock = clockMs_] { return int64_t{*clock} * 1000; };
    // Sound calls land in sounds_, which outlives the session.
    services.Sound = std::make_unique<RecordedSound>(sounds_);
    return services;
}

std::unique_ptr<TPlayerSession> SessionTest::session(TPlayerRole role, TPlayerSize screen) {
    return std::make_unique<TPlayerSession>(role, screen, services());
}

} // namespace lv::test
