// Starting, moving through, restarting and leaving runs; the end-of-day rule and the hour charge.
#include <algorithm>
#include <cstdint>
#include <set>

#include "custom/DialogManager.h"
#include "effects/StoryCamera.h"
#include "endings/BackgroundManager.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Services.h"
#include "input/GamepadControl.h"
#include "input/OffAndOn.h"
#include "menus/MusicManager.h"
#include "menus/OptionsParent.h"
#include "story/ItemsParent.h"
#include "story/LirraScript.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchClient.h"

namespace {
// Indexed by the run's Case value minus one, so the order matters: Case 3 starts at
// CannotFindCat1.
const char* const kCaseStarts[] = {"VizorHotdogBoy1", "MysteryOfEyes1", "CannotFindCat1",
                                   "BugVigilanteCase1"};
const std::set<std::string> kSpecialTargets = {"RETURNTOMENU",     "RESETTOCASE", "RESETTOHOTDOG",
                                               "RESETTOINTERVIEW", "REPLAY",      "RESET"};

// Erasing is enough to reset a key, because GetRunData answers 0 for one that is absent.
void RemoveRun(std::initializer_list<const char*> keys) {
    for (const char* k : keys) StoryParent::runData.erase(k);
}
void RemoveInterviewQuestions() {
    RemoveRun({"URBLE1", "URBLE2", "URBLE3", "URBLE4", "AskedQuestions"});
}
void RemoveCatQuestions() {
    RemoveRun({"DidCatQ1", "DidCatQ2", "DidCatQ3"});
}
}  // namespace

// Maps each title to the first page that carries it; the table holds the same pointers as
// storyNodes. It can be called again at will, since it starts by clearing the table.
bool StoryParent::BuildStoryTable() {
    myStory.clear();
    for (StoryNode* page : storyNodes) {
        if (myStory.count(page->title)) {
            // Repeats of this title are expected and are skipped without a log line.
            if (page->title == "QuibbPrepared") continue;
            // The content checker refuses such content before it ships; never crash on it.
            eng::Log("Two pages share the title " + page->title + "; the first one is used");
            continue;
        }
        myStory[page->title] = page;
    }
    return true;
}

// Prepares the run but opens no page. VOsLoaded does that and turns the gamepad back on.
void StoryParent::StartRun() {
    SetMainDeactive();
    DefaultRunData(false);
    startTimer = startTimerMax;
    if (musicManager) musicManager->FadeOutMusicSlow();
    // Gamepad navigation waits for the first page's options.
    GamepadControl::disabled = true;
}

void StoryParent::VOsLoaded() {
    goingThroughNodeIndex = 0;
    goingThroughNodes.clear();
    // LoadSaveData empties the table, so it may need building again here. A table with a single
    // page counts as not built.
    if (myStory.size() <= 1) BuildStoryTable();
    // A nonzero FinalDetective in the save swaps the normal opening for the finale, and the Lirra
    // switch below overrides both.
    std::string first = GetSaveData("FinalDetective") != 0 ? "DetectiveFinale1" : "Start";
    if (LirraScript::isLirraStatic) first = "Lirra1";
    if (backgroundManager) backgroundManager->SetBackgroundOn(GetSaveData("Background"));
    TransitionToNode(first, false, false, false);
    MusicManager::onFirstMenu = false;
    SelectMenu(GamepadMenus::Gameplay);
    GamepadControl::disabled = false;
    ShowTwitchPanels();
    if (hamburgerButton) hamburgerButton->shouldBeOn = true;
}

// Swaps the requested page for an end-of-day page when no hours are left. The hotdog ending wins
// over the detective one, and the interview is the fallback.
std::string StoryParent::EndOfDayKey(const std::string& target, bool isIgnoringIfUnder) {
    // Only exactly 0 triggers the swap. The normal charge after the swapped page takes Hours to
    // -1, so the next transition is not caught again.
    if (GetRunData("Hours") != 0 || isIgnoringIfUnder) return target;
    if (time) time->shouldBeOn = false;
    PlaySound(Sounds::EndOfDay);
    if (GetRunData("IsHotdog") != 0) return "HotdogEnd1";
    if (GetRunData("IsDetective") != 0) return "MayorEnd1";
    return "InterviewEnter";
}

// Applies the cost of one transition: a full reset to the day's length, or one hour off. With
// isIgnoringIfUnder set, a count of 0 stays 0 instead of going to -1.
void StoryParent::ChargeHours(bool resettingTime, bool isIgnoringIfUnder, bool isGivingHotdogTime) {
    int64_t& hours = runData["Hours"];
    const int64_t day = GetSaveData("Time");
    if (resettingTime)
        hours = day;
    else if (!isIgnoringIfUnder || hours != 0)
        hours = eng::SaturatingAdd(hours, -1);
    // The gift comes after the charge and is capped at the day's length. With a day of 20 and 3
    // hours left, 3 becomes 2, then 16; with 10 left, 10 becomes 9, then 23, cut to 20.
    if (isGivingHotdogTime) {
        hours = eng::SaturatingAdd(hours, 14);
        if (hours > day) hours = day;
    }
}

void StoryParent::ClearReplayState() {
    isReplayingStory = false;
    goingThroughNodes.clear();
    goingThroughNodeIndex = 0;
}

// Shared tail of the REPLAY and RESETTO branches. The clock is switched off after GUIStuffOn, so
// it ends up hidden whatever that call shows.
void StoryParent::RestartFinish() {
    EndRunStuffOff();
    GUIStuffOn();
    ShowTwitchPanels();  // the summary may have ended the vote
    if (time) time->shouldBeOn = false;
    if (musicManager) musicManager->FadeOutMusicSlow();
    SelectMenu(GamepadMenus::Gameplay);
}

// Here target keeps the word that was asked for, while key becomes the title of the page to open.
// The branches test target, so an end-of-day swap in key cannot hide a RESET or REPLAY. The custom
// RESET and an unknown title return early and charge no hour.
void StoryParent::TransitionToNode(const std::string& toNode, bool resettingTime,
                                   bool isIgnoringIfUnder, bool isGivingHotdogTime) {
    voFading = true;
    voTimer = -999;
    std::string target = toNode;
    // When all three flags are set, this page replaces any target, even a reset word. Clearing one
    // flag keeps it from firing again on the next transition.
    if (GetRunData("BaskingOutsideDetective") >= 1 && GetRunData("DecBedroom") >= 1 &&
        GetRunData("WasDetectiveKitchen") >= 1) {
        runData["BaskingOutsideDetective"] = 0;
        target = "BaskedDetective1";
    }
    const bool toMenu = target == "RETURNTOMENU";
    if (toMenu) {
        isReplayingStory = false;
        if (returnGoesToEditor)
            EndRunEditor();
        else
            EndRun();
    }
    if (currentNode) currentNode->UnFocus();
    if (optionsParent) optionsParent->SoftZeroOptions();
    // Checked before ChargeHours at the end, so the page that spends the last hour is still shown
    // and the day ends on the move after it.
    std::string key = EndOfDayKey(target, isIgnoringIfUnder);

    auto spotlightOffAndRainStop = [&] {
        if (cameraEffects) {
            cameraEffects->Effect(Effects::EndSpotlightNoSound);
            cameraEffects->StopRain();
        }
    };
    if (target == "RESETTOCASE") {
        ClearReplayState();
        RemoveCatQuestions();
        const int64_t c = GetRunData("Case");
        // Values outside 1 to 4 would index past the array, so they leave key as EndOfDayKey
        // returned it.
        if (c >= 1 && c <= 4) key = kCaseStarts[c - 1];
        RestartFinish();
    } else if (target == "RESETTOHOTDOG") {
        ClearReplayState();
        key = "HotdogEnd1";
        RestartFinish();
    } else if (target == "RESETTOINTERVIEW") {
        ClearReplayState();
        RemoveInterviewQuestions();
        key = "InterviewEnter";
        spotlightOffAndRainStop();
        RestartFinish();
    } else if (target == "REPLAY") {
        // ClearReplayState is not used here because it would empty goingThroughNodes, whose first
        // page is where the replay starts.
        goingThroughNodeIndex = 0;
        if (hamburgerButton) hamburgerButton->shouldBeOn = true;
        RemoveInterviewQuestions();
        RemoveCatQuestions();
        isReplayingStory = true;
        if (!goingThroughNodes.empty()) key = goingThroughNodes.front()->title;
        spotlightOffAndRainStop();
        RestartFinish();
    } else if (target == "RESET") {
        if (hamburgerButton) hamburgerButton->shouldBeOn = true;
        ClearReplayState();
        spotlightOffAndRainStop();
        if (playOnReset) playOnReset->Play();
        if (musicManager) musicManager->FadeOutMusic();
        // A custom adventure restarts through its own reset section and returns before the title
        // look-up and the hour charge below.
        if (DialogManager::props) {
            GUIStuffOn();
            DefaultRunData(true);
            EndRunStuffOff();
            if (musicManager) musicManager->FadeOutMusicSlow();
            // Must follow DefaultRunData, which rebuilds the run data and sets Hours from the
            // player's own Time.
            runData["Hours"] = DialogManager::props->timeMax;
            if (DialogManager::props->timeMax < 1 && time) time->shouldBeOn = false;
            RestartCustomAtResetSection();
            SelectMenu(GamepadMenus::Gameplay);
            ShowTwitchPanels();
            return;
        }
        const int64_t finalDetective = GetSaveData("FinalDetective");
        DefaultRunData(false);
        // Replaces the Time + 14 from DefaultRunData with Time + 1, and the charge at the end
        // takes the extra hour back. With Time 10, Hours goes 24, 11, 10, a full day.
        RunHoursToNorm();
        EndRunStuffOff();
        if (musicManager) musicManager->FadeOutMusicSlow();
        ShowTwitchPanels();
        SelectMenu(GamepadMenus::Gameplay);
        key = finalDetective != 0 ? "DetectiveFinale1" : "InBed";
    }

    if (!toMenu) {
        auto it = myStory.find(key);
        if (it == myStory.end()) {
            // Content checks keep this from shipping; a player who meets it anyway goes back
            // to the main menu instead of being stuck on a page that cannot go on.
            ReturnToMenuAfterBadTarget(key);
            return;
        }
        StoryNode* page = it->second;
        // While Focus runs, currentNode and location still describe the previous page, and this
        // page's hour has not been charged yet.
        page->Focus(*this);
        currentNode = page;
        location = page->location;
    }
    ChargeHours(resettingTime, isIgnoringIfUnder, isGivingHotdogTime);
    MoveTwitchReadoutUnderPage();
}

void StoryParent::ReturnToMenuAfterBadTarget(const std::string& target) {
    eng::Log("No page is titled \"" + target + "\"; returning to the main menu");
    isReplayingStory = false;
    // TransitionToNode has already unfocused the old page; clearing the pointer keeps
    // EndRunNoMusic from doing it again.
    currentNode = nullptr;
    EndRun();
}

void StoryParent::SetOptions(const std::vector<Option>& offered) {
    if (optionsParent) optionsParent->SetOptions(offered);
    // A single option (or none, as on the summary) is put to the vote only when the vote goes
    // on by itself.
    const auto count = static_cast<int32_t>(std::min<size_t>(offered.size(), INT32_MAX));
    // currentOptionNumber changes only when a vote is set up; otherwise it keeps its earlier
    // value.
    if (TwitchClient::isEnabledSettings && (count > 1 || TwitchClient::autopick)) {
        SetupTwitchNodes(count);
        currentOptionNumber = count;
    }
    // The selection starts over on the new buttons.
    if (gamepadControl && currentMenu == GamepadMenus::Gameplay) gamepadControl->ResetMenu();
}

// Order matters: the custom progress is written while props is still loaded, because SetMainActive
// drops it and then saves.
void StoryParent::EndRunNoMusic() {
    if (currentNode) currentNode->UnFocus();
    if (DialogManager::props) {
        // The adventure's page goes back to the pool when the next custom run starts.
        if (quibbPrepared && quibbPrepared != currentNode) quibbPrepared->UnFocus();
        WriteCustomProgress();
    }
    if (optionsParent) optionsParent->SoftZeroOptions();
    if (backgroundManager) backgroundManager->SetBackgroundsOff(GetSaveData("Background"));
    GUIStuffOff();
    SetMainActive(false);
    EndRunStuffOff();
    if (options) options->shouldBeOn = false;
    if (myItemParent) myItemParent->DestroyItems();
}

void StoryParent::EndRun() {
    EndRunNoMusic();
    if (musicManager) {
        // The random draw happens only for a player who has completed the game; otherwise the test
        // stops at the save value.
        if (GetSaveData("HasCompleted") > 0 && services().random.Value() < 0.01f)
            musicManager->StartMusic(Music::Theme, false);
        else
            musicManager->BackTrack();
    }
}

// EndRunStuffOn puts up the end-of-run screen; it lives with the summary in endings/.

void StoryParent::EndRunStuffOff() {
    for (OffAndOn* p : {didUnlockSomething, didUnlockSomething2, didUnlockSomething3, endingsNumber,
                        continueButton})
        if (p) p->shouldBeOn = false;
}

// Starts over from the opening page with the long first day: Hours is Time + 14, less the one
// charged by the transition. ResetForContinueButton instead begins in bed with exactly Time hours.
void StoryParent::Reset() {
    runData = SaveMap();
    DefaultRunData(false);
    ShowTwitchPanels();
    if (optionsParent) optionsParent->SoftZeroOptions();
    TransitionToNode(GetSaveData("FinalDetective") != 0 ? "DetectiveFinale1" : "Start", false,
                     false, false);
}

void StoryParent::ResetForContinueButton() {
    DefaultRunData(false);
    RunHoursToNorm();
    EndRunStuffOff();
    ShowTwitchPanels();
    if (musicManager) musicManager->FadeOutMusicSlow();
    const std::string target = GetSaveData("FinalDetective") != 0 ? "DetectiveFinale1" : "InBed";
    // TransitionToNode sets location only after Focus, so setting it here lets the page see its
    // own location while it comes in.
    if (auto it = myStory.find(target); it != myStory.end()) location = it->second->location;
    TransitionToNode(target, false, false, false);
}

// Jumps to the end of the day. In the built-in story Hours is set to 0, so EndOfDayKey replaces
// "Start" with HotdogEnd1, MayorEnd1 or InterviewEnter. A custom adventure gets 1 hour and its own
// transition.
void StoryParent::Skip() {
    if (DialogManager::props) {
        runData["Hours"] = 1;
        TransitionToCustomNode(false);
        return;
    }
    runData["Hours"] = 0;
    // Clears the question marks so that the interview reached from here begins with none asked.
    RemoveCatQuestions();
    RemoveInterviewQuestions();
    TransitionToNode("Start", false, false, false);
}

// SetMainActive and SetMainDeactive live with the menus (menus/StoryParentMenus.cpp).
