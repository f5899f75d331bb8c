// The collection readout's states: sheets, a tile, the unlocks, a reward, an episode, bonus
// stories.
#include "endings/EndingShowParent.h"

#include <algorithm>
#include <cctype>

#include "endings/QuibbCompleteEndingsParent.h"
#include "endings/UnlockNode.h"
#include "engine/GameObject.h"
#include "story/controller/StoryParent.h"

namespace {
// Turns the state of the collection into label texts and a bar position. The state methods write
// their labels through Put, and a count goes through SetProgress and ProgressBarX to the sideways
// position of the mask. ProgressBarFill reads that position back each frame and sizes the drawn
// bar from it. Labels keep their text between calls, so a state has to overwrite or clear what the
// one before it may have left.
constexpr float kProgressSpan = 0.60739046f;
constexpr float kProgressY = -0.1483667f, kProgressZ = -2.5f;

std::string Lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for letters outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Count(int32_t length, int32_t total) {
    return std::to_string(length) + "/" + std::to_string(total);
}

const char* kEpisodeNames[] = {"Starwhistle", "Tinselwick", "Frankfable", "Cluemarrow"};
const char* kEpisodeLines[] = {
    "Starwhistle - in which Quibb interviews an esteemed guest.",
    "Tinselwick - in which Quibb brings Christmas joy to all around him.",
    "Frankfable - in which Quibb follows a lifelong dream.",
    "Cluemarrow - in which Quibb does his due diligance to the city.",
};

const char* kCursorLines[] = {
    "A wonderful pen made for wonderful stories.",
    "A hand made to point you in the right direction.",
    "A flashlight to illuminate your path.",
    "A key to unlock new possibilities.",
    "A wand to make real the magic in your heart.",
    "A cursor to more precisely point you in the right direction.",
    "A hotdog to remember your journey by.",
    "A magnifying glass to inspect every detail.",
    "A sword to attack at a new adventure.",
    "Literally just a toad.",
};
const char* kTrailLines[] = {
    "This is a grey blip. No trail involved.",
    "This is a red blip. It makes me feel passionate.",
    "This is a pink blip. It makes me feel jolly.",
    "This is a blue and yellow blip. It makes me feel diverse.",
    "This is Wobbet. He loves you.",
};
const char* kBackgroundLines[] = {
    "The basic Quibb experience.",        "A glamorous show-biz experience.",
    "A delicious hotdog experience.",     "A joyful Santa experiencee.",
    "A mysterious detective experience.", "An inverted experience.",
    "An evening green experience.",       "A checkered gaming experience.",
    "A swirling delightful experience.",  "A frog.",
};
// The episode entries' lines as the rewards list words them (one spelling differs from the
// episode readout's, and both are kept as players have seen them).
const char* kExpansionLines[] = {
    "Starwhistle - in which Quibb interviews an esteemed guest.",
    "Tinselwick - in which Quibb brings Christmas joy to all around him.",
    "Frankfable - in which Quibb follows a lifelong dream.",
    "Cluemarrow - in which Quibb does his due dilligance to the city.",
};

// Takes the table's length from its type, so lines can be added without touching a count. An index
// outside the table gives null: with the five trail lines, 4 is the last that finds one.
template <size_t N>
const char* Pick(const char* (&table)[N], int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < N ? table[i] : nullptr;
}

const std::vector<Papers>& EpisodeSheets(int32_t episode) {
    using P = Papers;
    // Built on the first call and kept, so the returned reference stays valid. The order follows
    // kEpisodeNames, and both must change together.
    static const std::vector<Papers> kSheets[4] = {
        {P::TheInterview1, P::TheInterview2, P::AroundTown, P::VovozoGuilty},
        {P::SantaEndings, P::GiveGifts},
        {P::AroundTownHotdog, P::ForgotHotdogs, P::ForgotMarketing, P::ForgotStand,
         P::HotdogEndings},
        {P::BugCase2, P::BugVigilanteCase, P::CantFindCatCase, P::DetectiveEndings, P::EyesCase,
         P::VizorHotdogBoyCase, P::MayorTomsOffice},
    };
    static const std::vector<Papers> kNone;
    // An unknown episode gets an empty list, so the caller's sums simply stay at zero.
    return episode >= 0 && episode < 4 ? kSheets[episode] : kNone;
}
}  // namespace

// Maps a count onto the mask's travel: 0 of 4 gives -0.0959, 2 of 4 about 0.2078 and 4 of 4 about
// 0.5115. The total must not be zero, which callers check first.
float ProgressBarX(int32_t length, int32_t total) {
    return static_cast<float>(length) / static_cast<float>(total) * kProgressSpan + kProgressEmptyX;
}

// Undoes ProgressBarX: a mask at 0.2078 reads as about 0.5. The clamp keeps a mask beyond either
// end from drawing a bar longer than its width or shorter than nothing.
float ProgressBarFill::Fraction() const {
    if (!mask) return 0;
    return std::clamp((mask->transform().localPosition.x - kProgressEmptyX) / kProgressSpan, 0.0f,
                      1.0f);
}

void ProgressBarFill::OnFrame() {
    if (!fill) return;
    const float f = Fraction();
    fill->size.x = std::max(0.0f, width * f);
    // Moves the sprite's centre as its size changes, so the left end stays put. With width 2 and a
    // quarter filled, the size is 0.5 and the centre -0.75, which covers -1 to -0.5.
    fill->transform().localPosition.x = -width / 2 + fill->size.x / 2;
    fill->SetEnabled(f > 0.001f);
}

// Leaves early when the text is already there, so showing the same entry again costs no
// ForceUpdate. A null label is skipped, so a readout may lack some of them.
void EndingShowParent::Put(eng::TextDisplay* t, const std::string& text) {
    if (!t || t->text == text) return;
    t->text = text;
    t->ForceUpdate();
}

void EndingShowParent::SetProgressX(float x) {
    if (progressBarSpriteMask)
        progressBarSpriteMask->transform().localPosition = {x, kProgressY, kProgressZ};
}

void EndingShowParent::SetProgress(int32_t length, int32_t total) {
    // A count of nothing leaves the bar where it is rather than dividing by zero.
    if (total != 0) SetProgressX(ProgressBarX(length, total));
}

void EndingShowParent::ShowUnlocksTitle(bool on) {
    if (unlocksTitle) unlocksTitle->gameObject().SetActive(on);
}

// A locked ending hides only its own title; its page's count still shows. The page title appears
// once one ending on the page is reached and the prize once all are: at 2 of 5 the page is named
// but the prize is not, at 5 of 5 both are.
void EndingShowParent::SetData(const EndingAndData& myDat, int32_t /*numberUnlocked*/,
                               bool isLocked) {
    Put(whichMenu, "Endings");
    Put(title,
        isLocked ? "??????" : myDat.endingText + StoryParent::GetWhenAcheivedText(myDat.saveData));
    Put(description, "");
    Put(whenAchieved, "");
    // Without the parent there is nothing to count, so the page, count, prize and bar stay as they
    // were.
    if (!myEndingsParent) return;
    const Papers paper = myEndingsParent->GetPaperFromEnding(myDat.myEnding);
    const LengthAndTotal count = myEndingsParent->GetTotalFromPaper(paper);
    Put(whatOutOfWhat, Count(count.length, count.total));
    SetProgress(count.length, count.total);
    Put(whichPage,
        count.length == 0 ? "??????" : myEndingsParent->GetPaperTitleFromEnum(paper).title);
    Put(unlockedWhatText, count.length == count.total
                              ? "unlock: " + StoryParent::GetUnlockFromPaper(paper).unlockTitle
                              : "unlock: ??????");
}

void EndingShowParent::Reset() {
    ShowUnlocksTitle(false);
    Put(whichMenu, "Endings");
    Put(title, "Endings");
    Put(whenAchieved, "Hover Over Unlocked Endings to See Stats");
    Put(description, "");
    Put(whichPage, "All Endings");
    // Counted afresh from the catalogue at each call, so no running total has to be kept in step
    // when an ending is reached.
    int32_t length = 0, total = 0;
    if (myEndingsParent)
        for (const auto& [ending, entry] : myEndingsParent->theEndings) {
            ++total;
            if (entry.didComplete) ++length;
        }
    Put(whatOutOfWhat, Count(length, total));
    SetProgress(length, total);
    Put(unlockedWhatText, "");
}

void EndingShowParent::SetDataUnlockLocked() {
    Put(title, "?????");
    Put(whenAchieved, "?????");
    Put(whichPage, "?????");
    ShowUnlocksTitle(false);
    // Written although the label has just been switched off. SetDataUnlockDLC switches it on again
    // and names only episodes 0 to 3, so an older name could otherwise reappear.
    Put(unlocksTitle, "??????");
    Put(unlockedWhatText, "");
    Put(description, "");
    Put(whatOutOfWhat, "??????");
    SetProgressX(kProgressEmptyX);
}

void EndingShowParent::ResetUnlocks() {
    ShowUnlocksTitle(false);
    Put(whichMenu, "Unlocks");
    Put(title, "Unlocks");
    Put(whenAchieved, "Finish Endings to Unlock Prizes!");
    Put(whichPage, "Unlocked");
    Put(description, "");
    Put(unlockedWhatText, "");
    int32_t length = 0, total = 0;
    if (myEndingsParent)
        for (const UnlockNodeHolder& group : myEndingsParent->unlockNodes)
            for (const UnlockNode* node : group.myUnlockNodes) {
                // Empty slots and nodes with no unlock variable count neither as unlocked nor
                // towards the total.
                if (!node || node->checkUnlockVar.empty()) continue;
                ++total;
                // "bunky" counts as unlocked without a look at the save; other variables need a
                // saved value above 0.
                if (node->checkUnlockVar == "bunky" ||
                    StoryParent::GetSaveData(node->checkUnlockVar) > 0)
                    ++length;
            }
    Put(whatOutOfWhat, Count(length, total));
    SetProgress(length, total);
}

void EndingShowParent::SetDataUnlock(const std::string& settingVar, int32_t toVal) {
    Put(unlockedWhatText, "");
    // Lowered once here, so "Cursor" and "cursor" reach the same branch. The names compared below
    // must therefore be all lower case. An unknown kind leaves the title and description alone.
    const std::string kind = Lower(settingVar);
    const char* line = nullptr;
    if (kind == "cursor") {
        Put(title, "Cursors");
        Put(whenAchieved, "Fab for the Family");
        line = Pick(kCursorLines, toVal);
    } else if (kind == "trail") {
        Put(title, "Trails");
        Put(whenAchieved, "Swoop, doop, and gloop gloop.");
        line = Pick(kTrailLines, toVal);
    } else if (kind == "hat") {
        Put(title, "Hats");
        Put(whenAchieved, "Cover those buttons!");
        if (toVal == 1) line = "Gotten by DOING SOMETHING ELSE";
        if (toVal == 2) line = "Gotten by DOING ANOTHER THING";
    } else if (kind == "background") {
        Put(title, "Backgrounds");
        Put(whenAchieved, "Make your playspace your own!");
        line = Pick(kBackgroundLines, toVal);
    } else if (kind == "endingchecko") {
        Put(title, "Expansions");
        Put(whenAchieved, "Quibb's adventures");
        line = Pick(kExpansionLines, toVal);
    }
    // Null means that no line was found. It must not reach Put, whose std::string parameter cannot
    // be built from a null pointer.
    if (line) Put(description, line);
}

void EndingShowParent::SetDataUnlockDLC(int32_t titleAndDLC) {
    Put(title, "");
    Put(whenAchieved, "");
    Put(whichPage, "Endings");
    ShowUnlocksTitle(true);
    Put(unlockedWhatText, "");
    if (titleAndDLC >= 0 && titleAndDLC < 4) {
        Put(description, kEpisodeLines[titleAndDLC]);
        Put(unlocksTitle, kEpisodeNames[titleAndDLC]);
    }
    const LengthAndTotal count = GetDataForDLC(titleAndDLC);
    Put(whatOutOfWhat, Count(count.length, count.total));
    SetProgress(count.length, count.total);
}

// Adds up the sheets of an episode, so larger sheets weigh more: 2 of 4 and 1 of 3 make 3 of 7. It
// also clears the prize label, so it is not a pure query.
LengthAndTotal EndingShowParent::GetDataForDLC(int32_t titleAndDLC) {
    Put(unlockedWhatText, "");
    LengthAndTotal sum(0, 0);
    if (!myEndingsParent) return sum;
    for (Papers p : EpisodeSheets(titleAndDLC)) {
        const LengthAndTotal c = myEndingsParent->GetTotalFromPaper(p);
        sum.length += c.length;
        sum.total += c.total;
    }
    return sum;
}

// The story's description is drawn in ink: the readout's card is paper, where white is lost.
void EndingShowParent::SetDataCustom(const std::string& storyTitle, const std::string& text,
                                     const std::string& authorname, int32_t endingsGotten,
                                     int32_t endingsTotal) {
    Put(whichMenu, "Bonus");
    // The title label carries the whole card: title, author and story text, each part set off by
    // its own size and colour tags. The separate description is cleared below so that no old text
    // shows beside it.
    Put(title, storyTitle + "<size=3.1>\n \n<#AB3B3B><size=18.1>" + authorname +
                   "\n<size=25.1> \n<#1F1F1F><size=10.6><line-height=16><font=Aleo-Regular SDF>" +
                   text);
    Put(description, "");
    Put(whenAchieved, "");
    Put(whichPage, "Endings");
    Put(unlockedWhatText, "");
    Put(whatOutOfWhat, Count(endingsGotten, endingsTotal));
    // A story without endings shows a full bar. SetProgress would ignore a total of zero and leave
    // the bar of the entry shown before.
    if (endingsTotal == 0)
        SetProgressX(kProgressFullX);
    else
        SetProgress(endingsGotten, endingsTotal);
}

// -1 for either number means "keep the last one", so (-1, 3) changes only the completed count and
// (-1, -1) just redraws the summary.
void EndingShowParent::ResetCustoms(int32_t total, int32_t completed) {
    ShowUnlocksTitle(false);
    Put(unlockedWhatText, "");
    if (total != -1) totalCustom = total;
    if (completed != -1) customCompleted = completed;
    Put(title, "Bonus Stories");
    Put(whenAchieved, "Enjoy these curated stories from the Quibb community!");
    Put(whichPage, "Bonus Stories Completed");
    Put(whichMenu, "Bonus");
    Put(description, "More stories coming SOON!");
    Put(whatOutOfWhat, Count(customCompleted, totalCustom));
    if (totalCustom > 0) SetProgress(customCompleted, totalCustom);
}
