#pragma once

// TWaveSettingManager: named wave settings (the nine values of one area's waves) in WaveSetting.ini,
// one section per name, and the wave values every area of a new project starts with. Names compare
// without regard to letter case, as the file's sections do.

#include "engine/WaveParams.h"
#include "platform/system/ProfileFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lv {

class TWaveSettingManager {
  public:
    static constexpr std::string_view kFileName = "WaveSetting.ini";

    explicit TWaveSettingManager(std::filesystem::path file) : File(std::move(file)) {}

    // The user's WaveSetting.ini in the settings folder. The program folder is read-only once
    // installed, so the first use copies the shipped settings from there.
    static std::filesystem::path UserFile(const std::filesystem::path& settingsFolder,
                                          const std::filesystem::path& programFolder);

    std::vector<std::string> ListSettings() const;
    bool Exists(const std::string& name) const;
    void SaveSetting(const std::string& name, const TWaveParam& wave);
    // Booleans are on exactly when the text is "TRUE" in any case; integers must be decimal
    // numbers, else lv::Error "'text' is not a valid integer value", and the fields read before
    // the bad one keep their new values.
    void LoadSetting(const std::string& name, TWaveParam& wave) const;
    void DeleteSetting(const std::string& name);
    static void SetDefaults(TWaveParam& wave) { wave = kDefaultWaveParam; }

    const std::filesystem::path& path() const { return File.path(); }

  private:
    ProfileFile File;
};

} // namespace lv
