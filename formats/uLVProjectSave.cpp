// The saving side of TProject: its own file and the player catalog.

#include "formats/ScreenSaverExport.h"
#include "formats/uConfig.h"
#include "formats/uLVProject.h"
#include "formats/uProjectExtractor.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/system/DialogService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace lv {

// A project with no FileName is not saved, and nothing is reported. Saved is set only after
// SaveToFile returns, so a throwing save also skips the catalog.
void TProject::Save(TConfig& settings) {
    if (FileName.empty()) return;
    SaveToFile(FileName);
    Saved = true;
    if (AddToCatalogOnSave) AddToCatalog(settings);
}

void TProject::AddToCatalog(TConfig& settings) {
    // Saved is also set by LoadFromFile and LoadHeader, so a loaded project can go to the catalog
    // unchanged.
    if (!Saved) throw Error("Not saved yet");
    settings.AddToCatalog(FileName);
}

void TProject::ExportScreenSaver(const std::filesystem::path& target, DialogService& dialogs,
                                 const std::filesystem::path& studioFolder) {
    exportScreenSaver(*this, target, dialogs, studioFolder, studioSaverTemplate());
}

} // namespace lv
