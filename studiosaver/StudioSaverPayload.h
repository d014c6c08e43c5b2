#pragma once

// The single-project screensaver: a copy of this program with a package appended (the project, then
// its sound when it has one). It unpacks them into its private work folder, plays from there, and
// removes what it unpacked when it ends.

#include <filesystem>
#include <optional>
#include <string>

namespace lv {

struct TStudioSaverChoices;

// What was unpacked, removed again when this goes.
class TStudioSaverFiles {
  public:
    // Unpacks the package appended to `program` into `workFolder`: the project as "project.lvp"; its
    // sound into "sounds/" under the name the project gives it (its file-name part; "Default.wav" for
    // none), so that the player finds it with the work folder as its studio folder, which the settings
    // file "Lumivale.ini" there says. The work folder is ours alone: it goes with everything in it.
    // Throws lv::Error when there is no package or no whole project.
    TStudioSaverFiles(const std::filesystem::path& program, const std::filesystem::path& workFolder);
    ~TStudioSaverFiles();
    TStudioSaverFiles(const TStudioSaverFiles&) = delete;
    TStudioSaverFiles& operator=(const TStudioSaverFiles&) = delete;

    // The settings file as the catalog player reads it: this one project, with the choices.
    void Configure(const TStudioSaverChoices& choices) const;

    const std::filesystem::path& Project() const { return project_; }
    const std::filesystem::path& Settings() const { return settings_; }
    const std::string& Title() const { return title_; }
    bool HasSound() const { return sound_.has_value(); }

  private:
    void RemoveAll() noexcept;

    std::filesystem::path folder_, project_, settings_;
    std::optional<std::filesystem::path> sound_;
    std::string title_;
};

// The choices stored beside the screensaver ("<its path without extension>.ini", or in the settings
// folder when its own folder cannot be written).
struct TStudioSaverChoices {
    int32_t Duration = 0; // seconds before the project starts again; 0: it plays on
    bool Sound = true;
};
std::filesystem::path StudioSaverChoicesFile(const std::filesystem::path& program,
                                             const std::filesystem::path& settingsFolder);
TStudioSaverChoices ReadStudioSaverChoices(const std::filesystem::path& file);
void WriteStudioSaverChoices(const std::filesystem::path& file, const TStudioSaverChoices& choices);

} // namespace lv
