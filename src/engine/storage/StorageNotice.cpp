// The player's sentences about saved progress, in plain words.
#include "engine/storage/StorageNotice.h"

#include <algorithm>

namespace eng {

// Turns what loading a record found into one sentence and picks the one to show, while save
// retries are timed separately. The first sentence stands until Seen clears it, so later loads
// can't replace it.
void StorageNotice::Loaded(const RecordLoad& load) {
    if (!damaged_.empty()) return;
    // With neither file nor text, as on a first start, nothing is said.
    if (!load.fellBack && load.fileMissing && load.text) {
        damaged_ = "Your saved game was missing, so the game went back to its last good copy.";
        return;
    }
    if (!load.fellBack) return;
    if (load.generation > 0)
        damaged_ =
            "Your saved game was damaged, so the game went back to its last good copy. The "
            "damaged file was kept beside it.";
    else if (load.salvaged)
        damaged_ =
            "Your saved game was damaged and no good copy was left; the game kept what it could "
            "read. The damaged file was kept beside it.";
    else
        damaged_ =
            "Your saved game could not be read, so the game starts afresh. The unreadable file "
            "was kept beside it.";
}

std::string StorageNotice::Line() const {
    // A failing save hides the damage sentence without clearing it, so that returns once saving
    // works.
    if (saveFailing_)
        return "Your progress could not be saved: the disk may be full or read-only. The game "
               "keeps trying.";
    return damaged_;
}

void SaveRetry::Failed(double now) {
    // Waits run 1, 2, 4 up to 32, then 60; the lower bound lifts the initial 0, which doubling
    // alone never would.
    wait_ = std::clamp(wait_ * 2, 1.0, 60.0);
    next_ = now + wait_;
}

}  // namespace eng
