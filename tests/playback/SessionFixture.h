#pragma once

// Shared by the player tests: a private settings folder, small projects written in code, a fake clock
// and a sound output that records what it was asked to play.

#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "playback/PlayerSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lv::test {

struct RecordedSound : TSoundOutput {
    struct Log {
        std::vector<std::string> played;
        int stops = 0;
    };
    explicit RecordedSound(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void Play(const std::string& file) override { log_->played.push_back(file); }
    void Stop() override { ++log_->stops; }
    std::shared_ptr<Log> log_;
};

// A project of width x height: the top half land (grey), the bottom half area 0 with vertical waves.
// sound: the project's sound name.
void writeProject(const std::filesystem::path& path, int32_t width, int32_t height, const std::string& sound,
                  uint32_t land = 0x808080, int32_t speed = 5);

// Draws answered in order from a list (0 once it runs out).
TRandomDraw scriptedDraws(std::vector<int32_t> answers);

class SessionTest : public ::testing::Test {
  protected:
    SessionTest();
    ~SessionTest() override;

    TConfig config() const { return TConfig(settings_.path() / "Lumivale.ini"); }
    std::string project(const std::string& name, int32_t width = 40, int32_t height = 30,
                        const std::string& sound = "");
    // Services on the fake clock (clockMs_, in milliseconds), recording sounds, with lv::Random draws.
    TPlayerServices services();
    std::unique_ptr<TPlayerSession> session(TPlayerRole role = TPlayerRole::ScreenSaver,
                                            TPlayerSize screen = {160, 120});

    TempDir settings_;
    TempDir files_;
    std::shared_ptr<RecordedSound::Log> sounds_ = std::make_shared<RecordedSound::Log>();
    std::shared_ptr<uint32_t> clockMs_ = std::make_shared<uint32_t>(100000);
};

} // namespace lv::test
