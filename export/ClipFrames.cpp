#include "export/ClipFrames.h"

#include "playback/FadeBlend.h"

#include <utility>

namespace lv {

ClipFrames::ClipFrames(ProjectData& project, const std::optional<TPlayFit>& fit, int64_t frames,
                       int64_t fadeFrames, std::function<void()> onComputed)
    : project_(project), frames_(frames), fade_(fadeFrames), onComputed_(std::move(onComputed)) {
    // Fit here and nowhere else: fitting an already fitted picture would resample it again. The
    // generator started for it plays the first pass.
    started_.emplace();
    StartPlayback(*started_, project_, fit);
    width_ = started_->width();
    height_ = started_->height();
}

void ClipFrames::start(std::optional<TWaveGenerator>& slot) {
    if (started_) {
        slot = std::move(started_);
        started_.reset();
        return;
    }
    slot.emplace();
    StartPlayback(*slot, project_, std::nullopt);
}

const Bitmap& ClipFrames::step(TWaveGenerator& generator) {
    const Bitmap& frame = NextPlaybackFrame(generator);
    if (onComputed_) onComputed_();
    return frame;
}

void ClipFrames::restart() {
    clip_.reset();
    ahead_.reset();
    index_ = 0;
}

const Bitmap& ClipFrames::next() {
    if (index_ == 0) {
        if (fade_ > 0) {
            // Started first, so that its lead-in draws the same random numbers as a single player would.
            start(ahead_);
            for (int64_t k = 0; k < frames_; ++k) step(*ahead_);
        }
        start(clip_);
    }
    const int64_t k = index_++;
    const Bitmap& own = step(*clip_);
    if (k >= fade_) {
        ahead_.reset();
        return own;
    }
    blended_ = step(*ahead_);
    const auto alpha = static_cast<int32_t>(k * 256 / fade_);
    FadeBlend(blended_.pixels(), blended_.pixels(), own.pixels(), alpha);
    return blended_;
}

} // namespace lv
