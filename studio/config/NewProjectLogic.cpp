/*
 * Implements the new-project dialog's decisions as functions that work only on paths and text:
 * choosing the folder and a free Noname file name, placing the picture preview, listing and
 * resolving sounds, trimming the description, and checking the file name before OK. The filesystem
 * calls mostly take an error_code, and an error there is read as "not there" or "not a folder"
 * rather than thrown.
 */
#include "studio/config/NewProjectLogic.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Numeric.h"
#include "platform/core/Paths.h"

#include <array>
#include <cctype>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

// Only space characters are trimmed; tabs and other blanks stay.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool writableFolder(const fs::path& folder) {
    // Execute permission is needed as well as write permission, because entries are created inside
    // the folder.
    return fs::is_directory(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool endsWithWav(const std::string& name) {
    return name.size() >= 4 &&
           equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".wav");
}

} // namespace

// Tried in order: an existing, writable Files folder, then a newly created one when it is absent
// and the program folder is writable. An existing but read-only Files folder skips straight to the
// settings folder. That folder is returned even if creating it failed.
fs::path NewProjectFolder(const fs::path& programFolder, const fs::path& settingsFolder) {
    const fs::path programFiles = findCaseInsensitive(programFolder, "Files");
    if (writableFolder(programFiles)) return programFiles;
    if (!fs::exists(programFiles) && writableFolder(programFolder)) {
        std::error_code ignored;
        fs::create_directory(programFiles, ignored);
        if (writableFolder(programFiles)) return programFiles;
    }
    const fs::path userFiles = settingsFolder / "files";
    std::error_code ignored;
    fs::create_directories(userFiles, ignored);
    return userFiles;
}

// Counts up until a name is free: with Noname1.lvp and Noname2.lvp present, the result is Noname3.
// An error while checking counts as free.
TProposedProject ProposeNewProject(const fs::path& folder) {
    for (int n = 1;; ++n) {
        const std::string title = "Noname" + std::to_string(n);
        const fs::path file = folder / (title + ".lvp");
        std::error_code error;
        if (!fs::exists(file, error)) return {file.string(), title};
    }
}

// The picture is fitted inside 194 x 174, centred in the 198 x 178 panel. Comparing h*198/178 with
// w decides whether the width or the height is the limit, and 64 bits keep the product from
// overflowing. For example, 400 x 200 gives 194 x 97 at (2, 40), and 100 x 200 gives 87 x 174 at
// (55, 2). A non-positive size gives an empty rectangle.
TPreviewRect PicturePreviewRect(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return {};
    TPreviewRect r;
    if (int64_t{h} * 198 / 178 < w) {
        r.Width = 194;
        r.Height = static_cast<int32_t>(nearest(static_cast<double>(h) * 194 / w));
    } else {
        r.Height = 174;
        r.Width = static_cast<int32_t>(nearest(static_cast<double>(w) * 174 / h));
    }
    r.X = (198 - r.Width) / 2;
    r.Y = (178 - r.Height) / 2;
    return r;
}

std::vector<std::string> SoundChoices(const fs::path& studioFolder) {
    std::vector<std::string> choices{std::string(kNoSoundChoice)};
    std::error_code error;
    const fs::path sounds = findCaseInsensitive(studioFolder, "sounds");
    // A missing sounds folder, or an error part way through, ends the listing, leaving just the
    // no-sound choice and whatever was found so far.
    for (fs::directory_iterator it(sounds, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (endsWithWav(name)) choices.push_back(name);
    }
    return choices;
}

std::optional<fs::path> TestSoundFile(std::string_view soundText, const fs::path& programFolder) {
    const std::string_view text = trimBlanks(soundText);
    if (text.empty() || text == kNoSoundChoice) return std::nullopt;
    // A text that includes a folder is used as given, without any check that the file exists.
    if (storedPathHasFolder(text)) return fs::path(std::string(text));
    return findCaseInsensitive(findCaseInsensitive(programFolder, "sounds"), text);
}

// Text with fewer than four line ends before the fourth line is returned unchanged.
// "a\nb\nc\nd\ne" becomes "a\nb\nc\ne", and "a\nb\nc\nd" becomes "a\nb\nc".
std::string WithoutFourthLine(std::string_view text) {
    size_t start = 0;
    for (int line = 0; line < 3; ++line) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return std::string(text);
        start = end + 1;
    }
    // start is the beginning of the fourth line: drop it with its line end, or, when it is the last
    // line, drop it together with the line end before it.
    const size_t end = text.find('\n', start);
    if (end != std::string_view::npos)
        return std::string(text.substr(0, start)) + std::string(text.substr(end + 1));
    return std::string(text.substr(0, start - 1));
}

bool IsValidProjectFileName(std::string_view fileName) {
    // Only '/' is treated as a folder separator.
    const size_t slash = fileName.find_last_of('/');
    if (slash == std::string_view::npos) return false;
    const std::string folder(fileName.substr(0, slash + 1));
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    return !trimBlanks(fileName.substr(slash + 1)).empty();
}

// A failing existence check counts as a missing file, giving NoPicture for the picture and Accept
// rather than AskOverwrite for the project.
TNewProjectCheck CheckNewProject(std::string_view fileName, std::string_view pictureFile) {
    if (!IsValidProjectFileName(fileName)) return TNewProjectCheck::InvalidFileName;
    std::error_code error;
    if (pictureFile.empty() || !fs::exists(std::string(pictureFile), error))
        return TNewProjectCheck::NoPicture;
    if (fs::exists(std::string(fileName), error)) return TNewProjectCheck::AskOverwrite;
    return TNewProjectCheck::Accept;
}

std::string OverwriteQuestion(std::string_view fileName) {
    std::string text = "File ";
    text += fileName;
    text += " already exists.\rDo you want to overwrite ?";
    return text;
}

uint32_t BackgroundRowColour(uint32_t formColour, int32_t y) {
    static constexpr std::array<uint32_t, 4> kAdd{0, 460551, 1250067, 460551};
    // The low two bits of y pick the step. The sum is taken in 64 bits so that anything past
    // 0xFFFFFF is seen and clipped to white; for example, 0xF0F0F0 at y = 2 becomes white.
    const uint64_t sum = uint64_t{formColour} + kAdd[static_cast<size_t>(y & 3)];
    return sum > 0xFFFFFF ? 0xFFFFFFu : static_cast<uint32_t>(sum);
}

} // namespace lv
