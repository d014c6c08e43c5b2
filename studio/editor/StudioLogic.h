#pragma once

// The studio main window's decisions as plain functions: zoom steps, the navigator's geometry and its
// view rectangle, the weather panel's switching rules, the Save As choice and the command table with
// its enabling rules. The window calls these; tests call them directly.

#include "engine/WaveParams.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace lv {

// Zoom levels 25, 50, 75, 100, 200, 300, 400: nothing when the step would leave them.
std::optional<int32_t> ZoomInStep(int32_t zoom);
std::optional<int32_t> ZoomOutStep(int32_t zoom);

struct TNavRect {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TNavRect&) const = default;
};

// The navigator panel for a picture of w x h: 150 x 113 at most, at (3, 28) in its group.
TNavRect NavigatorGeometry(int32_t pictureWidth, int32_t pictureHeight);

// What the worksheet shows, in picture and view coordinates.
struct TViewState {
    int32_t PictureWidth = 0, PictureHeight = 0;
    int32_t Zoom = 100;
    int32_t ScrollX = 0, ScrollY = 0;
    int32_t ViewWidth = 0, ViewHeight = 0;
};

// The view rectangle on a navigator of nw x nh.
TNavRect ViewRectangle(int32_t navWidth, int32_t navHeight, const TViewState& view);

// Moving the view rectangle to (x, y): the clipped position and the picture origin to scroll to.
struct TNavMove {
    int32_t X = 0, Y = 0;
    int32_t ScrollX = 0, ScrollY = 0;
};
TNavMove NavigatorMove(int32_t x, int32_t y, const TNavRect& rectangle, int32_t navWidth, int32_t navHeight,
                       int32_t pictureWidth, int32_t pictureHeight);

// Which weather controls a weather kind shows.
struct TWeatherVisibility {
    bool Particles = false, Speed = false, Wind = false, Length = false;
};
TWeatherVisibility WeatherControls(int32_t kind);

// A change of the weather type: a project without weather takes the new kind's starting values
// (snow 300 particles at speed 10; rain 200, speed 10, wind 70, length 10); a project that already
// has weather keeps its values. Kind becomes the new item index.
void SwitchWeatherType(TWeatherParam& weather, int32_t newKind);

enum class TSaveAsKind { Project, ScreenSaver, Other };
// By the chosen name's extension, in upper case: ".LVP", ".SCR", anything else.
TSaveAsKind SaveAsKindOf(std::string_view fileName);

enum class TCommand {
    New,
    Open,
    Close,
    Save,
    SaveAs,
    Properties,
    ExportVideo,
    Exit,
    Undo,
    Redo,
    ClearMask,
    InvertMask,
    Configuration,
    AddToPlayer,
    FullPreview,
    Contents,
    ReleaseInfo,
    About,
    ZoomIn,
    ZoomOut,
    ActualSize
};

enum class TMenu { File, Edit, Tools, Help, View };

struct TCommandInfo {
    TCommand Command;
    TMenu Menu;
    std::string_view Caption;  // with its "&" accelerator
    std::string_view Shortcut; // in Qt's portable text form; empty when none
    bool NeedsProject;         // enabled exactly while a project is attached
};

// Every command of the menus, in menu order.
std::span<const TCommandInfo> StudioCommands();
const TCommandInfo& CommandInfo(TCommand command);

// Whether a command is enabled: project commands while a project is attached; Undo and Redo as the
// undo stack allows; the others always.
bool CommandEnabled(TCommand command, bool attached, bool canUndo, bool canRedo);

} // namespace lv
