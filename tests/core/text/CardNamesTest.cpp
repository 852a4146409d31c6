// The names of a card's files: the 8.3 rule in CP932 bytes, the characters
// the card cannot take, how a FAT card folds letter case, the Control File's
// name.
#include "core/text/AsciiCase.h"
#include "core/text/CardNames.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

// Each row pairs a name with the one fault CardFileNameFault must report, and IsCardFileName must
// accept a row exactly when that fault is None, so the two checks cannot disagree.
TEST(CardNames, AFileNameIsAnEightDotThreeNameOfHalfWidthCp932Characters) {
    struct Case {
        const char* name;
        CardNameFault fault;
    };
    // 音声案内 and ＡＢ fail as WideCharacter, not as a length fault, so double-byte characters are
    // refused on their own test.
    const Case cases[] = {
        {"A.WAV", CardNameFault::None},
        {"ABCDEFGH.WAV", CardNameFault::None},
        {"ABCDEFGH", CardNameFault::None},
        {"a_1~.wav", CardNameFault::None},
        {"ｱｲｳｴｵｶｷｸ.WAV", CardNameFault::None},  // 8 bytes in CP932, 24 in UTF-8
        {"ABCDEFGHI.WAV", CardNameFault::NotEightDotThree},
        {"A.WAVE", CardNameFault::NotEightDotThree},
        {"OPEN.OLD.WAV", CardNameFault::NotEightDotThree},
        {"ｱｲｳｴｵｶｷｸｹ.WAV", CardNameFault::NotEightDotThree},
        {".WAV", CardNameFault::NotEightDotThree},
        {"A.", CardNameFault::NotEightDotThree},
        {"", CardNameFault::NotEightDotThree},
        {"音声案内.WAV", CardNameFault::WideCharacter},
        {"ＡＢ.WAV", CardNameFault::WideCharacter},
        {"A-B.WAV", CardNameFault::ForbiddenCharacter},
        {"A(1).WAV", CardNameFault::ForbiddenCharacter},
        {"A[1].WAV", CardNameFault::ForbiddenCharacter},
        {"A:B.WAV", CardNameFault::ForbiddenCharacter},
        {"A,B.WAV", CardNameFault::Comma},
        {"A\nB.WAV", CardNameFault::ControlCharacter},
        {"é.WAV", CardNameFault::NotCp932},
        {"¥.WAV", CardNameFault::NotCp932},  // CP932 writes it as a backslash
    };
    for (const Case& c : cases) {
        // The name is streamed so that a failing row can be told apart inside the loop.
        EXPECT_EQ(CardFileNameFault(c.name), c.fault) << c.name;
        EXPECT_EQ(IsCardFileName(c.name), c.fault == CardNameFault::None) << c.name;
    }
}

// The input is raw CP932 bytes rather than UTF-8 text, so the limits are eight bytes before the
// dot and three after, whatever characters those bytes form.
TEST(CardNames, TheEightDotThreeShapeCountsCp932Bytes) {
    const char* const fitting[] = {"\x89\xb9\x90\xba\x88\xc4\x93\xe0.WAV",  // four kanji: 8 bytes
                                   "\x83\x65\x83\x58\x83\x67.W", "ABCDEFGH.A"};
    for (const char* name : fitting)
        EXPECT_TRUE(IsEightDotThree(name)) << name;
    // A second dot, an empty extension, an empty base and an empty string are refused too.
    const char* const refused[] = {"\x89\xb9\x90\xba\x88\xc4\x93\xe0\x82\xa0.WAV",  // five: 10 bytes
                                   "A.\x89\xb9\x90\xba", "A.B.C", "A..B", ".", ""};
    for (const char* name : refused)
        EXPECT_FALSE(IsEightDotThree(name)) << name;
}

// Only A–Z and a–z match their other case; half-width katakana has no case, and full-width letters
// stay distinct.
TEST(CardNames, TheCardFoldsAsciiLettersOnly) {
    struct Pair {
        const char* a;
        const char* b;
        bool same;
    };
    const Pair pairs[] = {
        {"OPEN.WAV", "open.wav", true}, {"Chime.Wav", "CHIME.WAV", true}, {"ｱ.WAV", "ｱ.wav", true},
        {"ＡＢ.WAV", "ａｂ.WAV", false},  // full-width letters are other characters
        {"A.WAV", "B.WAV", false},      {"A1.WAV", "A!.WAV", false},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(SameCardName(p.a, p.b), p.same) << p.a << " " << p.b;
    // Folding and upper-casing touch only ASCII letters and leave the multibyte characters as they
    // are.
    EXPECT_EQ(FoldedCardName("ABC音声.WAV"), "abc音声.wav");
    EXPECT_EQ(AsciiUpper("abc音声.wav"), "ABC音声.WAV");
    EXPECT_TRUE(EndsWithIgnoringCase("x.WaV", ".wav"));
    EXPECT_FALSE(EndsWithIgnoringCase("wav", ".wav"));
}

// Only the ending is checked, so ".vxa" alone passes, while text after the suffix or a missing dot
// does not.
TEST(CardNames, AControlFileNameEndsInVxaInAnyCase) {
    for (const char* name : {"SHOP.VXA", "shop.vxa", "Shop.Vxa", ".vxa"})
        EXPECT_TRUE(IsControlFileName(name)) << name;
    for (const char* name : {"x.vxa.bak", "SHOPVXA", "SHOP.VX", "SHOP.WAV", ""})
        EXPECT_FALSE(IsControlFileName(name)) << name;
    EXPECT_EQ(ControlFileName("SHOP"), "SHOP.vxa");
}

}  // namespace
}  // namespace vexa
