// The game's run state in one object: the save, run and string data, the session flags of the
// controller, pages and navigation, with one reset and one snapshot. The classes keep their
// own names for these (StoryParent::saveData, StoryNode::active ...) as references into it.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Math.h"
#include "game/ChatSettings.h"
#include "game/EndingAndData.h"
#include "game/Endings.h"
#include "game/OS.h"
#include "game/PropertiesForCustom.h"
#include "game/SaveRecord.h"

class StoryParent;
class StoryNode;
class CreditsBack;
class MusicManager;
class SoundPort;

// Everything but the three maps that decides what the game does next. Plain values, so a
// snapshot is a copy and two sessions compare with ==.
struct StorySession {
    // ---- the controller ----
    StoryParent* theParent = nullptr;
    SoundPort* sounds = nullptr;  // the controller, as the controls' sound
    OS oS = OS::Mobile;
    bool isSteam = false;
    bool isReplayingStory = false;
    int32_t goingThroughNodeIndex = 0;  // replay cursor into the page history
    std::string location;
    bool shouldVO = true;
    int32_t today = 0;
    bool hasMainMenued = false;
    bool didClickThisFrame = false;
    bool returnGoesToEditor = false;
    std::string holdDirForEditor;
    bool isEndingsFromHamburger = false;
    bool shouldReactivateTime = false;
    Endings lastEnding = Endings::Amnesia;
    bool hasClickedOption = false;  // an option was chosen since the step was shown
    std::string customBuiltIn;      // the curated adventure being played
    // Set while a custom adventure runs: the sign that variable keys take its prefix.
    std::optional<PropertiesForCustom> props;
    bool isLirraStatic = false;  // the personalised-names mode

    // ---- pages ----
    StoryNode* active = nullptr;
    StoryNode* chopblock = nullptr;
    // Where pages wait, rest and leave to; widened on wide screens.
    eng::Vec3 offRight{16, 0.86f, 0};
    eng::Vec3 offLeft{-16, 0.86f, 0};
    eng::Vec3 middle{0, 0.86f, 0};

    // ---- navigation and pointer ----
    bool overrideForGamepad = false;
    bool gamepadDisabled = false;
    bool comingFromHamburger = false;
    bool cursorIsGamepad = false;
    bool gamepadFirstRotation = true;  // the next repeat of a held direction waits longer
    bool isUpArrowing = false, isDownArrowing = false, isRightArrowing = false,
         isLeftArrowing = false;
    bool disableStartGamepad = false;
    // Frames until a still pointer is looked under again.
    int32_t stillPointerCountdown = 0;

    // ---- menus and music ----
    bool didClickButtonTho = false;  // one main-menu action per frame
    CreditsBack* creditsBack = nullptr;
    MusicManager* musicManager = nullptr;
    bool onFirstMenu = true;
    bool musicSwitchedOn = true;

    // ---- effects ----
    bool isSpotlight = false;  // the spotlight look is on

    // ---- audience voting ----
    bool twitchEnabledSettings = false;  // the settings toggle: votes are counted
    bool twitchAutopick = false;         // the countdown's end chooses
    bool twitchTimerActive = false;      // a vote is open
    bool twitchIsEnabled = false;
    bool twitchBufferAFrame = false;    // the user-name panel ignores this frame's typing
    int32_t twitchNumberCompleted = 0;  // endings found, for the stream's statistics

    bool operator==(const StorySession&) const = default;
};

struct StoryData {
    SaveMap saveData;
    SaveMap runData;
    StringMap stringData;
    StorySession session;

    // Worked out from the save record and the assets (the catalogue whenever the endings are
    // counted, the voices once), so never part of a snapshot.
    std::map<Endings, EndingAndData> endingsForUI;
    std::optional<std::map<std::string, eng::AudioClipPtr>> voBundle;
    // Read from the environment at every reset, and with the settings file by the scene.
    ChatSettings chat;

    // What Snapshot takes and Restore puts back. It names scene objects (the controller, the
    // page on show), so it is good only in the scene it was taken in.
    struct Saved {
        SaveMap saveData;
        SaveMap runData;
        StringMap stringData;
        StorySession session;

        bool operator==(const Saved&) const = default;
    };

    // The one the game runs on.
    static StoryData current;
    // Back to the state before any scene object ran, settings read again.
    static void Reset();
    static Saved Snapshot();
    static void Restore(Saved saved);
};
