/*
 * Rules and wording for making a removable card FAT16. CardFormatRefusal rejects a volume that is
 * not removable or whose size lies outside the header's FAT16 bounds. CardLabel turns the user's
 * label into the one that will be written. The text functions build the two confirmation questions
 * and the final report, and Fat16MkfsCommand gives the argument list to run.
 */
#include "core/cardcheck/CardFormat.h"

#include "core/card/CapacityClass.h"

#include <string_view>

namespace vexa {
namespace {

// The characters a FAT label may hold besides A–Z, 0–9 and the space.
constexpr std::string_view kLabelMarks = "!#$%&'()-@^_`{}~";

// Only upper-case letters pass, so this test holds only after CardLabel has raised the case; any
// non-ASCII byte fails every test.
bool labelCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           kLabelMarks.find(c) != std::string_view::npos;
}

std::string fileSystemText(const Volume& volume) {
    if (volume.idType.empty())
        return "なし（不明）";
    return volume.idVersion.empty() ? volume.idType : volume.idType + " " + volume.idVersion;
}

}  // namespace

std::string CardFormatRefusal(const Volume& volume) {
    const std::string name = "「" + volume.device + "」";
    // Removability is checked first, so a fixed disk is refused whatever its size.
    if (!volume.removable)
        return name + "は取り外しできるカードではないため、初期化しません。";
    if (volume.sizeBytes > kFat16LargestVolume)
        return name + "は " + AmountText(volume.sizeBytes) + " で、FAT16 にできる大きさ（" +
               AmountText(kFat16LargestVolume) + "まで：クラスタ 65,524 個 × 64 KB）を超えています。" +
               "4 GB までのカードを使ってください。";
    if (volume.sizeBytes < kFat16SmallestVolume)
        return name + "は " + AmountText(volume.sizeBytes) + " で、FAT16 にするには小さすぎます（" +
               AmountText(kFat16SmallestVolume) + "以上が必要です）。";
    return {};
}

std::string CardLabel(const std::string& label, std::string& problem) {
    problem.clear();
    std::string written;
    // Only ASCII a–z are raised, so "abc" becomes "ABC". The length limit counts bytes, so one
    // multi-byte UTF-8 character uses several of the 11.
    for (char c : label)
        written += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (written.size() > kFatLabelBytes)
        problem = "ラベル「" + label + "」は長すぎます（半角 11 文字まで）。";
    else if (!written.empty() && written.front() == ' ')
        problem = "ラベル「" + label + "」は空白で始められません。";
    else
        for (char c : written)
            if (!labelCharacter(c)) {
                problem = "ラベル「" + label + "」に使えない文字があります（半角英数字と ! # $ % & ' ( ) - @ ^ _ ` { } ~ と空白）。";
                break;
            }
    // On a problem the result is "", which is also the value for no label; callers must look at
    // problem to tell the two apart.
    return problem.empty() ? written : std::string();
}

std::string CardFormatDescription(const Volume& volume) {
    return "デバイス：" + volume.device + "\n容量：" + AmountText(volume.sizeBytes) +
           "\nラベル：" + (volume.label.empty() ? std::string("なし") : volume.label) +
           "\nファイルシステム：" + fileSystemText(volume);
}

std::string CardFormatWarning(const Volume& volume) {
    return "このカードを FAT16 で初期化します。\n\n" + CardFormatDescription(volume) +
           "\n\nカードのデータはすべて消えます。";
}

std::string CardFormatFinalQuestion(const Volume& volume, const std::string& label) {
    return "もう一度確認します。「" + volume.device + "」（" + AmountText(volume.sizeBytes) +
           "）のデータはすべて消え、元に戻せません。\n本当に FAT16（ラベル " + (label.empty() ? std::string("なし") : label) +
           "）で初期化しますか？";
}

std::string CardFormattedText(const Volume& volume, const std::string& label, const std::string& mountPoint) {
    std::string text = "「" + volume.device + "」を FAT16（ラベル " + (label.empty() ? std::string("なし") : label) +
                       "）で初期化しました。";
    if (!mountPoint.empty())
        text += "\n「" + mountPoint + "」にマウントしました。";
    return text;
}

std::vector<std::string> Fat16MkfsCommand(const std::string& device, const std::string& label) {
    std::vector<std::string> command{"mkfs.fat", "-F", "16"};
    // An empty label passes no -n option, and the device is always the last argument.
    if (!label.empty()) {
        command.push_back("-n");
        command.push_back(label);
    }
    command.push_back(device);
    return command;
}

}  // namespace vexa
