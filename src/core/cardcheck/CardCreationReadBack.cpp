#include "core/cardcheck/CardCreationReadBack.h"

#include "core/cardcheck/CardVerification.h"

namespace vexa {
namespace {

// The errors of the set read back from the Card Folder, each naming its
// file; "" when it holds exactly the set.
std::string readBackProblems(const CardJob& job) {
    CardVerifyRequest request;
    request.folder = job.cardFolder;
    request.project = job.project;
    request.settings = job.settings;
    request.scope = CheckScope::SetOnly;
    NoProgress quiet;
    std::string problems;
    for (const CardFinding& finding : VerifyCard(request, quiet).findings)
        if (finding.severity == Severity::Error)
            problems += "\n「" + finding.file + "」：" + finding.text;
    if (problems.empty())
        return {};
    return "作成したカードフォルダを読み直すと、書いた内容と違います：" + problems;
}

}  // namespace

CardCreationResult CreateCard(const CardJob& job, Progress& progress, SwapMethod method) {
    CardCreationResult result = CreateCardFiles(job, progress, method);
    if (!result.completed())
        return result;
    if (std::string problem = readBackProblems(job); !problem.empty()) {
        result.outcome = CardCreationResult::Outcome::Failed;
        result.problem = std::move(problem);
        result.folderChanged = true;
    }
    return result;
}

}  // namespace vexa
