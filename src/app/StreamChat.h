// The stream's chat in the game: a connection made from the settings, attached to the audience
// vote, running while the voting toggle is on and reading the channel the player names.
#pragma once

#include <memory>

namespace eng {
class DataFolder;
}
namespace quibb::voting {
class ChatConnection;
}

class StreamChat {
  public:
    // Reads the chat settings (the settings file in `folder`, then the environment). Make it
    // before the game's engine: it must outlive the scene that counts its votes.
    explicit StreamChat(const eng::DataFolder& folder);
    // Detaches from the game and closes the connection.
    ~StreamChat();
    StreamChat(const StreamChat&) = delete;
    StreamChat& operator=(const StreamChat&) = delete;

    // Once the game scene is up: its votes go to the audience vote, the voting toggle starts and
    // stops it, and the user-name panel's channel is the one read. Voting already switched on
    // starts it at once.
    void Attach();

    quibb::voting::ChatConnection& connection() { return *chat_; }

  private:
    std::unique_ptr<quibb::voting::ChatConnection> chat_;
    bool attached_ = false;
};
