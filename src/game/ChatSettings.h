// The streaming chat's settings: the chat server, the channel and the credentials. They come
// from the data folder's "settings.txt" and the environment (which wins), never from the
// source, and are never logged or shown.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace eng {
class DataFolder;
}

struct ChatSettings {
    // The chat service's application and bot credentials.
    std::string client_id, client_secret, bot_access_token, bot_refresh_token;
    // The stream whose chat is read until the player types another.
    std::string twitchChannel;

    // The chat server. With no server set the game has no chat to read.
    std::string server;
    int port = 0;  // 0: 6697 with TLS, 6667 without
    bool tls = true;
    std::string caFile;  // certificates to trust besides the system's, for a server of one's own
    // The nick to sign in with; with no token and no nick, a made-up guest nick reads only.
    std::string nick;
    // The bot access token is sent as the password with this in front ("oauth:" unless set;
    // "none" for the token as it is).
    std::string tokenPrefix = "oauth:";

    int Port() const { return port > 0 ? port : tls ? 6697 : 6667; }
    // The password to sign in with: the token behind its prefix, empty without a token.
    std::string Password() const;

    // Settings file first, then the environment; no folder: the environment only.
    static ChatSettings Read(const eng::DataFolder* folder);
};

struct ChatSettingName {
    std::string_view fileKey;  // key in settings.txt
    std::string_view envName;  // environment variable
};
// Every chat setting, in the order of the table in the README.
extern const std::array<ChatSettingName, 11> kChatSettingNames;
