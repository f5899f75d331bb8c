// Story pages: registering, being shown and sliding in, the offer filter, choosing an option.
#include "story/StoryNode.h"

#include "custom/DialogManager.h"
#include "effects/StoryCamera.h"
#include "engine/GameObject.h"
#include "engine/Saturating.h"
#include "engine/Services.h"
#include "game/Items.h"
#include "game/MusicPort.h"
#include "game/SaveRecord.h"
#include "input/OffAndOn.h"
#include "story/ItemsParent.h"
#include "story/controller/StoryParent.h"

// A page's cycle starts here: it is parked off screen, Focus places it on the right and aims it at
// the middle, and OnFrame slides it and, on arrival, hands its filtered options to the controller.
// ChooseOption applies the picked option's effects to the run and save data before asking the
// controller for the next page. UnFocus only aims a page to the left; OnFrame switches it off once
// it gets there. The active page, the one before it and the slide positions are shared by all
// pages.
void StoryNode::OnSceneStart() {
    StoryParent* parent = StoryParent::theParent;
    if (parent) {
        if (title != "CUSTOM") {
            parent->storyNodes.push_back(this);
            inStoryNodes = true;
        } else if (myText)
            myText->color = {0.1215686f, 0.1215686f, 0.1215686f, 1};
    }
    if (services().screenSize.x > 1920) {
        offRight.x = 24;
        offLeft.x = -24;
    }
    // Tested after the width, so a phone wider than 1920 ends up with 20, not 24.
    if (StoryParent::oS == OS::Mobile) {
        offRight.x = 20;
        offLeft.x = -20;
    }
    lerpTo = offRight;
    transform().localPosition = offRight;
    isLerping = false;
    SetEnabled(false);
}

void StoryNode::Focus(StoryParent& fromParent) {
    Focus(fromParent, false, "");
}

namespace {
void NoteShown(StoryNode& page, StoryParent* parent) {
    // The flag keeps a page from being listed twice; a page that is not in storyNodes, such as a
    // "CUSTOM" one, is not noted at all.
    if (page.inPagesShown || !page.inStoryNodes || !parent) return;
    page.inPagesShown = true;
    parent->pagesShown.push_back(&page);
}
}  // namespace

void StoryNode::Focus(StoryParent& fromParent, bool forCustom, const std::string& withText) {
    SetEnabled(true);
    if (myText) myText->SetEnabled(true);
    NoteShown(*this, &fromParent);
    // Counted for each page shown, also one with ignoreReplay; in a replay GetOptions uses it as
    // the index of the page "More" leads to.
    ++StoryParent::goingThroughNodeIndex;
    if (!ignoreReplay) {
        auto& history = fromParent.goingThroughNodes;
        // A history holding just this title is not doubled: [A] stays [A] when A is shown again,
        // but [A, B] becomes [A, B, B] when B is.
        if (!(history.size() == 1 && history.front()->title == title)) history.push_back(this);
    }
    // The flags are independent and run in this order, so a page with both stop and startNew
    // silences the old music before its own begins.
    if (MusicPort* m = fromParent.MusicPlayer()) {
        if (music.fade) m->FadeOutMusic();
        if (music.stop) m->StopMusic();
        if (music.backTrack) m->BackTrack();
        if (music.crossfade) m->Crossfade();
        if (music.startOrContinue) m->StartOrContinue(music.theMusic, music.shouldRepeat);
        if (music.slowFade) m->FadeOutMusicSlow();
        if (music.startNew) m->StartMusic(music.theMusic, music.shouldRepeat);
        if (music.divePitch) m->DivePitch();
    }
    // This is the page left at the previous Focus: going A, B, C, it is A that is put at its
    // target when C comes. It must happen before this page's own slide is set up, because going A,
    // B, A makes it this very page, which would otherwise jump to the middle with isLerping off
    // and never hand over its options.
    if (chopblock) {
        chopblock->transform().localPosition = chopblock->lerpTo;
        chopblock->isLerping = false;
    }
    if (playsSound != Sounds::NONE) StoryParent::PlaySound(playsSound);
    if (fromParent.cameraEffects) {
        // A page without a piece takes the last page's away; one with the same keeps it going.
        fromParent.cameraEffects->ShowPiece(showsPiece);
        if (playsEffect != Effects::NONE) fromParent.cameraEffects->Effect(playsEffect);
    }
    if (title == "LardConsume")
        StoryParent::SetSaveData("VevavEatenNum",
                                 eng::SaturatingAdd(StoryParent::GetSaveData("VevavEatenNum"), 1));
    if (title == "StealVuz4")
        StoryParent::SetSaveData(
            "TechnoStolenNum", eng::SaturatingAdd(StoryParent::GetSaveData("TechnoStolenNum"), 1));
    transform().localPosition = offRight;
    // Holds the options back until OnFrame sees the page arrive.
    isSettingOptions = true;
    isLerping = true;
    lerpTo = middle;
    gameObject().SetActive(true);
    // A page called back while still sliding out would otherwise be switched off on reaching the
    // middle.
    isGoingBack = false;
    // Has to take the old active page before the next line overwrites it.
    chopblock = active;
    active = this;
    if (forCustom && myText) myText->text = withText;
}

// Relies on isLerping still being true from Focus or SettleShown; OnFrame does not clear it on
// arrival.
void StoryNode::UnFocus() {
    isGoingBack = true;
    lerpTo = offLeft;
}

// Leaves the history, music, active and chopblock alone. With isSettingOptions off, OnFrame will
// not hand over options, so the caller has to put them up.
void StoryNode::SettleShown() {
    gameObject().SetActive(true);
    SetEnabled(true);
    if (myText) myText->SetEnabled(true);
    NoteShown(*this, StoryParent::theParent);
    transform().localPosition = lerpTo = middle;
    isSettingOptions = isGoingBack = false;
    isLerping = true;  // as after a slide in: arrived, and ready to be sent off
}

void StoryNode::SettleGone() {
    gameObject().SetActive(false);
    SetEnabled(false);
    if (myText) myText->SetEnabled(false);
    isSettingOptions = isGoingBack = false;
}

// Lists the target of every authored option, including those GetOptions would hold back.
std::vector<std::string> StoryNode::GetMyTransition() {
    std::vector<std::string> out;
    for (const Option& o : myOptions) out.push_back(o.transition);
    return out;
}

void StoryNode::OnFrame() {
    if (!isLerping) return;
    eng::Transform& t = transform();
    t.localPosition = eng::Approach(t.localPosition, lerpTo, 12, services().time.deltaTime);
    // Closer than 0.2 counts as arrived. The code below is then reached on every frame, but each
    // flag is cleared after use, so its work is done once per slide.
    if (eng::Vec3::Distance(t.localPosition, lerpTo) >= 0.2f) return;
    if (isSettingOptions) {
        if (StoryParent* parent = StoryParent::theParent) {
            parent->SetOptions(DialogManager::props ? GetCustomOptions() : GetOptions());
            // Audience autopick also speaks pages without a line of their own.
            if (StoryParent::shouldVO && (!noVO || StoryParent::isReplayingStory)) {
                parent->VOStuff();
                StoryParent::PlayVO(title);
            }
        }
        isSettingOptions = false;
    }
    if (isGoingBack) {
        gameObject().SetActive(false);
        SetEnabled(false);
        if (myText) myText->SetEnabled(false);
        isGoingBack = false;
    }
}

namespace {
bool Contains(const SaveMap& m, const std::string& k) {
    return m.find(k) != m.end();
}

// An empty name asks for nothing. Otherwise a match in either store is enough: with 1 in the run
// and 2 in the save, a requirement of 2 holds.
bool RequirementHolds(const RequirementHolder& r) {
    const std::string k(TrimWhiteSpace(r.varName));
    if (k.empty()) return true;
    const auto& run = StoryParent::runData;
    const auto& save = StoryParent::saveData;
    if (auto it = run.find(k); it != run.end() && it->second == r.value) return true;
    if (auto it = save.find(k); it != save.end() && it->second == r.value) return true;
    // A key counts as 0 only when both stores lack it; a saved 2 with no run value fails a
    // requirement of 0.
    return !Contains(run, k) && !Contains(save, k) && r.value == 0;
}
}  // namespace

// In a replay the page offers at most a single "More"; otherwise it offers copies of the authored
// options that pass every test, in authored order.
std::vector<Option> StoryNode::GetOptions() {
    std::vector<Option> offered;
    if (StoryParent::isReplayingStory) {
        // Past the end of the history there is nothing to replay: offer nothing.
        const auto& history = StoryParent::theParent ? StoryParent::theParent->goingThroughNodes
                                                     : std::vector<StoryNode*>{};
        const int32_t i = StoryParent::goingThroughNodeIndex;
        // The sign is checked before the cast, which would turn a negative index into a huge one.
        // With three pages in the history, index 2 gives the last one and 3 gives nothing.
        if (i >= 0 && static_cast<size_t>(i) < history.size()) {
            Option more;
            more.displayText = "More";
            more.transition = history[i]->title;
            more.ignoreTimeIfUnder = true;
            offered.push_back(std::move(more));
        }
        return offered;
    }
    auto run = [](const char* k) { return StoryParent::GetRunData(k); };
    auto save = [](const char* k) { return StoryParent::GetSaveData(k); };
    for (Option& o : myOptions) {
        // Cleared on the authored option itself, so that ChooseOption follows its transition title
        // rather than the custom path.
        o.isForCustom = false;
        if (TrimWhiteSpace(o.displayText).empty()) continue;
        // The two detective tests look for exactly 1, while the hotdog and original tests go by
        // whether the value is above or equal to 0.
        if (o.deleteForDetective && run("IsDetective") == 1) continue;
        if (o.onlyForDetective && run("IsDetective") != 1) continue;
        if (o.disableForHotdog && run("IsHotdog") > 0) continue;
        if (o.onlyForHotdog && run("IsHotdog") == 0) continue;
        if (o.onlyForOriginal &&
            (run("IsDetective") > 0 || run("IsSanta") > 0 || run("IsHotdog") > 0))
            continue;
        if (o.needsDetectiveID && save("DetectiveID") == 0) continue;
        if (o.disableIfBetterPhone && save("GoodPhone") == 1) continue;
        if (!RequirementHolds(o.myRequirement)) continue;
        const std::string expire(TrimWhiteSpace(o.checkExpire));
        // The key's presence expires the option, whatever its value; options sharing a key expire
        // together.
        if (!expire.empty() && Contains(StoryParent::runData, expire)) continue;
        offered.push_back(o);
    }
    return offered;
}

// The transition comes last, so whatever it reads already sees the variables, items and expiry set
// here.
void StoryNode::ChooseOption(const Option& o) {
    StoryParent* parent = StoryParent::theParent;
    if (!parent) return;
    auto showTime = [&](bool on) {
        if (parent->time) parent->time->shouldBeOn = on;
    };
    // A replay only moves on: no sound, variable, item or expiry is touched.
    if (StoryParent::isReplayingStory) {
        showTime(false);
        parent->TransitionToNode(o.transition, o.isResettingTime, o.ignoreTimeIfUnder,
                                 o.isGivingHotdogTime);
        return;
    }
    if (o.disableTime) showTime(false);
    // Runs second, so an option with both flags leaves the clock on.
    if (o.enableTime) showTime(true);
    if (o.playsSoundOnSelect != Sounds::NONE) StoryParent::PlaySound(o.playsSoundOnSelect);
    const std::string k(TrimWhiteSpace(o.adjustsVariable));
    if (!k.empty()) {
        const ItemsAndName item = StoryParent::GetItemFromString(k, o.adjustsVarToValue);
        // "Hours" ignores the option's own value and takes the saved "Time" plus one: a saved 4
        // gives 5.
        if (k == "Hours")
            StoryParent::runData["Hours"] = eng::SaturatingAdd(StoryParent::GetSaveData("Time"), 1);
        else if (o.forGlobalData)
            StoryParent::saveData[k] = o.adjustsVarToValue;
        else
            StoryParent::runData[k] = o.adjustsVarToValue;
        if (item.item != Items::NONE && parent->myItemParent) {
            ItemsParent& row = *parent->myItemParent;
            if (o.adjustsVarToValue != 0)
                row.AddItem(item.item, item.name);
            else
                row.RemoveItem(item.item);
            // These items take the place of others in the row. The test looks at the item only, so
            // the removals also run when the value is 0.
            if (item.item == Items::BugPuppets) row.RemoveItem(Items::BallofBugs);
            if (item.item == Items::Marketing) row.RemoveItem(Items::LooseChange);
            if (item.item == Items::LitFlashlight) {
                row.RemoveItem(Items::Batteries);
                row.RemoveItem(Items::Flashlight);
            }
        }
    }
    const std::string expire(TrimWhiteSpace(o.checkExpire));
    if (!expire.empty()) StoryParent::runData[expire] = 1;
    // Set before the branch below, since the custom path returns early.
    parent->lastEndingUsed = o.willBeEnding;
    if (o.isForCustom) {
        parent->AdvanceCustom(o.optionIndex, o.ignoreTimeIfUnder);
        return;
    }
    parent->TransitionToNode(o.transition, o.isResettingTime, o.ignoreTimeIfUnder,
                             o.isGivingHotdogTime);
}

std::vector<Option> StoryNode::GetCustomOptions() {
    // This page keeps its authored options even while a custom adventure is loaded.
    if (title == "QuibbPrepared") return GetOptions();
    return StoryParent::theParent ? StoryParent::theParent->GetCustomChoices()
                                  : std::vector<Option>{};
}
