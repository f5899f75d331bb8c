// The stream's chat as a vote feed: a connection to a chat server (IRC, over TLS unless the
// settings say otherwise) on a thread of its own, signed in with the bot's token or as a
// read-only guest, reading one channel, answering PING, and coming back after a drop or a
// refusal with a pause that doubles up to a cap. Votes (see VoteText.h) wait in an inbox that
// the main thread drains once a frame. The credentials never reach the log or the state text.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/ChatSettings.h"
#include "voting/VoteFeed.h"

namespace quibb::voting {

struct ChatTiming {
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds longestRetry{60000};
    std::chrono::milliseconds connectTimeout{15000};  // reaching the server and the handshake
    std::chrono::milliseconds signInTimeout{20000};   // from there to the server's welcome
    // A connection this long without a byte gets a PING; as long again, and it is dropped.
    std::chrono::milliseconds quietTimeout{240000};
    // Stop waits this long for the thread to finish, then leaves it to finish on its own.
    std::chrono::milliseconds stopWait{250};
};

class ChatConnection final : public VoteFeed {
  public:
    explicit ChatConnection(ChatSettings settings, ChatTiming timing = {});
    ~ChatConnection() override;
    ChatConnection(const ChatConnection&) = delete;
    ChatConnection& operator=(const ChatConnection&) = delete;

    void Drain(std::vector<Vote>& out) override;
    ChatState State() const override;
    std::string StateText() const override;
    void Start() override;
    void Stop() override;
    void SetChannel(std::string_view name) override;

    // How many connections have reached the server so far (for tests).
    int Connections() const;

    struct Shared;
    struct Run;

  private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Run> run_;  // the thread running now, if any
    std::thread thread_;
};

}  // namespace quibb::voting
