// Reading the streaming chat's settings.
#include "game/ChatSettings.h"

#include <charconv>
#include <cstdlib>

#include "game/SettingsText.h"

// Gathers the chat settings from the environment and the settings text, and joins token and prefix
// into the password. Read looks up every setting through this table, so a key without a row here
// reads as empty even when the settings text has it.
const std::array<ChatSettingName, 11> kChatSettingNames = {{
    {"chat_server", "QUIBB_CHAT_SERVER"},
    {"chat_port", "QUIBB_CHAT_PORT"},
    {"chat_tls", "QUIBB_CHAT_TLS"},
    {"chat_ca_file", "QUIBB_CHAT_CA_FILE"},
    {"chat_channel", "QUIBB_CHAT_CHANNEL"},
    {"chat_nick", "QUIBB_CHAT_NICK"},
    {"chat_bot_access_token", "QUIBB_CHAT_BOT_ACCESS_TOKEN"},
    {"chat_token_prefix", "QUIBB_CHAT_TOKEN_PREFIX"},
    {"chat_bot_refresh_token", "QUIBB_CHAT_BOT_REFRESH_TOKEN"},
    {"chat_client_id", "QUIBB_CHAT_CLIENT_ID"},
    {"chat_client_secret", "QUIBB_CHAT_CLIENT_SECRET"},
}};

namespace {

// Matches exact lower case only, so "Off" or "FALSE" does not count as off.
bool IsOff(std::string_view v) {
    return v == "off" || v == "no" || v == "0" || v == "false";
}

}  // namespace

std::string ChatSettings::Password() const {
    if (bot_access_token.empty()) return "";
    // A token that already carries the prefix is not given it twice: with "oauth:", both "abc" and
    // "oauth:abc" give "oauth:abc".
    if (tokenPrefix.empty() || tokenPrefix == "none" ||
        bot_access_token.compare(0, tokenPrefix.size(), tokenPrefix) == 0)
        return bot_access_token;
    return tokenPrefix + bot_access_token;
}

ChatSettings ChatSettings::Read(const eng::DataFolder* folder) {
    const std::string file = ReadSettingsFile(folder).value_or("");
    auto value = [&](std::string_view key) -> std::string {
        for (const auto& n : kChatSettingNames)
            if (n.fileKey == key) {
                // A variable that is set but empty counts as unset and falls through to the file.
                if (const char* v = std::getenv(std::string(n.envName).c_str()); v && *v) return v;
                return SettingIn(file, key);
            }
        return "";
    };
    ChatSettings s;
    s.server = value("chat_server");
    const std::string port = value("chat_port");
    int p = 0;
    // The whole text must be a number from 1 to 65535; "6697x" or "70000" leaves port at 0, and
    // Port() then chooses by tls.
    if (auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
        ec == std::errc{} && end == port.data() + port.size() && p > 0 && p < 65536)
        s.port = p;
    // An unset or unrecognised value keeps TLS on.
    s.tls = !IsOff(value("chat_tls"));
    s.caFile = value("chat_ca_file");
    s.twitchChannel = value("chat_channel");
    s.nick = value("chat_nick");
    s.bot_access_token = value("chat_bot_access_token");
    // An empty value keeps the default prefix, so sending the bare token takes "none".
    if (const std::string prefix = value("chat_token_prefix"); !prefix.empty())
        s.tokenPrefix = prefix;
    s.bot_refresh_token = value("chat_bot_refresh_token");
    s.client_id = value("chat_client_id");
    s.client_secret = value("chat_client_secret");
    return s;
}
