/*
 * Describes each wave and weather record field by its name, editor range, getter and setter, in
 * static constexpr tables built by one macro; lookups scan a table for the first name that matches
 * without regard to case.
 */
#include "engine/WaveFields.h"

#include "platform/core/AsciiText.h"

#include <array>

namespace lv {
namespace {

// #Field makes each entry's name the member's own spelling; the setter converts to the member's
// type and checks no range, which inRange does separately.
#define LV_FIELD(Record, Field, Min, Max)                                                                    \
    RecordField<Record> {                                                                                    \
#Field, Min, Max, [](const Record& r) { return static_cast<int32_t>(r.Field); },                     \
            [](Record& r, int32_t v) { r.Field = static_cast<decltype(r.Field)>(v); }       \
    }

// The ranges of the studio's sliders, spin edit, list and check boxes.
constexpr std::array kWaveFields{
    LV_FIELD(TWaveParam, Amplitude, 0, 100), LV_FIELD(TWaveParam, Frequency, 0, 100),
    LV_FIELD(TWaveParam, Speed, 0, 100),     LV_FIELD(TWaveParam, Direction, 0, 1),
    LV_FIELD(TWaveParam, Horizontal, 0, 1),  LV_FIELD(TWaveParam, Vertical, 0, 1),
    LV_FIELD(TWaveParam, Perspective, 0, 1), LV_FIELD(TWaveParam, Ripple, 180, 360),
    LV_FIELD(TWaveParam, Distortion, 0, 50), LV_FIELD(TWaveParam, Reserved, 0, 0)};

// Wind becomes the rain angle 180 - Wind, so Wind 0 gives 180 degrees and Wind 90 falls straight
// down; Length is in tenths, 5..30 giving 0.5 to 3 times the streak.
constexpr std::array kWeatherFields{
    LV_FIELD(TWeatherParam, Kind, 0, 2),    LV_FIELD(TWeatherParam, ParticleCount, 50, kMaxParticles),
    LV_FIELD(TWeatherParam, Speed, 1, 19),  LV_FIELD(TWeatherParam, Wind, 0, 180),
    LV_FIELD(TWeatherParam, Length, 5, 30), LV_FIELD(TWeatherParam, Reserved, 0, 0)};

#undef LV_FIELD

template <typename Field>
const Field* find(std::span<const Field> fields, std::string_view name) {
    for (const Field& field : fields)
        if (equalsIgnoringAsciiCase(field.name, name)) return &field;
    return nullptr;
}

} // namespace

// Spans over the static tables, valid for the whole run of the program.
std::span<const WaveField> waveFields() {
    return kWaveFields;
}

std::span<const WeatherField> weatherFields() {
    return kWeatherFields;
}

const WaveField* findWaveField(std::string_view name) {
    return find(waveFields(), name);
}

const WeatherField* findWeatherField(std::string_view name) {
    return find(weatherFields(), name);
}

} // namespace lv
