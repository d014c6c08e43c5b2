#pragma once

// The decisions of the new-project and properties dialog, apart from its widgets.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

inline constexpr std::string_view kNoSoundChoice = "<No Sound>";
inline constexpr std::string_view kDefaultSoundChoice = "Default.wav";

// Where a new project is proposed: the program folder's "Files" folder (found without regard to
// letter case), or, when that folder cannot be written (an installed program), "files" in the user's
// settings folder. The folder is created when missing.
std::filesystem::path NewProjectFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& settingsFolder);

struct TProposedProject {
    std::string FileName; // folder + "Noname<n>.lvp"
    std::string Title;    // "Noname<n>"
};
// The smallest n = 1, 2, ... whose "Noname<n>.lvp" does not exist in folder.
TProposedProject ProposeNewProject(const std::filesystem::path& folder);

// Where the picture preview stands in its 198 x 178 panel.
struct TPreviewRect {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
};
TPreviewRect PicturePreviewRect(int32_t pictureWidth, int32_t pictureHeight);

// "<No Sound>" followed by the .wav files of the studio folder's sounds folder, in folder order.
std::vector<std::string> SoundChoices(const std::filesystem::path& studioFolder);

// The file the test-sound button plays for the sound text: nothing for a text that is blank or
// "<No Sound>"; a name without a folder is looked up in the program folder's sounds folder.
std::optional<std::filesystem::path> TestSoundFile(std::string_view soundText,
                                                   const std::filesystem::path& programFolder);

// A description keeps at most three lines: the fourth line is removed (the ones after it stay, as
// the memo removes only the line that was just started). Lines end with "\n".
std::string WithoutFourthLine(std::string_view text);

// The file name box holds a valid name when its folder part names an existing folder and the rest,
// trimmed of blanks, is not empty. A bare name has no folder and is not valid.
bool IsValidProjectFileName(std::string_view fileName);

enum class TNewProjectCheck { Accept, InvalidFileName, NoPicture, AskOverwrite };
// What OK does in new mode, in the order the checks run.
TNewProjectCheck CheckNewProject(std::string_view fileName, std::string_view pictureFile);

inline constexpr std::string_view kInvalidFileNameText = "File name is empty or not valid.";
inline constexpr std::string_view kNoPictureText = "You have to select an image before proceed !";
inline constexpr std::string_view kWrongSizeText =
    "New image size must be the same with the current image size.";
// "File %s already exists.\rDo you want to overwrite ?" with the file name.
std::string OverwriteQuestion(std::string_view fileName);

// The colour of background row y: the form colour, then + 460551, + 1250067, + 460551 in a four-row
// cycle; a sum past 0xFFFFFF is white. Colours are 0x00RRGGBB.
uint32_t BackgroundRowColour(uint32_t formColour, int32_t y);

} // namespace lv
