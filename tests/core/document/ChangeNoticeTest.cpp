// Each edit tells the windows what it changed — the lines of a sheet, a
// header, the Sound Table, the Pattern Times, the Card Information or all of
// it — once when it is done, undone and redone; New, Load and the clearing
// for new settings change everything, a written card nothing.
#include "core/document/Document.h"
#include "core/document/Edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vexa {
namespace {

// The name is reused in the path, so two entries built here differ only by name.
SoundEntry sound(const std::string& name) { return {name, "22.05KHz", "16bit", "Mono", "1.000", "100", "/s/" + name, ""}; }

// The same settings build both the starting project and the Document, so the two agree before any
// edit.
Configuration configuration() {
    Configuration c;
    c.settings.maxLine = 95;
    c.settings.addFunction1 = 1;
    return c;
}

// Voices of A on sheet 0 line 0, of B on sheet 0 line 2 and sheet 3 line 7,
// every line timed as the table says.
std::unique_ptr<Document> withVoices() {
    Project p = StartingProject(configuration());
    p.sounds = {sound("A.WAV"), sound("B.WAV")};
    p.soundPresent = true;
    p.sheets[0].header.name = "平日";
    p.sheets[0].lines[0].voices[0] = "A.WAV";
    p.sheets[0].lines[2].voices[0] = "B.WAV";
    p.sheets[3].lines[7].voices[0] = "B.WAV";
    auto d = std::make_unique<Document>(configuration(), p);
    EditSoundTable(*d, p.sounds, true);  // the lines timed; the next table edit changes only what it drops
    return d;
}

ChangedParts lines(std::vector<LineRange> ranges) {
    ChangedParts parts;
    for (const LineRange& r : ranges) {
        parts.addLine(r.sheet, r.first);
        parts.addLine(r.sheet, r.last);
    }
    return parts;
}

// One table row: the edit, the parts its notices must report, and whether they carry the settings
// flag, which only the clearing case sets.
struct Case {
    const char* edit;
    std::function<void(Document&)> apply;
    std::function<ChangedParts()> expected;
    bool settings = false;
};

TEST(ChangeNotice, EachEditNamesWhatItChangedOnceDoneUndoneAndRedone) {
    const std::vector<Case> cases = {
        {"a committed cell",
         [](Document& d) {
             ProgramLine line = d.project().sheets[0].lines[4];
             line.ledTime = "1.5";
             EditLines(d, SheetEditKind::Cell, {{0, 4, line}}, EditedCell{0, 6, 4});
         },
         [] { return lines({{0, 4, 4}}); }},
        {"a move over two lines",
         [](Document& d) {
             ProgramLine from = d.project().sheets[0].lines[2];
             ProgramLine to = d.project().sheets[0].lines[5];
             std::swap(from.voices, to.voices);
             EditLines(d, SheetEditKind::MoveVoice, {{0, 2, from}, {0, 5, to}});
         },
         [] { return lines({{0, 2, 5}}); }},
        {"a header",
         [](Document& d) {
             SheetHeader header = d.project().sheets[1].header;
             header.memo = "朝";
             EditSheetHeader(d, SheetEditKind::Memo, 1, header);
         },
         [] {
             ChangedParts p;
             p.addHeader(1);
             return p;
         }},
        {"a duplicated sheet",
         [](Document& d) { DuplicateSheet(d, 0, {5}); },
         [] {
             ChangedParts p = lines({{5, 0, 2}});
             p.addHeader(5);
             return p;
         }},
        {"the Sound Table with the lines it drops a voice from",
         [](Document& d) { EditSoundTable(d, {sound("A.WAV")}, true); },
         [] {
             ChangedParts p = lines({{0, 2, 2}, {3, 7, 7}});
             p.addSounds();
             return p;
         }},
        {"the Pattern Times",
         [](Document& d) {
             PatternTimes times = d.project().patterns;
             // Toggling between two values ensures the edit really changes the times, whatever the
             // starting on time is.
             times.led[0].on = times.led[0].on == "1.0" ? "2.0" : "1.0";
             EditPatternTimes(d, times);
         },
         [] {
             ChangedParts p;
             p.addPatterns();
             return p;
         }},
        {"an entry of the Card Information",
         [](Document& d) { EditCardInformationEntry(d, "Title", "駅"); },
         [] {
             ChangedParts p;
             p.addCardInformation();
             return p;
         }},
        {"the clearing for new settings",
         [](Document& d) {
             // The new settings go in first, and the old ones are passed to
             // ClearContentsForSettings, which reports everything with the settings flag set.
             const Settings before = d.configuration().settings;
             Configuration c = d.configuration();
             c.settings.maxLine = 255;
             d.setConfiguration(c);
             ClearContentsForSettings(d, before);
         },
         [] { return ChangedParts::everything(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        const auto document = withVoices();
        Document& d = *document;
        std::vector<DocumentChange> heard;
        d.subscribe([&heard](const DocumentChange& change) { heard.push_back(change); });
        c.apply(d);
        // Each case is applied, undone and redone, and all three notices must carry the same
        // parts, in Applied, Undone, Redone order.
        d.undo();
        d.redo();
        ASSERT_EQ(heard.size(), 3u);
        using K = DocumentChange::Kind;
        const K kinds[] = {K::Applied, K::Undone, K::Redone};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(heard[i].kind, kinds[i]);
            EXPECT_EQ(heard[i].parts, c.expected()) << i;
            EXPECT_EQ(heard[i].settings, c.settings) << i;
        }
    }
}

TEST(ChangeNotice, MergedCellEditsUndoAsOneChangeOfTheirLineAndLoadsChangeEverything) {
    const auto document = withVoices();
    Document& d = *document;
    std::vector<DocumentChange> heard;
    d.subscribe([&heard](const DocumentChange& change) { heard.push_back(change); });
    const std::string before = d.project().sheets[0].lines[9].ledTime;
    // Both edits target the same cell and merge, so the single undo is the third notice and
    // restores the value from before either edit.
    for (const char* text : {"1.0", "1.5"}) {
        ProgramLine line = d.project().sheets[0].lines[9];
        line.ledTime = text;
        EditLines(d, SheetEditKind::Cell, {{0, 9, line}}, EditedCell{0, 11, 9});
    }
    d.undo();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].parts, lines({{0, 9, 9}}));
    EXPECT_EQ(d.project().sheets[0].lines[9].ledTime, before);

    // Marking the state written sends a notice with no parts. Replacing the project, as New or
    // Load would, reports every part, so even linesOf(8) and headerOf(8) are set.
    d.markWritten();
    EXPECT_TRUE(heard.back().parts.empty());
    d.replaceProject(d.project());
    EXPECT_TRUE(heard.back().parts.all());
    EXPECT_TRUE(heard.back().parts.linesOf(8).has_value());
    EXPECT_TRUE(heard.back().parts.headerOf(8));
}

}  // namespace
}  // namespace vexa
