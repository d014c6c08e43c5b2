/*
 * Builds, as strings, the texts a Linux desktop reads for this program: a shared-mime-info XML,
 * desktop entries for the studio, the creator and the screensaver theme, an XScreenSaver settings
 * description, and SVG icons. The kTypes table is the one source for the file types: the MIME XML,
 * ourMimeTypes and the per-type icons all walk it, while the two application entries name their
 * MIME types directly. Exec lines go through quoteExecArgument via desktopCommand, and both icon
 * drawings share the waves helper. Every function is pure and needs no call order.
 */
#include "studio/desktop/DesktopFiles.h"

#include <cstdio>

namespace lv {
namespace {

// One row per file type: mime is the lookup key, extension serves both as the glob and as the
// icon's label, and accent colours that icon.
struct FileType {
    std::string_view mime, extension, comment, accent;
};

// Row order sets the order of the mime-type elements and of ourMimeTypes; a new row reaches the
// XML and the icons, but not the MimeType lines of the desktop entries.
constexpr FileType kTypes[] = {
    {kProjectMimeType, "lvp", "Lumivale water project", "#1f7fc4"},
    {kPackageMimeType, "lvi", "Lumivale project package", "#2b9e6b"},
    {kCreatorMimeType, "lvc", "Lumivale screensaver creator project", "#c46a1f"},
};

// Desktop entry Exec quoting: reserved characters put the argument in double quotes, where ", `, $
// and \ take a backslash.
std::string quoteExecArgument(std::string_view text) {
    // Any one of these characters puts the whole argument in double quotes.
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    // "/usr/lib/lumivale/studio" passes unchanged, "/opt/My App/lv" becomes "\"/opt/My App/lv\"",
    // and an empty text becomes "\"\"" so that the argument is not lost.
    if (!text.empty() && text.find_first_of(reserved) == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // Example: a$b becomes "a\$b"; a single quote is reserved but takes no backslash, since
        // inside double quotes it stands as it is.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// The waves every drawing shares: three rows of soft crests.
std::string waves(int left, int top, int width, std::string_view colour) {
    std::string out;
    for (int row = 0; row < 3; ++row) {
        // Rows sit 14 units apart, starting at top.
        const int y = top + row * 14;
        char line[256];
        // One quadratic crest of width/4 (control point width/8 across, 8 up), then four smooth
        // repeats, so the line spans 5*width/4. For the program icon, width 184 gives crests of 46
        // units running from 36 to 266, and the frame's clip trims the part past 240. Opacity
        // falls 1.00, 0.75, 0.50 by row; %.*s prints the view without needing a terminator.
        std::snprintf(line, sizeof line,
                      "<path d=\"M%d %d q%d -8 %d 0 t%d 0 t%d 0 t%d 0\" fill=\"none\" stroke=\"%.*s\" "
                      "stroke-width=\"5\" stroke-linecap=\"round\" opacity=\"%.2f\"/>\n",
                      left, y, width / 8, width / 4, width / 4, width / 4, width / 4,
                      static_cast<int>(colour.size()), colour.data(), 1.0 - row * 0.25);
        out += line;
    }
    return out;
}

} // namespace

// The arguments are appended unquoted, so field codes such as %f or flags such as --root keep
// their meaning.
std::string desktopCommand(std::string_view program, std::string_view arguments) {
    std::string command = quoteExecArgument(program);
    if (!arguments.empty()) command += " " + std::string(arguments);
    return command;
}

std::string mimeInfoXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const FileType& type : kTypes) {
        xml += "  <mime-type type=\"" + std::string(type.mime) + "\">\n";
        xml += "    <comment>" + std::string(type.comment) + "</comment>\n";
        // Through mimeIconName, so that the icon named here matches the SVG and PNG file names
        // that the installer writes.
        xml += "    <icon name=\"" + mimeIconName(type.mime) + "\"/>\n";
        xml += "    <glob pattern=\"*." + std::string(type.extension) + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    return xml + "</mime-info>\n";
}

// %f lets the desktop pass one file; only the project and package types open in the studio.
std::string studioDesktopEntry(std::string_view program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Lumivale Studio\n"
           "GenericName=Water Photograph Studio\n"
           "Comment=Bring still photographs to life with moving water; install project packages\n"
           "Exec=" +
           desktopCommand(program, "%f") +
           "\n"
           "Icon=lumivale\n"
           "Terminal=false\n"
           "Categories=Graphics;2DGraphics;\n"
           "MimeType=" +
           std::string(kProjectMimeType) + ";" + std::string(kPackageMimeType) + ";\n";
}

std::string creatorDesktopEntry(std::string_view program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Lumivale Creator\n"
           "GenericName=Screensaver Creator\n"
           "Comment=Build a screensaver from pictures, water projects, music and a skin\n"
           "Exec=" +
           desktopCommand(program, "%f") +
           "\n"
           "Icon=lumivale\n"
           "Terminal=false\n"
           "Categories=Graphics;\n"
           "MimeType=" +
           std::string(kCreatorMimeType) + ";\n";
}

// TryExec gets the program alone, quoted the same way as in Exec, so that the entry is hidden when
// that file is absent.
std::string screensaverThemeEntry(std::string_view program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Lumivale\n"
           "Comment=Photographs with moving water, from the Lumivale catalog\n"
           "TryExec=" +
           quoteExecArgument(program) +
           "\n"
           "Exec=" +
           desktopCommand(program, "--root") +
           "\n"
           "Icon=lumivale\n"
           "StartupNotify=false\n"
           "Terminal=false\n"
           "Categories=Screensaver;\n"
           "OnlyShowIn=MATE;XFCE;\n";
}

// A fixed text: the settings dialog puts its values in place of each %. The duration slider runs
// from 0 to 600, and 0 leaves the catalog's own setting.
std::string xscreensaverSettingsXml() {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
           "<screensaver name=\"lumivale\" _label=\"Lumivale\">\n"
           "  <command arg=\"--root\"/>\n"
           "  <file id=\"settings\" _label=\"Catalog (a Lumivale.ini)\" arg=\"--settings %\"/>\n"
           "  <number id=\"duration\" type=\"slider\" arg=\"--duration %\" _label=\"Show each project for\"\n"
           "          _low-label=\"as set\" _high-label=\"10 min\" low=\"0\" high=\"600\" default=\"0\"/>\n"
           "  <boolean id=\"sound\" _label=\"Sound\" arg-unset=\"--no-sound\"/>\n"
           "  <_description>\n"
           "Photographs whose water moves: the projects of the Lumivale catalog, one after another.\n"
           "A duration of 0 keeps the catalog's own setting.\n"
           "  </_description>\n"
           "</screensaver>\n";
}

// Every slash becomes a dash; no other character changes.
std::string mimeIconName(std::string_view mimeType) {
    std::string name(mimeType);
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}

// The types come in kTypes order.
std::vector<std::string_view> ourMimeTypes() {
    std::vector<std::string_view> types;
    for (const FileType& type : kTypes) types.push_back(type.mime);
    return types;
}

// A fixed drawing clipped to the rounded 224-unit frame, with the sky and hills above y=150, the
// lake below, and waves starting at (36,178).
std::string programIconSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
           "<defs>\n"
           "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"#f6b26b\"/><stop offset=\"1\" stop-color=\"#7e5ea8\"/>"
           "</linearGradient>\n"
           "<linearGradient id=\"lake\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
           "<stop offset=\"0\" stop-color=\"#3d6fb0\"/><stop offset=\"1\" stop-color=\"#163a6b\"/>"
           "</linearGradient>\n"
           "<clipPath id=\"frame\"><rect x=\"16\" y=\"16\" width=\"224\" height=\"224\" "
           "rx=\"40\"/></clipPath>\n"
           "</defs>\n"
           "<g clip-path=\"url(#frame)\">\n"
           "<rect x=\"0\" y=\"0\" width=\"256\" height=\"150\" fill=\"url(#sky)\"/>\n"
           "<circle cx=\"176\" cy=\"96\" r=\"26\" fill=\"#ffe9a8\"/>\n"
           "<path d=\"M0 150 L60 80 L100 120 L150 60 L256 150 Z\" fill=\"#3b3050\"/>\n"
           "<rect x=\"0\" y=\"148\" width=\"256\" height=\"108\" fill=\"url(#lake)\"/>\n" +
           waves(36, 178, 184, "#9cc9f0") +
           "</g>\n"
           "<rect x=\"16\" y=\"16\" width=\"224\" height=\"224\" rx=\"40\" fill=\"none\" stroke=\"#1c2540\" "
           "stroke-width=\"6\"/>\n"
           "</svg>\n";
}

// For a MIME type missing from kTypes, the accent stays at its default and the label stays empty,
// so the icon shows no text.
std::string mimeIconSvg(std::string_view mimeType) {
    std::string_view accent = "#1f7fc4", label = "";
    for (const FileType& type : kTypes)
        if (type.mime == mimeType) {
            accent = type.accent;
            label = type.extension;
        }
    std::string upperLabel(label);
    // This shift is right for lowercase ASCII letters, which is all the extensions in kTypes
    // contain: "lvp" becomes "LVP".
    for (char& c : upperLabel) c = static_cast<char>(c - 'a' + 'A');
    const std::string colour(accent);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
           "<path d=\"M52 16 H168 L212 60 V240 H52 Z\" fill=\"#fbfbf8\" stroke=\"#5a5a5a\" "
           "stroke-width=\"6\" "
           "stroke-linejoin=\"round\"/>\n"
           "<path d=\"M168 16 V60 H212\" fill=\"#e4e4de\" stroke=\"#5a5a5a\" stroke-width=\"6\" "
           "stroke-linejoin=\"round\"/>\n"
           "<rect x=\"72\" y=\"84\" width=\"120\" height=\"96\" rx=\"10\" fill=\"" +
           colour + "\"/>\n" + waves(84, 116, 96, "#ffffff") +
           "<text x=\"132\" y=\"224\" font-family=\"sans-serif\" font-weight=\"bold\" font-size=\"34\" "
           "text-anchor=\"middle\" fill=\"" +
           colour + "\">" + upperLabel + "</text>\n</svg>\n";
}

} // namespace lv
