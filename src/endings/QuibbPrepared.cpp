// The end-of-run sequence: title, record, unlocks, save record, end-of-run menu.
#include "endings/QuibbPrepared.h"

#include "endings/DidUnlockSomethingParent.h"
#include "endings/EndingDate.h"
#include "endings/EndingsTable.h"
#include "endings/Papers.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "endings/SummaryTitles.h"
#include "engine/Services.h"
#include "game/CustomEndingKey.h"
#include "game/StoryData.h"
#include "input/OffAndOn.h"
#include "menus/MusicManager.h"
#include "story/controller/StoryParent.h"

namespace {

// Closes a run: Focus shows the title and records the ending, then gives what this ending, its
// completed sheet and the new number of endings bring, and saves at the end. Recording has to come
// first because the later checks count what is recorded. Each reward has a key in StoryParent's
// save data that is tested before it is set, so a later run does not announce it again. A custom
// adventure brings its text and record through DecideTextForCustom, while singleUseCustom keeps
// Focus from replacing them.
struct EpisodeUnlock {
    Endings ending;
    const char* key;
    const char* title;
    size_t icon;
};
// The endings that open more of the game.
constexpr EpisodeUnlock kEpisodeUnlocks[] = {
    {Endings::GoodInterview, "HasCompleted", "More World Options", 0},
    {Endings::GiftedClaymore, "UnlockDetective", "Cluemarrow", 3},
    {Endings::GummyBearLand, "UnlockSanta", "Tinselwick", 2},
    {Endings::BecameTooBored, "UnlockHotdog", "Frankfable", 1},
};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty one is found everywhere and
// the loop would not end. "a<br>b" matches at 1 and the search resumes at 2.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void QuibbPrepared::Focus(StoryParent& fromParent) {
    StoryNode::Focus(fromParent);
    StoryParent::isReplayingStory = false;
    fromParent.GUIStuffOff();
    // The audience vote ends with the run, unless it goes on to start the next one.
    if (!StoryData::current.session.twitchAutopick) fromParent.StopTwitchVote();
    if (!StoryData::current.session.props) StoryParent::SetSaveData("CanSkip", 1);
    // Holds for one focus only: cleared here, so that the next built-in ending gets its title and
    // record again. The end-of-run menu is not lost, since DecideTextForCustom turns it on itself.
    if (singleUseCustom) {
        singleUseCustom = false;
    } else {
        if (myText) {
            // More than a lookup: this call also records the ending, so it must stay ahead of the
            // reward checks below.
            myText->text = DecideTextForEnd();
            myText->ForceUpdate();
        }
        fromParent.EndRunStuffOn();
    }
    if (fromParent.musicManager) fromParent.musicManager->BackTrack();
    StoryParent::SetSaveData("HasFirstEnded", 1);
    const auto ending = static_cast<Endings>(fromParent.lastEndingUsed);
    CheckForUnlock(ending);
    CheckForSheetReward(fromParent, ending);
    // Read after the recording, so an ending reached for the first time already counts toward the
    // rewards.
    const int32_t endings = StoryParent::GetEndingNumber();
    CheckForEndingNumUnlock(endings);
    // One save after the checks takes in the ending, its date and the reward keys set above.
    StoryParent::SaveSaveData();
    StoryData::current.session.twitchNumberCompleted = endings;  // the stream's statistics
    fromParent.ShowTwitchStats();
    if (fromParent.hamburgerButton) fromParent.hamburgerButton->shouldBeOn = false;
}

// Finds the sheet of the ending and gives its reward once the endings reached equal the endings
// listed.
void QuibbPrepared::CheckForSheetReward(StoryParent& fromParent, Endings ending) {
    QuibbCompleteEndingsParent* sheets = fromParent.newEndingParent;
    if (!sheets) return;
    const Papers paper = sheets->GetPaperFromEnding(ending);
    const UnlockAndUnlockVar reward = StoryParent::GetUnlockFromPaper(paper);
    // GetTotalFromPaper counts with the panel's own copy of the catalogue. Without this refresh
    // the ending just recorded could be missing from it, and a finished sheet of 20 would read 19
    // of 20.
    sheets->GetEndings();
    // "Interview, Page 2" and "Bug Vigilante" give nothing: without this a complete one would
    // store 1 under an empty key and announce an empty title.
    if (reward.unlockVar.empty()) return;
    if (StoryParent::GetSaveData(reward.unlockVar) == 1) return;
    const LengthAndTotal count = sheets->GetTotalFromPaper(paper);
    // A sheet that lists nothing (or not this ending) is not completed by this run.
    if (count.total == 0 || count.length != count.total) return;
    StoryParent::SetSaveData(reward.unlockVar, 1);
    GetUnlock(GotUnlockData(ending, reward.unlockVar, reward.unlockTitle, reward.icon,
                            reward.shouldWhite));
}

// Without a controller or a title for the ending the text is empty and nothing is recorded.
std::string QuibbPrepared::DecideTextForEnd() {
    StoryParent* parent = StoryParent::theParent;
    if (!parent) return {};
    const auto ending = static_cast<Endings>(parent->lastEndingUsed);
    const auto title = SummaryTitle(ending);
    if (!title) return {};
    DoSaveStuffFor(std::string(EndingSaveKey(ending)));
    return std::string(*title);
}

void QuibbPrepared::DoSaveStuffFor(const std::string& forThis) {
    // Straight into the maps, key as given: a key already there (even from page data) keeps
    // its value, and the date stays the one of the first time.
    if (StoryParent::saveData.find(forThis) != StoryParent::saveData.end()) return;
    StoryParent::saveData[forThis] = 1;
    const std::string dateKey = EndingDateKey(forThis);
    // Tested apart from the ending key: a date that already stands without its ending is kept.
    if (StoryParent::stringData.find(dateKey) == StoryParent::stringData.end())
        StoryParent::stringData[dateKey] = GetDateInt();
}

std::string QuibbPrepared::GetDateInt() {
    return EndingDateText(services().clock.Today());
}

// Acts only on the ending the controller holds as the last one used, and gives at most one unlock,
// as each ending has a single row in the table.
void QuibbPrepared::CheckForUnlock(Endings onEnding) {
    StoryParent* parent = StoryParent::theParent;
    if (!parent || static_cast<int32_t>(onEnding) != parent->lastEndingUsed) return;
    for (const EpisodeUnlock& u : kEpisodeUnlocks) {
        if (u.ending != onEnding) continue;
        if (StoryParent::GetSaveData(u.key) != 0) return;
        StoryParent::SetSaveData(u.key, 1);
        // The icon numbers are positions in unlockIcons, not in the table above. A list too short
        // for one leaves the picture empty, and the unlock is still given.
        const std::string icon = u.icon < unlockIcons.size() ? unlockIcons[u.icon] : "";
        GetUnlock(GotUnlockData(onEnding, u.key, u.title, icon, false));
        return;
    }
}

void QuibbPrepared::CheckForEndingNumUnlock(int32_t endings) {
    for (const UnlockingData& u : endingNumberUnlocks) {
        // A threshold already passed counts as well, so several rewards can come at once: with 12
        // endings, unset rewards at 5 and 10 are both given.
        if (u.unlocksAt > endings || StoryParent::GetSaveData(u.unlockVar) != 0) continue;
        StoryParent::SetSaveData(u.unlockVar, 1);
        const bool known =
            u.unlockIconIndex >= 0 && static_cast<size_t>(u.unlockIconIndex) < unlockIcons.size();
        // These rewards come from the count and not from one ending, so the same ending is passed
        // for each of them.
        GetUnlock(GotUnlockData(Endings::Amnesia, u.unlockVar, u.description,
                                known ? unlockIcons[u.unlockIconIndex] : "", u.shouldWhite));
    }
}

// The callers store the key before they come here, so a missing controller or panel costs the
// announcement but not the reward.
void QuibbPrepared::GetUnlock(const GotUnlockData& theData) {
    StoryParent* parent = StoryParent::theParent;
    if (!parent) return;
    // A panel that is not set, or is of another type, becomes null here and is passed over.
    auto* first = dynamic_cast<DidUnlockSomethingParent*>(parent->didUnlockSomething);
    auto* second = dynamic_cast<DidUnlockSomethingParent*>(parent->didUnlockSomething2);
    auto* third = dynamic_cast<DidUnlockSomethingParent*>(parent->didUnlockSomething3);
    DidUnlockSomethingParent* slot = third;
    if (first && !first->shouldBeOn)
        slot = first;
    else if (second && !second->shouldBeOn)
        slot = second;
    if (slot) slot->Setup(theData, theData.shouldWhite);
}

void QuibbPrepared::DecideTextForCustom(const std::string& endingText, const std::string& endingVar,
                                        const std::string& endingDat) {
    if (myText) {
        myText->text = ReplaceAll(endingText, "<br>", "\n");
        myText->ForceUpdate();
    }
    const std::string title =
        StoryData::current.session.props ? StoryData::current.session.props->title : "";
    const std::string key = CustomEndingKey(title, endingVar);
    // Recorded like a built-in ending: the first date stays when the same end is reached again.
    DoSaveStuffFor(key);
    // The counter in SetCustomEndingsText takes a non-empty text here as an ending found. Unlike
    // the date, the text is written anew each time.
    if (StoryData::current.session.props)
        StoryData::current.session.props->endingTotal[key] = endingDat;
    if (StoryParent* parent = StoryParent::theParent) parent->EndRunStuffOn();
}
