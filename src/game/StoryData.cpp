// The one run-state object, its reset and its snapshot.
#include "game/StoryData.h"

#include <cstdlib>
#include <utility>

StoryData StoryData::current;

namespace {
// The streaming chat settings come from the environment (or the settings file, which the app
// loads into the environment's place); they are never part of the source or the log.
std::string Setting(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

void StoryData::Reset() {
    current = StoryData();
    current.chat.client_id = Setting("QUIBB_CHAT_CLIENT_ID");
    current.chat.client_secret = Setting("QUIBB_CHAT_CLIENT_SECRET");
    current.chat.bot_access_token = Setting("QUIBB_CHAT_BOT_ACCESS_TOKEN");
    current.chat.bot_refresh_token = Setting("QUIBB_CHAT_BOT_REFRESH_TOKEN");
    current.chat.twitchChannel = Setting("QUIBB_CHAT_CHANNEL");
}

StoryData::Saved StoryData::Snapshot() {
    return {current.saveData, current.runData, current.stringData, current.session};
}

void StoryData::Restore(Saved saved) {
    current.saveData = std::move(saved.saveData);
    current.runData = std::move(saved.runData);
    current.stringData = std::move(saved.stringData);
    current.session = std::move(saved.session);
}
