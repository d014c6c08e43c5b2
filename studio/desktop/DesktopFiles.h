#pragma once

// The files that make Lumivale known to a Linux desktop: MIME types, menu entries, the screensaver
// theme of MATE and XFCE, the XScreenSaver settings description and our icons. The same texts serve
// a system install (made at build time) and a user's /INSTALL (written into ~/.local/share).

#include <string>
#include <string_view>
#include <vector>

namespace lv {

inline constexpr std::string_view kProjectMimeType = "application/x-lumivale-project";
inline constexpr std::string_view kPackageMimeType = "application/x-lumivale-package";
inline constexpr std::string_view kCreatorMimeType = "application/x-lumivale-creator";
inline constexpr std::string_view kStudioDesktopFile = "lumivale-studio.desktop";
inline constexpr std::string_view kCreatorDesktopFile = "lumivale-creator.desktop";
inline constexpr std::string_view kThemeDesktopFile = "lumivale.desktop";
inline constexpr std::string_view kIconName = "lumivale";
inline constexpr int kIconSizes[] = {48, 64, 128, 256};

// A command for a desktop entry's Exec (and the daemons' command lines): the program quoted when it
// needs it, then the arguments as they stand.
std::string desktopCommand(std::string_view program, std::string_view arguments);

std::string mimeInfoXml();
std::string studioDesktopEntry(std::string_view program);
std::string creatorDesktopEntry(std::string_view program);
// The screensaver theme MATE and XFCE list (applications/screensavers/lumivale.desktop).
std::string screensaverThemeEntry(std::string_view program);
// The options the XScreenSaver settings dialog offers for the hack.
std::string xscreensaverSettingsXml();

// Our drawings: the program icon and one icon per file type (by MIME type).
std::string programIconSvg();
std::string mimeIconSvg(std::string_view mimeType);
// "application-x-lumivale-project" for "application/x-lumivale-project", as icon themes name them.
std::string mimeIconName(std::string_view mimeType);
std::vector<std::string_view> ourMimeTypes();

} // namespace lv
