/*
 * Keeps up to kMaxStates bitmaps as run-length encoded states in Slots. Position counts the states
 * up to the current one, and Count counts those stored. Push encodes after the current state and
 * drops any redo states; Undo and Redo move Position and decode that slot back into the caller's
 * bitmap.
 */
#include "studio/editor/UndoRedo.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace lv {

int TUndoRedo::Push(const Bitmap& bitmap) {
    for (int i = Position; i < Count; ++i) Slots[static_cast<size_t>(i)] = {};
    Count = ++Position;
    // Over capacity, the oldest slot rotates to the end, and that is the slot overwritten below.
    if (Count > kMaxStates) {
        std::rotate(Slots.begin(), Slots.begin() + 1, Slots.end());
        Position = Count = kMaxStates;
    }
    Slots[static_cast<size_t>(Position - 1)] = Encode(bitmap);
    return Position;
}

void TUndoRedo::Undo(Bitmap& bitmap) {
    // The first pushed state is the floor: with one state or none there is nothing to undo.
    if (Position <= 1) return;
    --Position;
    Decode(Slots[static_cast<size_t>(Position - 1)], bitmap);
}

void TUndoRedo::Redo(Bitmap& bitmap) {
    if (Position >= Count) return;
    ++Position;
    Decode(Slots[static_cast<size_t>(Position - 1)], bitmap);
}

void TUndoRedo::Clear() {
    for (State& state : Slots) state = {};
    Count = Position = 0;
}

size_t TUndoRedo::StoredBytes() const {
    size_t bytes = 0;
    // Counts capacity, which Encode shrinks to size, at four bytes per stored element.
    for (const State& state : Slots) bytes += (state.Values.capacity() + state.Lengths.capacity()) * 4;
    return bytes;
}

TUndoRedo::State TUndoRedo::Encode(const Bitmap& bitmap) {
    State state{bitmap.width(), bitmap.height(), {}, {}};
    const std::span<const uint32_t> pixels = bitmap.pixels();
    const size_t n = pixels.size();
    // Long runs are skipped a block at a time with memcmp against a block of the run's colour.
    constexpr size_t kBlock = 64;
    std::array<uint32_t, kBlock> pattern{};
    size_t i = 0;
    while (i < n) {
        const uint32_t value = pixels[i];
        size_t end = i + 1;
        // Example: 200 equal pixels from 0 skip by blocks to 65, 129 and 193, then step singly to
        // 200, giving one run of 200.
        if (end + kBlock <= n && pixels[end] == value) {
            pattern.fill(value);
            while (end + kBlock <= n && std::memcmp(&pixels[end], pattern.data(), sizeof pattern) == 0)
                end += kBlock;
        }
        while (end < n && pixels[end] == value) ++end;
        // Lengths are stored in 32 bits: a bitmap holds at most 2^26 pixels.
        state.Values.push_back(value);
        state.Lengths.push_back(static_cast<uint32_t>(end - i));
        i = end;
    }
    state.Values.shrink_to_fit();
    state.Lengths.shrink_to_fit();
    return state;
}

void TUndoRedo::Decode(const State& state, Bitmap& bitmap) {
    if (bitmap.width() != state.Width || bitmap.height() != state.Height) {
        // Drawn at (0, 0) and clipped: the target keeps its size, as callers hold it by reference.
        Bitmap whole(state.Width, state.Height);
        Decode(state, whole);
        bitmap.draw(whole, 0, 0);
        return;
    }
    std::span<uint32_t> pixels = bitmap.pixels();
    size_t at = 0;
    // The run lengths sum to width times height, so the fills cover the bitmap exactly.
    for (size_t r = 0; r < state.Values.size(); ++r) {
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(at), state.Lengths[r], state.Values[r]);
        at += state.Lengths[r];
    }
}

} // namespace lv
