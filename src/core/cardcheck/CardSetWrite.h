#pragma once
// Writes a card set (the Control File and the WAVE files of a Card Folder
// made on the computer) to the top folder of a card as one transaction: the
// card ends with exactly its old set or exactly the new one, never a mix,
// also after a crash, a pulled card or a power cut.
// - One writer at a time: the card's lock (CardLock) is held throughout, and
//   what an interrupted write left is settled first (RecoverCardSetWrites).
// - The old set is exactly one Control File and the regular files it names
//   (and files of a new file's name, which the new set replaces); other files
//   stay. A second Control File, the source Control File or the Card Folder
//   inside the card, a folder, link or other non-file where a new file goes,
//   names of the set that differ only in letter case, or a name the card
//   holds twice in different cases are refused before the card is touched.
// - The free space is checked: the whole new set must fit beside the old one.
// - The new files are copied into a hidden work folder on the card, flushed,
//   and then swapped in file by file (CardFolderSwap) under a record on the
//   card: the old Control File aside first, the new one in last; any failure
//   puts the old set back. The result then says what the card holds, read
//   again from the card.
#include "core/cardcheck/CardVerification.h"
#include "core/cardcheck/VolumeService.h"
#include "core/config/Configuration.h"
#include "core/model/Project.h"
#include "core/ui/Progress.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vexa {

struct CardSetWriteJob {
    std::filesystem::path cardFolder;  // the set as creation made it
    std::filesystem::path card;        // the card's top folder
    Project project;                   // names the set (Control File, Sound Entries)
    Settings settings;
    std::filesystem::path sourceFile;  // the Control File the Project came from; "" for none
};

struct CardSetWriteResult {
    enum class Outcome { Written, Stopped, Failed };
    Outcome outcome = Outcome::Written;
    std::string problem;   // for Failed: what went wrong, naming the file
    std::string cardState;  // for Stopped and Failed: what the card holds now, read back
    bool cardUntouched = true;  // for Stopped and Failed: the card holds its old set as it was
    std::vector<std::string> removed;  // old set files removed from the card
    std::string recovery;  // what settling an earlier interrupted write did; "" when nothing
    bool written() const { return outcome == Outcome::Written; }
};

// Takes the card's lock for the write alone.
CardSetWriteResult WriteCardSet(const CardSetWriteJob& job, Progress& progress);

// The write as the card windows and commands run it: under one lock, the set
// written and then the card checked (VerifyCardFolder, through `service` where
// it runs). `check` is empty when nothing was written.
struct CardWriteAndCheck {
    CardSetWriteResult write;
    std::optional<CardVerification> check;
    // Written, and the check found no error and was not stopped.
    bool complete() const;
};
CardWriteAndCheck WriteAndCheckCard(const CardSetWriteJob& job, VolumeService* service, Progress& progress);

// Settles what an interrupted write left on the card (taking its lock when
// there is anything), as `vexa verify`, the card panel and the editor's start
// do before they look at a card.
struct CardSettling {
    std::string text;   // for the user: what was settled, or why not; "" when there was nothing
    bool busy = false;  // a writer is at the card now
    bool problem = false;  // something could not be settled (the text says what)
};
CardSettling SettleCard(const std::filesystem::path& card);
// The same for each mounted volume, as the editor's start does: what there is
// to say (settled, or could not be); a card that another program is writing
// is left to it.
std::vector<CardSettling> SettleCards(const std::vector<Volume>& volumes);

// The check of a card as `vexa verify` and the card panel's カード確認 run it:
// what an interrupted write left settled first (SettleCard), then
// VerifyCardFolder under the card's shared lock. A card that a writer holds is
// not read half-way: `busy`, and no check.
struct SettledCardCheck {
    std::string said;   // what settling did, and why the card was not read; "" for nothing
    bool busy = false;  // a writer holds the card
    std::optional<CardVerification> check;
};
SettledCardCheck SettleAndCheckCard(const CardVerifyRequest& request, VolumeService* service, Progress& progress);

}  // namespace vexa
