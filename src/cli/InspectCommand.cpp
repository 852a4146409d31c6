// vexa inspect [--json] FILE.wav…: runs on each file, on its own, the checks
// that sound registration runs (format read, format and name check, header
// scan) and shows what the sound list would show, with the verdict.
#include "cli/Commands.h"
#include "cli/ConsoleDialogs.h"
#include "cli/JsonText.h"
#include "cli/ProjectOptions.h"
#include "core/config/Messages.h"
#include "core/sound/WaveRegistrationCheck.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iomanip>
#include <iostream>

namespace vexa::cli {
namespace {

using Json = nlohmann::ordered_json;

// Filled by CLI11. `files` holds at least one entry, because FILE is required.
struct InspectArguments {
    std::vector<std::string> files;
    bool json = false;
    ProjectOptions options;
};

// Empty for an accepted file, since only a refusal carries text.
std::string message(const WaveRegistrationCheck& c) { return c.refusal ? c.refusal->text : std::string(); }

// ordered_json keeps the keys in the order written here, so every JSON object lists path first and
// message last.
Json toJson(const WaveRegistrationCheck& c) {
    const SoundEntry e = c.entry();
    return {{"path", c.path},         {"name", c.name},         {"rate", e.rate},
            {"bits", e.bits},         {"channels", e.channels}, {"length", e.length},
            {"size", e.size},         {"accepted", c.accepted()}, {"message", message(c)}};
}

// Newlines in a multi-line refusal are turned into spaces, so each file stays on one row of the
// table.
std::string verdict(const WaveRegistrationCheck& c) {
    std::string text = c.accepted() ? "accepted" : "refused: " + message(c);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The first six cells are left-aligned and padded to kWidths, each followed by a space. A longer
// cell is not cut and pushes the later columns right. The verdict is printed last, without
// padding.
void printRow(const std::array<std::string, 7>& cells) {
    static constexpr std::array<int, 6> kWidths = {14, 11, 8, 7, 9, 11};
    for (std::size_t i = 0; i < kWidths.size(); ++i)
        std::cout << std::left << std::setw(kWidths[i]) << cells[i] << ' ';
    std::cout << cells[6] << '\n';
}

void printTable(const std::vector<WaveRegistrationCheck>& rows) {
    printRow({"NAME", "SampleRate", "BitRate", "TYPE", "SEC", "BYTES", "VERDICT"});
    for (const auto& r : rows) {
        const SoundEntry e = r.entry();
        printRow({r.name, e.rate, e.bits, e.channels, e.length, e.size, verdict(r)});
    }
}

int run(const InspectArguments& args, const CliContext& context) {
    // Read once for all files; --stereo reaches it through the options.
    const bool stereoAllowed = runningConfiguration(context, args.options).settings.stereoAllowed();
    ConsoleDialogs console;
    std::vector<WaveRegistrationCheck> rows;
    bool allAccepted = true;
    // Each file is checked on its own, so a refusal does not stop the files after it.
    for (const auto& file : args.files) {
        rows.push_back(CheckWaveForRegistration(file, stereoAllowed));
        Passed(console, rows.back().refusal);  // the window's message, on stderr
        allAccepted = allAccepted && rows.back().accepted();
    }
    if (args.json) {
        Json list = Json::array();
        for (const auto& r : rows)
            list.push_back(toJson(r));
        // DumpJson escapes paths and names that are not UTF-8 and adds their _escaped flags.
        std::cout << DumpJson(std::move(list)) << '\n';
    } else {
        printTable(rows);
    }
    // 0 only when every file was accepted.
    return allAccepted ? 0 : 1;
}

}  // namespace

void addInspectCommand(CLI::App& app, CliContext& context) {
    auto args = std::make_shared<InspectArguments>();
    CLI::App* sub = app.add_subcommand(
        "inspect", "Check WAVE files as sound registration does (exit 1 when any is refused)");
    addHomeOption(*sub, context);
    sub->add_flag("--json", args->json, "Print a JSON array instead of a table");
    sub->add_flag("--stereo", args->options.stereo, "Accept stereo files");
    sub->add_option("FILE", args->files, "WAVE files")->required();
    // The result reaches main only through context.exitCode.
    sub->callback([&context, args] { context.exitCode = run(*args, context); });
}

}  // namespace vexa::cli
