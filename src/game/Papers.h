// The episode sheets (papers) and the small records the sheets' screens pass around.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Endings.h"
#include "game/EnumNames.h"

// Stored by number in authored data: append only.
#define QUIBB_PAPERS(X)   \
    X(TheInterview1)      \
    X(TheInterview2)      \
    X(VovozoGuilty)       \
    X(AroundTown)         \
    X(MayorTomsOffice)    \
    X(DetectiveEndings)   \
    X(VizorHotdogBoyCase) \
    X(EyesCase)           \
    X(BugVigilanteCase)   \
    X(CantFindCatCase)    \
    X(AroundTownHotdog)   \
    X(ForgotHotdogs)      \
    X(ForgotStand)        \
    X(ForgotMarketing)    \
    X(HotdogEndings)      \
    X(GiveGifts)          \
    X(SantaEndings)       \
    X(BugCase2)
QUIBB_ENUM(Papers, QUIBB_PAPERS)

inline constexpr int32_t kPaperCount = kEnumCount<Papers>;
inline constexpr const auto& kPaperNames = EnumNames<Papers>::names;

inline std::optional<Papers> PaperFromName(std::string_view n) {
    return EnumFromName<Papers>(n);
}
inline std::string_view PaperName(Papers p) {
    return EnumName(p);
}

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
    TitleAndDLC(std::string title, int32_t whichDLC)
        : title(std::move(title)), whichDLC(whichDLC) {}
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
