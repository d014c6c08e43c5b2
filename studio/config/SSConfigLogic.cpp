/*
 * Implements the configuration dialog's rules without widgets. TCatalogRows keeps four lists that
 * stay the same length, one element per project, and it is filled from the settings file, pruned
 * of unreadable projects and changed by adding or removing rows. LoadChoices and StoreSettings
 * translate between the settings file and TPlayerChoices: speed is stored as a table value, the
 * slider uses a position, and duration is kept as text. AddToCatalogRows updates the settings file
 * and the rows together, so both list the same project.
 */
#include "studio/config/SSConfigLogic.h"

#include "engine/WaveParams.h"
#include "formats/LviPackage.h"
#include "formats/uLVProject.h"
#include "platform/core/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

namespace lv {
namespace fs = std::filesystem;
namespace {

// Compares the tail of the path without regard to ASCII letter case.
bool hasExtension(std::string_view path, std::string_view upperExtension) {
    return path.size() >= upperExtension.size() &&
           equalsIgnoringAsciiCase(path.substr(path.size() - upperExtension.size()), upperExtension);
}

// The whole text must be one int32. "12a", "-", an empty text and a value out of the int32 range
// all give nothing, while a leading minus is accepted.
std::optional<int32_t> wholeNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// The rows are cleared first, then filled in two passes. Entries with an empty or missing path are
// dropped and removed from the settings file at once. Then each header is read. A failing header
// removes its entry without advancing k, so the next entry moves into slot k. Titles, descriptions
// and thumbnails are pushed only on success, which keeps the four lists aligned. The callback runs
// once before the first header and after each header attempt.
void TCatalogRows::Load(TConfig& config, const std::function<void()>& betweenHeaders) {
    *this = {};
    for (CatalogEntry& entry : config.ReadCatalogEntries()) {
        std::error_code error;
        if (!entry.path.empty() && fs::exists(entry.path, error))
            Entries.push_back(std::move(entry));
        else
            config.RemoveFromCatalog(entry.path);
    }
    if (betweenHeaders) betweenHeaders();
    // One header object is reused for every entry.
    TProject header;
    for (size_t k = 0; k < Entries.size();) {
        try {
            header.LoadHeader(Entries[k].path);
            Titles.push_back(header.Title);
            Descriptions.push_back(header.Description);
            Thumbs.push_back(header.Thumbnail);
            ++k;
        } catch (const std::exception&) {
            config.RemoveFromCatalog(Entries[k].path);
            Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(k));
        }
        if (betweenHeaders) betweenHeaders();
    }
}

// Linear search; the first matching row wins.
std::optional<size_t> TCatalogRows::IndexOf(std::string_view path) const {
    for (size_t k = 0; k < Entries.size(); ++k)
        if (equalsIgnoringAsciiCase(Entries[k].path, path)) return k;
    return std::nullopt;
}

void TCatalogRows::Append(std::string path, std::string title, std::string description, Bitmap thumb) {
    // A new row starts with the flag "1", as enabled.
    Entries.push_back({std::move(path), "1"});
    Titles.push_back(std::move(title));
    Descriptions.push_back(std::move(description));
    Thumbs.push_back(std::move(thumb));
}

// An out-of-range row is ignored. Otherwise the row is erased from all four lists, keeping them
// aligned.
void TCatalogRows::Remove(size_t row) {
    if (row >= size()) return;
    const auto at = [row](auto& list) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(row)); };
    at(Entries);
    at(Titles);
    at(Descriptions);
    at(Thumbs);
}

void TCatalogRows::EnableAll() {
    for (CatalogEntry& entry : Entries) entry.flag = '1';
}

void TCatalogRows::DisableAll() {
    for (CatalogEntry& entry : Entries) entry.flag = '0';
}

void TCatalogRows::InvertSelection() {
    for (CatalogEntry& entry : Entries) entry.flag = entry.flag == "1" ? '0' : '1';
}

std::optional<int32_t> SpeedPosition(int32_t speed) {
    // The first matching table position is returned.
    const auto at = std::find(SpeedTable.begin(), SpeedTable.end(), speed);
    if (at == SpeedTable.end()) return std::nullopt;
    return static_cast<int32_t>(at - SpeedTable.begin());
}

std::string_view ZoomDurationName(int32_t position) {
    static constexpr std::array<std::string_view, 4> kNames{"Fast", "Normal", "Long", "Very Long"};
    // Out-of-range positions are clamped: 0 gives "Fast" and 9 gives "Very Long".
    return kNames[static_cast<size_t>(std::clamp(position, 1, 4) - 1)];
}

bool DurationKeyAccepted(char32_t key) {
    return key >= U'0' && key <= U'9';
}

TConfigEnabling ConfigEnabling(bool change, bool transition, bool zoom, bool stretch) {
    TConfigEnabling e;
    e.Duration = change;
    e.Transition = change;
    e.Zoom = change && transition;
    e.LivingZoomAndDuration = change && transition && zoom;
    e.Proportional = stretch;
    return e;
}

// For example, "3x" gives "'3x' is not a valid integer value".
std::string DurationError(std::string_view text) {
    std::string message = "'";
    message.append(text).append("' is not a valid integer value");
    return message;
}

std::optional<std::string> StoreSettings(TConfig& config, const TPlayerChoices& c, const TCatalogRows& rows,
                                         std::optional<size_t> selectedRow) {
    // The duration is checked before any write, so a bad value leaves the settings file untouched.
    // After that, the function always returns nothing.
    const std::optional<int32_t> duration = wholeNumber(c.DurationText);
    if (!duration) return DurationError(c.DurationText);
    config.WriteStretch(c.Stretch);
    config.WriteRandom(c.Random);
    config.WriteDuration(*duration);
    // The file holds the speed value from the table, not the slider position.
    config.WriteSpeed(speedTableAt(c.SpeedPosition));
    config.WriteSound(c.Sound);
    config.WriteZoom(c.Zoom);
    config.WriteZoomDuration(c.ZoomDuration);
    config.WriteLivingZoom(c.LivingZoom);
    // RUN is written only for a row that exists, so a missing selection keeps the previous RUN.
    if (!rows.empty() && selectedRow && *selectedRow < rows.size())
        config.WriteRun(rows.Entries[*selectedRow].path);
    config.WriteProportional(c.Proportional);
    config.WriteTransitionEffect(c.Transition);
    config.WriteAutoWallpaper(c.AutoWallpaper);
    for (const CatalogEntry& entry : rows.Entries) config.SetCatalogEntry(entry.path, entry.flag);
    return std::nullopt;
}

TPlayerChoices LoadChoices(const TConfig& config) {
    TPlayerChoices c;
    // A speed that is not in the table puts the slider at position 1. The zoom duration is clamped
    // to 1..4, the range of ZoomDurationName.
    c.SpeedPosition = SpeedPosition(config.ReadSpeed()).value_or(1);
    c.Stretch = config.ReadStretch();
    c.Proportional = config.ReadProportional();
    c.Random = config.ReadRandom();
    c.Transition = config.ReadTransitionEffect();
    c.DurationText = std::to_string(config.ReadDuration());
    c.Zoom = config.ReadZoom();
    c.LivingZoom = config.ReadLivingZoom();
    c.ZoomDuration = std::clamp(config.ReadZoomDuration(), 1, 4);
    c.Sound = config.ReadSound();
    c.AutoWallpaper = config.ReadAutoWallpaper();
    return c;
}

// A package is first unpacked to its target name, and everything after that works on the extracted
// project. The duplicate check uses that path, ignoring letter case. The header is read before the
// settings file is touched, so an unreadable project is never listed. The package file is deleted
// only after the row is appended. Any exception turns into Failed with a message naming the chosen
// file.
TAddResult AddToCatalogRows(TConfig& config, TCatalogRows& rows, const std::string& chosenFile) {
    TAddResult result;
    try {
        const bool package = hasExtension(chosenFile, ".LVI");
        result.Path = package ? LviTargetName(chosenFile) : chosenFile;
        if (package) ExtractLviProject(chosenFile, result.Path);
        if (rows.IndexOf(result.Path)) {
            result.Outcome = TAddOutcome::AlreadyListed;
            result.Message = "File \"" + result.Path + "\" already exists in the player list.";
            return result;
        }
        TProject header;
        header.LoadHeader(result.Path);
        config.AddToCatalog(result.Path);
        rows.Append(result.Path, header.Title, header.Description, header.Thumbnail);
        if (package) fs::remove(chosenFile);
        result.Outcome = TAddOutcome::Added;
    } catch (const std::exception&) {
        result.Outcome = TAddOutcome::Failed;
        result.Message = "Unable to add '" + chosenFile + "' to player.";
    }
    return result;
}

} // namespace lv
