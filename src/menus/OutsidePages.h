// The outside pages that menu buttons open. Their addresses are settings, never part of the
// source: the environment, else the settings file "settings.txt" in the data folder.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace eng {
class DataFolder;
class Application;
}  // namespace eng

enum class OutsidePage {
    AuthorSocial,         // the author's social-media page
    AuthorSupporter,      // the author's supporter page
    CommunityChatA,       // community chat invitation A
    EarlierGameStore,     // store page of the maker's earlier game
    SiblingEpisodeStore,  // store page of the sibling episode
    PublisherChat,        // the publisher's chat server
    CommunityChatB,       // community chat invitation B
    PublisherSocial,      // the publisher's social-media page
    PublisherStore,       // the publisher's store page
};
inline constexpr int kOutsidePageCount = 9;

struct OutsidePageSetting {
    OutsidePage page;
    std::string_view fileKey;  // key in settings.txt
    std::string_view envName;  // environment variable
};
extern const std::array<OutsidePageSetting, kOutsidePageCount> kOutsidePageSettings;

class OutsidePages {
  public:
    // Reads the settings; a missing file or variable leaves that page unset.
    static void Load(const eng::DataFolder* folder);
    // The page's address, empty when unset.
    static const std::string& Address(OutsidePage page);
    static void SetAddress(OutsidePage page, std::string address);  // tests
    static void Clear();
    // Opens the page when its address is set; with none, the button only clicked.
    static bool Open(eng::Application& app, OutsidePage page);

    // Parses "key = value" lines; "#" starts a comment line. Unknown keys are ignored.
    static void ReadSettingsText(std::string_view text);

  private:
    static std::array<std::string, kOutsidePageCount> addresses_;
};
