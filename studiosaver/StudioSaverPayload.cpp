/*
 * Unpacks a project appended to the running program into a work folder, prepares the player's
 * settings file there, and removes the folder again on failure or on destruction. The constructor
 * extracts the project, reads its title, pulls out the sound when the package has a second entry,
 * and writes the studio path. Configure then points the catalog at that one project. The free
 * functions keep the user's duration and sound choices in an INI-style file beside the program or
 * in the settings folder.
 */
#include "studiosaver/StudioSaverPayload.h"

#include "formats/SaverPayload.h"
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "formats/uProjectExtractor.h"
#include "platform/core/Errors.h"
#include "platform/system/ProfileFile.h"

#include <array>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;

TStudioSaverFiles::TStudioSaverFiles(const fs::path& program, const fs::path& workFolder)
    : folder_(workFolder), project_(workFolder / "project.lvp"), settings_(workFolder / "Lumivale.ini") {
    const PackageLocation package = FindPackage(program);
    // A missing package and one with no entries both count as having no project.
    if (!package.found || package.count < 1)
        throw Error("No project is appended to " + program.string() +
                    ": it is the template of the studio's single-project screensavers");
    try {
        fs::create_directories(workFolder);
        // A single target extracts only the first entry, and anything other than exactly one
        // written file means the project is incomplete.
        const std::array<fs::path, 1> first{project_};
        if (ExtractPackage(program, first).written != 1) throw Error("The appended project is not whole");
        TProject project;
        project.LoadFromFile(project_);
        title_ = project.Title;
        // The sound is unpacked only when there is a second entry and the project names a sound;
        // otherwise sound_ stays empty and HasSound is false.
        if (package.count >= 2 && project.Sound != TProject::kNoSound) {
            // The package holds no names: the project's own sound name tells where the player looks.
            // A bare file name, never ".", ".." or one of the runtime's own: it stays inside "sounds".
            std::string name = unpackedName(project.Sound);
            if (name.empty()) name = "Default.wav";
            sound_ = workFolder / "sounds" / name;
            fs::create_directories(workFolder / "sounds");
            // Entries come out in package order, so the project is written again under the discard
            // name and then removed, leaving only the sound.
            const std::array<fs::path, 2> both{workFolder / kDiscardName, *sound_};
            ExtractPackage(program, both);
            fs::remove(workFolder / kDiscardName);
        }
        TConfig config(settings_);
        config.WritePath(workFolder.string() + "/");
    } catch (...) {
        RemoveAll();
        throw;
    }
}

TStudioSaverFiles::~TStudioSaverFiles() {
    RemoveAll();
}

void TStudioSaverFiles::Configure(const TStudioSaverChoices& choices) const {
    TConfig config(settings_);
    config.AddToCatalog(project_.string());
    config.WriteRun(project_.string());
    // Sound is on only when it was chosen and a sound was actually unpacked.
    config.WriteSound(choices.Sound && sound_.has_value());
    // For example, Duration 120 writes Random on and a duration of 120, while 0 writes Random off
    // and a duration of 0.
    config.WriteRandom(choices.Duration > 0); // the one project starts again after its duration
    config.WriteDuration(choices.Duration);
}

void TStudioSaverFiles::RemoveAll() noexcept {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);           // the player may have written error.txt there too
    // Removing a folder deletes it only when it is empty, so a parent that still holds another
    // copy's folder stays.
    fs::remove(folder_.parent_path(), ignored); // the program's work folder, when no other copy runs
}

fs::path StudioSaverChoicesFile(const fs::path& program, const fs::path& settingsFolder) {
    fs::path beside = program;
    beside.replace_extension(".ini");
    // Write access is checked on the folder, not the file: e.g. /opt/x/Saver with a writable
    // /opt/x gives /opt/x/Saver.ini, and otherwise settingsFolder/Saver.ini.
    if (::access(program.parent_path().c_str(), W_OK) == 0) return beside;
    return settingsFolder / beside.filename();
}

TStudioSaverChoices ReadStudioSaverChoices(const fs::path& file) {
    const ProfileFile profile(file);
    TStudioSaverChoices choices;
    // A negative stored duration is clamped to 0, which means the project plays on.
    choices.Duration = std::max(0, profile.readInteger("Settings", "Duration", 0));
    choices.Sound = profile.readBool("Settings", "Sound", true);
    return choices;
}

void WriteStudioSaverChoices(const fs::path& file, const TStudioSaverChoices& choices) {
    ProfileFile profile(file);
    profile.writeInteger("Settings", "Duration", choices.Duration);
    profile.writeBool("Settings", "Sound", choices.Sound);
}

} // namespace lv
