#pragma once

// The runtime's own icon slot (formats/IconSlot.h). Only the runtime program calls this, so only it
// carries the slot block.

#include <cstdint>
#include <vector>

namespace lv {

// The icon stored in the running program's own slot; empty when the program still has the empty slot.
std::vector<uint8_t> ownProgramIcon();

} // namespace lv
