// The mask's undo stack: five states at most, redo dropped by a new state, compact storage.

#include "studio/editor/UndoRedo.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

Bitmap state(uint32_t marker) {
    Bitmap bitmap(7, 5);
    bitmap.at(static_cast<int32_t>(marker % 7), 2) = marker;
    return bitmap;
}

TEST(UndoRedo, SevenPushesKeepFiveStatesAndUndoFourTimes) {
    TUndoRedo undo;
    for (uint32_t i = 1; i <= 7; ++i) undo.Push(state(i));
    EXPECT_EQ(undo.count(), 5);
    EXPECT_EQ(undo.position(), 5);
    Bitmap mask(7, 5);
    for (uint32_t expected = 6; expected >= 3; --expected) {
        ASSERT_TRUE(undo.CanUndo());
        undo.Undo(mask);
        EXPECT_EQ(mask, state(expected));
    }
    EXPECT_FALSE(undo.CanUndo());
    undo.Undo(mask); // at the oldest state: nothing changes
    EXPECT_EQ(mask, state(3));
    undo.Redo(mask);
    EXPECT_EQ(mask, state(4));
}

TEST(UndoRedo, ANewStateAfterUndoDropsRedo) {
    TUndoRedo undo;
    for (uint32_t i = 1; i <= 4; ++i) undo.Push(state(i));
    Bitmap mask(7, 5);
    undo.Undo(mask);
    undo.Undo(mask);
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_EQ(undo.Push(state(9)), 3);
    EXPECT_EQ(undo.count(), 3);
    EXPECT_FALSE(undo.CanRedo());
    undo.Redo(mask); // nothing to redo: the mask stays
    EXPECT_EQ(mask, state(2));
    undo.Undo(mask);
    undo.Undo(mask);
    EXPECT_EQ(mask, state(1));
    EXPECT_FALSE(undo.CanUndo());
}

TEST(UndoRedo, StatesOfALargePaintedMaskStayCompactAndExact) {
    Bitmap mask(3840, 2160);
    for (int32_t y = 600; y < 2160; ++y)
        for (int32_t x = 0; x < 3840; ++x) mask.at(x, y) = x < 1000 + y / 3 ? 0x0000FF : 0xFF0000;
    mask.at(3839, 2159) = 0x123456; // a run that ends the bitmap
    TUndoRedo undo;
    for (int i = 0; i < 5; ++i) undo.Push(mask);
    EXPECT_LT(undo.StoredBytes(), size_t{10} << 20);
    Bitmap back(3840, 2160);
    undo.Undo(back);
    EXPECT_EQ(back, mask);
    undo.Clear();
    EXPECT_EQ(undo.count(), 0);
    EXPECT_FALSE(undo.CanUndo());
}

} // namespace
} // namespace lv::test
