// The story controller's adventure parser, a component beside it: holds the running
// adventure's properties.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "custom/AdventureParser.h"
#include "engine/Component.h"
#include "game/PropertiesForCustom.h"
#include "game/StoryData.h"

class DialogManager : public eng::Component, public AdventureParser {
  public:
    // The properties of the adventure being played. Set means a custom adventure runs,
    // which is how the rest of the game knows to prefix variable keys; the main menu
    // clears it.
    static inline std::optional<PropertiesForCustom>& props = StoryData::current.session.props;

    // Parses `useThisInstead` when given (a curated adventure), else the "Adventure.txt"
    // of the folder `fromFile`. Replaces `props` first, so after a failure it holds what
    // was read up to the bad line. Nothing on an error; the message went to the message line.
    std::optional<DialogTreeMap> GetDialogFromFile(
        const std::string& fromFile, std::optional<std::string_view> useThisInstead = std::nullopt);

    // The one-argument form, reading into `props` (created when absent).
    std::optional<std::vector<SectionHolder>> GetSections(Lines split);
    using AdventureParser::GetSections;

    // The whole text of the folder's adventure, as the story controller reads it. Unset:
    // the file is read directly, and an unreadable file counts as an empty adventure.
    std::function<std::string(const std::string& fileName)> getFile;
};
