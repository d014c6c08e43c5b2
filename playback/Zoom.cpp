/*
 * Keeps a zoomed copy of a picture. Start records the source, the alignments and the start tick,
 * each Update rescales the source into Frame_ at a size worked out from the elapsed time and
 * places it on the screen, and Clear drops both bitmaps.
 */
#include "playback/Zoom.h"

#include "platform/picture/Resample.h"

namespace lv {

void TPlayerZoom::Start(const Bitmap& source, int32_t hAlign, int32_t vAlign, uint32_t now) {
    Source = source;
    Amount_ = 0;
    HAlign_ = hAlign;
    VAlign_ = vAlign;
    StartTick = now;
    Active_ = true;
}

void TPlayerZoom::Update(uint32_t now, TPlayerSize screen, const Bitmap* source) {
    if (source) Source = *source;
    // The integer division runs before the conversion to double, so amount counts only whole
    // elapsed intervals.
    const double amount = static_cast<double>((now - StartTick) / kZoomInterval);
    TPlayerSize size = ZoomFrameSize({Source.width(), Source.height()}, amount);
    // A zoom of many minutes would outgrow any bitmap: it stops growing at the largest one.
    if (Bitmap::validSize(size.Width, size.Height) || Frame_.empty())
        Amount_ = amount;
    else
        size = {Frame_.width(), Frame_.height()};
    if (Frame_.width() != size.Width || Frame_.height() != size.Height)
        Frame_.setSize(size.Width, size.Height);
    smoothResize(Source, Frame_);
    Position_.X = ZoomPlace(HAlign_, size.Width, screen.Width);
    Position_.Y = ZoomPlace(VAlign_, size.Height, screen.Height);
}

void TPlayerZoom::Clear() {
    Active_ = false;
    Source = Bitmap();
    Frame_ = Bitmap();
}

} // namespace lv
