/*
 * Formats a removable card as FAT16 for the format-card command. Usage errors (no --fat16, a bad
 * --label) end with exit 2 before the disk service is asked anything. The device is then looked up
 * in the service's volume list, checked against CardFormatRefusal, confirmed twice on the terminal
 * unless --yes is given, and only then formatted. Refusals and failures give exit 1, and so does a
 * format that worked but reported a problem afterwards.
 */
#include "cli/CardFormatting.h"

#include "core/cardcheck/CardFormat.h"

#include <filesystem>
#include <istream>
#include <ostream>

namespace vexa::cli {
namespace {

// The volume the service lists for `device` (a link such as
// /dev/disk/by-label/CARD is followed).
std::optional<Volume> volumeOf(const std::string& device, VolumeService& service) {
    std::error_code error;
    // A failed canonical() only sets `error`, and the loop then compares the device string as
    // given. For example, /dev/disk/by-label/CARD resolving to /dev/sdb1 matches a volume listed
    // as /dev/sdb1.
    const std::filesystem::path real = std::filesystem::canonical(device, error);
    for (const Volume& volume : service.volumes())
        if (volume.device == device || (!error && volume.device == real.string()))
            return volume;
    return std::nullopt;
}

// Only "yes" goes on: a slip of the keyboard must not erase a card.
bool confirmed(const std::string& question, std::istream& in, std::ostream& out) {
    out << question << "\n続けるには yes と入力してください：" << std::flush;
    std::string answer;
    // End of input or a read failure counts as no, and so do "Yes" and "yes " with a trailing
    // space.
    return static_cast<bool>(std::getline(in, answer)) && answer == "yes";
}

}  // namespace

int FormatCard(const FormatCardArguments& args, VolumeService& service, std::istream& in, std::ostream& out,
               std::ostream& err) {
    if (!args.fat16) {
        err << "作れるのは FAT16 だけです。--fat16 を付けてください。" << std::endl;
        return 2;
    }
    std::string problem;
    const std::string label = args.label ? CardLabel(*args.label, problem) : std::string();
    if (!problem.empty()) {
        err << problem << std::endl;
        return 2;
    }
    if (!service.available()) {
        err << "ディスク管理サービス（UDisks2）が動いていないため、カードを初期化できません。" << std::endl;
        return 1;
    }
    const std::optional<Volume> volume = volumeOf(args.device, service);
    if (!volume) {
        err << "「" << args.device << "」はディスク管理サービス（UDisks2）の一覧にありません。" << std::endl;
        return 1;
    }
    const std::string refusal = CardFormatRefusal(*volume);
    if (!refusal.empty()) {
        err << refusal << std::endl;
        return 1;
    }
    std::string ownLabelProblem;
    // Without --label, the card's own label goes through CardLabel; the problem it reports is not
    // printed here.
    const std::string written = args.label ? label : CardLabel(volume->label, ownLabelProblem);
    // The second question is asked only after a yes to the first, because || stops at the first
    // refusal.
    if (!args.yes && (!confirmed(CardFormatWarning(*volume), in, out) ||
                      !confirmed(CardFormatFinalQuestion(*volume, written), in, out))) {
        err << "初期化しませんでした。" << std::endl;
        return 1;
    }
    const VolumeFormatting done = service.formatFat16(*volume, written);
    if (!done.formatted) {
        err << done.problem << std::endl;
        return 1;
    }
    // The result is printed once the card is formatted, even when a problem follows (for example a
    // missing mount point); that problem still ends with exit 1.
    out << CardFormattedText(*volume, written, done.mountPoint) << std::endl;
    if (!done.problem.empty()) {
        err << done.problem << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace vexa::cli
