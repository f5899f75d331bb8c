// The picture each item is drawn with.
#include "game/Items.h"

#include <array>

namespace {

static_assert(EnumName(Items::GoodPhone) == "GoodPhone" && EnumName(Items::NONE) == "NONE");

// One emoji each, chosen so the row reads at a glance. Only codepoints the colour emoji font
// draws on their own: no variation selectors or joined sequences, which a plain glyph-by-glyph
// renderer would show as boxes.
constexpr std::array<std::string_view, kItemCount - 1> kPictures = {
    "🔦",     // Flashlight
    "🔋",     // Batteries
    "💡",     // LitFlashlight
    "🐛",     // BallofBugs
    "🪙",  // LooseChange
    "🔑",     // SmallKey
    "⏳",     // TimeTravelBox
    "📝",     // Notes
    "🏺",  // Artifact
    "🧈",  // Lard
    "🗡",  // Claymore
    "🐞",     // BugPuppets
    "🤖",  // TechnoVuz
    "📞",     // Phone
    "👔",     // Suit
    "👕",     // Casual
    "🛡",  // Armor
    "👙",     // Pasties
    "🫃",  // AteVevav: a neighbour in the belly
    "🍳",     // AteFood
    "🤢",  // AteBadFood
    "😵",     // HasAmnesia
    "💬",     // Gossip
    "🦎",  // IsLizardDemon
    "👻",     // IsGhost
    "🎅",     // IsSanta
    "📜",     // NaughtyNiceList
    "🧝",  // ElfBag
    "🧣",  // SantaSuit
    "🌭",  // IsHotdog
    "🎭",     // HotdogSuit: a costume
    "🌭",  // Hotdogs
    "🖊",  // Pen
    "💌",     // Letters
    "✍",     // RewrittenLetters
    "🔩",     // StandParts
    "📢",     // Marketing
    "🕵",  // IsDetective
    "🧥",  // DetectiveSuit: the trench coat
    "🔍",     // MagnifyingGlass
    "🐶",     // Puppies
    "🪖",  // TastingHelmet
    "🪠",  // SuctionHands
    "🧻",  // MagicWipes
    "💼",     // HasCase
    "🪪",  // DetectiveID
    "📱",     // GoodPhone
    "📂",     // NoCase: an empty case folder
    "📭",     // NoGifts
    "🍽",  // NoHotdogs: an empty plate
    "📉",     // NoMarketing
    "🗒",  // NoNotes: a blank pad
    "🚧",     // NoStand
    "😓",     // NotDetective
    "💿",     // OldCD
};

}  // namespace

std::string ItemPicture(Items item) {
    const auto v = static_cast<int32_t>(item);
    if (v < 0 || v >= static_cast<int32_t>(kPictures.size())) return {};
    return "emoji:" + std::string(kPictures[v]);
}
