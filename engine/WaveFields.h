#pragma once

// The wave and weather records by field name, with the ranges the studio's water and weather panels
// offer. Tools and windows that set a field by name, or bound a control, read them from here.

#include "engine/WaveParams.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace lv {

template <typename Record>
struct RecordField {
    std::string_view name; // the field's name in the record
    int32_t min;           // the editor's range, both ends included
    int32_t max;
    int32_t (*get)(const Record&);
    void (*set)(Record&, int32_t);

    bool inRange(int64_t value) const { return value >= min && value <= max; }
};

using WaveField = RecordField<TWaveParam>;
using WeatherField = RecordField<TWeatherParam>;

// In record order. Check boxes and the direction buttons are 0..1; the reserved fields stay 0.
std::span<const WaveField> waveFields();
std::span<const WeatherField> weatherFields();

// Looks a field up without regard to letter case; nullptr when there is none of that name.
const WaveField* findWaveField(std::string_view name);
const WeatherField* findWeatherField(std::string_view name);

} // namespace lv
