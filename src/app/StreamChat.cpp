// Wiring the chat connection into the audience vote.
#include "app/StreamChat.h"

#include <string>

#include "game/ChatSettings.h"
#include "voting/TwitchClient.h"
#include "voting/chat/ChatConnection.h"

StreamChat::StreamChat(const eng::DataFolder& folder)
    : chat_(std::make_unique<quibb::voting::ChatConnection>(ChatSettings::Read(&folder))) {}

StreamChat::~StreamChat() {
    if (attached_) {
        TwitchClient::AttachFeed(nullptr);
        TwitchClient::OnChannelChosen(nullptr);
        TwitchClient::OnVotingSwitched(nullptr);
    }
    chat_->Stop();
}

void StreamChat::Attach() {
    quibb::voting::ChatConnection* chat = chat_.get();
    TwitchClient::AttachFeed(chat);
    TwitchClient::OnChannelChosen([chat](const std::string& name) { chat->SetChannel(name); });
    TwitchClient::OnVotingSwitched([chat](bool on) {
        if (on)
            chat->Start();
        else
            chat->Stop();
    });
    attached_ = true;
    TwitchClient::VotingSwitched();
}
