#pragma once
// The second start's side of a hand-over: gives a file to the editor that
// runs on the same Program Folder and waits, a few seconds at most, for it to
// say that it has the file. This process has no window: it may wait.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <string>

namespace vexa::gui {

class FileHandOver {
public:
    enum class Result {
        Taken,     // the running editor has the file and opens it
        Refused,   // it answered that it cannot take that name
        NoAnswer,  // nothing listens there, or nothing answered in time
    };
    // Long enough for an editor that is still starting (its splash picture
    // holds it for almost three seconds) to answer.
    static constexpr std::chrono::milliseconds kWait{8000};

    static Result send(const QString& socketPath, const QByteArray& file, std::chrono::milliseconds wait = kWait);

    // What the user is told when the file was not taken: it names the file.
    static std::string failureText(Result result, const QByteArray& file);
};

}  // namespace vexa::gui
