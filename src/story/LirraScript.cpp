// Personalised names: plain case-sensitive replacement, so names inside longer words change too.
#include "story/LirraScript.h"

#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"

namespace {
// The search resumes after the inserted text, so a replacement that contains the searched name
// isn't replaced again. The searched name must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

std::string LirraScript::Rewrite(std::string text) {
    ReplaceAll(text, "Quibb", "Veddo");
    ReplaceAll(text, "Vovozo", "Lirra");
    ReplaceAll(text, "May", "Orlith");
    return text;
}

void LirraScript::OnSceneStart() {
    // Set before the early return, so a scene without the mode also clears the session flag that
    // SetToHoursLeft reads.
    isLirraStatic = isLirra;
    if (!isLirra || !myParent) return;
    for (StoryNode* page : myParent->storyNodes)
        if (page->myText) page->myText->text = Rewrite(page->myText->text);
}
