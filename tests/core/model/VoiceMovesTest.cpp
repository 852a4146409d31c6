// The voice moves of the line commands, on the voice cells alone.
#include "core/model/VoiceMoves.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace vexa {
namespace {

// Tests SwapVoices and MoveVoiceToLine on LineVoices that voices() fills from cell 0 in the order
// given, with the remaining cells left as a fresh LineVoices holds them. Each case gives the cells
// before, the arguments, and the expected return and cells afterwards. The loop checks both the
// return and the cells, so a refused move must leave every line untouched. The cases also fix two
// rules: a lone blank counts as an empty cell, and indices outside the eight cells are refused.
LineVoices voices(std::initializer_list<const char*> names) {
    LineVoices out;
    std::size_t k = 0;
    for (const char* name : names)
        out[k++] = name;
    return out;
}

// A swap succeeds only when both cells hold a voice. In "right", cells 1 and 2 of a,b,c become
// a,c,b; neighbour -1 and neighbour 8 fall outside the cells and return false.
TEST(VoiceMoves, SwapNeedsAVoiceOnBothSides) {
    const struct {
        const char* what;
        LineVoices before;
        int index, neighbour;
        bool swapped;
        LineVoices after;
    } cases[] = {
        {"left", voices({"a", "b"}), 1, 0, true, voices({"b", "a"})},
        {"right", voices({"a", "b", "c"}), 1, 2, true, voices({"a", "c", "b"})},
        {"into an empty cell", voices({"a"}), 0, 1, false, voices({"a"})},
        {"into an older file's blank", voices({"a", " ", "c"}), 0, 1, false, voices({"a", " ", "c"})},
        {"from a blank", voices({" ", "b"}), 0, 1, false, voices({" ", "b"})},
        {"past Voice 1", voices({"a"}), 0, -1, false, voices({"a"})},
        {"past Voice 8", voices({"a", "b", "c", "d", "e", "f", "g", "h"}), 7, 8, false,
         voices({"a", "b", "c", "d", "e", "f", "g", "h"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineVoices line = c.before;
        EXPECT_EQ(SwapVoices(line, c.index, c.neighbour), c.swapped);
        EXPECT_EQ(line, c.after);
    }
}

// The return is the index where the voice landed in the target line. When the voice lands on a
// voice, the target's voices from there shift right. Past the last voice it takes the leftmost
// empty cell, as d from index 3 landing at 1 after x. In each case that lands, the source closes
// its gap.
TEST(VoiceMoves, AVoiceMovedToAnotherLineLandsInPlaceOrLeftmost) {
    const struct {
        const char* what;
        LineVoices from, to;
        int index;
        std::optional<int> landed;
        LineVoices fromAfter, toAfter;
    } cases[] = {
        {"onto a voice: the rest move right", voices({"a", "b", "c"}), voices({"x", "y", "z"}), 1, 1,
         voices({"a", "c"}), voices({"x", "b", "y", "z"})},
        {"onto an empty cell: leftmost empty one", voices({"a", "b", "c", "d"}), voices({"x"}), 3, 1,
         voices({"a", "b", "c"}), voices({"x", "d"})},
        {"an older file's blank counts as empty", voices({"a"}), voices({" ", "y"}), 0, 0, voices({}),
         voices({"a", "y"})},
        {"the line moved from closes its gap", voices({"a", "b", "c"}), voices({}), 0, 0, voices({"b", "c"}),
         voices({"a"})},
        {"a full line takes nothing", voices({"a"}), voices({"1", "2", "3", "4", "5", "6", "7", "8"}), 0,
         std::nullopt, voices({"a"}), voices({"1", "2", "3", "4", "5", "6", "7", "8"})},
        {"no voice to move", voices({"a", " "}), voices({"x"}), 1, std::nullopt, voices({"a", " "}),
         voices({"x"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineVoices from = c.from;
        LineVoices to = c.to;
        EXPECT_EQ(MoveVoiceToLine(from, to, c.index), c.landed);
        EXPECT_EQ(from, c.fromAfter);
        EXPECT_EQ(to, c.toAfter);
    }
}

}  // namespace
}  // namespace vexa
