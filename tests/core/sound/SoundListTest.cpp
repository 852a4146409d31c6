// The sound registration rules on the window's copy of the list: registering
// with every refusal and message, the totals and their displays, delete,
// delete all, moves, the comment check, closing without OK, and OK as one
// undoable step of the Document.
#include "core/sound/SoundList.h"

#include "core/config/Messages.h"
#include "core/document/Document.h"
#include "core/sound/InspectForRegistration.h"
#include "core/document/Edits.h"
#include "core/sound/WaveInspection.h"

#include "ScriptedDialogs.h"
#include "TestPaths.h"
#include "WaveFileBytes.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

using test::ScriptedDialogs;

// One PCM wave file for the fixture to write. The defaults make a valid mono file, so a spec that
// names only the file passes every check; a case changes channels, rate or bits to reach a
// refusal.
struct WaveSpec {
    std::string name;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 22050;  // 0.5 s of 22050 Hz 16-bit mono
};

// A table row as it would be loaded from a project: fixed format texts, length and size held as
// text, and a path under /sounds/ that does not exist, so nothing built from it may open its file.
SoundEntry entryNamed(const std::string& name, const std::string& length = "1.000", const std::string& size = "100") {
    return {name, "22.05KHz", "16bit", "Mono", length, size, "/sounds/" + name, ""};
}

// Entries S1.WAV to Sn.WAV, all with the same size text. soundPresent is true only when n > 0, and
// an empty table still keeps one default slot, the same shape EditSoundTable leaves after delete
// all (see OkIsOneUndoableStepOfTheDocument).
Project projectWith(int entries, const std::string& size = "100") {
    Project p;
    p.sounds.clear();
    for (int i = 1; i <= entries; ++i)
        p.sounds.push_back(entryNamed("S" + std::to_string(i) + ".WAV", "1.000", size));
    p.soundPresent = entries > 0;
    if (p.sounds.empty())
        p.sounds.resize(1);
    return p;
}

// Rows are one-based, and row 0 is the header, so the Name column is read from 1 to count().
std::vector<std::string> names(const SoundList& list) {
    std::vector<std::string> out;
    for (int r = 1; r <= list.count(); ++r)
        out.push_back(list.cell(r, soundcol::kName));
    return out;
}

// Each test gets a fresh temporary folder and a ScriptedDialogs that records every message shown
// and answers from its script.
class SoundRegistration : public ::testing::Test {
protected:
    test::TempDir dir;
    ScriptedDialogs dialogs;

    // Creates the subfolder if needed and returns the path as text, ready to pass to add().
    std::string make(const WaveSpec& spec, const std::string& folder = "") {
        const auto where = folder.empty() ? dir.path() : dir.path() / folder;
        std::filesystem::create_directories(where);
        const auto path = where / spec.name;
        test::writeBytes(path, test::pcmWave(spec.channels, spec.rate, spec.bits, spec.dataBytes));
        return path.string();
    }

    // Inspection and registration, as the window runs them.
    RegistrationResult add(SoundList& list, const std::vector<std::string>& paths, bool stereo = false) {
        // The stereo flag reaches only the inspection; registerChecked sees the per-file checks
        // and whether the run finished, and reports through the dialogs each refusal the run
        // produced.
        NoProgress progress;
        const InspectionRun run = InspectForRegistration(paths, stereo, progress);
        return list.registerChecked(run.checks, dialogs, run.complete);
    }
};

TEST_F(SoundRegistration, CasesOfTheRegistrationRules) {
    // The name in the message is the skipped file's own spelling, a.wav, not that of the A.WAV
    // already listed.
    const std::string duplicateText = GetMsg(2042) + "a.wav" + GetMsg(2043);
    struct Case {
        const char* what;
        int entriesBefore;
        std::string sizeBefore;
        std::vector<WaveSpec> files;
        std::vector<std::string> messages;
        int countAfter;
        std::vector<std::string> firstNames;  // of the rows after the earlier entries
        bool changed;
    };
    const std::vector<Case> cases = {
        {"a name already listed, in any case, is skipped with its message", 0, "100",
         {{"A.WAV"}, {"a.wav"}, {"B.WAV"}}, {duplicateText}, 2, {"A.WAV", "B.WAV"}, true},
        {"a stereo file stops the batch; the file before it stays", 0, "100",
         {{"ONE.WAV"}, {"TWO.WAV", 2}, {"THREE.WAV"}}, {"「TWO.WAV」\n" + GetMsg(2805)}, 1, {"ONE.WAV"}, true},
        {"a rate the device does not play stops with 2806", 0, "100", {{"R.WAV", 1, 48000}}, {"「R.WAV」\n" + GetMsg(2806)}, 0, {},
         false},
        {"a 24-bit file fails the header scan: 2811", 0, "100", {{"DEEP.WAV", 1, 22050, 24}}, {"「DEEP.WAV」\n" + GetMsg(2811)}, 0, {},
         false},
        {"a 13-byte name stops with a warning naming the file; the next is not examined", 0, "100",
         {{"ABCDEFGHI.WAV"}, {"NEXT.WAV"}}, {FileNameRefusal("ABCDEFGHI.WAV").text}, 0, {}, false},
        {"a 12-byte name of two dots is no 8.3 name either", 0, "100", {{"OPEN.OLD.WAV"}},
         {FileNameRefusal("OPEN.OLD.WAV").text}, 0, {}, false},
        {"with 254 entries one of three files finds room, then 2041", 254, "100",
         {{"X1.WAV"}, {"X2.WAV"}, {"X3.WAV"}}, {GetMsg(2041)}, 255, {"X1.WAV"}, true},
        {"the sizes may not pass 2147483647 bytes: 2108", 1, "2147483600", {{"BIG.WAV"}}, {GetMsg(2108)}, 1, {},
         false},
    };
    // Counts across all cases, so every file gets a new folder f0, f1, and so on. Without this,
    // A.WAV and a.wav would be one file on a case-insensitive file system, and a later case could
    // reuse an earlier file.
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialogs are shared by all the cases, so only this case's messages may be compared.
        dialogs.shown.clear();
        // With entriesBefore 254 there is room for exactly one more entry, because the list stops
        // at 255. With sizeBefore 2147483600, one 22094-byte file already passes the 2147483647
        // limit.
        SoundList list = SoundList::FromProject(projectWith(c.entriesBefore, c.sizeBefore));
        std::vector<std::string> paths;
        for (const WaveSpec& spec : c.files)  // each file in a folder of its own
            paths.push_back(make(spec, "f" + std::to_string(folder++)));
        add(list, paths);
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(list.count(), c.countAfter);
        // New rows are appended after the earlier entries, so the check starts at row
        // entriesBefore + 1.
        for (std::size_t i = 0; i < c.firstNames.size(); ++i)
            EXPECT_EQ(list.cell(c.entriesBefore + 1 + static_cast<int>(i), soundcol::kName), c.firstNames[i]);
        // In every case here, the change flag and the table flag move together: both are set only
        // when a row was added.
        EXPECT_EQ(list.changed(), c.changed);
        EXPECT_EQ(list.tableChanged(), c.changed);
    }
}

TEST_F(SoundRegistration, RowsShowTheFileAndTheTotalsFollow) {
    SoundList list;
    const auto result = add(list, {make({"A.WAV", 1, 22050, 16, 44100}), make({"B.WAV", 2, 11025, 8, 11026}),
                                   make({"C.WAV", 1, 12800, 16, 12800}), make({"D.WAV", 1, 44100, 16, 88200})},
                            true);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(result, (RegistrationResult{4, false, 4}));
    // The current row ends on the last row registered.
    EXPECT_EQ(list.currentRow(), 4);
    // Size is the data bytes plus 44 header bytes (44100 + 44 = 44144). Length is data bytes over
    // rate × channels × bytes per sample: B gives 11026 / (11025 × 2 × 1) = 0.50004, shown as
    // 0.500.
    const std::vector<std::vector<std::string>> rows = {
        {"001", "A.WAV", "", "22.05KHz", "16bit", "Mono", "1.000", "44144"},
        {"002", "B.WAV", "", "11.025KHz", "8bit", "Stereo", "0.500", "11070"},
        {"003", "C.WAV", "", "12.8KHz", "16bit", "Mono", "0.500", "12844"},
        {"004", "D.WAV", "", "44.1KHz", "16bit", "Mono", "1.000", "88244"},
    };
    // Every column before kPath is compared as text. The path is checked apart because it depends
    // on the temporary folder.
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < soundcol::kPath; ++c)
            EXPECT_EQ(list.cell(r, c), rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)])
                << r << "," << c;
    EXPECT_EQ(list.cell(1, soundcol::kPath), (dir / "A.WAV").string());
    // 1000 + 500 + 500 + 1000 = 3000 ms. The sizes give 44144 + 11070 + 12844 + 88244 = 156302.
    EXPECT_EQ(list.totalLength(), 3000);
    EXPECT_EQ(list.timeDisplay(), "3.000秒");
    EXPECT_EQ(list.sizeDisplay(), "156302バイト");
    // Row 0 is the header row, and its comment column has its own caption.
    EXPECT_EQ(list.cell(0, soundcol::kComment), "COMENTS");
    // A row past the entries shows no number.
    EXPECT_EQ(list.cell(5, soundcol::kNo), "");
}

TEST_F(SoundRegistration, AFileThatCannotBeMeasuredShowsMinusOneMillisecond) {
    const auto path = dir / "NODATA.WAV";
    // LIST "x" is followed by zero bytes and then a "data" tag with no size. The header scan still
    // sees the tag, but the chunk walk never reaches a complete data chunk, so the length is -1.
    test::writeBytes(path, test::riff(test::chunk("fmt ", test::pcmFormat(1, 22050, 16)) + test::chunk("LIST", "x")) +
                               std::string(40, '\0') + "data");
    SoundList list;
    add(list, {path.string()});
    // If the file was refused, the failure prints the first message shown, to make the cause
    // visible.
    ASSERT_EQ(list.count(), 1) << (dialogs.shown.empty() ? "" : dialogs.shown[0].text);
    EXPECT_EQ(list.cell(1, soundcol::kSec), "-0.001");
    // The -1 of an unmeasured file goes into the total as it is.
    EXPECT_EQ(list.totalLength(), -1);
}

TEST_F(SoundRegistration, OpeningShowsTheProjectsTableAndItsTotals) {
    Project p = projectWith(2);
    p.sounds[0].length = "12.000";
    p.sounds[1].length = "0.500";
    p.sounds[1].size = "3980";
    const SoundList list = SoundList::FromProject(p);
    EXPECT_EQ(names(list), (std::vector<std::string>{"S1.WAV", "S2.WAV"}));
    // 12.000 + 0.500 = 12500 ms. The time display drops trailing zeros ("12.5秒"), and the sizes
    // give 100 + 3980 = 4080.
    EXPECT_EQ(list.totalLength(), 12500);
    EXPECT_EQ(list.timeDisplay(), "12.5秒");
    EXPECT_EQ(list.sizeDisplay(), "4080バイト");
    EXPECT_FALSE(list.changed());

    p.soundPresent = false;  // after New the entries stay but are not shown
    const SoundList hidden = SoundList::FromProject(p);
    // When soundPresent is false no rows are built, so the count is 0 and the displays are empty.
    EXPECT_EQ(hidden.count(), 0);
    EXPECT_EQ(hidden.timeDisplay(), "");
}

TEST(SoundList, DeletingRenumbersAndLowersTheTotals) {
    Project p = projectWith(5);
    p.sounds[2].length = "2.250";
    p.sounds[2].size = "1000";
    SoundList list = SoundList::FromProject(p);
    ScriptedDialogs dialogs;
    list.selectCell(3, soundcol::kName);
    // The first question is answered No, so nothing is deleted. The second delete below takes
    // whatever the script gives once its answers are used up.
    dialogs.answers = {MessageAnswer::No};
    EXPECT_FALSE(list.deleteCurrent(dialogs));
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{GetMsg(2044)});

    EXPECT_TRUE(list.deleteCurrent(dialogs));
    // Deleting S3 takes its 2.250 s and 1000 bytes out. What remains is 4 × 1000 ms = 4000 ms,
    // shown without decimals as "4秒", and 4 × 100 = 400 bytes.
    EXPECT_EQ(names(list), (std::vector<std::string>{"S1.WAV", "S2.WAV", "S4.WAV", "S5.WAV"}));
    EXPECT_EQ(list.cell(3, soundcol::kNo), "003");
    EXPECT_EQ(list.cell(4, soundcol::kNo), "004");
    EXPECT_EQ(list.cell(5, soundcol::kNo), "");
    EXPECT_EQ(list.totalLength(), 4000);
    EXPECT_EQ(list.timeDisplay(), "4秒");
    EXPECT_EQ(list.sizeDisplay(), "400バイト");
    EXPECT_TRUE(list.changed() && list.tableChanged());
    // The highlight stays on row 3, which now holds S4.
    EXPECT_EQ(list.highlightedRow(), 3);

    list.selectCell(7, soundcol::kName);  // an empty row: asked, nothing deleted
    EXPECT_FALSE(list.deleteCurrent(dialogs));
    EXPECT_EQ(list.count(), 4);
}

TEST(SoundList, DeleteAllEmptiesListAndDisplays) {
    SoundList list = SoundList::FromProject(projectWith(3));
    ScriptedDialogs dialogs;
    list.selectCell(2, soundcol::kName);
    dialogs.answers = {MessageAnswer::No};
    EXPECT_FALSE(list.deleteAll(dialogs));
    EXPECT_EQ(list.count(), 3);
    EXPECT_TRUE(list.deleteAll(dialogs));
    // Each attempt asks the same question, whether it was refused or accepted.
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{GetMsg(2045), GetMsg(2045)}));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.timeDisplay(), "");
    EXPECT_EQ(list.sizeDisplay(), "");
    EXPECT_EQ(list.totalSize(), 0);
    // With no rows left, the row buttons are disabled.
    EXPECT_FALSE(list.rowButtonsEnabled());
    EXPECT_TRUE(list.changed());
}

TEST(SoundList, MovesSwapEntriesAndStopAtTheEnds) {
    SoundList list = SoundList::FromProject(projectWith(3));
    list.selectCell(1, soundcol::kName);
    // The first row cannot move up and the last cannot move down; neither attempt marks the list
    // changed.
    EXPECT_FALSE(list.moveUp());
    EXPECT_FALSE(list.changed());
    list.selectCell(3, soundcol::kName);
    EXPECT_FALSE(list.moveDown());
    EXPECT_FALSE(list.changed());
    list.selectCell(5, soundcol::kName);  // no entry
    EXPECT_FALSE(list.moveUp());

    list.selectCell(2, soundcol::kSec);
    // Moving works from any column of the selected row, here the length cell.
    EXPECT_TRUE(list.moveUp());
    EXPECT_EQ(names(list), (std::vector<std::string>{"S2.WAV", "S1.WAV", "S3.WAV"}));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.highlightedRow(), 1);
    EXPECT_EQ(list.cell(1, soundcol::kNo), "001");
    // Starting from S2, S1, S3 with row 1 current: the first move gives S1, S2, S3 with row 2
    // current, and the second gives S1, S3, S2 with row 3 current.
    EXPECT_TRUE(list.moveDown());
    EXPECT_TRUE(list.moveDown());
    EXPECT_EQ(names(list), (std::vector<std::string>{"S1.WAV", "S3.WAV", "S2.WAV"}));
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_TRUE(list.changed() && list.tableChanged());

    // 255 entries, the most the list holds.
    SoundList full = SoundList::FromProject(projectWith(255));
    full.selectCell(254, soundcol::kName);
    EXPECT_TRUE(full.moveDown());  // onto the last row: the highlight stays behind
    EXPECT_EQ(full.currentRow(), 255);
    EXPECT_EQ(full.highlightedRow(), 254);
    EXPECT_FALSE(full.moveDown());
}

TEST(SoundList, SelectingTheCommentCellEditsItWithoutAHighlight) {
    SoundList list = SoundList::FromProject(projectWith(2));
    // selectCell returns true only when a comment editor opens. A name cell opens none, but it
    // highlights the row and enables the row buttons.
    EXPECT_FALSE(list.selectCell(1, soundcol::kName));
    EXPECT_TRUE(list.rowButtonsEnabled());
    EXPECT_EQ(list.highlightedRow(), 1);
    // Selecting a comment cell removes the highlight and disables the row buttons while the
    // comment is edited.
    EXPECT_TRUE(list.selectCell(2, soundcol::kComment));
    EXPECT_FALSE(list.rowButtonsEnabled());
    EXPECT_EQ(list.highlightedRow(), 0);
    EXPECT_FALSE(list.selectCell(3, soundcol::kComment));  // no entry, no editor
    // Clearing the selection leaves no current row (0).
    list.clearSelection();
    EXPECT_EQ(list.currentRow(), 0);
}

TEST(SoundList, CommentsOfTwentyFullWidthCharactersPassOkAndTwentyOneAreRefused) {
    SoundList list = SoundList::FromProject(projectWith(3));
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += "あ";
    // Setting a comment marks the list changed at once; the length check runs only when
    // checkComments is called.
    list.setComment(1, twenty);
    EXPECT_TRUE(list.changed());
    EXPECT_FALSE(list.checkComments());
    list.setComment(2, twenty + "い");
    const CheckResult refusal = list.checkComments();
    ASSERT_TRUE(refusal);
    // The refusal carries the catalogue text with CRLF appended, and it points at the offending
    // comment cell, so the window can return focus there.
    EXPECT_EQ(refusal->text, GetMsg(2812) + "\r\n");
    EXPECT_EQ(refusal->row, 2);
    EXPECT_EQ(refusal->col, soundcol::kComment);
    // The refused comment of row 2 does not undo the accepted comment of row 1 in the table handed
    // on.
    EXPECT_EQ(list.soundTable()[0].comment, twenty);
}

TEST(SoundList, PlayRequestsNeedAnEntry) {
    SoundList list = SoundList::FromProject(projectWith(2));
    // With no row selected there is nothing to play.
    EXPECT_EQ(list.playCurrent(), std::nullopt);
    list.selectCell(2, soundcol::kName);
    EXPECT_EQ(list.playCurrent(), (PlayRequest{PlayMode::One, 2}));
    // Play all starts at row 1, whatever row is selected; an empty list gives no request.
    EXPECT_EQ(list.playAll(), (PlayRequest{PlayMode::All, 1}));
    EXPECT_EQ(SoundList().playAll(), std::nullopt);
}

TEST(SoundList, CancelAfterADeleteAsksAndLeavesTheProjectAlone) {
    Document document(Configuration{}, projectWith(3));
    SoundList list = SoundList::FromProject(document.project());
    ScriptedDialogs dialogs;
    // An unchanged list closes without asking.
    EXPECT_TRUE(list.confirmDiscard(dialogs));  // unchanged: no question
    EXPECT_TRUE(dialogs.shown.empty());
    list.selectCell(1, soundcol::kName);
    list.deleteCurrent(dialogs);
    // No keeps the window open (false); Yes allows closing (true).
    dialogs.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(list.confirmDiscard(dialogs));
    EXPECT_TRUE(list.confirmDiscard(dialogs));
    EXPECT_EQ(dialogs.texts().back(), GetMsg(2067));
    // The deletion stays on the window's copy, so the Document keeps all 3 entries and is not
    // marked modified.
    EXPECT_EQ(document.project().sounds.size(), 3u);
    EXPECT_FALSE(document.modified());
}

TEST(SoundList, OkIsOneUndoableStepOfTheDocument) {
    Configuration c;
    c.settings.maxLine = 10;
    Document document(c, projectWith(3));
    SoundList list = SoundList::FromProject(document.project());
    ScriptedDialogs dialogs;
    list.selectCell(2, soundcol::kName);
    list.deleteCurrent(dialogs);
    list.setComment(1, "チャイム");
    // Gives 1000 ms for any path, so retiming the lines needs no real files.
    const auto measure = [](const std::filesystem::path&) { return 1000LL; };
    // The whole table is applied as one edit: a single undo brings back both the deleted entry and
    // the old comment.
    EditSoundTable(document, list.soundTable(), true, measure);
    EXPECT_TRUE(document.modified());
    ASSERT_EQ(document.project().sounds.size(), 2u);
    EXPECT_EQ(document.project().sounds[0].comment, "チャイム");
    EXPECT_EQ(document.project().sounds[1].fileName, "S3.WAV");
    EXPECT_EQ(document.undoText(), "Sound登録");
    document.undo();
    // Undo restores the entries exactly, and the modified flag with them.
    EXPECT_EQ(document.project().sounds, projectWith(3).sounds);
    EXPECT_FALSE(document.modified());
    document.redo();
    EXPECT_EQ(document.project().sounds.size(), 2u);

    SoundList emptied = SoundList::FromProject(document.project());
    dialogs.answers = {MessageAnswer::Yes};
    emptied.deleteAll(dialogs);
    EditSoundTable(document, emptied.soundTable(), true, measure);
    // An emptied table is stored as one default entry, and soundPresent still stays true.
    EXPECT_EQ(document.project().sounds, std::vector<SoundEntry>(1));  // one empty slot
    EXPECT_TRUE(document.project().soundPresent);
}

// OK retimes the lines from the Length each entry got when its file was
// registered or loaded: no file is opened again (these do not exist).
TEST(SoundList, OkRetimesTheLinesFromTheLengthsTheTableHolds) {
    // The paths under /gone/ do not exist, so any length must come from the Length text.
    const auto entry = [](const std::string& name, const std::string& length) {
        return SoundEntry{name, "22.05KHz", "16bit", "Mono", length, "100", "/gone/" + name, ""};
    };
    Project project;
    // B holds -0.001, the text of a file that could not be measured (-1 ms).
    project.sounds = {entry("A.WAV", "1.240"), entry("B.WAV", "-0.001"), entry("C.WAV", "2.000")};
    project.soundPresent = true;
    // Builds 10 empty lines per sheet, matching maxLine 10 in the Configuration.
    project.clearSheets(10);
    ProgramLine& line = project.sheets[0].lines[0];
    line.voices = {"A.WAV", "B.WAV", "C.WAV"};
    line.repeat = "2";
    Configuration c;
    c.settings.maxLine = 10;
    Document document(c, project);

    std::vector<SoundEntry> table = project.sounds;
    table.pop_back();  // C goes: its voice is dropped and the line retimed
    // Without a measure function, lengths come from the table itself. A gives 1240 ms, B's -1 adds
    // nothing, and 2 repeats give 2480 ms, shown as "2.4".
    EditSoundTable(document, table, true);
    const ProgramLine& after = document.project().sheets[0].lines[0];
    EXPECT_EQ(after.voices[0], "A.WAV");
    EXPECT_EQ(after.voices[1], "B.WAV");
    EXPECT_EQ(after.voices[2], "");
    EXPECT_EQ(after.time, "2.4");  // 2 × (1.2 + nothing for the unmeasured B)

    // Maps a path to its entry's length in milliseconds. A path found in no entry, like C after
    // its removal, gives -1.
    const MeasureWave lengths = TableLengths(table);
    EXPECT_EQ(lengths("/gone/A.WAV"), 1240);
    EXPECT_EQ(lengths("/gone/B.WAV"), -1);
    EXPECT_EQ(lengths("/gone/C.WAV"), -1);  // no entry of the table
}

}  // namespace
}  // namespace vexa
