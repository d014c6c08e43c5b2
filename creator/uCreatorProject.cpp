/*
 * Saves and loads a creator project as a package of up to three profile texts: the picture list
 * with its flags, the settings and the user-interface file. Saving writes each part to its own
 * part image in the private temporary folder, then AppendPackageFresh joins the images into the
 * project file. Loading extracts the package into the same images and reads each one back.
 * PartImages deletes those images when it is made and when it goes out of scope, so a load never
 * reads an earlier run's leftovers and an exception leaves none behind.
 */
#include "creator/uCreatorProject.h"

#include "formats/uProjectExtractor.h"
#include "platform/FileIo.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHeaderSection = "FileListHeader";
constexpr std::string_view kFileListSection = "FileList";
constexpr std::string_view kUISection = "UI";

// The profile text goes to writeFileAtomic as its bytes, with no conversion.
void writeText(const fs::path& path, const ProfileDocument& ini) {
    const std::string& text = ini.text();
    writeFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Any nonzero integer counts as true, so "1" and "-3" are true and "0" is false; a value
// parseProfileInteger rejects counts as false.
bool readsTrue(std::string_view value) {
    const auto number = parseProfileInteger(value);
    return number && *number != 0;
}

// Removes the part images whatever ends the save or load.
class PartImages {
  public:
    explicit PartImages(const fs::path& projectFile) : names_(partImageNames(projectFile)) { removeAll(); }
    ~PartImages() { removeAll(); }
    PartImages(const PartImages&) = delete;
    PartImages& operator=(const PartImages&) = delete;

    // Index 0 holds the picture list, 1 the settings and 2 the user interface, the order
    // SaveToFile writes and LoadFromFile reads.
    const std::array<fs::path, 3>& names() const { return names_; }

  private:
    // The error_code overload neither throws on a missing image nor from the destructor.
    void removeAll() {
        std::error_code ignored;
        for (const fs::path& name : names_) fs::remove(name, ignored);
    }

    std::array<fs::path, 3> names_;
};

} // namespace

// Files and Flags stay parallel: a flag belongs to the file at the same index.
void TLVCFileList::Add(std::string file, std::string flag) {
    Files.push_back(std::move(file));
    Flags.push_back(std::move(flag));
}

void TLVCFileList::Clear() {
    Files.clear();
    Flags.clear();
}

// The header key is written even for an empty list. A flag is stored as "1" only when it equals
// kFlagTrue, and a file with no flag at its index is stored as "0".
void TLVCFileList::SaveToIni(ProfileDocument& ini) const {
    ini.writeString(kHeaderSection, "Header", "1");
    for (size_t i = 0; i < Files.size(); ++i)
        ini.writeString(kFileListSection, Files[i], i < Flags.size() && Flags[i] == kFlagTrue ? "1" : "0");
}

// Clearing first makes a load replace the list. Each stored value is normalised to kFlagTrue or
// kFlagFalse.
void TLVCFileList::LoadFromIni(const ProfileDocument& ini) {
    Clear();
    // No buffer limits: a long picture list is read whole rather than losing its last entries.
    for (ProfileEntry& entry : ini.entries(kFileListSection))
        Add(std::move(entry.key), std::string(readsTrue(entry.value) ? kFlagTrue : kFlagFalse));
}

bool TLVCSetting::IsTypedText(std::string_view key) {
    return key == "ProductName" || key == "Publisher" || key == "Website";
}

// ForEach hands over each field with its section and key, and the field's type picks the writer:
// bool, then int32_t, and anything else is written as a string.
void TLVCSetting::SaveToIni(ProfileDocument& ini) const {
    ForEach(*this, [&](std::string_view section, std::string_view key, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool>)
            ini.writeBool(section, key, field);
        else if constexpr (std::is_same_v<Field, int32_t>)
            ini.writeInteger(section, key, field);
        else
            ini.writeString(section, key, field);
    });
}

// Each field's current value is the default, so a key missing from the profile leaves that field
// as it was before the load.
void TLVCSetting::LoadFromIni(const ProfileDocument& ini) {
    ForEach(*this, [&](std::string_view section, std::string_view key, auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool>)
            field = ini.readBool(section, key, field);
        else if constexpr (std::is_same_v<Field, int32_t>)
            field = ini.readInteger(section, key, field);
        else
            field = ini.readString(section, key, field);
    });
}

void TUISetting::SaveToIni(ProfileDocument& ini) const {
    ini.writeString(kUISection, "UIFile", UIFile);
}

// A missing key reads as an empty file name.
void TUISetting::LoadFromIni(const ProfileDocument& ini) {
    UIFile = ini.readString(kUISection, "UIFile", "");
}

// The file forms write a fresh text (a stale part image is not merged into) and read as the profile
// functions do: a missing or unreadable file reads as empty.
void TLVCFileList::SaveToIni(const fs::path& path) const {
    ProfileDocument ini;
    SaveToIni(ini);
    writeText(path, ini);
}
void TLVCFileList::LoadFromIni(const fs::path& path) {
    LoadFromIni(ProfileFile(path).read());
}
void TLVCSetting::SaveToIni(const fs::path& path) const {
    ProfileDocument ini;
    SaveToIni(ini);
    writeText(path, ini);
}
void TLVCSetting::LoadFromIni(const fs::path& path) {
    LoadFromIni(ProfileFile(path).read());
}
void TUISetting::SaveToIni(const fs::path& path) const {
    ProfileDocument ini;
    SaveToIni(ini);
    writeText(path, ini);
}
void TUISetting::LoadFromIni(const fs::path& path) {
    LoadFromIni(ProfileFile(path).read());
}

// Pieces are cut at each ';' and empty pieces between separators are kept, but a trailing ';' adds
// nothing, e.g. "a;;b;" gives "a", "", "b"; an empty text gives no entries.
std::vector<std::string> splitMusicFiles(std::string_view musicFile) {
    std::vector<std::string> files;
    while (!musicFile.empty()) {
        const size_t end = musicFile.find(';');
        files.emplace_back(musicFile.substr(0, end));
        if (end == std::string_view::npos) break;
        musicFile.remove_prefix(end + 1);
    }
    return files;
}

// The stem is the file name up to and including its last dot, searched without the final
// character. "Show.lvc" gives LVShow.~1.tmp, while "Show" or "a." give just LV~1.tmp.
std::array<fs::path, 3> partImageNames(const fs::path& projectFile) {
    const std::string name = projectFile.filename().string();
    const size_t dot =
        name.empty() ? std::string::npos : std::string_view(name).substr(0, name.size() - 1).rfind('.');
    const std::string stem = "LV" + (dot == std::string::npos ? std::string() : name.substr(0, dot + 1));
    const fs::path folder = privateTempFolder();
    return {folder / (stem + "~1.tmp"), folder / (stem + "~2.tmp"), folder / (stem + "~3.tmp")};
}

void TLVCProject::Clear() {
    FileList = TLVCFileList();
    Setting = TLVCSetting();
    UISetting = TUISetting();
}

// The images are cleared, written in part order and packaged while images is alive, and are
// deleted on return or on a throw.
void TLVCProject::SaveToFile(const fs::path& path) const {
    const PartImages images(path);
    FileList.SaveToIni(images.names()[0]);
    Setting.SaveToIni(images.names()[1]);
    UISetting.SaveToIni(images.names()[2]);
    AppendPackageFresh({}, path, images.names());
}

// Only a package that starts right after the marker, with nothing in front of it, and holds one to
// three entries counts. A file with data before its package, or with four entries, is rejected.
bool TLVCProject::IsProjectFile(const fs::path& path) {
    const PackageLocation location = FindPackage(path);
    constexpr int32_t kParts = 3; // picture list, settings, user interface
    return location.found && location.position == kPackageMarkerSize && location.count >= 1 &&
           location.count <= kParts;
}

void TLVCProject::LoadFromFile(const fs::path& path) {
    requireReadableFile(path); // a missing project must not read as an empty one
    // Stale images from an earlier run are removed first, so a package with fewer than three entries
    // reads its missing parts from nothing.
    const PartImages images(path);
    // ExtractPackage fills the images in package order, so a part missing from the package leaves
    // its image absent.
    ExtractPackage(path, images.names());
    FileList.LoadFromIni(images.names()[0]);
    Setting.LoadFromIni(images.names()[1]);
    UISetting.LoadFromIni(images.names()[2]);
}

} // namespace lv
