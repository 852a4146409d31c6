// The streamed JSON of `vexa show` must be byte for byte what the other
// commands print for the same values (DumpJson: nlohmann-json's dump(2) with
// JsonText's rule for texts that are not UTF-8).
#include "JsonReading.h"
#include "cli/JsonText.h"
#include "cli/JsonWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vexa::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string libraryDump(const Json& value) { return DumpJson(value); }

// Texts that need escaping, other scripts, and bytes that are no UTF-8.
const std::vector<std::string> kTexts = {
    "",
    "plain text",
    "q\"uote and back\\slash",
    "\x01\x1f\x7f control",
    "\n\t\r\b\f",
    std::string("a\0b", 3),
    "日本語　全角",
    "\xff",
    "a\xe3\x81",      // cut short at the end
    "\xe3\x81" "a",   // cut short before ASCII
    "\xc0\xaf",       // overlong
    "\xed\xa0\x80",   // a surrogate
    "\xf4\x90\x80\x80",  // beyond U+10FFFF
    "ok\x80\x80ok\xf0\x9f\x98\x80",
};

TEST(JsonWriter, WritesWhatTheLibraryDumps) {
    Json expected = Json::object();
    std::ostringstream out;
    JsonWriter json(out);
    json.beginObject();

    json.field("texts", kTexts);
    expected["texts"] = kTexts;
    const std::vector<std::string> utf8Texts(kTexts.begin(), kTexts.begin() + 7);
    json.field("utf8Texts", utf8Texts);
    expected["utf8Texts"] = utf8Texts;

    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        const std::string key = "k" + std::to_string(i) + kTexts[i];  // keys are escaped too
        json.field(key, kTexts[i]);
        expected[key] = kTexts[i];
    }

    const std::array<std::int16_t, 4> numbers = {0, -1, 32767, -32768};
    json.key("numbers");
    json.numbers(numbers);
    expected["numbers"] = numbers;
    json.key("big");
    json.number(-9000000000);
    expected["big"] = -9000000000;
    json.key("yes");
    json.boolean(true);
    expected["yes"] = true;
    json.key("no");
    json.boolean(false);
    expected["no"] = false;

    // Empty containers, and nesting inside arrays.
    json.key("emptyArray");
    json.beginArray();
    json.endArray();
    expected["emptyArray"] = Json::array();
    json.key("emptyObject");
    json.beginObject();
    json.endObject();
    expected["emptyObject"] = Json::object();
    json.key("nested");
    json.beginArray();
    json.beginArray();
    json.endArray();
    json.beginObject();
    json.key("a");
    json.beginArray();
    json.number(1);
    json.endArray();
    json.endObject();
    json.endArray();
    expected["nested"] = Json::array({Json::array(), Json::object({{"a", Json::array({1})}})});

    json.endObject();
    json.finish();
    EXPECT_EQ(out.str(), libraryDump(expected));
}

TEST(JsonWriter, OutputLargerThanItsBlocks) {
    // Many values across block ends, a text longer than a block, and one
    // that needs escaping across a block end.
    std::vector<std::string> texts;
    for (int i = 0; i < 6000; ++i)
        texts.push_back("line " + std::to_string(i) + (i % 7 == 0 ? " \"quoted\" 日本" : " plain"));
    texts.push_back(std::string(200 * 1024, 'x'));
    const std::string hugeEscaped = std::string(70 * 1024, 'y') + "\n\xff";
    std::ostringstream out;
    JsonWriter json(out);
    json.beginObject();
    json.field("lines", texts);
    json.field("hugeEscaped", hugeEscaped);
    json.endObject();
    json.finish();
    EXPECT_EQ(out.str(), libraryDump({{"lines", texts}, {"hugeEscaped", hugeEscaped}}));
}

// Outside an object there is no place for the flag: text() escapes by the
// rule and says so, for the caller to flag.
TEST(JsonWriter, ATopLevelValueAlone) {
    for (const std::string& text : kTexts) {
        std::ostringstream out;
        JsonWriter json(out);
        const bool escaped = json.text(text);
        json.finish();
        EXPECT_EQ(escaped, !test::libraryTakes(text)) << text;
        EXPECT_EQ(out.str(), Json(escaped ? EscapedText(text) : text).dump()) << text;
    }
}

}  // namespace
}  // namespace vexa::cli
