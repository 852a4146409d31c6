/*
 * Runs a card check for the command line and reports its results. checkCardFolder fills a
 * verification request, runs it while a terminal progress line shows a caption, and returns the
 * check, if any. reportFindings prints that check's findings as JSON or as text and turns the
 * summary into an exit status. VolumesJson lists volumes as a JSON array.
 */
#include "cli/CardChecking.h"

#include "cli/JsonText.h"
#include "cli/TerminalProgress.h"
#include "core/cardcheck/CardSetWrite.h"

#include <iostream>

namespace vexa::cli {

std::optional<CardVerification> checkCardFolder(const std::filesystem::path& folder,
                                                const std::optional<Project>& project, const Project& loadInto,
                                                const Settings& settings, VolumeService* service) {
    CardVerifyRequest request;
    request.folder = folder;
    request.project = project;
    request.loadInto = loadInto;
    request.settings = settings;
    TerminalProgress progress;
    progress.setCaption("カードを確認しています　" + folder.string());
    SettledCardCheck run = SettleAndCheckCard(request, service, progress);
    // The final caption has three cases: no check was made, the check was stopped, or it
    // completed.
    progress.setCaption(!run.check ? "確認しませんでした" : run.check->stopped ? "確認を中止しました" : "確認完了");
    progress.finish();
    // Any message from settling goes to standard error, apart from the stream reportFindings
    // writes to.
    if (!run.said.empty())
        std::cerr << run.said << std::endl;
    // This is empty when settling produced no check, so callers must handle nullopt.
    return std::move(run.check);
}

int reportFindings(const CardVerification& verification, const std::filesystem::path& folder, bool json,
                   std::ostream& out) {
    const CardCheckSummary summary = SummariseCheck(verification.findings, verification.stopped, folder.string());
    if (json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const CardFinding& finding : verification.findings)
            list.push_back({{"severity", SeverityKey(finding.severity)}, {"file", finding.file}, {"text", finding.text}});
        out << DumpJson({{"folder", folder.string()},
                         {"clean", summary.clean},
                         {"stopped", verification.stopped},
                         {"findings", list}})
            << std::endl;
    } else {
        out << FindingsText(verification.findings) << summary.text << std::endl;
    }
    // Returns exit status 0 only when the summary is clean and 1 otherwise, in both JSON and text
    // mode.
    return summary.clean ? 0 : 1;
}

std::string VolumesJson(const std::vector<Volume>& volumes) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Volume& v : volumes)
        list.push_back({{"mountPoint", v.mountPoints.empty() ? std::string() : v.mountPoints.front()},
                        {"label", v.label},
                        {"bytes", v.sizeBytes},
                        {"type", v.idType},
                        {"version", v.idVersion},
                        {"device", v.device}});
    return DumpJson(std::move(list));
}

}  // namespace vexa::cli
