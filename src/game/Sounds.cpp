// Names of the sound effects, in value order, for content files and tools.
#include "game/Sounds.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Each position is the numeric value of the Sounds entry with that name, so a new name must go in
// at the same place here and in the enumeration.
constexpr std::array<std::string_view, kSoundCount> kNames = {
    "NONE", "Flashlight", "Batteries", "BallofBugs", "Change", "Key", "TimeTravelBox", "Notes",
    "Artifact", "Lard", "Claymore", "BugPuppets", "TechnoVuz", "EatingBugs", "Eating1", "Eating2",
    "PourLard", "PutOnClothes", "PutInBatteries", "VovozoBreathing", "Swallow", "UpgradeBox",
    "Unlock", "SlamHead", "Smash", "SmashArtifact", "Murmur", "BroadcastStartJingle",
    "QuibbBecameSanta", "QuibbCrunchElfs", "QuibbGetElves", "GetHotdog", "GetPen", "GetLetters",
    "GetCart", "Rewrite", "DogPant", "TastingHelmet", "OpenBox", "Rumble", "PenStroke1",
    "PenStroke2", "MagicalChuckle", "ButtonPush", "SlamHeadCar", "Knocks", "PortalNormal",
    "ArtifactDestroy", "DestroyBugCaller", "BiteBottle", "GetTimeTravelBox", "KnockOnMansion",
    "BigDoorOpen", "FryingPan", "HouseDestroy", "SlamDesk", "TearFace", "FaceSnap",
    "TearFaceBothHands", "JamHandGrab", "DownVent", "DropBlade", "Paperstack", "Trip",
    "CeilingDestroy", "SwordFight", "IsDetectiveSound", "GetOutOfBed", "OpenCloset", "SlamDoor",
    "OpenDrawer", "SitAtDesk", "PenClick", "ShutDrawer", "CrouchDown", "GetUpFromChair",
    "UnCrouch", "CloseCloset", "Footstep", "OpenFridge", "CloseFridge", "LookAtPantry",
    "MakeFood", "GoOutside", "FootstepsConcrete", "EnterTechShop", "GrabTechnoShoulder",
    "ExitTechShop", "ReEnterHallway", "VevavOpenDoor", "LeaveVevavDoor", "PickThroughCarpet",
    "ClosePantry", "BecomeGhost", "GhostThroughDoor", "GhostThroughDoor2", "CombThroughMold",
    "LeaveZovid", "ProduceNotes", "EndOfDay", "LookForHotdogs", "ContinueLookingForHotdogs",
    "RummageInDrawer", "RummageInRoom", "InsertInBox", "TurnOnFlashlight",
    "EnterMarketingAgency", "LeaveMarketingAgency", "FootstepsMarketingAgency", "SlabTwistTurn",
    "FridgeHoist", "StartFridgeSwallow", "ContinueElfSearch", "SearchThroughDrawers",
    "SilverwareOnCookies", "EatSilverware", "SpitFork", "ShakeAttendant", "PutArmsDown",
    "PutArmsUp", "Melt", "GoToDowntown", "LeaveDowntownToOutside", "EnterCityHall",
    "ExitCityHall", "ThroughTunnel", "EnterDetectiveOffice", "LeaveDetectiveOffice",
    "SecChairForward", "SecChairBackward", "ThroughTunnelNavigation", "EnterDolarStore",
    "ExitDolarStore", "Crumple", "GetCD", "CD1", "CD2", "ThroughTunnelLong", "TalkToCivs",
    "SlapQuibb", "GrabPhone", "BitePhone", "GoToJail", "ThinkHotdogs1", "ThinkHotdogs2",
    "ThinkHotdogs3", "ThinkHotdogs4", "ThinkHotdogs5", "ThinkHotdogs6", "SuckHotdog",
    "BeSantaMagic", "FartExplode", "HeadSpin", "SmashFaceWithStuff", "Reindeer", "ElfExplode",
    "TechnoSwallow",
};

// Too few names would leave empty views at the end of the array and too many would not compile, so
// a correct last name proves the count. Two names swapped in the middle would still pass, so their
// order has to be kept by hand.
static_assert(kNames.back() == "TechnoSwallow");
// Ties kSoundCount to the enumeration, so adding a value before the last one without raising the
// count stops the build.
static_assert(static_cast<int32_t>(Sounds::TechnoSwallow) == kSoundCount - 1);

// Names sorted once, so a content file with hundreds of sound names loads without linear scans.
const std::array<std::pair<std::string_view, Sounds>, kSoundCount>& SortedNames() {
    // The lambda runs once, on the first call; later calls return the same table.
    static const auto sorted = [] {
        std::array<std::pair<std::string_view, Sounds>, kSoundCount> table{};
        // v is both the index of the name and the value of the sound: 5 gives {"Key",
        // Sounds::Key}.
        for (int32_t v = 0; v < kSoundCount; ++v) table[v] = {kNames[v], static_cast<Sounds>(v)};
        // Pairs compare by name first, character by character, so digits come before capitals and
        // capitals before small letters: "CD1" sorts before "CeilingDestroy".
        std::sort(table.begin(), table.end());
        return table;
    }();
    return sorted;
}

}  // namespace

// The number is checked because a cast can put any integer into a Sounds. The view returned points
// at a string literal, so it stays valid for the whole run.
std::string_view SoundName(Sounds sound) {
    const auto v = static_cast<int32_t>(sound);
    return v >= 0 && v < kSoundCount ? kNames[v] : std::string_view{};
}

// A binary search, which works only because the comparison here orders names exactly as the sort
// in SortedNames does.
std::optional<Sounds> SoundFromName(std::string_view name) {
    const auto& table = SortedNames();
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const auto& entry, std::string_view n) { return entry.first < n; });
    // lower_bound gives the first name not below the one asked for, which need not be equal:
    // "Keys" lands on "KnockOnMansion" and is refused here. A name after all others gives end(),
    // which must be tested before it is read.
    if (it == table.end() || it->first != name) return std::nullopt;
    return it->second;
}
