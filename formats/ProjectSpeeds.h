#pragma once

// Saving the area speeds alone: the player's "S" key keeps the file as the user made it (picture,
// mask, every other value, to the byte) and changes only the Speed field of each stored area record.

#include <cstdint>
#include <filesystem>
#include <span>

namespace lv {

// Rewrites the Speed of the first speeds.size() area records the file holds (the file may hold fewer
// than four) and replaces the file atomically. Throws "Incorrect Project File!" when the file is not a
// project whose header reaches the area records, and lv::IoError when it cannot be read or replaced;
// the file is unchanged then.
void SaveAreaSpeeds(const std::filesystem::path& file, std::span<const int32_t> speeds);

} // namespace lv
