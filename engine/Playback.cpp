#include "engine/Playback.h"

#include "engine/uResizer.h"

namespace lv {

void StartPlayback(TWaveGenerator& generator, ProjectData& project, const std::optional<TPlayFit>& fit) {
    if (fit) FitProject(fit->Proportional, project, fit->Width, fit->Height);
    makeOpaque(project.Picture);
    generator.SetProject(project);
    generator.Prepare();
    generator.SetWeather(project.Weather.Kind > 0);
}

const Bitmap& NextPlaybackFrame(TWaveGenerator& generator) {
    // The weather frame gets the fourth byte the screen wants as it is copied and drawn.
    generator.NextFrame(TWeatherAlpha::Opaque);
    return generator.FrameOnShow();
}

} // namespace lv
