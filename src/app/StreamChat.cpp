// Wiring the chat connection into the audience vote.
#include "app/StreamChat.h"

#include "game/ChatSettings.h"
#include "voting/TwitchClient.h"
#include "voting/chat/ChatConnection.h"

StreamChat::StreamChat(const eng::DataFolder& folder)
    : chat_(std::make_unique<quibb::voting::ChatConnection>(ChatSettings::Read(&folder))) {}

StreamChat::~StreamChat() {
    if (attached_) {
        TwitchClient::AttachFeed(nullptr);
    }
    chat_->Stop();
}

void StreamChat::Attach() {
    // The game drives the connection through the feed: the channel the player names, and
    // Start and Stop with the voting toggle (at once here when voting is already on).
    TwitchClient::AttachFeed(chat_.get());
    attached_ = true;
}
