#pragma once

// What the package installer decides: the name and folder it proposes, and what OK does.

#include "formats/uConfig.h"
#include "platform/system/DialogService.h"

#include <filesystem>
#include <functional>
#include <string>

namespace lv {

// The folder the installer proposes: the program folder's "files" when we may write there, else the
// settings folder's "files" (made when missing), as an installed program folder is read-only.
std::filesystem::path ProposedInstallFolder(const std::filesystem::path& programFolder,
                                            const std::filesystem::path& settingsFolder);

enum class TInstallResult {
    Installed,     // the project is written ("Add picture successful." shown)
    FolderMissing, // "Directory doesn't exist." shown: the folder box takes the focus
    Declined       // the user kept the existing target
};

struct TProjectInstallRequest {
    std::filesystem::path Package;
    std::string Folder;   // as typed; a separator is added when it does not end with one
    std::string FileName; // as typed
    bool AddToCatalog = true;
};

struct TProjectInstallServices {
    DialogService* Dialogs = nullptr;
    TConfig* Config = nullptr;
    std::function<void()> PostCatalogRefresh; // to an open player configuration, if any
};

// OK: checks the folder, asks before overwriting, writes the project atomically (an existing target
// stays whole until the new one is), then, when AddToCatalog, adds it to the catalog and posts the
// refresh. Throws lv::Error / lv::IoError when the package cannot be read or the target written.
TInstallResult InstallProjectPackage(const TProjectInstallRequest& request,
                                     const TProjectInstallServices& services);

// The refresh message to the window titled "Lumivale Player"; no receiver is not an error.
void PostCatalogRefreshToPlayer();

} // namespace lv
