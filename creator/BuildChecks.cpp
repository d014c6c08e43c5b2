/*
 * Runs the build button's checks in a fixed order and keeps only the first failure, so at most one
 * message comes back; an empty message means the build may start.
 */
#include "creator/BuildChecks.h"

#include <filesystem>

namespace lv {

BuildCheck checkBuildButton(std::string_view directory, std::string_view fileName, std::string_view uiFile) {
    BuildCheck check{.directory = std::string(directory), .message = {}, .question = false};
    // Only a non-empty text gets the slash: "out" becomes "out/", while "" stays empty and fails
    // the next test.
    if (!check.directory.empty() && !check.directory.ends_with('/')) check.directory += '/';
    std::error_code error;
    if (check.directory.empty() || !std::filesystem::is_directory(check.directory, error)) {
        check.message = "Directory doesn't exist.";
    } else if (fileName.empty()) {
        check.message = "You have not specified the file name";
    } else if (uiFile.empty()) {
        check.message =
            "You have not selected a GUI file.\nYou can select a GUI file in User Interface page!";
        check.question = true;
    } else if (!std::filesystem::exists(std::string(uiFile), error)) {
        check.message =
            "GUI file '" + std::string(uiFile) + "' not found.\nPlease configure it in User Interface page!";
        check.question = true;
    }
    return check;
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload turns an unreadable folder into false instead of an exception.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace lv
