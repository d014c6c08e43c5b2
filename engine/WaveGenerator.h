#pragma once

// The wave generator: turns a still picture, its area mask and the four area records into animated
// frames. Each frame copies every water pixel from a displaced position of the still picture; the
// displacement of a row follows a cosine whose phase moves on every frame. Land is never written.

#include "engine/FrameKernels.h"
#include "engine/FrameWorkers.h"
#include "engine/ProjectData.h"
#include "engine/Rain.h"
#include "engine/Snow.h"
#include "engine/WaveParams.h"
#include "platform/core/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lv {

// The displacements of one row for each area (0 for areas whose span does not hold the row).
struct TRowWave {
    std::array<int32_t, kAreaCount> Vert{};
    std::array<int32_t, kAreaCount> Horz{};
};

// The fourth byte of the weather frame: as drawn (Output's words and the particles' colours), or 0xFF
// on every pixel, which a screen needs to show it opaque.
enum class TWeatherAlpha : uint8_t { AsDrawn, Opaque };

class TWaveGenerator {
  public:
    static constexpr int32_t kNoTop = 50000; // AreaTop of an area without pixels

    TWaveGenerator() = default; // Create: an empty Output
    ~TWaveGenerator();          // Destroy
    TWaveGenerator(const TWaveGenerator&) = delete;
    TWaveGenerator& operator=(const TWaveGenerator&) = delete;
    TWaveGenerator(TWaveGenerator&&) = default; // the row tables point into buffers that move along
    TWaveGenerator& operator=(TWaveGenerator&&) = default;

    // Takes the project's picture, mask, area records and speed percentage; prepares nothing.
    // The project must outlive the generator or be replaced by another SetProject.
    void SetProject(ProjectData& project);
    // Sizes, tables and the first state; again whenever the picture or its size changes.
    void Prepare();
    // Rebuilds the area map and the area spans from the mask (after every mask edit).
    void BuildAreaMap();
    void RandomizeArea(int32_t area, int32_t range);
    void RandomizeDistortion();
    // One frame into Output (and WeatherFrame when weather is on); advances the phases.
    void NextFrame(TWeatherAlpha alpha = TWeatherAlpha::AsDrawn);
    // Draws the picture over the whole Output, wiping whatever was drawn over the frame.
    void ResetOutput();
    void SetWeather(bool on);
    void RestartWeather();
    void SetSpeed(int32_t percent);

    // What callers show: WeatherFrame while weather is on, Output otherwise.
    const Bitmap& FrameOnShow() const { return WeatherOn && WeatherFrame ? *WeatherFrame : Output; }
    bool weatherOn() const { return WeatherOn; }
    const TSnow* snow() const { return Snow.get(); }
    const TRain* rain() const { return Rain.get(); }

    int32_t width() const { return Width; }
    int32_t height() const { return Height; }
    int32_t speedPercent() const { return SpeedPercent; }
    int32_t phase(int32_t area) const { return Phase.at(static_cast<size_t>(area)); }
    int32_t areaTop(int32_t area) const { return AreaTop.at(static_cast<size_t>(area)); }
    int32_t areaBottom(int32_t area) const { return AreaBottom.at(static_cast<size_t>(area)); }
    // Area index 0..3 of a pixel, -1 for land.
    int16_t areaAt(int32_t x, int32_t y) const { return AreaMap[static_cast<size_t>(y) * Width + x]; }
    std::span<const int32_t> distortionOffsets(int32_t area) const {
        return DistortionOffsets.at(static_cast<size_t>(area));
    }
    // The row displacements the last NextFrame used (Height entries).
    std::span<const TRowWave> rowWaves() const { return RowWaves; }

    // Tests and benchmarks: the instruction-set variant of the distorted-area loop (one the processor
    // runs, else nothing changes) and the number of threads a frame uses (0: as many as the machine
    // offers for big frames, one for small ones). Pixels are the same for every choice.
    void ForceKernel(TFrameKernel kernel);
    TFrameKernel kernel() const { return Kernel; }
    void SetThreads(int32_t threads);

    // The water frame; callers draw over it between frames (NextFrame rewrites only water pixels).
    Bitmap Output;
    // Output with the weather drawn over it, present while weather is on; callers may adjust it too.
    std::unique_ptr<Bitmap> WeatherFrame;

  private:
    // A stretch of one row whose pixels all belong to one area.
    struct TAreaRun {
        int32_t X0 = 0;
        int32_t X1 = 0; // one past the last column
        int16_t Area = -1;
        // Over the whole run, how many rows above and below (at most kInteriorCap) stay in the area.
        int16_t Up = 0;
        int16_t Down = 0;
    };
    struct TRowPass; // one frame's shared row counter

    void ComputeRowWaves();
    void PrepareDistortedAreas();
    void RunRowPass(bool pixels, bool weather, TWeatherAlpha alpha);
    void CopyRows(TRowPass& pass);
    void CopyRow(int32_t y, const TFrameMaps& maps);
    void CopyRun(int32_t y, const TAreaRun& run, const TFrameMaps& maps);
    void AdvancePhases();
    void StepWeather(bool copied, TWeatherAlpha alpha);
    bool PictureStillPrepared() const;
    bool WeatherFrameFits() const;
    void StartWorkers();

    int32_t Height = 0;
    int32_t Width = 0;
    std::array<int32_t, kAreaCount> Phase{};
    const Bitmap* Picture = nullptr;
    const Bitmap* Mask = nullptr;
    int32_t SpeedPercent = 100;
    std::vector<const uint32_t*> MaskRows;
    std::vector<const uint32_t*> PictureRows;
    std::vector<uint32_t*> OutputRows;
    std::vector<int16_t> AreaMap;
    std::vector<const int16_t*> AreaRows;
    std::array<std::vector<int32_t>, kAreaCount> DistortionOffsets;
    std::array<TWaveParam*, kAreaCount> Params{};
    std::array<int32_t, kAreaCount> AreaTop{kNoTop, kNoTop, kNoTop, kNoTop};
    std::array<int32_t, kAreaCount> AreaBottom{};
    ProjectData* Project = nullptr;
    std::unique_ptr<TSnow> Snow;
    std::unique_ptr<TRain> Rain;
    bool WeatherOn = false;

    // Derived tables: per-frame row displacements, the runs of each row, which areas have non-zero
    // distortion offsets (the others take the cheaper copy paths) and how far each pixel's area
    // reaches around it.
    std::vector<TRowWave> RowWaves;
    std::vector<TAreaRun> Runs;
    std::vector<int32_t> RowRunStart; // Height + 1 entries into Runs
    std::vector<uint16_t> InteriorMap;
    std::array<bool, kAreaCount> HasOffsets{};
    std::array<int32_t, kAreaCount> MaxOffset{};
    // Per distorted area and source row: the displacements it applies and their shift in the picture.
    std::array<std::vector<int32_t>, kAreaCount> VertOf, HorzOf, SourceShiftOf;
    std::array<TDistortedArea, kAreaCount> Distorted{};
    const uint32_t* PreparedPixels = nullptr;

    TFrameKernel Kernel = bestFrameKernel();
    int32_t Threads = 0; // 0: chosen by the frame size
    std::unique_ptr<TFrameWorkers> Workers;
};

} // namespace lv
