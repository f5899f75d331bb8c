// The controller's item look-ups: which item a data key stands for, its picture, the readout.
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "game/Items.h"
#include "story/controller/StoryParent.h"

namespace {

struct KeyRow {
    std::string_view key;
    Items item;
    std::string_view name;
};

// Keys with a fixed answer. "Clothes" and "GoodPhone" depend on more than the key and are
// answered before this table is consulted.
constexpr KeyRow kKeyRows[] = {
    {"Flashlight", Items::Flashlight, "Flashlight"},
    {"HasBatteries", Items::Batteries, "Batteries"},
    {"FlashlightWithBatteries", Items::LitFlashlight, "Lit Flashlight"},
    {"HasBugs", Items::BallofBugs, "Ball of Bugs"},
    {"Change", Items::LooseChange, "Loose Change"},
    {"SmallKey", Items::SmallKey, "Small Key"},
    {"HasTimeBox", Items::TimeTravelBox, "Time Travel Box"},
    {"HasDemNotes", Items::Notes, "Notes"},
    {"HasArtifact", Items::Artifact, "Artifact"},
    {"HasLardBottle", Items::Lard, "Lard"},
    {"HasClaymore", Items::Claymore, "Laser Claymore"},
    {"HasBugPuppets", Items::BugPuppets, "Bug Puppets"},
    {"TechnoVuz", Items::TechnoVuz, "Techno Vuz"},
    {"Phone", Items::Phone, "Working Phone"},
    {"HasConsumedVevav", Items::AteVevav, "Vevav"},
    {"HadBreakfast", Items::AteFood, "Food"},
    {"HadBadFood", Items::AteBadFood, "Bad Food"},
    {"HasAmnesia", Items::HasAmnesia, "Amnesia"},
    {"Gossip", Items::Gossip, "Gossip"},
    {"IsLizardDemon", Items::IsLizardDemon, "Lizard Demon"},
    {"IsGhost", Items::IsGhost, "Ghost"},
    {"IsSanta", Items::IsSanta, "Santa"},
    {"HasSantaNotes", Items::NaughtyNiceList, "Naughty Nice List"},
    {"BagOfElves", Items::ElfBag, "Elf Bag"},
    {"IsHotdog", Items::IsHotdog, "Hotdog"},
    {"HasHotdogs", Items::Hotdogs, "Hotdogs"},
    {"HasPen", Items::Pen, "Pen"},
    {"HasLoveLetters", Items::Letters, "Letters"},
    {"HasFishLetters", Items::RewrittenLetters, "Rewritten Letters"},
    {"HasRedoneLetter", Items::RewrittenLetters, "Rewritten Letters"},
    {"HasStandParts", Items::StandParts, "Stand Parts"},
    {"HasMarketing", Items::Marketing, "Marketing"},
    {"IsDetective", Items::IsDetective, "Detective"},
    {"HasMagGlass", Items::MagnifyingGlass, "Magnifying Glass"},
    {"HasBabies", Items::Puppies, "Puppies"},
    {"HasTastingHelmet", Items::TastingHelmet, "Tasting Helmet"},
    {"HasSuctionHands", Items::SuctionHands, "Suction Hands"},
    {"HasMagicWipes", Items::MagicWipes, "Magic Wipes"},
    {"Case", Items::HasCase, "Case"},
    {"DetectiveID", Items::DetectiveID, "Detective ID"},
    {"CD", Items::OldCD, "Old CD"},
};

ItemsAndName ClothesFor(int32_t goingTo) {
    switch (goingTo) {
        case 1:
            return {Items::Suit, "Suit"};
        case 2:
            return {Items::Casual, "Casual Clothes"};
        case 3:
            return {Items::Armor, "Armor"};
        case 4:
            return {Items::Pasties, "Pasties"};
        case 5:
            return {Items::SantaSuit, "Santa Suit"};
        case 6:
            return {Items::HotdogSuit, "Hotdog Suit"};
        // Writing 0 takes clothes off; only the detective suit answers to it, so taking off
        // any other outfit leaves its picture in the row.
        default:
            return {Items::DetectiveSuit, "Detective Suit"};
    }
}

}  // namespace

ItemsAndName StoryParent::GetItemFromString(std::string_view theSaveString, int32_t goingTo) {
    if (theSaveString == "Clothes") return ClothesFor(goingTo);
    // Once the working phone is in the save it is carried into every run, so the key no
    // longer hands out a second one.
    if (theSaveString == "GoodPhone") {
        if (GetSaveData("GoodPhone") == 0) return {Items::GoodPhone, "Working Phone"};
        return {Items::NONE, ""};
    }
    for (const KeyRow& row : kKeyRows) {
        if (row.key != theSaveString) continue;
        if (row.item == Items::HasAmnesia) eng::Log("GETTING AMNESIA");
        return {row.item, std::string(row.name)};
    }
    return {Items::NONE, ""};
}

std::string StoryParent::GetItemSprite(Items fromItem) {
    const auto v = static_cast<int32_t>(fromItem);
    if (v < 0 || v >= static_cast<int32_t>(Items::NONE)) return {};
    if (theParent && theParent->myItemSprites.size() > static_cast<size_t>(v))
        return theParent->myItemSprites[v];
    return ItemPicture(fromItem);
}

void StoryParent::SetItemText(const std::string& toText) {
    if (theParent && theParent->itemReadout) theParent->itemReadout->text = toText;
}
