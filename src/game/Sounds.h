// The sound effects a page or option can ask for, and the voice-over sets.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

enum class Sounds : int32_t {
    NONE = 0,
    Flashlight, Batteries, BallofBugs, Change, Key, TimeTravelBox, Notes, Artifact, Lard, Claymore,
    BugPuppets, TechnoVuz, EatingBugs, Eating1, Eating2, PourLard, PutOnClothes, PutInBatteries,
    VovozoBreathing, Swallow, UpgradeBox, Unlock, SlamHead, Smash, SmashArtifact, Murmur,
    BroadcastStartJingle, QuibbBecameSanta, QuibbCrunchElfs, QuibbGetElves, GetHotdog, GetPen,
    GetLetters, GetCart, Rewrite, DogPant, TastingHelmet, OpenBox, Rumble, PenStroke1, PenStroke2,
    MagicalChuckle, ButtonPush, SlamHeadCar, Knocks, PortalNormal, ArtifactDestroy,
    DestroyBugCaller, BiteBottle, GetTimeTravelBox, KnockOnMansion, BigDoorOpen, FryingPan,
    HouseDestroy, SlamDesk, TearFace, FaceSnap, TearFaceBothHands, JamHandGrab, DownVent,
    DropBlade, Paperstack, Trip, CeilingDestroy, SwordFight, IsDetectiveSound, GetOutOfBed,
    OpenCloset, SlamDoor, OpenDrawer, SitAtDesk, PenClick, ShutDrawer, CrouchDown,
    GetUpFromChair, UnCrouch, CloseCloset, Footstep, OpenFridge, CloseFridge, LookAtPantry,
    MakeFood, GoOutside, FootstepsConcrete, EnterTechShop, GrabTechnoShoulder, ExitTechShop,
    ReEnterHallway, VevavOpenDoor, LeaveVevavDoor, PickThroughCarpet, ClosePantry, BecomeGhost,
    GhostThroughDoor, GhostThroughDoor2, CombThroughMold, LeaveZovid, ProduceNotes, EndOfDay,
    LookForHotdogs, ContinueLookingForHotdogs, RummageInDrawer, RummageInRoom, InsertInBox,
    TurnOnFlashlight, EnterMarketingAgency, LeaveMarketingAgency, FootstepsMarketingAgency,
    SlabTwistTurn, FridgeHoist, StartFridgeSwallow, ContinueElfSearch, SearchThroughDrawers,
    SilverwareOnCookies, EatSilverware, SpitFork, ShakeAttendant, PutArmsDown, PutArmsUp, Melt,
    GoToDowntown, LeaveDowntownToOutside, EnterCityHall, ExitCityHall, ThroughTunnel,
    EnterDetectiveOffice, LeaveDetectiveOffice, SecChairForward, SecChairBackward,
    ThroughTunnelNavigation, EnterDolarStore, ExitDolarStore, Crumple, GetCD, CD1, CD2,
    ThroughTunnelLong, TalkToCivs, SlapQuibb, GrabPhone, BitePhone, GoToJail, ThinkHotdogs1,
    ThinkHotdogs2, ThinkHotdogs3, ThinkHotdogs4, ThinkHotdogs5, ThinkHotdogs6, SuckHotdog,
    BeSantaMagic, FartExplode, HeadSpin, SmashFaceWithStuff, Reindeer, ElfExplode, TechnoSwallow,
};

// Number of values including NONE; every value from 1 up to kSoundCount - 1 has a clip.
inline constexpr int32_t kSoundCount = 157;

// The value's name as content files write it; empty for a number outside the enumeration.
std::string_view SoundName(Sounds sound);

// The value a content file names; case-sensitive, so a misspelt name is caught, not guessed.
std::optional<Sounds> SoundFromName(std::string_view name);

// Which voice-over set is spoken; only the default set exists.
enum class VOs : int32_t { pruvo = 0 };
