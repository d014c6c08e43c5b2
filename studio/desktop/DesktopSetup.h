#pragma once

// The set-up commands on a Linux desktop: /SETSCREENSAVER registers the player with the screensaver
// daemons this machine has, /INSTALL registers our file types the XDG way and seeds the catalog.
// Both tell what they did in lines for the user; a desktop without the tools is not an error.

#include "formats/uConfig.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lv {

struct TDesktopPlaces {
    std::filesystem::path Home;          // the user's home ($HOME)
    std::filesystem::path DataHome;      // $XDG_DATA_HOME, else ~/.local/share
    std::filesystem::path WindowsFolder; // the settings folder, where "Lumivale.scr" goes
    std::filesystem::path Program;       // the running studio
    std::filesystem::path ProgramFolder; // its folder (samples in files/, the creator beside it)
};

// The running program's places.
TDesktopPlaces CurrentDesktopPlaces();

struct TDesktopTools {
    std::function<bool(const std::string& name)> Has;                            // in PATH
    std::function<std::optional<int>(const std::vector<std::string>& args)> Run; // exit status
};

// PATH lookups and real programs, started without a shell.
TDesktopTools SystemDesktopTools();

// "Lumivale.scr" in the settings folder becomes a link to the program; then XScreenSaver (its user
// file, "one saver" mode), MATE and XFCE (the screensaver theme in applications/screensavers and their
// settings) are told to run that link with --root.
std::vector<std::string> SetScreenSaver(const TDesktopPlaces& places, const TDesktopTools& tools);

// Writes the MIME description, the menu entries and our icons below DataHome, makes the studio and the
// creator the defaults for our types, updates the desktop's databases; then adds the shipped sample
// projects (files/*.lvp of the program folder) to the catalog and sets CONFIG PATH to the program
// folder.
std::vector<std::string> InstallDesktop(const TDesktopPlaces& places, const TDesktopTools& tools,
                                        TConfig& config);

} // namespace lv
