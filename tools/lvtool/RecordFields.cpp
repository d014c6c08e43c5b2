/*
 * Converts wave and weather parameter records to ordered JSON, and applies comma-separated
 * Field=Value assignments to them, using the field tables from engine/WaveFields.h. Both templates
 * take a record type together with its table. toJson reads every field in table order. apply looks
 * up each named field through a find function and sets the field after a range check. The four
 * public functions only choose the table or the lookup for their record type.
 */
#include "tools/lvtool/RecordFields.h"

#include "engine/WaveFields.h"
#include "tools/lvtool/Commands.h"

#include <charconv>
#include <string>

namespace lvtool {
namespace {

template <typename Record>
nlohmann::ordered_json toJson(const Record& record, std::span<const lv::RecordField<Record>> fields) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so the keys come out in the table's order.
    for (const auto& field : fields) json[std::string(field.name)] = field.get(record);
    return json;
}

template <typename Record>
void apply(Record& record, std::string_view assignments,
           const lv::RecordField<Record>* (*find)(std::string_view)) {
    while (!assignments.empty()) {
        const size_t comma = assignments.find(',');
        const std::string_view item = assignments.substr(0, comma);
        // The part after the comma becomes the next input. A trailing comma leaves it empty and
        // ends the loop. "a=1,,b=2" yields an empty item, which fails the '=' check.
        assignments = comma == std::string_view::npos ? std::string_view{} : assignments.substr(comma + 1);
        // Only the first '=' splits, so "A=1=2" gives the value text "1=2", which the full-length
        // check below rejects.
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            throw UsageError("expected Field=Value, got \"" + std::string(item) + "\"");
        const std::string name(item.substr(0, equals));
        const lv::RecordField<Record>* field = find(name);
        if (!field) throw UsageError("unknown field \"" + name + "\"");
        const std::string_view text = item.substr(equals + 1);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed, must be non-empty, must fit int64 and must lie in the
        // field's range. "+5", " 5" and "5x" all fail because from_chars does not accept any of
        // them completely.
        if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
            !field->inRange(value))
            throw UsageError(std::string(field->name) + ": a whole number from " +
                             std::to_string(field->min) + " to " + std::to_string(field->max) + ", not \"" +
                             std::string(text) + "\"");
        // Assignments take effect one at a time, so an error in a later item leaves the earlier
        // fields already set on the record.
        field->set(record, static_cast<int32_t>(value));
    }
}

} // namespace

nlohmann::ordered_json waveParamJson(const lv::TWaveParam& param) {
    return toJson(param, lv::waveFields());
}
nlohmann::ordered_json weatherParamJson(const lv::TWeatherParam& param) {
    return toJson(param, lv::weatherFields());
}

void applyWaveFields(lv::TWaveParam& param, std::string_view assignments) {
    apply(param, assignments, &lv::findWaveField);
}

void applyWeatherFields(lv::TWeatherParam& param, std::string_view assignments) {
    apply(param, assignments, &lv::findWeatherField);
}

} // namespace lvtool
