/*
 * Moves the settings dialog's values between a project, the settings file and the show.
 * ReadUserSettings starts from projectUserSettings and lets section Setting override each key,
 * while WriteUserSettings and StoreUserSettings carry edited values back to the file and the
 * project. ApplySaverSettings folds the same keys, plus Index and section Files, into a project
 * before it is shown. Speed travels as a SpeedTable position and the image size as an index, so
 * both are translated at each crossing.
 */
#include "saver/SaverSettings.h"

#include "engine/WaveParams.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Paths.h"
#include "platform/system/ProfileFile.h"

#include <cstdlib>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kSetting = "Setting";
constexpr std::string_view kFiles = "Files";

// A file beside the program, or in the settings folder when the program's folder is read-only.
fs::path besideOrSettings(const fs::path& beside) {
    // A bare name like Sea.ini has an empty parent, so the current folder is the one tested for
    // writing.
    const fs::path folder = beside.parent_path().empty() ? fs::path(".") : beside.parent_path();
    if (::access(folder.c_str(), W_OK) == 0) return beside;
    // Only the file name survives the move to the fallback folder.
    return windowsDirectory() / beside.filename();
}

// A Files key as a picture index: whole decimal digits (at most nine), else nothing.
std::optional<int32_t> pictureIndexKey(std::string_view key) {
    // At most nine digits keeps the value at or below 999999999, under the int32_t maximum of
    // 2147483647, so the loop cannot overflow.
    if (key.empty() || key.size() > 9) return std::nullopt;
    int32_t value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

int32_t imageSizeIndex(bool stretch, bool proportional) {
    // Without stretching, the proportional flag is dropped: (false, true) gives 0.
    if (!stretch) return 0;
    return proportional ? 2 : 1;
}

void imageSizeFromIndex(int32_t index, bool& stretch, bool& proportional) {
    // Any positive index stretches and only 2 keeps proportions, so 5 gives plain stretch and -1
    // gives neither.
    stretch = index > 0;
    proportional = index == 2;
}

fs::path saverSettingsLocation(const fs::path& programPath) {
    fs::path beside = programPath;
    beside.replace_extension(".ini");
    return besideOrSettings(beside);
}

fs::path saverWallpaperLocation(const fs::path& programPath) {
    return besideOrSettings(fs::path(programPath.string() + ".bmp"));
}

bool saverSettingsUsable(const fs::path& programPath, std::string_view firstArgument) {
    return asciiUpperCase(programPath.extension().string()) == ".SCR" ||
           asciiUpperCase(firstArgument) == "/C";
}

int32_t speedPosition(int32_t speedPercent) {
    int32_t best = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(SpeedTable.size()); ++i) {
        // An exact entry returns at once, before any later entry is looked at.
        if (SpeedTable[static_cast<size_t>(i)] == speedPercent) return i;
        // Strictly less keeps the earlier position on equal distance, so a percentage exactly
        // halfway between two entries gets the lower position.
        if (std::abs(SpeedTable[static_cast<size_t>(i)] - speedPercent) <
            std::abs(SpeedTable[static_cast<size_t>(best)] - speedPercent))
            best = i;
    }
    return best;
}

TUserSettings projectUserSettings(const TLVCProject& project) {
    const TLVCSetting& s = project.Setting;
    TUserSettings values;
    values.ImageMode = s.ShowImageMode;
    values.SpeedPosition = speedPosition(s.Speed);
    values.Sound = s.Sound;
    values.Music = s.Music;
    values.Transition = s.Transition;
    values.Duration = s.Duration;
    values.ImageSize = imageSizeIndex(s.Stretch, s.Proportional);
    return values;
}

TUserSettingsRead ReadUserSettings(const TLVCProject& project, const fs::path& settingsFile, bool usable) {
    TUserSettingsRead read{usable, projectUserSettings(project)};
    std::error_code error;
    // Allowed reports usable; an unusable or missing file, or one whose existence cannot be
    // checked, leaves the project's values.
    if (!usable || !fs::exists(settingsFile, error)) return read;
    const ProfileDocument ini = ProfileFile(settingsFile).read();
    TUserSettings& v = read.Values;
    // Each key falls back on the project's value when it is absent.
    v.ImageSize = ini.readInteger(kSetting, "ImageSize", v.ImageSize);
    v.ImageMode = ini.readInteger(kSetting, "ImageMode", v.ImageMode);
    v.SpeedPosition = ini.readInteger(kSetting, "Speed", v.SpeedPosition);
    v.Sound = ini.readBool(kSetting, "Sound", v.Sound);
    v.Music = ini.readBool(kSetting, "Music", v.Music);
    v.Transition = ini.readBool(kSetting, "Transition", v.Transition);
    v.Duration = ini.readInteger(kSetting, "Duration", v.Duration);
    return read;
}

void WriteUserSettings(const fs::path& settingsFile, bool usable, const TUserSettings& values) {
    if (!usable) return;
    ProfileFile(settingsFile).modify([&values](ProfileDocument& ini) {
        ini.writeInteger(kSetting, "ImageSize", values.ImageSize);
        ini.writeInteger(kSetting, "ImageMode", values.ImageMode);
        ini.writeInteger(kSetting, "Speed", values.SpeedPosition);
        ini.writeBool(kSetting, "Sound", values.Sound);
        ini.writeBool(kSetting, "Music", values.Music);
        ini.writeBool(kSetting, "Transition", values.Transition);
        ini.writeInteger(kSetting, "Duration", values.Duration);
    });
}

void StoreUserSettings(TLVCProject& project, const TUserSettings& values) {
    TLVCSetting& s = project.Setting;
    s.ShowImageMode = values.ImageMode;
    s.Duration = values.Duration;
    s.Sound = values.Sound;
    s.Music = values.Music;
    s.Transition = values.Transition;
    s.Speed = speedTableAt(values.SpeedPosition);
    imageSizeFromIndex(values.ImageSize, s.Stretch, s.Proportional);
}

int32_t ReadCurrentIndex(const fs::path& settingsFile, int32_t pictureCount) {
    const int32_t index = ProfileFile(settingsFile).readInteger(kSetting, "Index", 0);
    // With 5 pictures, an Index of 7 or -1 gives 0; with no pictures, every Index gives 0.
    return index >= 0 && index < pictureCount ? index : 0;
}

std::vector<bool> ReadPictureTicks(const fs::path& settingsFile, int32_t count) {
    // A negative count gives an empty strip; every picture starts ticked.
    std::vector<bool> ticks(static_cast<size_t>(std::max(count, 0)), true);
    // Keys at or past count are skipped, so a stale key left from a longer list writes nothing out
    // of range.
    for (const std::string& key : ProfileFile(settingsFile).keys(kFiles))
        if (const auto index = pictureIndexKey(key); index && *index < count)
            ticks[static_cast<size_t>(*index)] = false;
    return ticks;
}

void WriteCloseState(const fs::path& settingsFile, int32_t currentIndex,
                     const std::optional<std::vector<bool>>& ticks) {
    ProfileFile(settingsFile).modify([&](ProfileDocument& ini) {
        ini.writeInteger(kSetting, "Index", currentIndex);
        // Without ticks, only Index is written and section Files keeps its keys.
        if (!ticks) return;
        // The section is emptied first, so a picture ticked again since the last write loses its
        // key.
        ini.deleteSection(kFiles);
        for (size_t i = 0; i < ticks->size(); ++i)
            if (!(*ticks)[i]) ini.writeString(kFiles, std::to_string(i), "");
    });
}

void ApplySaverSettings(TLVCProject& project, const fs::path& settingsFile, bool singleFile) {
    std::error_code error;
    // A missing settings file leaves the project exactly as packed.
    if (!fs::exists(settingsFile, error)) return;
    const ProfileDocument ini = ProfileFile(settingsFile).read();
    TLVCSetting& s = project.Setting;
    std::vector<std::string>& flags = project.FileList.Flags;
    const int32_t count = static_cast<int32_t>(flags.size());
    // -1 marks an absent key, so the project's Stretch and Proportional stay untouched unless
    // ImageSize is present.
    const int32_t imageSize = ini.readInteger(kSetting, "ImageSize", -1);
    const int32_t imageMode = ini.readInteger(kSetting, "ImageMode", s.ShowImageMode);
    const int32_t speed = ini.readInteger(kSetting, "Speed", -1);
    s.Sound = ini.readBool(kSetting, "Sound", s.Sound);
    s.Music = ini.readBool(kSetting, "Music", s.Music);
    s.Transition = ini.readBool(kSetting, "Transition", s.Transition);
    s.Duration = ini.readInteger(kSetting, "Duration", s.Duration);
    if (!singleFile) {
        int32_t index = ini.readInteger(kSetting, "Index", 0);
        // An Index outside the list falls back to the first picture.
        if (index < 0 || index >= count) index = 0;
        // In image mode 3, when the picture at Index is flagged true, that picture alone stays
        // true and all others become false; the count > 0 test keeps the flags[index] read inside
        // the list.
        if (imageMode == 3 && count > 0 && flags[static_cast<size_t>(index)] == kFlagTrue)
            for (int32_t i = 0; i < count; ++i)
                flags[static_cast<size_t>(i)] = std::string(i == index ? kFlagTrue : kFlagFalse);
        // In image mode 2, each picture listed in section Files is flagged false.
        if (imageMode == 2)
            for (const std::string& key : ini.keys(kFiles))
                if (const auto n = pictureIndexKey(key); n && *n < count)
                    flags[static_cast<size_t>(*n)] = std::string(kFlagFalse);
    }
    s.ShowImageMode = imageMode;
    // A Speed outside the table's positions keeps the project's speed percentage.
    if (speed >= 0 && speed < static_cast<int32_t>(SpeedTable.size()))
        s.Speed = SpeedTable[static_cast<size_t>(speed)];
    if (imageSize != -1) imageSizeFromIndex(imageSize, s.Stretch, s.Proportional);
}

} // namespace lv
