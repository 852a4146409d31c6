/*
 * Classifies a proposed folder or file name by the first fault it has, and maps a fault to the
 * text shown when the Folder entry is refused. The tests run in a fixed order, so a name with
 * several faults reports the earliest one: "/." is Separator, not EdgeSpaceOrDot.
 */
#include "core/card/CardFolderName.h"

#include <array>

namespace vexa {
namespace {

constexpr std::string_view kFullWidthSpace = "\u3000";

// Only reached with a non-empty name, so front() and back() have a character to read; the
// full-width space is matched as its multi-byte prefix or suffix.
bool edgeIsSpaceOrDot(std::string_view name) {
    const auto edge = [](char c) { return c == ' ' || c == '.'; };
    return edge(name.front()) || edge(name.back()) || name.starts_with(kFullWidthSpace) ||
           name.ends_with(kFullWidthSpace);
}

struct FaultText {
    NameFault fault;
    const char* text;
};

constexpr std::array kFaultTexts{
    FaultText{NameFault::Empty, "作成フォルダ名が空です。"},
    FaultText{NameFault::DotName, "「.」や「..」はフォルダ名に使えません。"},
    FaultText{NameFault::Separator, "「/」や「\\」は使えません。"},
    FaultText{NameFault::ControlCharacter, "制御文字は使えません。"},
    FaultText{NameFault::EdgeSpaceOrDot, "先頭や末尾に空白や「.」は使えません。"},
    FaultText{NameFault::TooLong, "長すぎます（200バイトまで）。"},
};

}  // namespace

NameFault PlainNameFault(std::string_view name) {
    if (name.empty())
        return NameFault::Empty;
    if (name == "." || name == "..")
        return NameFault::DotName;
    if (name.find_first_of("/\\") != std::string_view::npos)
        return NameFault::Separator;
    if (HasControlCharacter(name))
        return NameFault::ControlCharacter;
    if (edgeIsSpaceOrDot(name))
        return NameFault::EdgeSpaceOrDot;
    // size() counts bytes, so a name of double-byte characters reaches the limit at fewer
    // characters.
    if (name.size() > kLongestEntryName)
        return NameFault::TooLong;
    return NameFault::None;
}

std::string FolderNameRefusalText(NameFault fault) {
    for (const FaultText& row : kFaultTexts)
        if (row.fault == fault)
            return std::string("作成フォルダ名には、カードデータフォルダの中に作るフォルダの名前を１つだけ入力してください。\n") +
                   row.text;
    // NameFault::None has no row and so gives an empty text.
    return {};
}

}  // namespace vexa
