// What the player is told about their saved progress: a damaged save found at start, once, and a
// save that keeps failing, for as long as it does.
#pragma once
#include <string>

#include "engine/storage/AtomicFile.h"

namespace eng {

class StorageNotice {
  public:
    // A record came back damaged; says nothing when nothing the player had was at risk.
    void Loaded(const RecordLoad& load);
    void SaveFailed() { saveFailing_ = true; }
    void SaveSucceeded() { saveFailing_ = false; }
    // The damaged-save sentence has been seen; it does not come back until the next start.
    void Seen() { damaged_.clear(); }

    // The sentence to show now; empty when all is well.
    std::string Line() const;
    bool SaveFailing() const { return saveFailing_; }

  private:
    std::string damaged_;
    bool saveFailing_ = false;
};

// Retrying a save that failed: at once the first time, then after waits that double up to a
// minute, so a full disk is not hammered every frame.
class SaveRetry {
  public:
    bool Due(double now) const { return now >= next_; }
    void Failed(double now);
    void Succeeded() { wait_ = 0, next_ = 0; }

  private:
    double wait_ = 0, next_ = 0;
};

}  // namespace eng
