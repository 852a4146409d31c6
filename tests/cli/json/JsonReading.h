#pragma once
// Reading back what `vexa --json` prints, as a script would by the rule the
// user guide gives (written here from that rule, not from the program's code):
// a member "KEY" with "KEY_escaped": true beside it holds \\ for a backslash
// and \xHH for the byte HH; any other member holds its text as it is.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace vexa::test {

inline bool upperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The bytes of an escaped text; a backslash followed by anything else is a fault.
inline std::string unescaped(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            bytes += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && upperHexDigit(text[i + 2]) &&
                   upperHexDigit(text[i + 3])) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            ADD_FAILURE() << "a lone backslash at " << i << " in an escaped text: " << text;
        }
    }
    return bytes;
}

// The text of `object[key]` by the rule (an object of either JSON flavour).
template <typename Json>
std::string textOf(const Json& object, const std::string& key) {
    const auto value = object.find(key);
    if (value == object.end() || !value->is_string()) {
        ADD_FAILURE() << "no text \"" << key << "\" in " << object.dump(2);
        return {};
    }
    const auto flag = object.find(key + "_escaped");
    if (flag == object.end())
        return value->template get<std::string>();
    EXPECT_EQ(*flag, true) << key;
    return unescaped(value->template get<std::string>());
}

// Whether nlohmann-json prints `text` as it is (it refuses what is not UTF-8):
// the texts the rule must leave alone and unflagged.
inline bool libraryTakes(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// The bytes of `text` in hex, for failure messages about texts no terminal shows.
inline std::string hexOf(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0x0F];
        shown += ' ';
    }
    return shown;
}

}  // namespace vexa::test
