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
    generator.NextFrame();
    // The overlay's particles are drawn without the fourth byte the screen wants.
    if (generator.weatherOn() && generator.weatherFrame()) makeOpaque(*generator.weatherFrame());
    return generator.FrameOnShow();
}

} // namespace lv
