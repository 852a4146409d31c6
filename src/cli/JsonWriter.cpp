/*
 * Streams JSON into a 64 KiB block, which is written to the stream when full and at finish(). The
 * output is laid out like dump(2). counts_ holds one counter per open object or array, and place()
 * uses it to start each value on its own line, indented by depth, with a comma when it is not the
 * first. afterKey_ keeps a value on its key's line. Texts that are not UTF-8 are escaped, and
 * field() adds the KEY_escaped flag after them. finish() must be called, or the last block never
 * reaches the stream.
 */
#include "cli/JsonWriter.h"

#include "cli/JsonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

namespace vexa::cli {
namespace {

// Also the upper limit for room(): put() writes anything larger straight to the stream after
// flushing.
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kIndent = 2;

// Printable ASCII other than the quote and the backslash: written as it is.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

}  // namespace

JsonWriter::JsonWriter(std::ostream& out) : out_(out), block_(std::make_unique<char[]>(kBlockBytes)) {}

// Gives `count` contiguous bytes but does not claim them: the caller adds what it wrote to used_.
// count must be at most kBlockBytes, because after a flush used_ is 0.
char* JsonWriter::room(std::size_t count) {
    if (count > kBlockBytes - used_)
        flush();
    return block_.get() + used_;
}

void JsonWriter::put(std::string_view bytes) {
    if (bytes.size() > kBlockBytes) {
        flush();
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    used_ += bytes.size();
}

void JsonWriter::flush() {
    out_.write(block_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
}

// The first value at top level (empty counts_) gets no line break. A value right after key() stays
// on the key's line as "key": value.
void JsonWriter::place() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!counts_.empty())
        newLine(counts_.back()++ > 0, counts_.size());
}

// Room for a comma and a newline plus the indent. For example, a second member at depth 2 writes
// ",\n" and four spaces, six bytes in all.
void JsonWriter::newLine(bool comma, std::size_t depth) {
    const std::size_t spaces = depth * kIndent;  // the nesting is the caller's: a few levels
    char* const start = room(spaces + 2);
    char* out = start;
    if (comma)
        *out++ = ',';
    *out++ = '\n';
    std::memset(out, ' ', spaces);
    used_ += static_cast<std::size_t>(out - start) + spaces;
}

void JsonWriter::beginObject() {
    place();
    put("{");
    counts_.push_back(0);
}

void JsonWriter::endObject() { close('}'); }

void JsonWriter::beginArray() {
    place();
    put("[");
    counts_.push_back(0);
}

void JsonWriter::endArray() { close(']'); }

// An empty container closes on its own line as {} or []. Otherwise the bracket goes on a new line
// at the outer depth, since counts_ has already been popped.
void JsonWriter::close(char bracket) {
    const std::size_t count = counts_.back();
    counts_.pop_back();
    if (count > 0)
        newLine(false, counts_.size());
    put(std::string_view(&bracket, 1));
}

void JsonWriter::key(std::string_view name) {
    place();
    quoted(name);
    put(": ");
    afterKey_ = true;
}

// Returns true when the text had to be escaped, so the caller can add the flag.
bool JsonWriter::text(std::string_view text) {
    place();
    if (IsUtf8(text)) {
        quoted(text);
        return false;
    }
    quoted(EscapedText(text));
    return true;
}

void JsonWriter::field(std::string_view key, std::string_view text) {
    this->key(key);
    if (this->text(text))
        flag(key);
}

void JsonWriter::field(std::string_view key, std::span<const std::string> texts) {
    this->key(key);
    if (this->texts(texts))
        flag(key);
}

// Written after the member it flags, as "KEY_escaped": true.
void JsonWriter::flag(std::string_view key) {
    this->key(EscapedFlagKey(key));
    boolean(true);
}

void JsonWriter::number(std::int64_t number) {
    place();
    char digits[24];
    // Twenty characters fit any int64, including the minus sign of the minimum, so 24 cannot
    // overflow.
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void JsonWriter::boolean(bool flag) {
    place();
    put(flag ? "true" : "false");
}

// Every text is checked before the array opens, because the single flag has to describe every
// element.
bool JsonWriter::texts(std::span<const std::string> texts) {
    // One flag for the array: every text is escaped when one must be.
    const bool escaped = !std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return IsUtf8(t); });
    beginArray();
    for (const std::string& t : texts) {
        place();
        if (escaped)
            quoted(EscapedText(t));
        else
            quoted(t);
    }
    endArray();
    return escaped;
}

void JsonWriter::numbers(std::span<const std::int16_t> numbers) {
    beginArray();
    for (const std::int16_t n : numbers)
        number(n);
    endArray();
}

void JsonWriter::quoted(std::string_view text) {
    if (text.size() + 2 <= kBlockBytes) {
        // Copied while it is checked; written only when nothing needs escaping.
        char* const start = room(text.size() + 2);
        char* out = start;
        *out++ = '"';
        bool plain = true;
        for (const char c : text) {
            plain &= kPlainBytes[static_cast<unsigned char>(c)];
            *out++ = c;
        }
        if (plain) {
            *out++ = '"';
            used_ += static_cast<std::size_t>(out - start);
            return;
        }
    }
    // Escapes and other scripts: the library's own rules, so that nothing
    // differs from its output. Texts are UTF-8 here (text() saw to it); keys
    // are the program's own, and replacement keeps a wrong one from throwing.
    put(nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Writes what is still in the block; the stream itself is not flushed here.
void JsonWriter::finish() { flush(); }

}  // namespace vexa::cli
