#pragma once

// The frames of a looping clip, one at a time, as the player computes them.
//
// With a crossfade of F frames, frame k < F of an N-frame clip is the player's frame N + k faded into
// its frame k by k/F, in the integer arithmetic of the player's fade; frame N - 1 is then followed
// smoothly by frame 0, which is the player's frame N. Two generators play side by side, the second
// one N frames ahead, so memory stays at a few frames whatever the length of the fade.

#include "engine/Playback.h"
#include "engine/ProjectData.h"
#include "engine/WaveGenerator.h"
#include "platform/core/Bitmap.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace lv {

class ClipFrames {
  public:
    // The project is fitted to fit once, here; it must outlive this object. The caller has fixed the
    // random seed (setFixedRandomSeed), so every restart plays the same frames. onComputed is called
    // after every frame a generator computes (it may throw to stop).
    ClipFrames(ProjectData& project, const std::optional<TPlayFit>& fit, int64_t frames, int64_t fadeFrames,
               std::function<void()> onComputed = {});

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int64_t frames() const { return frames_; }
    // Frames the generators compute for one pass over the clip (the lead-in of the second included).
    int64_t computedPerPass() const { return frames_ + (fade_ > 0 ? frames_ + fade_ : 0); }

    // The next frame of the clip (valid until the next call); at most frames() of them per pass.
    const Bitmap& next();
    // Back to frame 0: the same frames again.
    void restart();

  private:
    const Bitmap& step(TWaveGenerator& generator);
    // Puts a freshly started generator into slot.
    void start(std::optional<TWaveGenerator>& slot);

    ProjectData& project_;
    int64_t frames_;
    int64_t fade_;
    std::function<void()> onComputed_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int64_t index_ = 0;
    std::optional<TWaveGenerator> started_; // started by the constructor, not yet played
    std::optional<TWaveGenerator> clip_;
    std::optional<TWaveGenerator> ahead_; // frames N, N + 1, ... while the fade lasts
    Bitmap blended_;
};

} // namespace lv
