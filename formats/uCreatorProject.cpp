#include "formats/uCreatorProject.h"

#include "formats/uProjectExtractor.h"
#include "platform/core/FileIo.h"
#include "platform/system/ProfileFile.h"

#include <array>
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

void writeText(const fs::path& path, const ProfileDocument& ini) {
    const std::string& text = ini.text();
    writeFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool readsTrue(std::string_view value) {
    const auto number = parseProfileInteger(value);
    return number && *number != 0;
}

} // namespace

void TLVCFileList::Add(std::string file, std::string flag) {
    Files.push_back(std::move(file));
    Flags.push_back(std::move(flag));
}

void TLVCFileList::Clear() {
    Files.clear();
    Flags.clear();
}

void TLVCFileList::SaveToIni(ProfileDocument& ini) const {
    ini.writeString(kHeaderSection, "Header", "1");
    for (size_t i = 0; i < Files.size(); ++i)
        ini.writeString(kFileListSection, Files[i], i < Flags.size() && Flags[i] == kFlagTrue ? "1" : "0");
}

void TLVCFileList::LoadFromIni(const ProfileDocument& ini) {
    Clear();
    // No buffer limits: a long picture list is read whole rather than losing its last entries.
    for (ProfileEntry& entry : ini.entries(kFileListSection))
        Add(std::move(entry.key), std::string(readsTrue(entry.value) ? kFlagTrue : kFlagFalse));
}

bool TLVCSetting::IsTypedText(std::string_view key) {
    return key == "ProductName" || key == "Publisher" || key == "Website";
}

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

void TLVCProject::Clear() {
    FileList = TLVCFileList();
    Setting = TLVCSetting();
    UISetting = TUISetting();
}

// The three ini texts are made and read in memory, so that no two saves or loads (two savers
// running at once, two projects of the same file name) can meet in temporary files.
void TLVCProject::SaveToFile(const fs::path& path) const {
    ProfileDocument list, settings, ui;
    FileList.SaveToIni(list);
    Setting.SaveToIni(settings);
    UISetting.SaveToIni(ui);
    const std::array<std::string_view, 3> entries{list.text(), settings.text(), ui.text()};
    WritePackage(path, entries);
}

bool TLVCProject::IsProjectFile(const fs::path& path) {
    const PackageLocation location = FindPackage(path);
    constexpr int32_t kParts = 3; // picture list, settings, user interface
    return location.found && location.position == kPackageMarkerSize && location.count >= 1 &&
           location.count <= kParts;
}

void TLVCProject::LoadFromFile(const fs::path& path) {
    requireReadableFile(path); // a missing project must not read as an empty one
    // A missing entry reads as an empty text, and so does one larger than any profile file we read.
    std::vector<std::string> texts = ReadPackageEntries(path, 3, static_cast<int64_t>(kProfileMaxFileBytes));
    texts.resize(3);
    FileList.LoadFromIni(ProfileDocument(std::move(texts[0])));
    Setting.LoadFromIni(ProfileDocument(std::move(texts[1])));
    UISetting.LoadFromIni(ProfileDocument(std::move(texts[2])));
}

} // namespace lv
