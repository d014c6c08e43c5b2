/*
 * Holds the creator window's logic that needs no widgets: stepping between pages and enabling the
 * page, Back and Next buttons, and a recent-files list kept as the keys of a profile section. It
 * also compares projects for unsaved changes, converts the music list to and from its ';'-joined
 * text, sizes the skin preview, finds skins in the program and user folders, builds the check
 * messages, and finds and passes arguments to the skin designer. TRecentFiles reads the whole list
 * and rewrites the whole section for each change.
 */
#include "creator/ui/CreatorLogic.h"

#include "creator/BuildChecks.h"
#include "formats/uCreatorProject.h"
#include "platform/core/Numeric.h"
#include "platform/core/Paths.h"
#include "platform/system/ProfileFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kRecentSection = "RecentFiles";

// The section holds the list as its keys, newest first.
void writeRecentFiles(const fs::path& file, const std::vector<std::string>& list) {
    ProfileFile(file).modify([&](ProfileDocument& ini) {
        ini.deleteSection(kRecentSection);
        for (const std::string& entry : list) ini.writeString(kRecentSection, entry, "");
    });
}

int rounded(double value) {
    return static_cast<int>(nearest(value));
}

} // namespace

// Page indexes run from 0 to kCreatorPageCount - 1, so stepping from the last page gives no page.
std::optional<TCreatorPage> nextPage(TCreatorPage page) {
    const int index = static_cast<int>(page) + 1;
    if (index >= kCreatorPageCount) return std::nullopt;
    return static_cast<TCreatorPage>(index);
}

std::optional<TCreatorPage> previousPage(TCreatorPage page) {
    const int index = static_cast<int>(page) - 1;
    if (index < 0) return std::nullopt;
    return static_cast<TCreatorPage>(index);
}

// Only the shown page's button is disabled. Back is off on General and Next is off on Build.
TPageButtons pageButtonsFor(TCreatorPage shown) {
    TPageButtons buttons;
    buttons.pages.fill(true);
    buttons.pages[static_cast<size_t>(shown)] = false;
    buttons.back = shown != TCreatorPage::General;
    buttons.next = shown != TCreatorPage::Build;
    return buttons;
}

// The path is put in front and its older copy is then searched for from index 1, so an existing
// entry moves up instead of appearing twice. ["b","a","c"] plus "a" gives ["a","b","c"], after
// which the list is cut to kMaxRecentFiles.
std::vector<std::string> addRecentFile(std::vector<std::string> list, const std::string& path) {
    list.insert(list.begin(), path);
    const auto duplicate = std::find(list.begin() + 1, list.end(), path);
    if (duplicate != list.end()) list.erase(duplicate);
    if (list.size() > kMaxRecentFiles) list.resize(kMaxRecentFiles);
    return list;
}

std::vector<std::string> TRecentFiles::Read() const {
    return ProfileFile(file_).keys(kRecentSection);
}

void TRecentFiles::Add(const std::string& path) {
    writeRecentFiles(file_, addRecentFile(Read(), path));
}

// A path that is not in the list leaves the file unwritten.
void TRecentFiles::Remove(const std::string& path) {
    std::vector<std::string> list = Read();
    const auto found = std::find(list.begin(), list.end(), path);
    if (found == list.end()) return;
    list.erase(found);
    writeRecentFiles(file_, list);
}

// Settings are compared as the text of every field in ForEach order, with bools and integers
// turned into text by to_string (true becomes "1"). Two projects are the same only when every
// list, the UI file and all those texts match.
bool sameProject(const TLVCProject& a, const TLVCProject& b) {
    if (a.FileList.Files != b.FileList.Files || a.FileList.Flags != b.FileList.Flags) return false;
    if (a.UISetting.UIFile != b.UISetting.UIFile) return false;
    std::vector<std::string> left, right;
    const auto collect = [](std::vector<std::string>& out) {
        return [&out](std::string_view, std::string_view, const auto& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, std::string>)
                out.push_back(field);
            else
                out.push_back(std::to_string(field));
        };
    };
    TLVCSetting::ForEach(a.Setting, collect(left));
    TLVCSetting::ForEach(b.Setting, collect(right));
    return left == right;
}

// "/x/show.lvc" gives "Save changes to show.lvc?", and an empty path gives "Untitled".
std::string saveChangesQuestion(const std::string& path) {
    const std::string name = path.empty() ? "Untitled" : fs::path(path).filename().string();
    return "Save changes to " + name + "?";
}

// The value is clamped while it is still long long, so a huge entry becomes kMaxDuration before it
// is narrowed to int.
int clampDuration(long long seconds) {
    return static_cast<int>(std::clamp<long long>(seconds, kMinDuration, kMaxDuration));
}

// Empty pieces are dropped. The folder is the text before the stored file name, so Folder + Name
// rebuilds the entry.
std::vector<TMusicItem> musicItemsFrom(std::string_view musicFile) {
    std::vector<TMusicItem> items;
    for (const std::string& entry : splitMusicFiles(musicFile)) {
        if (entry.empty()) continue;
        const std::string_view name = storedFileName(entry);
        items.push_back({std::string(name), entry.substr(0, entry.size() - name.size())});
    }
    return items;
}

// Every item, the last one included, ends with ';', which splitMusicFiles turns back into no extra
// entry; an empty list gives "".
std::string musicFileFrom(const std::vector<TMusicItem>& items) {
    std::string text;
    for (const TMusicItem& item : items) text += item.Folder + item.Name + ";";
    return text;
}

// A non-positive size returns the default geometry. Up to 4:3 the panel is 180 high: 1024×768
// gives 240×180. Wider screens get a 240-wide panel: 1920×1080 gives 240×135. The picture keeps
// the client's shape, fitting the image less a 2-unit margin per side, and is never smaller than
// 1×1.
TSkinPreviewGeometry skinPreviewGeometry(int clientWidth, int clientHeight) {
    TSkinPreviewGeometry g;
    if (clientWidth <= 0 || clientHeight <= 0) return g;
    const double ratio = static_cast<double>(clientWidth) / clientHeight;
    if (ratio <= 4.0 / 3.0) {
        g.panelWidth = rounded(ratio * 180);
        g.panelHeight = 180;
    } else {
        g.panelWidth = 240;
        g.panelHeight = rounded(static_cast<double>(clientHeight) / clientWidth * 240);
    }
    g.imageWidth = g.panelWidth;
    g.imageHeight = g.panelHeight - kSkinCaptionHeight;
    g.panelLeft = (kSkinBoxWidth - g.panelWidth) / 2;
    g.panelTop = (kSkinBoxHeight - g.panelHeight) / 2;
    constexpr int kMargin = 2;
    const double scale = std::min(static_cast<double>(g.imageWidth - 2 * kMargin) / clientWidth,
                                  static_cast<double>(g.imageHeight - 2 * kMargin) / clientHeight);
    g.pictureWidth = std::max(1, rounded(clientWidth * scale));
    g.pictureHeight = std::max(1, rounded(clientHeight * scale));
    return g;
}

// The program folder comes first and then the user folder. Each folder's ".lui" names, matched
// without regard to case and longer than the bare extension, are sorted, and a name already taken
// from the program folder is not repeated. A folder that cannot be read adds nothing.
std::vector<std::string> listSkins(const TSkinFolders& folders) {
    std::vector<std::string> names;
    for (const fs::path& folder : {folders.program, folders.user}) {
        std::error_code error;
        std::vector<std::string> found;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.size() > 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".lui") == 0 &&
                fileExists(it->path()))
                found.push_back(name);
        }
        std::sort(found.begin(), found.end());
        for (std::string& name : found)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

// An empty name or one with a folder is returned unchanged. A bare name goes to the program folder
// unless it exists only in the user folder, and a skin found in neither still gets the
// program-folder path.
std::string resolveSkin(const TSkinFolders& folders, const std::string& shown) {
    if (shown.empty() || storedPathHasFolder(shown)) return shown;
    if (!fileExists(folders.program / shown) && fileExists(folders.user / shown))
        return (folders.user / shown).string();
    return (folders.program / shown).string();
}

// A full path is shown as its bare name only when resolving that name leads back to the same file.
// With the error_code overload, equivalent returns false on any failure, so the full path stays.
std::string shownSkinName(const TSkinFolders& folders, const std::string& path) {
    if (!storedPathHasFolder(path)) return path;
    const std::string bare = fs::path(path).filename().string();
    std::error_code error;
    if (fs::equivalent(resolveSkin(folders, bare), path, error)) return bare;
    return path;
}

std::optional<std::string> skinCheckMessage(const std::string& uiFile) {
    if (uiFile.empty())
        return std::string(
            "You have not selected a GUI file.\r\nYou can select a GUI file in User Interface page!");
    if (!fileExists(uiFile))
        return "GUI file '" + uiFile + "' not found.\r\nPlease configure it in User Interface page!";
    return std::nullopt;
}

std::optional<std::string> slideShowCheckMessage(const TLVCProject& project) {
    if (auto message = skinCheckMessage(project.UISetting.UIFile)) return message;
    if (project.FileList.Files.empty()) return std::string("No image found in Images List.");
    return std::nullopt;
}

std::optional<std::string> displayPreviewCheckMessage(const std::string& previewFile) {
    if (fileExists(previewFile)) return std::nullopt;
    return std::string("Invalid preview file.\r\nPlease configure it in screensaver setting page.");
}

// The designer beside the program wins. After it comes the LUMIVALE_SKIN_DESIGNER variable, and
// only when it is set and not empty.
std::optional<fs::path> findSkinDesigner(const fs::path& programFolder) {
    const fs::path beside = programFolder / "LVCreator.dat";
    if (fileExists(beside)) return beside;
    if (const char* command = std::getenv("LUMIVALE_SKIN_DESIGNER"); command && *command)
        return fs::path(command);
    return std::nullopt;
}

// The literal "nil" goes where the edit form passes the skin file.
std::vector<std::string> designerNewArguments(const std::string& projectCopy) {
    return {"nil", projectCopy};
}

std::vector<std::string> designerEditArguments(const std::string& skin, const std::string& projectCopy,
                                               const std::string& window) {
    return {skin, projectCopy, window};
}

} // namespace lv
