#pragma once

// The saver settings file beside a built screensaver: what the settings dialog and the configuration
// window write (section Setting, the unticked pictures in section Files) and what the slide show
// applies to the packed project before it starts.

#include "formats/uCreatorProject.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace lv {

// Where the saver's own files live: the settings file beside the program (Sea.scr gives Sea.ini), or,
// when the program's folder cannot be written (a screensaver installed for everyone), a file of the
// same name in the user's settings folder.
std::filesystem::path saverSettingsLocation(const std::filesystem::path& programPath);
// The wallpaper file: the program path + ".bmp" (Sea.scr.bmp), with the same fallback.
std::filesystem::path saverWallpaperLocation(const std::filesystem::path& programPath);

// The file may be read and written only by a program running as a screensaver (".SCR" name) or with
// the first argument "/C"; inside the creator it is left alone.
bool saverSettingsUsable(const std::filesystem::path& programPath, std::string_view firstArgument);

// The image size as the dialogs and the settings file number it (0 original size, 1 stretch, 2 stretch
// proportionally) and back: Proportional counts only with Stretch.
int32_t imageSizeIndex(bool stretch, bool proportional);
void imageSizeFromIndex(int32_t index, bool& stretch, bool& proportional);

// The values of the settings dialog.
struct TUserSettings {
    int32_t ImageSize = 0; // 0 original size, 1 stretch, 2 stretch proportionally
    int32_t ImageMode = 0; // ShowImageMode
    bool Transition = true;
    bool Music = false;
    bool Sound = false;
    int32_t Duration = 60;
    int32_t SpeedPosition = 10; // slider position 0..20 into SpeedTable
    bool operator==(const TUserSettings&) const = default;
};

// The slider position of a speed percentage: its place in SpeedTable, else the position of the
// nearest value (the lower one on a tie).
int32_t speedPosition(int32_t speedPercent);

// The dialog's values as the project holds them.
TUserSettings projectUserSettings(const TLVCProject& project);

struct TUserSettingsRead {
    bool Allowed = false;
    TUserSettings Values;
};

// The project's values, overridden by those of the settings file when it may be used and exists.
TUserSettingsRead ReadUserSettings(const TLVCProject& project, const std::filesystem::path& settingsFile,
                                   bool usable);
// Writes the seven keys of section Setting (only when the file may be used).
void WriteUserSettings(const std::filesystem::path& settingsFile, bool usable, const TUserSettings& values);
// The values stored into the project, as the configuration window does before it opens.
void StoreUserSettings(TLVCProject& project, const TUserSettings& values);

// The current picture from the file: Index, or 0 when it is not below the picture count.
int32_t ReadCurrentIndex(const std::filesystem::path& settingsFile, int32_t pictureCount);
// The ticks of a strip of count pictures: all ticked, then every index listed in section Files
// unticked (keys that are not decimal numbers or lie beyond the list are ignored).
std::vector<bool> ReadPictureTicks(const std::filesystem::path& settingsFile, int32_t count);
// What the window writes when it closes: Index, and (with ticks) section Files anew with one empty
// key per unticked picture.
void WriteCloseState(const std::filesystem::path& settingsFile, int32_t currentIndex,
                     const std::optional<std::vector<bool>>& ticks);

// Applies the settings file (when it exists) to a project about to be shown. A one-file show skips
// the picture selection (Index and the unticked pictures refer to the whole list). A Speed outside
// 0..20 keeps the project's speed.
void ApplySaverSettings(TLVCProject& project, const std::filesystem::path& settingsFile, bool singleFile);

} // namespace lv
