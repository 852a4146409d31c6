#pragma once
// Letter case of ASCII letters only, as a FAT card and the INI files compare
// names: "A"–"Z" and "a"–"z" are the same letter, every other byte is itself.
// For UTF-8 text every byte of a multi-byte character is 0x80 or above, so a
// whole text can be folded byte by byte; CP932 bytes cannot (a trail byte may
// be an ASCII letter) and are folded one single-byte character at a time.
#include <string>
#include <string_view>

namespace vexa {

constexpr char LowerAsciiLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char UpperAsciiLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The UTF-8 text with its ASCII letters in lower (upper) case.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// Whether `text` ends in `suffix`, ASCII letters compared without regard to case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace vexa
