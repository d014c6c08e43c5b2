/*
 * Builds the single log line and replaces the whole file with it, so the file only ever holds the
 * most recent error.
 */
#include "playback/ErrorLog.h"

#include "platform/core/FileIo.h"

#include <filesystem>

namespace lv {

std::string errorLogLine(char stage, std::string_view currentPath, std::string_view message) {
    // For stage 'R', path "a.lvp" and message "bad", the line is "R a.lvp bad\r\n".
    std::string line(1, stage);
    line += ' ';
    line += currentPath;
    line += ' ';
    line += message;
    line += "\r\n";
    return line;
}

void writeErrorLog(std::string_view studioFolder, char stage, std::string_view currentPath,
                   std::string_view message) {
    try {
        // Path joining gives the same file whether or not the stored folder ends in a separator.
        const std::filesystem::path file = std::filesystem::path(std::string(studioFolder)) / kErrorLogName;
        const std::string line = errorLogLine(stage, currentPath, message);
        // Any exception from building the path or writing is swallowed by the catch below.
        writeFileAtomic(file, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
    } catch (...) {
        // The log is a courtesy; the player goes on whatever happens here.
    }
}

} // namespace lv
