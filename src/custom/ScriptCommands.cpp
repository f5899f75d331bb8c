// The names an adventure's commands accept: command words, scene effects, sounds and items.
#include "custom/ScriptCommands.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "custom/ScriptText.h"

namespace script {
namespace {

// The count must match the list. A larger one would leave empty words at the end, and
// IsCommandWord would then accept an empty string.
constexpr std::array<std::string_view, 22> kCommandWords = {
    "navigate",   "guioff",   "guion",         "location", "set",           "store",  "add",
    "addstore",   "subtract", "subtractstore", "multiply", "multiplystore", "divide", "dividestore",
    "background", "effect",   "sound",         "item",     "pause",         "remove", "enddesc",
    "end"};

// Names here must be in lower case, because CommandEffect lower-cases what the author wrote and
// then compares exactly.
constexpr std::pair<std::string_view, Effects> kEffects[] = {
    {"shakeintermit", Effects::ShakeForAmnesia},
    {"startspotlight", Effects::StartSpotlight},
    {"endspotlight", Effects::EndSpotlight},
    {"shakesmall", Effects::Shake},
    {"shakelarge", Effects::ShakeBig},
    {"startrain", Effects::StartRain},
    {"endrain", Effects::EndRain},
    {"startfrogs", Effects::StartFrogs},
    {"endfrogs", Effects::EndFrogs}};

// Sounds whose command name is not simply their own name in lower case.
constexpr std::pair<std::string_view, Sounds> kRenamedSounds[] = {
    {"broadcaststart", Sounds::BroadcastStartJingle},
    {"quibbcrunchelves", Sounds::QuibbCrunchElfs},
    {"portal", Sounds::PortalNormal},
    {"knockmansion", Sounds::KnockOnMansion},
    {"bigdoor", Sounds::BigDoorOpen},
    {"isdetective", Sounds::IsDetectiveSound},
    {"footstepconcrete", Sounds::FootstepsConcrete},
    {"carhorn1", Sounds::GoToDowntown},
    {"carhorn2", Sounds::LeaveDowntownToOutside},
    {"chairforward", Sounds::SecChairForward},
    {"chairbackward", Sounds::SecChairBackward},
    {"cd1", Sounds::GetCD},
    {"cd2", Sounds::CD1},
    {"cd3", Sounds::CD2},
    {"santamagic", Sounds::BeSantaMagic}};

// Adding and removing are looked up separately, as a name may work for only one of them. An empty
// add or remove makes that command treat the name as unknown.
struct ItemRow {
    std::string_view name;
    std::optional<Items> add;
    std::string_view displayName;
    std::optional<Items> remove;
};

// FindItem takes the first row whose name matches, so names must be unique and in lower case.
// "slapquibb" can be added but not removed, and "cds" can be removed but not added, which is why
// its display name is never used.
const ItemRow kItems[] = {
    {"flashlight", Items::Flashlight, "Flashlight", Items::Flashlight},
    {"batteries", Items::Batteries, "Batteries", Items::Batteries},
    {"litflashlight", Items::LitFlashlight, "Lit Flashlight", Items::LitFlashlight},
    {"ballofbugs", Items::BallofBugs, "Ball of Bugs", Items::BallofBugs},
    {"change", Items::LooseChange, "Change", Items::LooseChange},
    {"key", Items::SmallKey, "Key", Items::SmallKey},
    {"timetravelbox", Items::TimeTravelBox, "Time Travel Box", Items::TimeTravelBox},
    {"notes", Items::Notes, "Notes", Items::Notes},
    {"artifact", Items::Artifact, "Artifact", Items::Artifact},
    {"lard", Items::Lard, "Lard", Items::Lard},
    {"claymore", Items::Claymore, "Claymore", Items::Claymore},
    {"bugpuppets", Items::BugPuppets, "Bug Puppets", Items::BugPuppets},
    // Spelt as players' adventures have always spelt it.
    {"tehcnojim", Items::TechnoVuz, "Techno Vuz", Items::TechnoVuz},
    {"phone", Items::GoodPhone, "Phone", Items::GoodPhone},
    {"suit", Items::Suit, "Suit", Items::Suit},
    {"clothes", Items::Casual, "Clothes", Items::Casual},
    {"armor", Items::Armor, "Armor", Items::Armor},
    {"pasties", Items::Pasties, "Pasties", Items::Pasties},
    {"vevav", Items::AteVevav, "Vevav", Items::AteVevav},
    {"food", Items::AteFood, "Food", Items::AteFood},
    {"badfood", Items::AteBadFood, "Bad Food", Items::AteBadFood},
    {"amnesia", Items::HasAmnesia, "Amnesia", Items::HasAmnesia},
    {"gossip", Items::Gossip, "Gossip", Items::Gossip},
    {"lizarddemon", Items::IsLizardDemon, "Lizard Demon", Items::IsLizardDemon},
    {"ghost", Items::IsGhost, "Ghost", Items::IsGhost},
    {"santa", Items::IsSanta, "Santa", Items::IsSanta},
    {"naughtynicelist", Items::NaughtyNiceList, "Naughty Nice List", Items::NaughtyNiceList},
    {"elfbag", Items::ElfBag, "Elf Bag", Items::ElfBag},
    {"santasuit", Items::SantaSuit, "Santa Suit", Items::SantaSuit},
    {"hotdogsalesman", Items::IsHotdog, "Hotdog Salesman", Items::IsHotdog},
    {"hotdogsuit", Items::HotdogSuit, "Hotdog Suit", Items::HotdogSuit},
    {"hotdogs", Items::Hotdogs, "Hotdogs", Items::Hotdogs},
    {"pen", Items::Pen, "Pen", Items::Pen},
    {"letters", Items::Letters, "Letters", Items::Letters},
    {"rewrittenletters", Items::RewrittenLetters, "Rewritten Letters", Items::RewrittenLetters},
    {"standparts", Items::StandParts, "Stand Parts", Items::StandParts},
    {"marketing", Items::Marketing, "Marketing", Items::Marketing},
    {"isdetective", Items::IsDetective, "Detective", Items::IsDetective},
    {"detectivesuit", Items::DetectiveSuit, "Detective Suit", Items::DetectiveSuit},
    {"magnifyingglass", Items::MagnifyingGlass, "Magnifying Glass", Items::MagnifyingGlass},
    {"puppies", Items::Puppies, "Puppies", Items::Puppies},
    {"tastinghelmet", Items::TastingHelmet, "Tasting Helmet", Items::TastingHelmet},
    {"suctionhands", Items::SuctionHands, "Suction Hands", Items::SuctionHands},
    {"magicwipes", Items::MagicWipes, "Magic Wipes", Items::MagicWipes},
    {"hascase", Items::HasCase, "Case", Items::HasCase},
    {"detectiveid", Items::DetectiveID, "Detective ID", Items::DetectiveID},
    {"slapquibb", Items::DetectiveID, "Slap Quibb", std::nullopt},
    {"cds", std::nullopt, "", Items::OldCD},
};

// Built on the first call and kept for the life of the program. Most entries come from SoundName,
// the rest from kRenamedSounds, so a new sound gets a command name without any change here.
const std::unordered_map<std::string, Sounds>& SoundTable() {
    static const auto* table = [] {
        auto* t = new std::unordered_map<std::string, Sounds>;
        // Starts at 1, so the sound with value 0 gets no name from this loop.
        for (int32_t i = 1; i < kSoundCount; ++i) {
            const auto sound = static_cast<Sounds>(i);
            // These two are not in kRenamedSounds either, so no sound command can reach them.
            if (sound == Sounds::FootstepsMarketingAgency || sound == Sounds::SlapQuibb) continue;
            // A renamed sound is left out under its own name and answers only to the names in
            // kRenamedSounds.
            const bool renamed = std::any_of(std::begin(kRenamedSounds), std::end(kRenamedSounds),
                                             [&](const auto& r) { return r.second == sound; });
            if (!renamed) t->emplace(ToLowerAscii(SoundName(sound)), sound);
        }
        // emplace never replaces an entry, so a name already entered by the loop above would win.
        // Leaving out renamed sounds there frees their own names: "cd1" can mean GetCD while CD1
        // answers to "cd2".
        for (const auto& [name, sound] : kRenamedSounds) t->emplace(std::string(name), sound);
        return t;
    }();
    return *table;
}

// Returns a pointer into kItems, which stays valid for the whole run, or null for an unknown name.
// " Key " becomes "key" and finds the SmallKey row.
const ItemRow* FindItem(std::string_view name) {
    const std::string key = ItemCounterName(name);
    for (const ItemRow& row : kItems)
        if (row.name == key) return &row;
    return nullptr;
}

}  // namespace

// Copied from the array once, on the first call. The views point at string literals, so callers
// may keep them.
const std::vector<std::string_view>& CommandWords() {
    static const std::vector<std::string_view> words(kCommandWords.begin(), kCommandWords.end());
    return words;
}

// Compares the word exactly, with no trimming or change of case: "set" is a command word, "Set"
// and " set" are not.
bool IsCommandWord(std::string_view word) {
    return std::find(kCommandWords.begin(), kCommandWords.end(), word) != kCommandWords.end();
}

// Only the ends are trimmed, so spaces inside a name stay. "Lit Flashlight" becomes "lit
// flashlight", which is not the "litflashlight" of kItems. FindItem uses this same key, so the
// counter and the item lookup agree on spelling.
std::string ItemCounterName(std::string_view name) {
    return ToLowerAscii(Trim(name));
}

// " StartRain " is reduced to "startrain" and matched against the table from the top. A name not
// listed gives nothing.
std::optional<Effects> CommandEffect(std::string_view name) {
    const std::string key = ToLowerAscii(Trim(name));
    for (const auto& [n, effect] : kEffects)
        if (n == key) return effect;
    return std::nullopt;
}

// The first call also pays for building the table; later ones are a single hash lookup.
std::optional<Sounds> CommandSound(std::string_view name) {
    const auto& table = SoundTable();
    const auto it = table.find(ToLowerAscii(Trim(name)));
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Nothing comes back both for an unknown name and for a row that has no add, such as "cds". The
// display name is a view of a string literal, so it outlives the call.
std::optional<CommandItem> CommandAddItem(std::string_view name) {
    const ItemRow* row = FindItem(name);
    if (!row || !row->add) return std::nullopt;
    return CommandItem{*row->add, row->displayName};
}

// The row's remove may itself be empty, so "slapquibb" gives the same answer as a name that is not
// in the table.
std::optional<Items> CommandRemoveItem(std::string_view name) {
    const ItemRow* row = FindItem(name);
    if (!row) return std::nullopt;
    return row->remove;
}

std::vector<std::string> EffectCommandNames() {
    std::vector<std::string> out;
    for (const auto& e : kEffects) out.emplace_back(e.first);
    return out;
}

// The hash table has no dependable order, so the names are sorted to give tools the same list each
// time.
std::vector<std::string> SoundCommandNames() {
    std::vector<std::string> out;
    for (const auto& s : SoundTable()) out.push_back(s.first);
    std::sort(out.begin(), out.end());
    return out;
}

// Lists every row in table order, including "slapquibb" and "cds", which work with only one of the
// two item commands.
std::vector<std::string> ItemCommandNames() {
    std::vector<std::string> out;
    for (const ItemRow& row : kItems) out.emplace_back(row.name);
    return out;
}

}  // namespace script
