#pragma once

// The zoom of a project's last seconds: a copy of the frame on show grows by one pixel on each side
// every 25 ms from its start and is placed by two drawn alignments. Its size follows from the time
// given, so a late pass catches up instead of the zoom slowing down with the machine.

#include "platform/core/Bitmap.h"
#include "playback/ScrSvrLogic.h"

#include <cstdint>

namespace lv {

class TPlayerZoom {
  public:
    void Start(const Bitmap& source, int32_t hAlign, int32_t vAlign, uint32_t now);
    void Stop() { Active_ = false; }
    bool Active() const { return Active_; }

    // Sizes and places the zoom frame for the time now; source, when given, replaces the picture
    // zoomed (the living zoom).
    void Update(uint32_t now, TPlayerSize screen, const Bitmap* source);

    const Bitmap& Frame() const { return Frame_; }
    TPlayerPoint Position() const { return Position_; }
    double Amount() const { return Amount_; }
    int32_t HAlign() const { return HAlign_; }
    int32_t VAlign() const { return VAlign_; }
    // Frees the pictures (on close).
    void Clear();

  private:
    bool Active_ = false;
    uint32_t StartTick = 0;
    double Amount_ = 0;
    int32_t HAlign_ = 0;
    int32_t VAlign_ = 0;
    Bitmap Source;
    Bitmap Frame_;
    TPlayerPoint Position_;
};

} // namespace lv
