#include "story/PageVoices.h"

#include "custom/DialogManager.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "story/Comfort.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"

namespace {

const std::string& TextOf(const StoryNode& page) {
    static const std::string none;
    return page.myText ? page.myText->text : none;
}

// The page table is built when the first run starts; until then the list is searched.
StoryNode* Find(StoryParent& p, const std::string& title) {
    if (auto it = p.myStory.find(title); it != p.myStory.end()) return it->second;
    for (StoryNode* page : p.storyNodes)
        if (page->title == title) return page;
    return nullptr;
}

// The title the selected control's words are asked under; no page has it (titles have no spaces
// around brackets like this).
constexpr std::string_view kControlTitle = "(selected control)";

}  // namespace

void PageVoices::SpeakControl(std::string_view words) {
    if (!voices_ || !SelfVoicing() || words.empty()) return;
    if (!voices_->Enabled()) voices_->SetEnabled(true);
    controlWords_ = words;
    voices_->Request(kControlTitle, words);
}

void PageVoices::Ask(const StoryNode& page) {
    if (!page.title.empty() && !TextOf(page).empty()) voices_->Request(page.title, TextOf(page));
}

// A line takes a moment to speak the first time; asking for the next pages while the player
// reads this one has them ready by the time they arrive.
void PageVoices::AskAhead(const StoryNode& page) {
    StoryParent* p = StoryParent::theParent;
    if (!p) return;
    for (const Option& o : page.myOptions) {
        auto it = p->myStory.find(o.transition);
        if (it != p->myStory.end() && it->second != &page) Ask(*it->second);
    }
}

void PageVoices::OnFrame() {
    StoryParent* p = StoryParent::theParent;
    if (!voices_ || !p) return;
    // The voice works while either the pages or the controls are to be read.
    const bool wanted = StoryParent::shouldVO || SelfVoicing();
    if (voices_->Enabled() != wanted) voices_->SetEnabled(wanted);
    if (!wanted) return;
    if (StoryParent::shouldVO) AskForPages(*p);

    for (VoiceLine& line : voices_->DrainFinished()) {
        if (line.title == kControlTitle) {
            // Only the control selected last is worth hearing.
            if (line.text == controlWords_ && line.clip && controlSource) {
                controlSource->Stop();
                controlSource->clip = line.clip;
                controlSource->Play();
            }
            continue;
        }
        StoryNode* found = Find(*p, line.title);
        if (!found || !line.clip) continue;
        StoryNode& page = *found;
        if (line.text != TextOf(page)) continue;  // an older wording of a rewritten page
        page.pruvoVO = line.clip;
        // The line finished after the page arrived but before its delay ran out.
        if (&page == p->currentNode && p->voTimer != -999 && !p->willPlayVo)
            p->willPlayVo = line.clip;
    }
}

void PageVoices::AskForPages(StoryParent& sp) {
    StoryParent* p = &sp;
    if (!askedFirst_) {
        // The pages join the controller's list in their own scene-start steps, so the first
        // frame is the earliest moment the opening pages can be asked for.
        askedFirst_ = true;
        for (StoryNode* page : p->storyNodes)
            if (page->title == "Start" || page->title == "InBed") Ask(*page);
    }

    const StoryNode* shown = DialogManager::props ? nullptr : p->currentNode;
    if (shown != lastPage_) {
        lastPage_ = shown;
        if (shown) {
            // The text as it is shown: deciders may have rewritten it on arrival.
            Ask(*shown);
            AskAhead(*shown);
        }
    }
}

void PageVoices::OnDestroyed() {
    if (voices_) voices_->Shutdown();
}
