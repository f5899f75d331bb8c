// Item names for content files and the picture each item is drawn with.
#include "game/Items.h"

#include <array>

#include "game/EnumNames.h"

namespace {

constexpr std::array<std::string_view, kItemCount> kNames = {
    "Flashlight", "Batteries", "LitFlashlight", "BallofBugs", "LooseChange", "SmallKey",
    "TimeTravelBox", "Notes", "Artifact", "Lard", "Claymore", "BugPuppets", "TechnoVuz", "Phone",
    "Suit", "Casual", "Armor", "Pasties", "AteVevav", "AteFood", "AteBadFood", "HasAmnesia",
    "Gossip", "IsLizardDemon", "IsGhost", "IsSanta", "NaughtyNiceList", "ElfBag", "SantaSuit",
    "IsHotdog", "HotdogSuit", "Hotdogs", "Pen", "Letters", "RewrittenLetters", "StandParts",
    "Marketing", "IsDetective", "DetectiveSuit", "MagnifyingGlass", "Puppies", "TastingHelmet",
    "SuctionHands", "MagicWipes", "HasCase", "DetectiveID", "GoodPhone", "NoCase", "NoGifts",
    "NoHotdogs", "NoMarketing", "NoNotes", "NoStand", "NotDetective", "OldCD", "NONE",
};

static_assert(kNames.back() == "NONE");
static_assert(static_cast<int32_t>(Items::NONE) == kItemCount - 1);
static_assert(kNames[static_cast<int32_t>(Items::GoodPhone)] == "GoodPhone");

// One emoji each, chosen so the row reads at a glance. Only codepoints the colour emoji font
// draws on their own: no variation selectors or joined sequences, which a plain glyph-by-glyph
// renderer would show as boxes.
constexpr std::array<std::string_view, kItemCount - 1> kPictures = {
    "🔦",  // Flashlight
    "🔋",  // Batteries
    "💡",  // LitFlashlight
    "🐛",  // BallofBugs
    "🪙",  // LooseChange
    "🔑",  // SmallKey
    "⏳",  // TimeTravelBox
    "📝",  // Notes
    "🏺",  // Artifact
    "🧈",  // Lard
    "🗡",  // Claymore
    "🐞",  // BugPuppets
    "🤖",  // TechnoVuz
    "📞",  // Phone
    "👔",  // Suit
    "👕",  // Casual
    "🛡",  // Armor
    "👙",  // Pasties
    "🫃",  // AteVevav: a neighbour in the belly
    "🍳",  // AteFood
    "🤢",  // AteBadFood
    "😵",  // HasAmnesia
    "💬",  // Gossip
    "🦎",  // IsLizardDemon
    "👻",  // IsGhost
    "🎅",  // IsSanta
    "📜",  // NaughtyNiceList
    "🧝",  // ElfBag
    "🧣",  // SantaSuit
    "🌭",  // IsHotdog
    "🎭",  // HotdogSuit: a costume
    "🌭",  // Hotdogs
    "🖊",  // Pen
    "💌",  // Letters
    "✍",   // RewrittenLetters
    "🔩",  // StandParts
    "📢",  // Marketing
    "🕵",  // IsDetective
    "🧥",  // DetectiveSuit: the trench coat
    "🔍",  // MagnifyingGlass
    "🐶",  // Puppies
    "🪖",  // TastingHelmet
    "🪠",  // SuctionHands
    "🧻",  // MagicWipes
    "💼",  // HasCase
    "🪪",  // DetectiveID
    "📱",  // GoodPhone
    "📂",  // NoCase: an empty case folder
    "📭",  // NoGifts
    "🍽",  // NoHotdogs: an empty plate
    "📉",  // NoMarketing
    "🗒",  // NoNotes: a blank pad
    "🚧",  // NoStand
    "😓",  // NotDetective
    "💿",  // OldCD
};

constexpr std::array<std::string_view, kHintItemCount> kHintNames = {
    "NoFood", "NoClothes", "NoNotes", "Food", "Clothes", "Flashlight", "Batteries",
    "LitFlashlight", "BallofBugs", "LooseChange", "SmallKey", "TimeTravelBox", "Notes",
    "Artifact", "Lard", "Claymore", "BugPuppets", "TechnoVuz", "Phone",
};

static_assert(kHintNames.back() == "Phone");
static_assert(static_cast<int32_t>(HintItems::Phone) == kHintItemCount - 1);

}  // namespace

std::string_view ItemName(Items item) { return EnumName(kNames, item); }

std::optional<Items> ItemFromName(std::string_view name) {
    return EnumFromName<Items>(kNames, name);
}

std::string ItemPicture(Items item) {
    const auto v = static_cast<int32_t>(item);
    if (v < 0 || v >= static_cast<int32_t>(kPictures.size())) return {};
    return "emoji:" + std::string(kPictures[v]);
}

std::string_view HintItemName(HintItems item) { return EnumName(kHintNames, item); }

std::optional<HintItems> HintItemFromName(std::string_view name) {
    return EnumFromName<HintItems>(kHintNames, name);
}
