// What Quibb carries or has become: the item kinds, their names in content files, and pictures.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/EnumNames.h"

// Value order matters: save data, endings and content refer to items by these numbers.
#define QUIBB_ITEMS(X)  \
    X(Flashlight)       \
    X(Batteries)        \
    X(LitFlashlight)    \
    X(BallofBugs)       \
    X(LooseChange)      \
    X(SmallKey)         \
    X(TimeTravelBox)    \
    X(Notes)            \
    X(Artifact)         \
    X(Lard)             \
    X(Claymore)         \
    X(BugPuppets)       \
    X(TechnoVuz)        \
    X(Phone)            \
    X(Suit)             \
    X(Casual)           \
    X(Armor)            \
    X(Pasties)          \
    X(AteVevav)         \
    X(AteFood)          \
    X(AteBadFood)       \
    X(HasAmnesia)       \
    X(Gossip)           \
    X(IsLizardDemon)    \
    X(IsGhost)          \
    X(IsSanta)          \
    X(NaughtyNiceList)  \
    X(ElfBag)           \
    X(SantaSuit)        \
    X(IsHotdog)         \
    X(HotdogSuit)       \
    X(Hotdogs)          \
    X(Pen)              \
    X(Letters)          \
    X(RewrittenLetters) \
    X(StandParts)       \
    X(Marketing)        \
    X(IsDetective)      \
    X(DetectiveSuit)    \
    X(MagnifyingGlass)  \
    X(Puppies)          \
    X(TastingHelmet)    \
    X(SuctionHands)     \
    X(MagicWipes)       \
    X(HasCase)          \
    X(DetectiveID)      \
    X(GoodPhone)        \
    X(NoCase)           \
    X(NoGifts)          \
    X(NoHotdogs)        \
    X(NoMarketing)      \
    X(NoNotes)          \
    X(NoStand)          \
    X(NotDetective)     \
    X(OldCD)            \
    X(NONE)
QUIBB_ENUM(Items, QUIBB_ITEMS)

// Number of values including NONE; every value below NONE has a picture.
inline constexpr int32_t kItemCount = kEnumCount<Items>;

// The ending illustrations' own pictures: they never enter the inventory, so have no name to show.
constexpr bool IsPictureOnlyItem(Items item) {
    return item >= Items::NoCase && item <= Items::NotDetective;
}

inline std::string_view ItemName(Items item) {
    return EnumName(item);
}
inline std::optional<Items> ItemFromName(std::string_view name) {
    return EnumFromName<Items>(name);
}

// The picture of an item ("emoji:" and one emoji); empty for NONE and numbers outside.
std::string ItemPicture(Items item);

// The answer to "which item does this data key stand for", with the name the readout shows.
struct ItemsAndName {
    Items item;
    std::string name;
    ItemsAndName(Items theItem, std::string theName) : item(theItem), name(std::move(theName)) {}
};

// What an ending's hint list can ask the player to try.
#define QUIBB_HINT_ITEMS(X) \
    X(NoFood)               \
    X(NoClothes)            \
    X(NoNotes)              \
    X(Food)                 \
    X(Clothes)              \
    X(Flashlight)           \
    X(Batteries)            \
    X(LitFlashlight)        \
    X(BallofBugs)           \
    X(LooseChange)          \
    X(SmallKey)             \
    X(TimeTravelBox)        \
    X(Notes)                \
    X(Artifact)             \
    X(Lard)                 \
    X(Claymore)             \
    X(BugPuppets)           \
    X(TechnoVuz)            \
    X(Phone)
QUIBB_ENUM(HintItems, QUIBB_HINT_ITEMS)

inline constexpr int32_t kHintItemCount = kEnumCount<HintItems>;

inline std::string_view HintItemName(HintItems item) {
    return EnumName(item);
}
inline std::optional<HintItems> HintItemFromName(std::string_view name) {
    return EnumFromName<HintItems>(name);
}
