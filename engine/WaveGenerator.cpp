#include "engine/WaveGenerator.h"

#include "engine/InteriorMap.h"
#include "platform/core/Numeric.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace lv {
namespace {

// nearest() for wave arguments, which can pass the int32 range: ties to even, saturating.
int64_t nearest64(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    constexpr double kLimit = 9.2e18; // below 2^63, so the remainder below never sees INT64_MIN
    if (r <= -kLimit) return -static_cast<int64_t>(kLimit);
    if (r >= kLimit) return static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(r);
}

// cosd of the whole degrees -359..359, filled by cosd itself so that table and call agree to the bit.
class CosineTable {
  public:
    CosineTable() {
        for (int32_t m = -kSpan; m <= kSpan; ++m) values_[static_cast<size_t>(m + kSpan)] = cosd(m);
    }
    double operator()(int64_t degrees) const {
        if (degrees >= -kSpan && degrees <= kSpan) return values_[static_cast<size_t>(degrees + kSpan)];
        return cosd(static_cast<double>(degrees));
    }

  private:
    static constexpr int32_t kSpan = 359;
    std::array<double, 2 * kSpan + 1> values_{};
};

const CosineTable& cosineTable() {
    static const CosineTable table;
    return table;
}

int32_t clampRow(int64_t v, int32_t last) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, last));
}

} // namespace

// The rows of one frame, handed out in chunks to whichever thread asks next.
struct TWaveGenerator::TRowPass {
    TWaveGenerator* Generator = nullptr;
    std::atomic<int32_t> NextRow{0};
    int32_t Chunk = 1;
    bool Pixels = false;
    Bitmap* Weather = nullptr; // rows are copied here once done
    uint32_t Alpha = 0;        // ORed into the weather frame's words
};

TWaveGenerator::~TWaveGenerator() = default;

void TWaveGenerator::SetProject(ProjectData& project) {
    Project = &project;
    Picture = &project.Picture;
    Mask = &project.Mask;
    for (int32_t k = 0; k < kAreaCount; ++k) Params[static_cast<size_t>(k)] = &project.Area(k);
    SpeedPercent = project.SpeedPercent;
}

void TWaveGenerator::Prepare() {
    if (!Picture) return;
    Width = Picture->width();
    Height = Picture->height();
    Output.setSize(Width, Height);
    if (WeatherFrame && (WeatherFrame->width() != Width || WeatherFrame->height() != Height))
        WeatherFrame->setSize(Width, Height); // keeps the overlays' target the size of the frame
    Randomize();
    Phase = {};
    PictureRows.resize(static_cast<size_t>(Height));
    OutputRows.resize(static_cast<size_t>(Height));
    for (int32_t y = 0; y < Height; ++y) {
        PictureRows[static_cast<size_t>(y)] = Picture->row(y);
        OutputRows[static_cast<size_t>(y)] = Output.row(y);
    }
    PreparedPixels = Picture->pixels().data();
    RowWaves.assign(static_cast<size_t>(Height), TRowWave{});
    for (size_t k = 0; k < kAreaCount; ++k) {
        VertOf[k].assign(static_cast<size_t>(Height), 0);
        HorzOf[k].assign(static_cast<size_t>(Height), 0);
        SourceShiftOf[k].assign(static_cast<size_t>(Height), 0);
    }
    StartWorkers();
    BuildAreaMap();
    RandomizeDistortion();
    NextFrame();
    Output.draw(*Picture);
}

void TWaveGenerator::BuildAreaMap() {
    const size_t rows = static_cast<size_t>(Height);
    const size_t columns = static_cast<size_t>(Width);
    // One spare entry: the kernels read area words through 32-bit gathers.
    AreaMap.assign(rows * columns + 1, int16_t{-1});
    AreaRows.resize(rows);
    for (size_t y = 0; y < rows; ++y) AreaRows[y] = AreaMap.data() + y * columns;
    AreaTop.fill(kNoTop);
    AreaBottom.fill(0);
    Runs.clear();
    RowRunStart.assign(rows + 1, 0);
    // A mask of another size than the picture is a caller's fault; the whole picture stays land.
    const bool maskFits = Mask && Mask->width() == Width && Mask->height() == Height;
    MaskRows.assign(maskFits ? rows : 0, nullptr);
    for (int32_t y = 0; y < Height; ++y) {
        RowRunStart[static_cast<size_t>(y)] = static_cast<int32_t>(Runs.size());
        if (!maskFits) continue;
        const uint32_t* maskRow = MaskRows[static_cast<size_t>(y)] = Mask->row(y);
        int16_t* areaRow = AreaMap.data() + static_cast<size_t>(y) * columns;
        for (int32_t x = 0; x < Width; ++x) {
            const int32_t c = areaColorNumber(maskRow[x]);
            if (c > 0) {
                AreaTop[static_cast<size_t>(c - 1)] = std::min(AreaTop[static_cast<size_t>(c - 1)], y);
                AreaBottom[static_cast<size_t>(c - 1)] = std::max(AreaBottom[static_cast<size_t>(c - 1)], y);
            }
            areaRow[x] = static_cast<int16_t>(c - 1);
            if (c == 0) continue;
            if (!Runs.empty() && Runs.back().X1 == x && Runs.back().Area == c - 1 &&
                static_cast<size_t>(RowRunStart[static_cast<size_t>(y)]) < Runs.size())
                Runs.back().X1 = x + 1;
            else
                Runs.push_back({x, x + 1, static_cast<int16_t>(c - 1)});
        }
    }
    RowRunStart[rows] = static_cast<int32_t>(Runs.size());
    InteriorMap.assign(rows * columns, 0);
    buildInteriorMap(AreaMap, Width, Height, InteriorMap);

    // How far every run can look up and down without leaving its area.
    std::vector<int16_t> above(columns, 0); // same-area pixels above, per column of the current row
    for (int32_t y = 0; y < Height; ++y) {
        const size_t row = static_cast<size_t>(y) * columns;
        if (y > 0)
            for (size_t x = 0; x < columns; ++x)
                above[x] = AreaMap[row + x] >= 0 && AreaMap[row + x] == AreaMap[row - columns + x]
                               ? static_cast<int16_t>(std::min<int32_t>(above[x] + 1, kInteriorCap))
                               : int16_t{0};
        for (int32_t i = RowRunStart[static_cast<size_t>(y)]; i < RowRunStart[static_cast<size_t>(y) + 1];
             ++i) {
            TAreaRun& run = Runs[static_cast<size_t>(i)];
            int32_t up = kInteriorCap, down = kInteriorCap;
            for (int32_t x = run.X0; x < run.X1; ++x) {
                up = std::min<int32_t>(up, above[static_cast<size_t>(x)]);
                down = std::min(down, interiorDepth(InteriorMap[row + static_cast<size_t>(x)]));
            }
            run.Up = static_cast<int16_t>(up);
            run.Down = static_cast<int16_t>(down);
        }
    }
}

void TWaveGenerator::RandomizeArea(int32_t area, int32_t range) {
    if (area < 0 || area >= kAreaCount) return;
    std::vector<int32_t>& offsets = DistortionOffsets[static_cast<size_t>(area)];
    offsets.resize(static_cast<size_t>(Width));
    for (int32_t& r : offsets) r = Random(range);
    const auto k = static_cast<size_t>(area);
    MaxOffset[k] = offsets.empty() ? 0 : *std::max_element(offsets.begin(), offsets.end());
    HasOffsets[k] = MaxOffset[k] != 0;
}

void TWaveGenerator::RandomizeDistortion() {
    for (int32_t k = 0; k < kAreaCount; ++k) {
        const TWaveParam* p = Params[static_cast<size_t>(k)];
        RandomizeArea(k, p ? p->Distortion : 0);
    }
}

void TWaveGenerator::ForceKernel(TFrameKernel kernel) {
    const auto supported = supportedFrameKernels();
    if (std::find(supported.begin(), supported.end(), kernel) != supported.end()) Kernel = kernel;
}

void TWaveGenerator::SetThreads(int32_t threads) {
    Threads = std::max(threads, 0);
    StartWorkers();
}

void TWaveGenerator::StartWorkers() {
    const int32_t wanted = Threads > 0 ? Threads : defaultFrameThreads();
    if (!Workers || Workers->threads() != wanted) {
        Workers.reset(); // joins the old threads first
        Workers = std::make_unique<TFrameWorkers>(wanted);
    }
}

void TWaveGenerator::NextFrame(TWeatherAlpha alpha) {
    const bool pixels = PictureStillPrepared();
    if (pixels) {
        ComputeRowWaves();
        PrepareDistortedAreas();
    }
    const bool weather = WeatherOn && WeatherFrame && Project;
    const bool copyWeather = weather && WeatherFrameFits();
    if (pixels || copyWeather) RunRowPass(pixels, copyWeather, alpha);
    AdvancePhases();
    if (weather) StepWeather(copyWeather, alpha);
}

bool TWaveGenerator::PictureStillPrepared() const {
    // The row tables point into the picture as Prepare saw it; a picture changed since then
    // (a load, a resize) must not be read through them.
    return Picture && Height > 0 && Width > 0 && Picture->width() == Width && Picture->height() == Height &&
           Picture->pixels().data() == PreparedPixels && AreaRows.size() == static_cast<size_t>(Height) &&
           InteriorMap.size() == static_cast<size_t>(Width) * static_cast<size_t>(Height) &&
           Output.width() == Width && Output.height() == Height;
}

bool TWaveGenerator::WeatherFrameFits() const {
    return WeatherFrame->width() == Output.width() && WeatherFrame->height() == Output.height() &&
           !Output.empty();
}

void TWaveGenerator::ComputeRowWaves() {
    const CosineTable& cosine = cosineTable();
    std::array<double, kAreaCount> amp{}, freq{}, dAmp{}, dFreq{};
    std::array<bool, kAreaCount> active{};
    for (size_t k = 0; k < kAreaCount; ++k) {
        const TWaveParam& p = *Params[k];
        // Ripple 0 is a caller's fault (it divides and takes a remainder): such an area stays still.
        active[k] = p.Ripple != 0 && AreaTop[k] <= AreaBottom[k];
        if (!active[k]) continue;
        amp[k] = p.Amplitude;
        freq[k] = p.Frequency / (360.0 / p.Ripple);
        if (p.Perspective) {
            amp[k] = 0;
            const int32_t span = AreaBottom[k] - AreaTop[k];
            dAmp[k] = span != 0 ? static_cast<double>(p.Amplitude) / span : p.Amplitude;
            dFreq[k] = span != 0 ? freq[k] / span : freq[k];
        }
    }
    const double height = Height;
    for (int32_t y = 0; y < Height; ++y) {
        TRowWave& wave = RowWaves[static_cast<size_t>(y)];
        for (size_t k = 0; k < kAreaCount; ++k) {
            wave.Vert[k] = 0;
            wave.Horz[k] = 0;
            if (!active[k] || y < AreaTop[k] || y > AreaBottom[k]) continue;
            const TWaveParam& p = *Params[k];
            if (p.Perspective) { // grows before use: the first row already gets one step
                amp[k] = amp[k] + dAmp[k];
                freq[k] = freq[k] - dFreq[k] / 10;
            }
            const double t = static_cast<double>(Height - y) * freq[k] * 360 / height + Phase[k];
            const int64_t n = nearest64(t);
            wave.Vert[k] = nearest(amp[k] * cosine(n % p.Ripple));
            wave.Horz[k] = nearest(amp[k] * cosine(n % 360));
        }
    }
}

// The tables the distorted-area loop reads, per source row: the displacements with the area's
// switches applied, and how far the largest of them reaches.
void TWaveGenerator::PrepareDistortedAreas() {
    for (size_t k = 0; k < kAreaCount; ++k) {
        TDistortedArea& area = Distorted[k];
        area = {};
        area.Area = static_cast<int16_t>(k);
        const TWaveParam& p = *Params[k];
        if (!HasOffsets[k] || p.Ripple == 0 || DistortionOffsets[k].size() != static_cast<size_t>(Width))
            continue;
        int64_t reach = 0;
        for (int32_t y = std::max(AreaTop[k], 0); y <= std::min(AreaBottom[k], Height - 1); ++y) {
            const auto row = static_cast<size_t>(y);
            const int32_t vert = p.Vertical ? RowWaves[row].Vert[k] : 0;
            const int32_t horz = p.Horizontal ? RowWaves[row].Horz[k] : 0;
            VertOf[k][row] = vert;
            HorzOf[k][row] = horz;
            const int64_t far = std::max(std::abs(int64_t{vert}), std::abs(int64_t{horz}));
            reach = std::max(reach, far);
            SourceShiftOf[k][row] = far <= kInteriorCap ? vert * Width + horz : 0;
        }
        area.Offsets = DistortionOffsets[k].data();
        area.Vert = VertOf[k].data();
        area.Horz = HorzOf[k].data();
        area.SourceShift = SourceShiftOf[k].data();
        area.Reach = static_cast<int32_t>(std::min<int64_t>(reach, kInteriorCap + 1));
        area.MaxOffset = MaxOffset[k];
    }
}

void TWaveGenerator::RunRowPass(bool pixels, bool weather, TWeatherAlpha alpha) {
    TRowPass pass;
    pass.Generator = this;
    pass.Pixels = pixels;
    pass.Weather = weather ? WeatherFrame.get() : nullptr;
    pass.Alpha = alpha == TWeatherAlpha::Opaque ? kOpaqueBlack : 0u;
    // Small frames stay on the calling thread unless a thread count was asked for.
    constexpr int64_t kPixelsPerThread = 1 << 17;
    const int64_t pixelCount = int64_t{Output.width()} * Output.height();
    const bool shared =
        Workers && Workers->threads() > 1 && (Threads > 0 || pixelCount >= 2 * kPixelsPerThread);
    // Chunks of a few rows, so that the weather copy finds them still in cache.
    pass.Chunk = shared ? std::clamp(Output.height() / (8 * Workers->threads()), 1, 16) : 16;
    auto job = [](void* context) {
        TRowPass& p = *static_cast<TRowPass*>(context);
        p.Generator->CopyRows(p);
    };
    if (shared)
        Workers->Run(job, &pass);
    else
        job(&pass);
}

// Takes chunks of rows until none is left: computes their water pixels, then copies them onto the
// weather frame while they are still in cache.
void TWaveGenerator::CopyRows(TRowPass& pass) {
    TFrameMaps maps;
    maps.Areas = AreaMap.data();
    maps.Interior = InteriorMap.data();
    maps.Picture = PreparedPixels;
    maps.Output = Output.pixels().data(); // each row is written by one thread
    maps.Width = Width;
    maps.Height = Height;
    const int32_t rows = Output.height();
    const auto rowWords = static_cast<size_t>(Output.width());
    for (;;) {
        const int32_t first = pass.NextRow.fetch_add(pass.Chunk, std::memory_order_relaxed);
        if (first >= rows) return;
        const int32_t last = std::min(rows, first + pass.Chunk);
        if (pass.Pixels)
            for (int32_t y = first; y < last; ++y) CopyRow(y, maps);
        if (!pass.Weather) continue;
        const size_t begin = static_cast<size_t>(first) * rowWords,
                     count = static_cast<size_t>(last - first) * rowWords;
        copyFrameWords(Output.pixels().data() + begin, pass.Weather->pixels().data() + begin, count,
                       pass.Alpha);
    }
}

void TWaveGenerator::CopyRow(int32_t y, const TFrameMaps& maps) {
    const int32_t first = RowRunStart[static_cast<size_t>(y)];
    const int32_t last = RowRunStart[static_cast<size_t>(y) + 1];
    for (int32_t i = first; i < last; ++i) CopyRun(y, Runs[static_cast<size_t>(i)], maps);
}

// One run of area k in row y. The plain rule, per pixel x with r = DistortionOffsets[k][x]:
//   ty = clamp(y - r), sy = clamp(y - r + vert), sx = clamp(x + horz);
//   Output[ty][x] = Picture[sy][sx] when AreaMap[ty][x], AreaMap[ty][sx] and AreaMap[sy][sx] are all k.
// Without offsets ty is y, so the run writes its own pixels; with offsets the kernels compute the run's
// pixels as targets (see FrameKernels.h). The work that does not depend on x is hoisted out.
void TWaveGenerator::CopyRun(int32_t y, const TAreaRun& run, const TFrameMaps& maps) {
    const auto k = static_cast<size_t>(run.Area);
    const int16_t area = run.Area;
    const TWaveParam& p = *Params[k];
    if (p.Ripple == 0) return;
    if (HasOffsets[k]) {
        if (Distorted[k].Offsets) copyDistortedRow(Kernel, maps, Distorted[k], y, run.X0, run.X1);
        return;
    }
    const TRowWave& wave = RowWaves[static_cast<size_t>(y)];
    const int64_t vert = p.Vertical ? wave.Vert[k] : 0;
    const int64_t horz = p.Horizontal ? wave.Horz[k] : 0;
    const int32_t lastRow = Height - 1, lastColumn = Width - 1;
    const int32_t x0 = run.X0, x1 = run.X1;

    // r = 0 everywhere: ty = y (which is in the run, so of area k) and sy is one row.
    const int32_t sy = clampRow(y + vert, lastRow);
    const int16_t* targetAreas = AreaRows[static_cast<size_t>(y)];
    const int16_t* sourceAreas = AreaRows[static_cast<size_t>(sy)];
    const uint32_t* source = PictureRows[static_cast<size_t>(sy)];
    uint32_t* target = maps.Output + static_cast<ptrdiff_t>(y) * Width;
    if (horz == 0) {
        // The whole run copies when its column stays in the area as far as the source row.
        if (sy <= y + run.Down && sy >= y - run.Up) {
            std::memcpy(target + x0, source + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
            return;
        }
        for (int32_t x = x0; x < x1; ++x) {
            const uint32_t keep = sourceAreas[x] == area ? 0u : ~0u;
            target[x] = (source[x] & ~keep) | (target[x] & keep);
        }
        return;
    }
    // Columns whose source x + horz lies inside the picture, then the clamped ends.
    const int32_t inFirst = static_cast<int32_t>(std::clamp<int64_t>(-horz, x0, x1));
    const int32_t inLast = static_cast<int32_t>(std::clamp<int64_t>(lastColumn - horz + 1, inFirst, x1));
    auto copyClamped = [&](int32_t from, int32_t to, int32_t sx) {
        if (targetAreas[sx] != area || sourceAreas[sx] != area) return;
        for (int32_t x = from; x < to; ++x) target[x] = source[sx];
    };
    copyClamped(x0, inFirst, 0);
    const auto shift = static_cast<int32_t>(horz); // |horz| < Width here, or the loop is empty
    for (int32_t x = inFirst; x < inLast; ++x) {
        const int32_t sx = x + shift;
        const bool take = (targetAreas[sx] == area) & (sourceAreas[sx] == area);
        const uint32_t keep = take ? 0u : ~0u;
        target[x] = (source[sx] & ~keep) | (target[x] & keep);
    }
    copyClamped(inLast, x1, lastColumn);
}

void TWaveGenerator::AdvancePhases() {
    for (size_t k = 0; k < kAreaCount; ++k) {
        const TWaveParam* p = Params[k];
        if (!p) continue;
        const int32_t step = nearest(p->Speed * (SpeedPercent / 100.0));
        Phase[k] = p->Direction == 0 ? wrapSub(Phase[k], step) : wrapAdd(Phase[k], step);
    }
}

// The weather frame already holds Output when the row pass copied it; otherwise it is drawn here.
// With an opaque frame the particles carry the fourth byte too, so every word ends up opaque.
void TWaveGenerator::StepWeather(bool copied, TWeatherAlpha alpha) {
    const uint32_t alphaBits = alpha == TWeatherAlpha::Opaque ? kOpaqueBlack : 0u;
    if (!copied) {
        WeatherFrame->draw(Output);
        if (alphaBits != 0) makeOpaque(*WeatherFrame);
    }
    const TWeatherParam& weather = Project->Weather;
    if (weather.Kind == kWeatherSnow && Snow) {
        Snow->Target = WeatherFrame.get();
        Snow->AlphaBits = alphaBits;
        Snow->SpeedPercent = SpeedPercent;
        Snow->SpeedIndex = weather.Speed;
        Snow->Step();
    } else if (weather.Kind == kWeatherRain && Rain) {
        Rain->Target = WeatherFrame.get();
        Rain->AlphaBits = alphaBits;
        Rain->SpeedPercent = SpeedPercent;
        Rain->SpeedIndex = weather.Speed;
        Rain->LengthFactor = weather.Length;
        Rain->Angle = wrapSub(180, weather.Wind);
        Rain->Step();
    }
}

void TWaveGenerator::ResetOutput() {
    if (Picture) Output.draw(*Picture);
}

void TWaveGenerator::SetWeather(bool on) {
    WeatherOn = on;
    WeatherFrame.reset();
    Snow.reset();
    Rain.reset();
    if (!on) return;
    WeatherFrame = std::make_unique<Bitmap>(Output.width(), Output.height());
    const TWeatherParam weather = Project ? Project->Weather : TWeatherParam{};
    if (weather.Kind == kWeatherSnow) {
        Snow = std::make_unique<TSnow>();
        Snow->Target = WeatherFrame.get();
        Snow->SetCount(weather.ParticleCount);
        Snow->Scatter();
    } else if (weather.Kind == kWeatherRain) {
        Rain = std::make_unique<TRain>();
        Rain->LengthFactor = 10;
        Rain->SetCount(100);
        Rain->Target = WeatherFrame.get();
        Rain->SetCount(weather.ParticleCount);
        Rain->Scatter();
    }
}

void TWaveGenerator::RestartWeather() {
    const int32_t count = Project ? Project->Weather.ParticleCount : 0;
    if (Snow) {
        Snow->SetCount(count);
        Snow->Scatter();
    }
    if (Rain) {
        Rain->SetCount(count);
        Rain->Scatter();
    }
}

void TWaveGenerator::SetSpeed(int32_t percent) {
    SpeedPercent = percent;
    if (!WeatherOn || !Project) return;
    if (Project->Weather.Kind == kWeatherSnow && Snow) Snow->SpeedPercent = percent;
    if (Project->Weather.Kind == kWeatherRain && Rain) Rain->SpeedPercent = percent;
}

} // namespace lv
