/*
 * Reads and writes the player settings through one ProfileFile, with section CONFIG holding typed
 * keys and section CATALOG holding project paths as keys and flags as values. The key table gives
 * each CONFIG key its kind. checkSettingValue and WriteSetting parse text by that kind, and
 * ReadSetting turns each typed Read* back into text. The Read* methods go through private helpers
 * that supply the default on a missing key. RUN is the one key whose default depends on the file's
 * contents: it is the first catalog line, taken from the same single read of the file.
 */
#include "formats/uConfig.h"

#include "engine/WaveParams.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace lv {
namespace {

constexpr std::string_view kAutoWallpaper = "AUTOWALLPAPER";
constexpr std::string_view kDuration = "DURATION";
constexpr std::string_view kRun = "RUN";
constexpr std::string_view kLivingZoom = "LIVINGZOOM";
constexpr std::string_view kProportional = "PROPORTIONAL";
constexpr std::string_view kRandom = "RANDOM";
constexpr std::string_view kSound = "SOUND";
constexpr std::string_view kSpeed = "SPEED";
constexpr std::string_view kStretch = "STRETCH";
constexpr std::string_view kTransitionEffect = "TRANSITION EFFECT";
constexpr std::string_view kPath = "PATH";
constexpr std::string_view kZoom = "ZOOM";
constexpr std::string_view kZoomDuration = "ZOOMDURATION";
// Our own addition: frames per second of the players' frame loops (0 = unpaced).
constexpr std::string_view kFrameRate = "FRAMERATE";

// Order here is the order configKeys() reports. checkSettingValue, ReadSetting and WriteSetting
// compare key.name to the constants above with exact, case-sensitive equality, so a ConfigKey
// should come from this table (findConfigKey or configKeys) rather than be built from user text.
constexpr std::array kConfigKeys{
    ConfigKey{kAutoWallpaper, ConfigKind::Boolean},
    ConfigKey{kDuration, ConfigKind::Integer},
    ConfigKey{kRun, ConfigKind::String},
    ConfigKey{kLivingZoom, ConfigKind::Boolean},
    ConfigKey{kProportional, ConfigKind::Boolean},
    ConfigKey{kRandom, ConfigKind::Boolean},
    ConfigKey{kSound, ConfigKind::Boolean},
    ConfigKey{kSpeed, ConfigKind::Integer},
    ConfigKey{kStretch, ConfigKind::Boolean},
    ConfigKey{kTransitionEffect, ConfigKind::Boolean},
    ConfigKey{kPath, ConfigKind::String},
    ConfigKey{kZoom, ConfigKind::Boolean},
    ConfigKey{kZoomDuration, ConfigKind::Integer},
    ConfigKey{kFrameRate, ConfigKind::Integer},
};

// Values are read through a buffer of this size, as the settings always have been.
constexpr size_t kValueBuffer = kProfileValueBuffer;

// Exactly "1" or "0", or "true"/"false" in any letter case through sameProfileName. Text such as
// "2", " 1" or "yes" returns false and leaves value untouched.
bool parseBoolText(std::string_view text, bool& value) {
    if (text == "1" || sameProfileName(text, "true"))
        value = true;
    else if (text == "0" || sameProfileName(text, "false"))
        value = false;
    else
        return false;
    return true;
}

// Every character must be consumed, so "12x" stops at 'x' and fails. from_chars takes a leading
// '-' but not '+' or spaces. A number outside int32_t gives result_out_of_range and also fails.
bool parseDecimal(std::string_view text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

std::string boolText(bool value) {
    return value ? "1" : "0";
}

// Joins SpeedTable as "a, b, c" for the refusal message. The separator is only added once text is
// non-empty.
std::string speedChoices() {
    std::string text;
    for (const int32_t speed : SpeedTable) text += (text.empty() ? "" : ", ") + std::to_string(speed);
    return text;
}

} // namespace

std::span<const ConfigKey> configKeys() {
    return kConfigKeys;
}

// A linear, case-insensitive scan. The pointer it returns points into the static table and stays
// valid for the whole program.
const ConfigKey* findConfigKey(std::string_view name) {
    for (const ConfigKey& key : kConfigKeys)
        if (sameProfileName(key.name, name)) return &key;
    return nullptr;
}

// String keys (RUN, PATH) fall through both checks and accept any text. Booleans are checked
// first, because every remaining test assumes an integer.
void checkSettingValue(const ConfigKey& key, std::string_view text) {
    const std::string name(key.name);
    if (key.kind == ConfigKind::Boolean) {
        bool value = false;
        if (!parseBoolText(text, value)) throw Error(name + ": 1 or 0");
        return;
    }
    if (key.kind != ConfigKind::Integer) return;
    int32_t value = 0;
    const bool number = parseDecimal(text, value);
    // SPEED is refused whether the text is not a number or is a number outside SpeedTable, and
    // both cases give the same message listing the choices.
    if (key.name == kSpeed) {
        if (!number || std::find(SpeedTable.begin(), SpeedTable.end(), value) == SpeedTable.end())
            throw Error(name + ": one of " + speedChoices());
        return;
    }
    // The last pair applies to the only remaining Integer key, FRAMERATE. For example, DURATION
    // "5" parses to 5, which is below 10, so the Error reads "DURATION: a whole number from 10 to
    // 999".
    const auto [low, high] = key.name == kDuration       ? std::pair{10, 999}
                             : key.name == kZoomDuration ? std::pair{1, 4}
                                                         : std::pair{0, TConfig::kMaxFrameRate};
    if (!number || value < low || value > high)
        throw Error(name + ": a whole number from " + std::to_string(low) + " to " + std::to_string(high));
}

// Text without '=' becomes a path with an empty (enabled) flag. "a=b=c" splits at the first '='
// into path "a" and flag "b=c".
CatalogEntry parseCatalogLine(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {std::string(line), {}};
    return {std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))};
}

TConfig::TConfig() : file_(windowsDirectory() / kFileName) {}

bool TConfig::readBool(std::string_view key, bool fallback) const {
    return file_.readBool(kConfigSection, key, fallback);
}

int32_t TConfig::readInteger(std::string_view key, int32_t fallback) const {
    return file_.readInteger(kConfigSection, key, fallback);
}

std::string TConfig::readString(std::string_view key, std::string_view fallback) const {
    return file_.readString(kConfigSection, key, fallback, kValueBuffer);
}

bool TConfig::ReadAutoWallpaper() const {
    return readBool(kAutoWallpaper, false);
}
void TConfig::WriteAutoWallpaper(bool value) {
    file_.writeBool(kConfigSection, kAutoWallpaper, value);
}
int32_t TConfig::ReadDuration() const {
    return readInteger(kDuration, kDefaultDuration);
}
void TConfig::WriteDuration(int32_t value) {
    file_.writeInteger(kConfigSection, kDuration, value);
}
bool TConfig::ReadLivingZoom() const {
    return readBool(kLivingZoom, false);
}
void TConfig::WriteLivingZoom(bool value) {
    file_.writeBool(kConfigSection, kLivingZoom, value);
}
bool TConfig::ReadProportional() const {
    return readBool(kProportional, true);
}
void TConfig::WriteProportional(bool value) {
    file_.writeBool(kConfigSection, kProportional, value);
}
bool TConfig::ReadRandom() const {
    return readBool(kRandom, true);
}
void TConfig::WriteRandom(bool value) {
    file_.writeBool(kConfigSection, kRandom, value);
}
bool TConfig::ReadSound() const {
    return readBool(kSound, true);
}
void TConfig::WriteSound(bool value) {
    file_.writeBool(kConfigSection, kSound, value);
}
int32_t TConfig::ReadSpeed() const {
    return readInteger(kSpeed, kDefaultSpeed);
}
void TConfig::WriteSpeed(int32_t value) {
    file_.writeInteger(kConfigSection, kSpeed, value);
}
bool TConfig::ReadStretch() const {
    return readBool(kStretch, true);
}
void TConfig::WriteStretch(bool value) {
    file_.writeBool(kConfigSection, kStretch, value);
}
bool TConfig::ReadTransitionEffect() const {
    return readBool(kTransitionEffect, true);
}
void TConfig::WriteTransitionEffect(bool value) {
    file_.writeBool(kConfigSection, kTransitionEffect, value);
}
bool TConfig::ReadZoom() const {
    return readBool(kZoom, true);
}
void TConfig::WriteZoom(bool value) {
    file_.writeBool(kConfigSection, kZoom, value);
}
int32_t TConfig::ReadZoomDuration() const {
    return readInteger(kZoomDuration, kDefaultZoomDuration);
}
void TConfig::WriteZoomDuration(int32_t value) {
    file_.writeInteger(kConfigSection, kZoomDuration, value);
}

// Clamps what the file holds rather than refusing it: -1 gives 30 and 5000 gives 1000. An
// unreadable number already arrives here as the default.
int32_t TConfig::ReadFrameRate() const {
    const int32_t rate = readInteger(kFrameRate, kDefaultFrameRate);
    if (rate < 0) return kDefaultFrameRate;
    return std::min(rate, kMaxFrameRate);
}
void TConfig::WriteFrameRate(int32_t value) {
    file_.writeInteger(kConfigSection, kFrameRate, value);
}

namespace {

// The stored RUN value or, without one, the first catalog line; one look at the file answers both.
std::string runOf(const ProfileDocument& document) {
    // Presence decides the outcome, not content. A stored but empty RUN returns "" and never falls
    // back to the catalog.
    if (document.find(TConfig::kConfigSection, kRun))
        return document.readString(TConfig::kConfigSection, kRun, {}, kValueBuffer);
    const std::vector<ProfileEntry> catalog =
        document.entries(TConfig::kCatalogSection, kProfileKeyListBuffer, kValueBuffer);
    // The entry is rebuilt as key=flag, so a first entry "x" with flag "1" gives "x=1". An empty
    // catalog gives "".
    return catalog.empty() ? std::string() : catalog.front().key + "=" + catalog.front().value;
}

} // namespace

// One read of the file answers both "is RUN stored" and "what is the first catalog line".
std::string TConfig::ReadRun() const {
    return runOf(file_.read());
}

void TConfig::WriteRun(std::string_view value) {
    file_.writeString(kConfigSection, kRun, value);
}

// The documented default is a Windows install folder that means nothing here; the program's own
// folder is where the studio's sounds and error log live.
std::string TConfig::ReadPath() const {
    // The fallback carries a trailing '/', matching the stored form that callers append file names
    // to.
    return readString(kPath, programFolder().string() + "/");
}

void TConfig::WritePath(std::string_view value) {
    file_.writeString(kConfigSection, kPath, value);
}

// RUN is handled first and separately. It reads the document once, so the stored-or-catalog
// decision and the value come from the same snapshot.
std::string TConfig::ReadSetting(const ConfigKey& key) const {
    if (key.name == kRun) {
        const ProfileDocument document = file_.read();
        if (document.find(kConfigSection, kRun)) return runOf(document);
        // Strips "=flag" from the catalog default. This relies on a catalog key never holding '=',
        // so the first '=' is the separator. An empty catalog gives an empty path.
        return parseCatalogLine(runOf(document)).path;
    }
    if (key.name == kPath) return ReadPath();
    if (key.name == kAutoWallpaper) return boolText(ReadAutoWallpaper());
    if (key.name == kLivingZoom) return boolText(ReadLivingZoom());
    if (key.name == kProportional) return boolText(ReadProportional());
    if (key.name == kRandom) return boolText(ReadRandom());
    if (key.name == kSound) return boolText(ReadSound());
    if (key.name == kStretch) return boolText(ReadStretch());
    if (key.name == kTransitionEffect) return boolText(ReadTransitionEffect());
    if (key.name == kZoom) return boolText(ReadZoom());
    if (key.name == kDuration) return std::to_string(ReadDuration());
    if (key.name == kSpeed) return std::to_string(ReadSpeed());
    if (key.name == kZoomDuration) return std::to_string(ReadZoomDuration());
    if (key.name == kFrameRate) return std::to_string(ReadFrameRate());
    // Reached only by a key whose name is in none of the comparisons above, by exact spelling.
    throw Error("Unknown setting: " + std::string(key.name));
}

// Only the kind is checked here, not the ranges, so DURATION "5" is written as 5. The ranges
// belong to checkSettingValue, which callers run first when they want them.
void TConfig::WriteSetting(const ConfigKey& key, std::string_view text) {
    switch (key.kind) {
    case ConfigKind::Boolean: {
        bool value = false;
        if (!parseBoolText(text, value))
            throw Error(std::string(key.name) + " takes 1 or 0, not \"" + std::string(text) + "\"");
        file_.writeBool(kConfigSection, key.name, value);
        return;
    }
    case ConfigKind::Integer: {
        int32_t value = 0;
        if (!parseDecimal(text, value))
            throw Error(std::string(key.name) + " takes a whole number, not \"" + std::string(text) + "\"");
        file_.writeInteger(kConfigSection, key.name, value);
        return;
    }
    case ConfigKind::String:
        // RUN passes through catalogKeyFor so that a relative project path is stored in the same
        // full form as catalog keys. PATH and any other string are stored exactly as given.
        file_.writeString(kConfigSection, key.name,
                          key.name == kRun ? catalogKeyFor(text) : std::string(text));
        return;
    }
}

// Reads and parses the whole file on every call.
bool TConfig::IsSettingStored(const ConfigKey& key) const {
    return file_.read().find(kConfigSection, key.name).has_value();
}

void TConfig::RemoveSetting(const ConfigKey& key) {
    file_.deleteKey(kConfigSection, key.name);
}

void TConfig::AddToCatalog(std::string_view path) {
    if (path.empty()) return;
    // An empty flag counts as enabled, so adding an existing path also re-enables it.
    file_.writeString(kCatalogSection, path, "");
}

void TConfig::SetCatalogEntry(std::string_view path, std::string_view flag) {
    if (path.empty()) return;
    file_.writeString(kCatalogSection, path, flag);
}

void TConfig::RemoveFromCatalog(std::string_view path) {
    if (path.empty()) return;
    file_.deleteKey(kCatalogSection, path);
}

// Keys and values come from one look at the file, so a listed key always has its value and the
// default "1" of a separate read never comes into play; a hostile file costs one pass, not one per key.
std::vector<CatalogEntry> TConfig::ReadCatalogEntries() const {
    std::vector<CatalogEntry> catalog;
    for (ProfileEntry& entry : file_.read().entries(kCatalogSection, kProfileKeyListBuffer, kValueBuffer))
        catalog.push_back({std::move(entry.key), std::move(entry.value)});
    return catalog;
}

// The catalog is read once for both candidates, and the path as given is tried before its absolute
// form. The return value is the stored spelling, which may differ in letter case from the path
// passed in.
std::optional<std::string> TConfig::FindCatalogKey(std::string_view path) const {
    const std::vector<CatalogEntry> catalog = ReadCatalogEntries();
    for (const std::string& candidate : {std::string(path), catalogKeyFor(path)})
        for (const CatalogEntry& entry : catalog)
            if (sameProfileName(entry.path, candidate)) return entry.path;
    return std::nullopt;
}

std::string catalogKeyFor(std::string_view path) {
    const std::filesystem::path given(path);
    // Empty and absolute paths are returned unchanged.
    if (path.empty() || given.is_absolute()) return std::string(path);
    // The path is resolved against the current working directory and lexically normalized. With a
    // working directory of "/w", "a/../b.lvp" becomes "/w/b.lvp".
    return std::filesystem::absolute(given).lexically_normal().string();
}

std::vector<std::string> TConfig::ReadCatalog() const {
    std::vector<std::string> lines;
    // Each entry becomes "path=flag", the same form that parseCatalogLine takes apart.
    for (const CatalogEntry& entry : ReadCatalogEntries()) lines.push_back(entry.line());
    return lines;
}

} // namespace lv
