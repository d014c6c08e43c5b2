#pragma once

// The wizard's decisions that need no widget: page flow and button enabling, the recent-files list,
// the settings page's mappings, the skin picture's geometry and the previews' checks.

#include "saver/SaverSettings.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class TLVCProject;

enum class TCreatorPage { General, Images, Setting, UserInterface, Preview, Build };
inline constexpr int kCreatorPageCount = 6;

// One step along the wizard order; nothing past either end.
std::optional<TCreatorPage> nextPage(TCreatorPage page);
std::optional<TCreatorPage> previousPage(TCreatorPage page);

struct TPageButtons {
    std::array<bool, kCreatorPageCount> pages{}; // enabled: every page but the shown one
    bool back = false;
    bool next = false;
};
TPageButtons pageButtonsFor(TCreatorPage shown);

// Recent files: most recent first, at most ten. The path goes to the front and its first later
// duplicate (letter case counts) goes; later duplicates stay.
inline constexpr size_t kMaxRecentFiles = 10;
std::vector<std::string> addRecentFile(std::vector<std::string> list, const std::string& path);

// LVCreator.ini, section RecentFiles: one key per path with an empty value.
class TRecentFiles {
  public:
    explicit TRecentFiles(std::filesystem::path iniFile) : file_(std::move(iniFile)) {}
    const std::filesystem::path& file() const { return file_; }
    std::vector<std::string> Read() const;
    // Throws lv::IoError naming the file when it cannot be written.
    void Add(const std::string& path);
    // Drops a path that turned out not to be a project (exact match).
    void Remove(const std::string& path);

  private:
    std::filesystem::path file_;
};

// Whether two projects hold the same values: what "changed since it was saved" compares.
bool sameProject(const TLVCProject& a, const TLVCProject& b);
// "Save changes to NAME?", NAME the file name or "Untitled".
std::string saveChangesQuestion(const std::string& path);

// Settings page (the image size maps as the saver's settings do: saver/SaverSettings.h).
inline constexpr int kMinDuration = 5;
inline constexpr int kMaxDuration = 9999;
int clampDuration(long long seconds);

struct TMusicItem {
    std::string Name;   // the file name
    std::string Folder; // the folder with its trailing separator
};
std::vector<TMusicItem> musicItemsFrom(std::string_view musicFile);
std::string musicFileFrom(const std::vector<TMusicItem>& items);

inline constexpr int kPreviewPictureWidth = 152;
inline constexpr int kPreviewPictureHeight = 112;
inline constexpr std::string_view kPreviewSizeMessage =
    "Image size must be 152 pixels in width and 112 pixels in height.";

// User interface page: the small picture of a skin window of client size w x h inside the
// 250 x 190 box. The panel holds a 16-pixel caption and below it the image; the window's picture is
// fitted into the image with a 2-pixel margin, keeping its proportions.
struct TSkinPreviewGeometry {
    int panelLeft = 0, panelTop = 0, panelWidth = 0, panelHeight = 0;
    int imageWidth = 0, imageHeight = 0;     // ImgPreview
    int pictureWidth = 0, pictureHeight = 0; // the window's picture inside it
};
inline constexpr int kSkinBoxWidth = 250;
inline constexpr int kSkinBoxHeight = 190;
inline constexpr int kSkinCaptionHeight = 16;
TSkinPreviewGeometry skinPreviewGeometry(int clientWidth, int clientHeight);

// Skins: listed from the program's GUI folder and the user's; a skin in either is shown by its bare
// name, any other by its full path. A bare name resolves to the program's GUI folder first.
struct TSkinFolders {
    std::filesystem::path program; // program folder + GUI
    std::filesystem::path user;    // settings folder + GUI
};
std::vector<std::string> listSkins(const TSkinFolders& folders);
std::string resolveSkin(const TSkinFolders& folders, const std::string& shown);
std::string shownSkinName(const TSkinFolders& folders, const std::string& path);

// Preview page: the message that stops a preview, or nothing.
std::optional<std::string> skinCheckMessage(const std::string& uiFile);
std::optional<std::string> slideShowCheckMessage(const TLVCProject& project);
std::optional<std::string> displayPreviewCheckMessage(const std::string& previewFile);

// The outside skin designer: LVCreator.dat in the program folder, else $LUMIVALE_SKIN_DESIGNER.
std::optional<std::filesystem::path> findSkinDesigner(const std::filesystem::path& programFolder);
std::vector<std::string> designerNewArguments(const std::string& projectCopy);
std::vector<std::string> designerEditArguments(const std::string& skin, const std::string& projectCopy,
                                               const std::string& window);

} // namespace lv
