// The episode sheets (papers): which exist, their titles, episodes and rewards.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Endings.h"
#include "game/EnumNames.h"

// Stored by number in authored data: append only.
enum class Papers : int32_t {
    TheInterview1, TheInterview2, VovozoGuilty, AroundTown, MayorTomsOffice, DetectiveEndings,
    VizorHotdogBoyCase, EyesCase, BugVigilanteCase, CantFindCatCase, AroundTownHotdog,
    ForgotHotdogs, ForgotStand, ForgotMarketing, HotdogEndings, GiveGifts, SantaEndings, BugCase2,
};

inline constexpr int32_t kPaperCount = 18;

inline constexpr std::array<std::string_view, kPaperCount> kPaperNames = {
    "TheInterview1", "TheInterview2", "VovozoGuilty", "AroundTown", "MayorTomsOffice",
    "DetectiveEndings", "VizorHotdogBoyCase", "EyesCase", "BugVigilanteCase", "CantFindCatCase",
    "AroundTownHotdog", "ForgotHotdogs", "ForgotStand", "ForgotMarketing", "HotdogEndings",
    "GiveGifts", "SantaEndings", "BugCase2",
};

inline std::optional<Papers> PaperFromName(std::string_view n) { return EnumFromName<Papers>(kPaperNames, n); }
inline std::string_view PaperName(Papers p) { return EnumName(kPaperNames, p); }

// Authored: the endings one sheet lists, in tile order.
struct WhichEndingsOnPaper {
    Papers paper;
    std::vector<Endings> ending;
    WhichEndingsOnPaper(Papers paper, std::vector<Endings> ending)
        : paper(paper), ending(std::move(ending)) {}
};

// A sheet's title and episode (0 main, 1 Christmas, 2 hotdog, 3 detective).
struct TitleAndDLC {
    std::string title;
    int32_t whichDLC;
    TitleAndDLC(std::string title, int32_t whichDLC) : title(std::move(title)), whichDLC(whichDLC) {}
};

// Endings reached and endings listed on one sheet.
struct LengthAndTotal {
    int32_t length;
    int32_t total;
    LengthAndTotal(int32_t length, int32_t total) : length(length), total(total) {}
};

// A sheet's reward. Empty texts and no picture for the sheets that give none.
struct UnlockAndUnlockVar {
    std::string unlockVar;
    std::string unlockTitle;
    std::string unlockDescription;  // "New Cursor" ...; nothing shows it
    std::string icon;               // picture name; empty for no picture
    bool shouldWhite;
    UnlockAndUnlockVar(std::string unlockVar, std::string unlockTitle,
                       std::string unlockDescription, std::string icon, bool shouldWhite)
        : unlockVar(std::move(unlockVar)),
          unlockTitle(std::move(unlockTitle)),
          unlockDescription(std::move(unlockDescription)),
          icon(std::move(icon)),
          shouldWhite(shouldWhite) {}
};

// The fixed facts of one sheet.
struct PaperRow {
    Papers paper;
    std::string_view title;
    int32_t episode;
    std::string_view rewardKey;  // empty: the sheet gives nothing
    std::string_view rewardTitle;
    std::string_view achieveName;
};

// Null for a number outside the enumeration.
const PaperRow* FindPaperRow(Papers paper);

// The title and episode; the empty title and episode 0 for other numbers.
TitleAndDLC PaperTitleAndDLC(Papers paper);

// The reward the sheet gives once all its endings are reached.
UnlockAndUnlockVar PaperReward(Papers paper);
