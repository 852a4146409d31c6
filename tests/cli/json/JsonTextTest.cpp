// The one rule for texts in the JSON of `vexa`: UTF-8 as it is, anything else
// escaped reversibly with a flag beside it; read back by the guide's rule.
#include "JsonReading.h"
#include "cli/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace vexa::cli {
namespace {

using Json = nlohmann::ordered_json;
using test::libraryTakes;
using test::textOf;

// Each case: the bytes, and the member as printed (the flag's line included).
struct PrintedText {
    std::string bytes;
    std::string printed;
};

TEST(JsonText, PrintsUtf8AsItIsAndEscapesAndFlagsAnythingElse) {
    const std::vector<PrintedText> cases = {
        {"\xff.WAV", R"("file": "\\xFF.WAV",
  "file_escaped": true)"},
        // Looks like an escape but is UTF-8: means itself, no flag.
        {R"(\xFF.WAV)", R"("file": "\\xFF.WAV")"},
        {"a\\b\"c\xfe", R"("file": "a\\\\b\"c\\xFE",
  "file_escaped": true)"},
        {"\x01\n\x7f", R"("file": "\u0001\n)" "\x7f" R"(")"},
        {"日本\xe3\x81", R"("file": "日本\\xE3\\x81",
  "file_escaped": true)"},  // a character cut short
        {"\xc0\xaf", R"("file": "\\xC0\\xAF",
  "file_escaped": true)"},  // overlong
        {"\xed\xa0\x80", R"("file": "\\xED\\xA0\\x80",
  "file_escaped": true)"},  // a surrogate
        {"\xf4\x90\x80\x80", R"("file": "\\xF4\\x90\\x80\\x80",
  "file_escaped": true)"},  // beyond U+10FFFF
        {"\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf", "\"file\": \"\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\""},
    };
    for (const PrintedText& c : cases) {
        EXPECT_EQ(DumpJson({{"file", c.bytes}}), "{\n  " + c.printed + "\n}") << test::hexOf(c.bytes);
        EXPECT_EQ(IsUtf8(c.bytes), libraryTakes(c.bytes)) << test::hexOf(c.bytes);
    }
}

TEST(JsonText, ArraysOfTextsAndNestedObjectsCarryTheirOwnFlags) {
    const Json printed = Json::parse(DumpJson({{"notes", {"ok\\", "\x80"}},
                                               {"count", 2},
                                               {"items", {{{"name", "\xff"}}, {{"name", "fine"}}}},
                                               {"fine", {"a", "b"}}}));
    EXPECT_EQ(printed["notes"], Json({"ok\\\\", "\\x80"}));  // one flag: every text escaped
    EXPECT_EQ(printed["notes_escaped"], true);
    EXPECT_EQ(printed["count"], 2);
    EXPECT_EQ(textOf(printed["items"][0], "name"), "\xff");
    EXPECT_FALSE(printed["items"][1].contains("name_escaped"));
    EXPECT_FALSE(printed.contains("fine_escaped"));
    EXPECT_FALSE(printed.contains("items_escaped"));
    // The flag follows its member.
    std::vector<std::string> keys;
    for (const auto& [key, value] : printed.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"notes", "notes_escaped", "count", "items", "fine"}));
}

// Random bytes, weighted to what breaks JSON: every text comes back exactly,
// flagged exactly when the library would refuse it.
TEST(JsonText, AnyBytesComeBackExactly) {
    std::mt19937 random(36);
    const std::string pool[] = {"\\", "\"", "x", "\\x", "\\xFF", "\x01", "\n", "\x7f", "日", "\xe6\x97", "\xc3",
                                "\xff", "\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a", "\xf0\x9f\x98\x80"};
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pool) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += n % 2 == 0 ? pool[piece(random)] : std::string(1, static_cast<char>(byte(random)));
        const Json printed = Json::parse(DumpJson({{"text", text}}));
        EXPECT_EQ(textOf(printed, "text"), text) << test::hexOf(text);
        EXPECT_EQ(printed.contains("text_escaped"), !libraryTakes(text)) << test::hexOf(text);
    }
}

}  // namespace
}  // namespace vexa::cli
