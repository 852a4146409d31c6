#include "cli/JsonText.h"

#include <algorithm>

namespace vexa::cli {
namespace {

using Json = nlohmann::ordered_json;

bool inRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The length of the UTF-8 character at `at`, or 0 when the byte there starts none.
std::size_t characterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte; the others are 80 … BF
    unsigned char high = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < length || !inRange(byte(1), low, high))
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!inRange(byte(i), 0x80, 0xBF))
            return 0;
    return length;
}

// Whether a member's value holds a text that is not UTF-8: the value itself,
// or a text of it as an array (objects inside are members' holders themselves).
bool holdsForeignText(const Json& value) {
    if (value.is_string())
        return !IsUtf8(value.get_ref<const std::string&>());
    if (value.is_array())
        return std::any_of(value.begin(), value.end(), holdsForeignText);
    return false;
}

void escapeTexts(Json& value) {
    if (value.is_string())
        value = EscapedText(value.get_ref<const std::string&>());
    else if (value.is_array())
        for (Json& element : value)
            escapeTexts(element);
}

void applyRule(Json& value) {
    if (value.is_array()) {
        for (Json& element : value)
            applyRule(element);
        return;
    }
    if (!value.is_object())
        return;
    Json ruled = Json::object();
    for (auto member = value.begin(); member != value.end(); ++member) {
        Json& inner = member.value();
        applyRule(inner);
        const bool escaped = holdsForeignText(inner);
        if (escaped)
            escapeTexts(inner);
        ruled[member.key()] = std::move(inner);
        if (escaped)
            ruled[EscapedFlagKey(member.key())] = true;
    }
    value = std::move(ruled);
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterAt(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string EscapedText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = characterAt(bytes, at);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
            ++at;
            continue;
        }
        if (bytes[at] == '\\')
            escaped += '\\';
        escaped.append(bytes.substr(at, length));
        at += length;
    }
    return escaped;
}

std::string EscapedFlagKey(std::string_view key) { return std::string(key) + "_escaped"; }

std::string DumpJson(Json value) {
    applyRule(value);
    // Only a text outside every object (none of the commands prints one) can
    // still be no UTF-8 here: replaced rather than thrown over.
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vexa::cli
