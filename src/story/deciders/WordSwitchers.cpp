// Keeping the love word and the haunting option in step with the save.
#include "story/deciders/WordSwitchers.h"

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "story/controller/StoryParent.h"
#include "story/deciders/BranchDecider.h"

// ---- QuibbFindLove --------------------------------------------------------------------------

std::string_view QuibbFindLove::Word() {
    // An unset or negative value counts as not yet found; anything above 0 gives "was".
    return StoryParent::GetSaveData("QuibbFindsLove") <= 0 ? "is" : "was";
}

void QuibbFindLove::Focus(StoryParent& fromParent) {
    StoryNode::Focus(fromParent);
    SetWord();
}

void QuibbFindLove::OnFrame() {
    StoryNode::OnFrame();
    // Repeated each frame, so a change in the save shows while the page is still open.
    SetWord();
}

void QuibbFindLove::SetWord() {
    if (!myText) return;
    // The authored text is kept on the first call because the substitution below removes the
    // markers from myText. Every later rewrite starts from this copy, so text written to myText
    // elsewhere is overwritten.
    if (!passage_) passage_ = myText->text;
    const std::string_view word = Word();
    // Without a marker the whole passage becomes the bare word; AuthoringProblems reports such a
    // page.
    if (passage_->find(kMarker) == std::string::npos) {
        myText->text = std::string(word);
        return;
    }
    std::string out;
    // Copies the text between markers and puts the word in place of each. For "Love {is} here", at
    // is 5: "Love " and the word are appended, from becomes 9, and the tail " here" is added after
    // the loop.
    size_t from = 0;
    for (size_t at; (at = passage_->find(kMarker, from)) != std::string::npos;
         from = at + kMarker.size()) {
        out.append(*passage_, from, at - from);
        out.append(word);
    }
    out.append(*passage_, from);
    myText->text = std::move(out);
}

std::vector<std::string> QuibbFindLove::AuthoringProblems() const {
    // Prefers the kept passage, since myText may already have lost its markers.
    const std::string& text = passage_ ? *passage_ : (myText ? myText->text : std::string());
    if (text.find(kMarker) != std::string::npos) return {};
    return {"needs \"{is}\" in its text, where the word \"is\" or \"was\" goes"};
}

// ---- DisableGhost ---------------------------------------------------------------------------

namespace {
// Runs on the switched page's object: every frame it is shown, and the moment it is shown, so
// the option is right before the page hands its options over.
class HauntSwitch final : public eng::Component {
  public:
    StoryNode* page = nullptr;
    void OnShown() override { Switch(); }
    void OnFrame() override { Switch(); }

  private:
    void Switch() {
        if (page) DisableGhost::SwitchHaunt(*page);
    }
};
}  // namespace

void DisableGhost::SwitchHaunt(StoryNode& page) {
    // Option 4 is the fifth entry, so at least five are needed before indexing.
    if (page.myOptions.size() <= 4) return;
    page.myOptions[4].displayText =
        StoryParent::GetSaveData("HasCompleted") == 1 ? "Haunt Around" : "";
}

bool DisableGhost::ReadField(const std::string& name, const YAML::Node& value, std::string& error) {
    if (name != "myNode") return false;
    ReadTextField(value, myNodeTitle, error);
    return true;
}

void DisableGhost::ResolveReferences(const std::vector<StoryNode*>& pages,
                                     std::vector<std::string>& problems) {
    // Cleared first so that resolving again cannot keep an old page. An empty title means this
    // page itself; otherwise the first page with that title wins.
    myNode = nullptr;
    if (myNodeTitle.empty()) {
        myNode = this;
    } else {
        for (StoryNode* p : pages)
            if (p && p->title == myNodeTitle) {
                myNode = p;
                break;
            }
    }
    if (!myNode) {
        problems.push_back("myNode names no page: \"" + myNodeTitle + "\"");
        return;
    }
    // An existing switch is reused, so resolving twice, or two deciders naming one page, leaves a
    // single component there.
    HauntSwitch* s = myNode->gameObject().GetComponent<HauntSwitch>();
    if (!s) s = &myNode->gameObject().AddComponent<HauntSwitch>();
    s->page = myNode;
}

std::vector<std::string> DisableGhost::AuthoringProblems() const {
    if (!myNode) return {};  // an unresolved title was reported when resolving
    if (myNode->myOptions.size() > 4) return {};
    const size_t have = myNode->myOptions.size();
    return {"needs option 4 (counted from 0; it switches its text) on its myNode \"" +
            myNode->title + "\", which has " + std::to_string(have) +
            (have == 1 ? " option" : " options")};
}
