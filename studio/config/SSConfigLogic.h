#pragma once

// The decisions of the player configuration dialog, apart from its widgets: the catalog as the
// dialog holds it, the settings it stores and in which order, and its small rules.

#include "formats/uConfig.h"
#include "platform/core/Bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

// The catalog rows: entry k (path=flag), title k, description k and thumbnail k describe one project.
class TCatalogRows {
  public:
    std::vector<CatalogEntry> Entries;
    std::vector<std::string> Titles;       // Windows-1252 bytes, as read from the headers
    std::vector<std::string> Descriptions; // the same
    std::vector<Bitmap> Thumbs;

    size_t size() const { return Entries.size(); }
    bool empty() const { return Entries.empty(); }

    // Reads the catalog: entries whose file is missing, and then those whose header cannot be read,
    // are removed from the settings file at once; between headers, betweenHeaders runs (the window
    // lets pending events run there).
    void Load(TConfig& config, const std::function<void()>& betweenHeaders = {});
    // The row of a path, compared without regard to letter case; nothing when it is not listed.
    std::optional<size_t> IndexOf(std::string_view path) const;
    // Appends a project whose header was read.
    void Append(std::string path, std::string title, std::string description, Bitmap thumb);
    void Remove(size_t row);

    void EnableAll();
    void DisableAll();
    // "1" becomes "0", every other flag "1".
    void InvertSelection();
};

// The speed slider position whose SpeedTable value is speed; nothing when no value matches.
std::optional<int32_t> SpeedPosition(int32_t speed);
// The label of a zoom duration position 1..4.
std::string_view ZoomDurationName(int32_t position);

// The duration box takes the digits 0 to 9 only (Backspace included among the refused keys).
bool DurationKeyAccepted(char32_t key);

// Which setting controls are enabled.
struct TConfigEnabling {
    bool Duration = true; // lblSec, txtDuration, UpDown1
    bool Transition = true;
    bool Zoom = true;
    bool LivingZoomAndDuration = true; // cbLivingZoom, tbZoomDuration
    bool Proportional = true;
};
TConfigEnabling ConfigEnabling(bool change, bool transition, bool zoom, bool stretch);

// What OK and Apply store.
struct TPlayerChoices {
    bool Stretch = true, Proportional = false, Random = true;
    std::string DurationText = "30";
    int32_t SpeedPosition = 10;
    bool Sound = true, Zoom = false;
    int32_t ZoomDuration = 2;
    bool LivingZoom = false, Transition = true, AutoWallpaper = false;
};

// The error report of a duration box that holds no number, as the dialog shows it.
std::string DurationError(std::string_view text);

// Stores the choices in the documented order (STRETCH, RANDOM, DURATION, SPEED, SOUND, ZOOM,
// ZOOMDURATION, LIVINGZOOM, RUN when a row is selected, PROPORTIONAL, TRANSITION EFFECT,
// AUTOWALLPAPER, then every catalog flag). A duration box without a number is refused before
// anything is written: the error text is returned and the file stays as it was.
std::optional<std::string> StoreSettings(TConfig& config, const TPlayerChoices& choices,
                                         const TCatalogRows& rows, std::optional<size_t> selectedRow);

// The choices as the settings file holds them (the slider stays at 1 for an unknown speed).
TPlayerChoices LoadChoices(const TConfig& config);

// Adding one chosen file to the catalog: a package (.lvi) becomes a project beside it first.
enum class TAddOutcome { Added, AlreadyListed, Failed };
struct TAddResult {
    TAddOutcome Outcome = TAddOutcome::Failed;
    std::string Path;    // the project listed (the converted one for a package)
    std::string Message; // for AlreadyListed and Failed: the text the dialog shows
};
TAddResult AddToCatalogRows(TConfig& config, TCatalogRows& rows, const std::string& chosenFile);

} // namespace lv
