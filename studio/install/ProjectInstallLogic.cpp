/*
 * Decides everything the installer does, with no window of its own: where to propose installing,
 * how OK checks, confirms, extracts and registers a project, and how the player is told to reload.
 * Every question and message goes through the services passed in.
 */
#include "studio/install/ProjectInstallLogic.h"

#include "formats/LviPackage.h"
#include "platform/system/WindowMessage.h"

#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;

fs::path ProposedInstallFolder(const fs::path& programFolder, const fs::path& settingsFolder) {
    const fs::path shipped = programFolder / "files";
    // access with W_OK checks the real user's right to write. A missing shipped folder fails it
    // too, which leads to the settings folder.
    if (::access(shipped.c_str(), W_OK) == 0) return shipped;
    const fs::path own = settingsFolder / "files";
    std::error_code ignored;
    // Errors are ignored here, so the path may be proposed without existing, and OK's directory
    // check then reports it.
    fs::create_directories(own, ignored);
    return own;
}

TInstallResult InstallProjectPackage(const TProjectInstallRequest& request,
                                     const TProjectInstallServices& services) {
    std::string folder = request.Folder;
    // Ensures exactly one separator before the name, e.g. "/home/u/files" and "a.lvp" give
    // "/home/u/files/a.lvp".
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        services.Dialogs->show(MessageKind::Error, "Directory doesn't exist.");
        return TInstallResult::FolderMissing;
    }
    const std::string target = folder + request.FileName;
    // symlink_status counts any entry at the target, a dangling link included, as existing, so
    // each one needs confirmation before it is replaced.
    if (fs::exists(fs::symlink_status(target, error)) &&
        !services.Dialogs->askYesNo(MessageKind::Confirmation,
                                    "File " + target + " already exists.\r\nDo you want to overwrite ?"))
        return TInstallResult::Declined;
    ExtractLviProject(request.Package, target);
    if (request.AddToCatalog) {
        services.Config->AddToCatalog(target);
        // The refresh is posted only after the catalog entry is written, so a player that reloads
        // sees the new project.
        if (services.PostCatalogRefresh) services.PostCatalogRefresh();
    }
    services.Dialogs->show(MessageKind::Information, "Add picture successful.");
    return TInstallResult::Installed;
}

void PostCatalogRefreshToPlayer() {
    try {
        PostWindowMessage(kPlayerWindowTitle,
                          {kCatalogRefreshMessage, kCatalogRefreshParam, kCatalogRefreshParam});
    } catch (...) {
        // A failed post only means that no dialog reloads now.
    }
}

} // namespace lv
