#pragma once

// A fade from one screen to another over about two seconds, in as many steps as the machine shows in
// that time: the first step (weight 10 of 256) is shown and measured, the plan follows from its cost,
// and each later step is blended when its time has come. Shared by every player that fades.

#include "platform/core/Bitmap.h"

#include <cstdint>

namespace lv {

class TFade {
  public:
    // The two screens, of one size; the caller fills them before Begin.
    Bitmap Old;
    Bitmap New;

    // Blends the first step into the canvas; show it, then Plan with what that cost.
    void Begin();
    void Plan(uint32_t firstStepMs, int32_t frameRate, uint32_t now);
    // Blends the last step due at now when it is later than the one shown; true when the canvas changed.
    bool Advance(uint32_t now);
    // Ends the fade at once (the screens are kept for the next one).
    void Stop() { Active_ = false; }

    bool Active() const { return Active_; }
    bool Finished() const { return ShownStep >= StepCount; }
    // Milliseconds until the next step is due (0 when it is due already).
    int32_t WaitMs(uint32_t now) const;
    const Bitmap& Canvas() const { return Canvas_; }
    int32_t Steps() const { return StepCount; }
    int32_t ShownSteps() const { return ShownStep; }

  private:
    void Blend(int32_t alpha);

    Bitmap Canvas_;
    bool Active_ = false;
    int32_t StepCount = 1;
    int32_t ShownStep = 0;
    uint32_t StartTick = 0;
};

} // namespace lv
