/*
 * Sets the desktop picture by running the running desktop's own settings tool, picked from
 * XDG_CURRENT_DESKTOP, and records the not-tiled value in the registry. Each desktop helper
 * reports success only when the program setting the picture itself exits with 0. The follow-up
 * settings, such as the dark-style picture and the centred style, are attempted but their results
 * are ignored.
 */
#include "platform/system/DesktopWallpaper.h"

#include "platform/core/Errors.h"
#include "platform/system/Registry.h"
#include "platform/system/RunProgram.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lv {
namespace {

bool succeeded(const std::vector<std::string>& args) {
    return runProgram(args) == 0;
}

// An unset variable gives an empty string, which matches no desktop name below and so falls
// through to the wallpaper command.
std::string lowerEnv(const char* name) {
    const char* value = std::getenv(name);
    std::string text = value ? value : "";
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string fileUri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

bool showOnGnomeLike(const std::string& schema, const std::filesystem::path& path) {
    const std::string uri = fileUri(path);
    // Only the picture setting decides the result; when it fails, the dark and style settings are
    // not tried.
    if (!succeeded({"gsettings", "set", schema, "picture-uri", uri})) return false;
    if (schema == "org.gnome.desktop.background") // newer GNOME keeps a second picture for dark style
        succeeded({"gsettings", "set", schema, "picture-uri-dark", uri});
    succeeded({"gsettings", "set", schema, "picture-options", "centered"});
    return true;
}

bool showOnMate(const std::filesystem::path& path) {
    if (!succeeded({"gsettings", "set", "org.mate.background", "picture-filename",
                    std::filesystem::absolute(path).string()}))
        return false;
    succeeded({"gsettings", "set", "org.mate.background", "picture-options", "centered"});
    return true;
}

bool showOnXfce(const std::filesystem::path& path) {
    std::string listing;
    if (runProgram({"xfconf-query", "-c", "xfce4-desktop", "-l"}, &listing) != 0) return false;
    const std::string suffix = "/last-image";
    bool any = false;
    std::istringstream lines(listing);
    for (std::string property; std::getline(lines, property);) {
        // A line that is exactly "/last-image" has no prefix to build a style property from, so it
        // is skipped along with every unrelated property.
        if (property.size() <= suffix.size() || !property.ends_with(suffix)) continue;
        // For "/backdrop/screen0/monitor0/workspace0/last-image", the style goes to
        // "/backdrop/screen0/monitor0/workspace0/image-style".
        const std::string style = property.substr(0, property.size() - suffix.size()) + "/image-style";
        any |= succeeded({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-s",
                          std::filesystem::absolute(path).string()});
        succeeded({"xfconf-query", "-c", "xfce4-desktop", "-p", style, "-s", "1"}); // 1 = centred
    }
    // True when at least one picture property was set; an empty listing, or one with no last-image
    // property, gives false.
    return any;
}

} // namespace

void recordWallpaperNotTiled() {
    // The key is opened without being created; only a desktop that has it gets the value.
    // A store that cannot be written must not keep the picture off the desktop: the value is a record.
    try {
        Registry registry;
        if (registry.keyExists(RegistryRoot::CurrentUser, Registry::kDesktopKey))
            registry.writeString(RegistryRoot::CurrentUser, Registry::kDesktopKey, "TileWallpaper", "0");
    } catch (const Error&) {
    }
}

bool showDesktopWallpaper(const std::filesystem::path& path) {
    // Desktops are matched by substring on the lowercased value, so "ubuntu:GNOME" or "X-Cinnamon"
    // match. When a value names several desktops, the order of these tests decides, with the
    // GNOME-like names first.
    const std::string desktop = lowerEnv("XDG_CURRENT_DESKTOP");
    if (desktop.find("gnome") != std::string::npos || desktop.find("unity") != std::string::npos ||
        desktop.find("budgie") != std::string::npos)
        return showOnGnomeLike("org.gnome.desktop.background", path);
    if (desktop.find("cinnamon") != std::string::npos)
        return showOnGnomeLike("org.cinnamon.desktop.background", path);
    if (desktop.find("mate") != std::string::npos) return showOnMate(path);
    if (desktop.find("xfce") != std::string::npos) return showOnXfce(path);
    // With no recognised desktop, an unset or empty command gives false rather than an error, and
    // the path is then its one argument.
    const char* command = std::getenv("LUMIVALE_WALLPAPER_COMMAND");
    if (command && *command) return succeeded({command, std::filesystem::absolute(path).string()});
    return false;
}

} // namespace lv
