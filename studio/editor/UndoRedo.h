#pragma once

// TUndoRedo: the last five states of a mask, for Undo and Redo. A mask is mostly long runs of one
// colour, so each state is kept as runs: a painted 4K mask takes kilobytes, not 32 MB.

#include "platform/core/Bitmap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lv {

class TUndoRedo {
  public:
    static constexpr int kMaxStates = 5;

    // Stores the bitmap as the new current state, dropping any states after the current one and the
    // oldest when there would be more than five. Returns the new position (1..5).
    int Push(const Bitmap& bitmap);
    // Steps back (forward) and draws that state into the bitmap at (0, 0); nothing at either end.
    void Undo(Bitmap& bitmap);
    void Redo(Bitmap& bitmap);
    bool CanUndo() const { return Position > 1; }
    bool CanRedo() const { return Position < Count; }
    void Clear();

    int count() const { return Count; }
    int position() const { return Position; }
    // Bytes the stored states take.
    size_t StoredBytes() const;

  private:
    struct State {
        int32_t Width = 0, Height = 0;
        std::vector<uint32_t> Values;  // the colour of each run
        std::vector<uint32_t> Lengths; // its length in pixels, row after row (a run may span rows)
    };
    static State Encode(const Bitmap& bitmap);
    static void Decode(const State& state, Bitmap& bitmap);

    std::array<State, kMaxStates> Slots; // slot i holds state i + 1
    int Count = 0;
    int Position = 0;
};

} // namespace lv
