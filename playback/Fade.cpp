/*
 * TFade owns the two screens and a canvas. Begin blends the first step, Plan sizes the step count
 * from what that step cost, Advance blends whichever step is due (skipping any missed), and WaitMs
 * tells the caller how long to sleep.
 */
#include "playback/Fade.h"

#include "playback/FadeBlend.h"
#include "playback/ScrSvrLogic.h"

#include <algorithm>

namespace lv {

void TFade::Blend(int32_t alpha) {
    // The canvas follows New's size; the blend only covers the shortest of the three pixel spans.
    if (Canvas_.width() != New.width() || Canvas_.height() != New.height())
        Canvas_.setSize(New.width(), New.height());
    FadeBlend(Canvas_.pixels(), Old.pixels(), New.pixels(), alpha);
}

void TFade::Begin() {
    Blend(kFadeFirstAlpha);
    Active_ = true;
    StepCount = 1;
    ShownStep = 0;
}

void TFade::Plan(uint32_t firstStepMs, int32_t frameRate, uint32_t now) {
    StepCount = FadeSteps(firstStepMs, frameRate);
    ShownStep = 0;
    StartTick = now;
}

bool TFade::Advance(uint32_t now) {
    // The elapsed span is taken in uint32_t, so a tick wrap between StartTick and now still gives
    // the right number.
    const int32_t due = FadeStepDue(now - StartTick, StepCount);
    if (due <= ShownStep) return false;
    ShownStep = due;
    Blend(FadeAlpha(due, StepCount));
    return true;
}

int32_t TFade::WaitMs(uint32_t now) const {
    // Computed in 64 bits so that the product of the step number and the duration cannot overflow
    // before the division.
    const int64_t nextDue = (static_cast<int64_t>(ShownStep) + 1) * kFadeMilliseconds / StepCount;
    return static_cast<int32_t>(std::max<int64_t>(nextDue - static_cast<uint32_t>(now - StartTick), 0));
}

} // namespace lv
