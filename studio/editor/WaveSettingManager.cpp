/*
 * Stores named wave settings in an INI-style profile file, driven by a table that ties each key
 * name to one TWaveParam member as either a boolean or an integer. SaveSetting and LoadSetting
 * both walk that table in order, so a section holds Param1 to Param9. Saving goes through
 * File.modify. Listing, checking and loading work on a fresh File.read() snapshot. UserFile seeds
 * the user's copy from the program folder, once, before a manager is built on that path.
 */
#include "studio/editor/WaveSettingManager.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Errors.h"

#include <charconv>
#include <system_error>

namespace lv {
namespace {

enum class Kind { Boolean, Integer };
// Exactly one of the two member pointers is set, the one matching kind, and the other is nullptr,
// so each loop must branch on kind before dereferencing.
struct Key {
    const char* name;
    Kind kind;
    int32_t TWaveParam::*integer;
    uint8_t TWaveParam::*boolean;
};

// The file's key order.
constexpr Key kKeys[] = {
    {"Param1", Kind::Boolean, nullptr, &TWaveParam::Vertical},
    {"Param2", Kind::Boolean, nullptr, &TWaveParam::Perspective},
    {"Param3", Kind::Boolean, nullptr, &TWaveParam::Horizontal},
    {"Param4", Kind::Integer, &TWaveParam::Ripple, nullptr},
    {"Param5", Kind::Integer, &TWaveParam::Speed, nullptr},
    {"Param6", Kind::Integer, &TWaveParam::Frequency, nullptr},
    {"Param7", Kind::Integer, &TWaveParam::Amplitude, nullptr},
    {"Param8", Kind::Integer, &TWaveParam::Direction, nullptr},
    {"Param9", Kind::Integer, &TWaveParam::Distortion, nullptr},
};

// Trims spaces (not tabs), skips one leading '+', and requires from_chars to consume all that
// remains. For example " +42 " puts first at '+', begin at '4' and end just after '2', and returns
// 42. Empty or all-space text, a lone '+', or trailing letters such as "42x" throw.
int32_t toInteger(const std::string& text) {
    // Surrounding blanks are tolerated, as the conversion the settings were written for did.
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    int32_t value = 0;
    if (first != std::string::npos) {
        const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
        const char* end = text.data() + last + 1;
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec == std::errc() && ptr == end && begin != end) return value;
    }
    throw Error("'" + text + "' is not a valid integer value");
}

} // namespace

// The copy is tried only when the user file is missing and the program folder holds a regular file
// of that name. Every filesystem error is absorbed through ec, so the caller gets the user path
// even when creating the folder or copying failed.
std::filesystem::path TWaveSettingManager::UserFile(const std::filesystem::path& settingsFolder,
                                                    const std::filesystem::path& programFolder) {
    const std::filesystem::path file = settingsFolder / kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) &&
        std::filesystem::is_regular_file(programFolder / kFileName, ec)) {
        std::filesystem::create_directories(settingsFolder, ec);
        std::filesystem::copy_file(programFolder / kFileName, file, ec); // without it the list starts empty
    }
    return file;
}

std::vector<std::string> TWaveSettingManager::ListSettings() const {
    return File.read().sectionNames();
}

bool TWaveSettingManager::Exists(const std::string& name) const {
    return File.read().hasSection(name);
}

void TWaveSettingManager::SaveSetting(const std::string& name, const TWaveParam& wave) {
    // All nine keys are written in one modify call. Booleans go out as the words TRUE or FALSE,
    // which LoadSetting matches without regard to case.
    File.modify([&](ProfileDocument& document) {
        for (const Key& key : kKeys) {
            if (key.kind == Kind::Boolean)
                document.writeString(name, key.name, wave.*key.boolean ? "TRUE" : "FALSE");
            else
                document.writeInteger(name, key.name, wave.*key.integer);
        }
    });
}

void TWaveSettingManager::LoadSetting(const std::string& name, TWaveParam& wave) const {
    // One read gives a single snapshot for all nine keys. A key missing from the section reads as
    // "", which makes a boolean false and makes an integer throw.
    const ProfileDocument document = File.read();
    for (const Key& key : kKeys) {
        const std::string text = document.readString(name, key.name, "");
        if (key.kind == Kind::Boolean)
            wave.*key.boolean = equalsIgnoringAsciiCase(text, "TRUE") ? 1 : 0;
        else
            wave.*key.integer = toInteger(text);
    }
}

void TWaveSettingManager::DeleteSetting(const std::string& name) {
    File.deleteSection(name);
}

} // namespace lv
