// Reading the outside page addresses from the environment or the data folder's settings file.
#include "menus/OutsidePages.h"

#include <cstdlib>

#include "engine/Application.h"
#include "engine/storage/DataFolder.h"
#include "game/SettingsText.h"

// Keeps one address per outside page in a static array indexed by the page's enum number. This
// table ties the page to its settings key and environment variable, and Load uses it to fill the
// array from the file and then from the environment. Open reads the result. A new page needs an
// enumerator, a row here and a larger kOutsidePageCount.
const std::array<OutsidePageSetting, kOutsidePageCount> kOutsidePageSettings = {{
    {OutsidePage::AuthorSocial, "AuthorSocialPage", "QUIBB_PAGE_AUTHOR_SOCIAL"},
    {OutsidePage::AuthorSupporter, "AuthorSupporterPage", "QUIBB_PAGE_AUTHOR_SUPPORTER"},
    {OutsidePage::CommunityChatA, "CommunityChatA", "QUIBB_PAGE_COMMUNITY_CHAT_A"},
    {OutsidePage::EarlierGameStore, "EarlierGameStorePage", "QUIBB_PAGE_EARLIER_GAME_STORE"},
    {OutsidePage::SiblingEpisodeStore, "SiblingEpisodeStorePage",
     "QUIBB_PAGE_SIBLING_EPISODE_STORE"},
    {OutsidePage::PublisherChat, "PublisherChat", "QUIBB_PAGE_PUBLISHER_CHAT"},
    {OutsidePage::CommunityChatB, "CommunityChatB", "QUIBB_PAGE_COMMUNITY_CHAT_B"},
    {OutsidePage::PublisherSocial, "PublisherSocialPage", "QUIBB_PAGE_PUBLISHER_SOCIAL"},
    {OutsidePage::PublisherStore, "PublisherStorePage", "QUIBB_PAGE_PUBLISHER_STORE"},
}};

std::array<std::string, kOutsidePageCount> OutsidePages::addresses_;

void OutsidePages::Clear() {
    for (auto& a : addresses_) a.clear();
}

void OutsidePages::ReadSettingsText(std::string_view text) {
    // A match overwrites the entry, so when a key comes up twice the later value stays.
    for (const auto& [key, value] : SettingsLines(text))
        for (const auto& s : kOutsidePageSettings)
            if (s.fileKey == key) addresses_[static_cast<int>(s.page)] = std::string(value);
}

// A variable that is set but empty leaves the file's address standing, so the environment can
// replace an address but not remove one.
void OutsidePages::Load(const eng::DataFolder* folder) {
    // Without this, an address from an earlier Load would survive after its setting was removed.
    Clear();
    if (auto text = ReadSettingsFile(folder)) ReadSettingsText(*text);
    // The environment wins over the file.
    for (const auto& s : kOutsidePageSettings)
        if (const char* v = std::getenv(std::string(s.envName).c_str()); v && *v)
            addresses_[static_cast<int>(s.page)] = v;
}

const std::string& OutsidePages::Address(OutsidePage page) {
    // The reference is to the stored string itself, so a later Load, Clear or SetAddress changes
    // what a caller holding it sees.
    return addresses_[static_cast<int>(page)];
}

void OutsidePages::SetAddress(OutsidePage page, std::string address) {
    addresses_[static_cast<int>(page)] = std::move(address);
}

bool OutsidePages::Open(eng::Application& app, OutsidePage page) {
    const std::string& url = Address(page);
    if (url.empty()) return false;
    return app.OpenAddress(url);  // refuses anything but a web address
}
