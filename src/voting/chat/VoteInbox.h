// Where the chat's thread leaves votes for the main thread. One short lock on each side: the
// chat thread hands over a whole read's worth of votes at once, and the main thread swaps the
// waiting list out, so neither holds the lock for longer than a few moves.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "voting/VoteFeed.h"

namespace quibb::voting {

class VoteInbox {
  public:
    // Votes beyond this, waiting for a main thread that does not drain, are dropped: a chat
    // that floods a paused game must not grow without end.
    static constexpr size_t kMaxWaiting = size_t{1} << 16;

    // Moves `batch` in (oldest first) and leaves it empty, keeping some capacity for reuse.
    void Push(std::vector<Vote>& batch);
    // Moves every waiting vote into `out`, appended.
    void Drain(std::vector<Vote>& out);
    void Clear();
    uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }

  private:
    std::mutex mutex_;
    std::vector<Vote> waiting_;
    std::atomic<uint64_t> dropped_{0};
};

}  // namespace quibb::voting
