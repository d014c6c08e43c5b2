/*
 * Decides the main window's rules as pure functions of numbers and strings, without window state.
 * ViewRectangle turns the worksheet's picture-space scroll into navigator pixels and NavigatorMove
 * turns a dragged navigator position back into a scroll, so the two are inverses. CommandInfo and
 * CommandEnabled read the same table that StudioCommands returns.
 */
#include "studio/editor/StudioLogic.h"

#include "platform/core/AsciiText.h"
#include "platform/core/Numeric.h"

#include <algorithm>
#include <stdexcept>

namespace lv {

std::optional<int32_t> ZoomInStep(int32_t zoom) {
    // Steps by 25 below 100 and by 100 from 100 up, so 75 goes to 100 and 100 to 200; from 400 the
    // next value 500 is past the top, so nothing is returned.
    const int32_t next = zoom + (zoom < 100 ? 25 : 100);
    if (next > 400) return std::nullopt;
    return next;
}

std::optional<int32_t> ZoomOutStep(int32_t zoom) {
    // The test is <= here, so 100 steps down by 25 to 75 while 200 steps by 100 to 100; from 25
    // the result 0 falls below the bottom.
    const int32_t next = zoom - (zoom <= 100 ? 25 : 100);
    if (next < 25) return std::nullopt;
    return next;
}

TNavRect NavigatorGeometry(int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return {3, 28, 150, 113};
    const double aspect = static_cast<double>(w) / h;
    // Pictures wider than 4:3 fill the width and are centred vertically. For 800 x 400 the aspect
    // is 2, the height 150 / 2 = 75 and the top (113 - 75) / 2 + 28 = 47. Other pictures fill the
    // height and are centred horizontally.
    if (w > truncDiv(h * 4, 3)) {
        const int32_t height = nearest(150 / aspect);
        return {3, truncDiv(113 - height, 2) + 28, 150, height};
    }
    const int32_t width = nearest(113 * aspect);
    return {truncDiv(150 - width, 2) + 3, 28, width, 113};
}

TNavRect ViewRectangle(int32_t nw, int32_t nh, const TViewState& v) {
    if (v.PictureWidth <= 0 || v.PictureHeight <= 0) return {};
    const int32_t zw = nearest(static_cast<double>(v.PictureWidth) * v.Zoom / 100);
    const int32_t zh = nearest(static_cast<double>(v.PictureHeight) * v.Zoom / 100);
    TNavRect r;
    // A zoomed picture smaller than the view spans the whole navigator; otherwise the rectangle is
    // the shown fraction, plus one pixel. A 1000-wide picture at 200% is 2000 wide, so a 400-wide
    // view on 150 gives 30 + 1 = 31.
    r.Width = zw < v.ViewWidth ? nw + 1 : nearest(static_cast<double>(nw) * v.ViewWidth / zw) + 1;
    r.Height = zh < v.ViewHeight ? nh + 1 : nearest(static_cast<double>(nh) * v.ViewHeight / zh) + 1;
    r.Left = nearest(static_cast<double>(nw) * v.ScrollX / v.PictureWidth);
    r.Top = nearest(static_cast<double>(nh) * v.ScrollY / v.PictureHeight);
    return r;
}

TNavMove NavigatorMove(int32_t x, int32_t y, const TNavRect& rectangle, int32_t nw, int32_t nh,
                       int32_t pictureWidth, int32_t pictureHeight) {
    TNavMove move;
    // The bound nw - Width + 1 undoes the extra pixel in the width. A rectangle wider than the
    // navigator makes the bound negative, and the position becomes 0.
    move.X = std::max(0, std::min(x, nw - rectangle.Width + 1));
    move.Y = std::max(0, std::min(y, nh - rectangle.Height + 1));
    // The inverse of ViewRectangle's Left: X 30 on a 150 navigator with a 1000-wide picture
    // scrolls to 200. A zero navigator size leaves the scroll at 0.
    if (nw > 0) move.ScrollX = nearest(static_cast<double>(move.X) * pictureWidth / nw);
    if (nh > 0) move.ScrollY = nearest(static_cast<double>(move.Y) * pictureHeight / nh);
    return move;
}

TWeatherVisibility WeatherControls(int32_t kind) {
    const bool any = kind == kWeatherSnow || kind == kWeatherRain;
    const bool rain = kind == kWeatherRain;
    return {any, any, rain, rain};
}

void SwitchWeatherType(TWeatherParam& weather, int32_t newKind) {
    // Defaults apply only when leaving no weather; switching between snow and rain, or to none,
    // keeps every value and changes only Kind.
    if (weather.Kind == kWeatherNone) {
        if (newKind == kWeatherSnow) {
            weather.ParticleCount = kSnowDefaultParticles;
            weather.Speed = kWeatherDefaultSpeed;
        } else if (newKind == kWeatherRain) {
            weather.ParticleCount = kRainDefaultParticles;
            weather.Speed = kWeatherDefaultSpeed;
            weather.Wind = kRainDefaultWind;
            weather.Length = kRainDefaultLength;
        }
    }
    weather.Kind = newKind;
}

TSaveAsKind SaveAsKindOf(std::string_view fileName) {
    const size_t slash = fileName.find_last_of('/');
    // Only the part after the last slash is searched for a dot, so a dot in a folder name never
    // counts, and a name without a dot is Other.
    const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string_view::npos ? "" : asciiUpperCase(name.substr(dot));
    if (extension == ".LVP") return TSaveAsKind::Project;
    if (extension == ".SCR") return TSaveAsKind::ScreenSaver;
    return TSaveAsKind::Other;
}

namespace {

using enum TCommand;
// In the order the menus show; a command without an entry makes CommandInfo throw.
constexpr TCommandInfo kCommands[] = {
    {New, TMenu::File, "&New...", "Ctrl+N", false},
    {Open, TMenu::File, "&Open...", "Ctrl+O", false},
    {Close, TMenu::File, "&Close", "", true},
    {Save, TMenu::File, "&Save", "Ctrl+S", true},
    {SaveAs, TMenu::File, "Save &As...", "Ctrl+Shift+S", true},
    {Properties, TMenu::File, "&Properties...", "", true},
    {ExportVideo, TMenu::File, "Export &Video...", "", true},
    {Exit, TMenu::File, "E&xit", "Ctrl+Q", false},
    {Undo, TMenu::Edit, "&Undo", "Ctrl+Z", false},
    {Redo, TMenu::Edit, "&Redo", "Ctrl+Shift+Z", false},
    {ClearMask, TMenu::Edit, "&Clear Mask", "", true},
    {InvertMask, TMenu::Edit, "&Invert Mask Color", "Ctrl+I", true},
    {Configuration, TMenu::Tools, "&Configuration...", "", false},
    {AddToPlayer, TMenu::Tools, "&Add to player", "", true},
    {FullPreview, TMenu::Tools, "Full &Preview", "", true},
    {Contents, TMenu::Help, "&Contents", "F1", false},
    {ReleaseInfo, TMenu::Help, "Release &Info", "", false},
    {About, TMenu::Help, "&About...", "", false},
    {ZoomIn, TMenu::View, "Zoom &In", "Ctrl++", true},
    {ZoomOut, TMenu::View, "Zoom &Out", "Ctrl+-", true},
    {ActualSize, TMenu::View, "&Actual Size", "Ctrl+0", true},
};

} // namespace

std::span<const TCommandInfo> StudioCommands() {
    return kCommands;
}

const TCommandInfo& CommandInfo(TCommand command) {
    for (const TCommandInfo& info : kCommands)
        if (info.Command == command) return info;
    throw std::logic_error("command without an entry");
}

bool CommandEnabled(TCommand command, bool attached, bool canUndo, bool canRedo) {
    // Undo and Redo follow the stack alone, even with no project attached.
    if (command == Undo) return canUndo;
    if (command == Redo) return canRedo;
    return !CommandInfo(command).NeedsProject || attached;
}

} // namespace lv
