// Makes the desktop files of a system install.
// Usage: make_desktop_files icons SHARE            (our drawings, as SVG, under SHARE/icons/hicolor)
//        make_desktop_files entries SHARE PREFIX   (menu entries, MIME types, screensaver theme and
//                                                   settings description for programs under PREFIX)

#include "studio/desktop/DesktopFiles.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeIcons(const fs::path& share) {
    const fs::path scalable = share / "icons/hicolor/scalable";
    write(scalable / "apps" / (std::string(lv::kIconName) + ".svg"), lv::programIconSvg());
    for (const std::string_view type : lv::ourMimeTypes())
        write(scalable / "mimetypes" / (lv::mimeIconName(type) + ".svg"), lv::mimeIconSvg(type));
}

void writeEntries(const fs::path& share, const fs::path& prefix) {
    // Menu entries name the programs as bin/ offers them; the daemons get the hack's full path.
    write(share / "applications" / std::string(lv::kStudioDesktopFile), lv::studioDesktopEntry("LVStudio"));
    write(share / "applications" / std::string(lv::kCreatorDesktopFile),
          lv::creatorDesktopEntry("LVCreator"));
    write(share / "applications/screensavers" / std::string(lv::kThemeDesktopFile),
          lv::screensaverThemeEntry((prefix / "libexec/xscreensaver/lumivale").string()));
    write(share / "mime/packages/lumivale.xml", lv::mimeInfoXml());
    write(share / "xscreensaver/config/lumivale.xml", lv::xscreensaverSettingsXml());
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string what = argc > 1 ? argv[1] : "";
        if (what == "icons" && argc == 3) {
            writeIcons(argv[2]);
        } else if (what == "entries" && argc == 4) {
            writeEntries(argv[2], argv[3]);
        } else {
            std::cerr << "usage: make_desktop_files icons SHARE | entries SHARE PREFIX\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "make_desktop_files: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
