// What Quibb carries or has become: the item kinds, their names in content files, and pictures.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Value order matters: save data, endings and content refer to items by these numbers.
enum class Items : int32_t {
    Flashlight, Batteries, LitFlashlight, BallofBugs, LooseChange, SmallKey, TimeTravelBox, Notes,
    Artifact, Lard, Claymore, BugPuppets, TechnoVuz, Phone, Suit, Casual, Armor, Pasties, AteVevav,
    AteFood, AteBadFood, HasAmnesia, Gossip, IsLizardDemon, IsGhost, IsSanta, NaughtyNiceList,
    ElfBag, SantaSuit, IsHotdog, HotdogSuit, Hotdogs, Pen, Letters, RewrittenLetters, StandParts,
    Marketing, IsDetective, DetectiveSuit, MagnifyingGlass, Puppies, TastingHelmet, SuctionHands,
    MagicWipes, HasCase, DetectiveID, GoodPhone, NoCase, NoGifts, NoHotdogs, NoMarketing, NoNotes,
    NoStand, NotDetective, OldCD, NONE,
};

// Number of values including NONE; every value below NONE has a picture.
inline constexpr int32_t kItemCount = 56;

// The ending illustrations' own pictures: they never enter the inventory, so have no name to show.
constexpr bool IsPictureOnlyItem(Items item) {
    return item >= Items::NoCase && item <= Items::NotDetective;
}

// The value's name as content files write it; empty for a number outside the enumeration.
std::string_view ItemName(Items item);
// The value a content file names; case-sensitive, so a misspelt name is caught, not guessed.
std::optional<Items> ItemFromName(std::string_view name);

// The picture of an item ("emoji:" and one emoji); empty for NONE and numbers outside.
std::string ItemPicture(Items item);

// The answer to "which item does this data key stand for", with the name the readout shows.
struct ItemsAndName {
    Items item;
    std::string name;
    ItemsAndName(Items theItem, std::string theName) : item(theItem), name(std::move(theName)) {}
};

// What an ending's hint list can ask the player to try.
enum class HintItems : int32_t {
    NoFood, NoClothes, NoNotes, Food, Clothes, Flashlight, Batteries, LitFlashlight, BallofBugs,
    LooseChange, SmallKey, TimeTravelBox, Notes, Artifact, Lard, Claymore, BugPuppets, TechnoVuz,
    Phone,
};

inline constexpr int32_t kHintItemCount = 19;

std::string_view HintItemName(HintItems item);
std::optional<HintItems> HintItemFromName(std::string_view name);
