/*
 * Keeps flakes over a borrowed target bitmap; Scatter places them at random, and each Step moves
 * every flake by one weather step and draws it as a disc FlakeSize pixels across. Step does
 * nothing until Target is set.
 */
#include "engine/Snow.h"

#include "engine/WeatherStep.h"
#include "platform/core/Numeric.h"
#include "platform/core/Random.h"
#include "platform/picture/Canvas.h"

namespace lv {

void TSnow::SetCount(int32_t count) {
    Flakes.resize(static_cast<size_t>(cappedParticleCount(count)));
}

void TSnow::Scatter() {
    const int32_t width = Target ? Target->width() : 0;
    const int32_t height = Target ? Target->height() : 0;
    for (TFlake& flake : Flakes) {
        flake.X = Random(width);
        flake.Y = Random(height);
        flake.Drift = 1 - Random(3);
        flake.FlakeSize = Random(3) + 2;
    }
}

void TSnow::Step() {
    if (!Target) return;
    Move(weatherStep(SpeedIndex, SpeedPercent), Target->width(), Target->height());
    Draw();
}

void TSnow::Move(double step, int32_t width, int32_t height) {
    for (TFlake& flake : Flakes) {
        flake.Y = flake.Y + flake.FlakeSize * step; // big flakes fall faster
        flake.X = flake.X + flake.Drift * step;
        // Now and then the size moves by -1, 0 or +1, and the clamp below pulls it back into 2..4,
        // so a flake's fall speed wobbles.
        if (Random(20) == 0) flake.FlakeSize = flake.FlakeSize + Random(3) - 1;
        // Wraps straight to the opposite edge, with no margin.
        if (flake.X < 0)
            flake.X = width;
        else if (flake.X > width)
            flake.X = 0;
        flake.FlakeSize = clampInt(flake.FlakeSize, 2, 4);
        if (flake.Y > height - 1) flake.Y = 0; // starts again at the top, same column
    }
}

void TSnow::Draw() const {
    Canvas canvas(*Target);
    canvas.setPenColor(kOutlineColor | AlphaBits);
    canvas.setBrushColor(kFillColor | AlphaBits);
    for (const TFlake& flake : Flakes) {
        // Rounded into int64 so that adding FlakeSize cannot overflow before saturate32 brings
        // each corner back into int32.
        const int64_t x = nearest(flake.X), y = nearest(flake.Y);
        canvas.ellipse(saturate32(x), saturate32(y), saturate32(x + flake.FlakeSize),
                       saturate32(y + flake.FlakeSize));
    }
}

} // namespace lv
