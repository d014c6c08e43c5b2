#pragma once

// What a playback session needs from the outside world, passed in so that a test can drive a session
// with a fake clock, scripted draws, an invented file system and a sound log.

#include "playback/ScrSvrLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lv {

// Where the player's sounds go; the program plays them, tests record.
class TSoundOutput {
  public:
    virtual ~TSoundOutput() = default;
    virtual void Play(const std::string& file) = 0; // asynchronous, looping; a missing file is silence
    virtual void Stop() = 0;
};

// A sound output that plays nothing.
class TSilentSound : public TSoundOutput {
  public:
    void Play(const std::string&) override {}
    void Stop() override {}
};

// Monotonic microseconds. Only measurements read it (the cost of a fade step, figures); everything
// that decides what is shown goes by the time given to Step.
using TMicroClock = std::function<int64_t()>;

struct TPlayerServices {
    TMicroClock Clock;
    TRandomDraw Random;
    TFileExists FileExists;
    std::unique_ptr<TSoundOutput> Sound;
    // Reseeds the process-wide generator the water and the weather draw from.
    std::function<void()> Reseed;
};

// The machine's own: the monotonic clock, lv::Random, the file system and no sound.
TPlayerServices SystemPlayerServices();
// The same with the given sound output.
TPlayerServices SystemPlayerServices(std::unique_ptr<TSoundOutput> sound);

// The windows' sound output: one looping effect at a time through SDL2_mixer. A file the player
// refuses (not a regular file) throws lv::Error with the reason; a missing device is silence.
std::unique_ptr<TSoundOutput> MakeEffectSound();

} // namespace lv
