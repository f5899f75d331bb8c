// The hand-over of votes from the chat's thread to the main thread.
#include "voting/chat/VoteInbox.h"

#include <iterator>
#include <utility>

namespace quibb::voting {

namespace {

void Append(std::vector<Vote>& to, std::vector<Vote>& from, size_t room) {
    const size_t n = from.size() < room ? from.size() : room;
    to.insert(to.end(), std::make_move_iterator(from.begin()),
              std::make_move_iterator(from.begin() + static_cast<std::ptrdiff_t>(n)));
}

}  // namespace

void VoteInbox::Push(std::vector<Vote>& batch) {
    if (batch.empty()) return;
    size_t lost = 0;
    {
        std::lock_guard lock(mutex_);
        if (waiting_.empty() && batch.size() <= kMaxWaiting) {
            waiting_.swap(batch);  // batch takes the drained list's storage back
        } else {
            const size_t room = kMaxWaiting - waiting_.size();
            if (batch.size() > room) lost = batch.size() - room;
            Append(waiting_, batch, room);
        }
    }
    batch.clear();
    if (lost) dropped_.fetch_add(lost, std::memory_order_relaxed);
}

void VoteInbox::Drain(std::vector<Vote>& out) {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) return;
    if (out.empty()) {
        out.swap(waiting_);  // the caller's emptied list becomes the next one to fill
    } else {
        Append(out, waiting_, waiting_.size());
        waiting_.clear();
    }
}

void VoteInbox::Clear() {
    std::lock_guard lock(mutex_);
    waiting_.clear();
}

}  // namespace quibb::voting
