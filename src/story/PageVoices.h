// Gives the built-in pages their spoken lines: asks the voice service for the page being shown
// and the pages its options lead to, and hands finished lines to their pages.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "assets/Voice.h"
#include "engine/Component.h"

class StoryNode;
class StoryParent;
namespace eng {
class AudioSource;
}

class PageVoices : public eng::Component {
  public:
    // The game passes the espeak-ng voice with its cache; tests pass their own service.
    void Use(std::unique_ptr<VoiceOver> voices) { voices_ = std::move(voices); }
    VoiceOver* Service() { return voices_.get(); }
    // Where the selected control's words are played (its own player, so a page's line and a
    // control's do not cut each other off).
    eng::AudioSource* controlSource = nullptr;

    // Speaks the words of the control just selected, when the player has asked for it; a later
    // one replaces it, spoken or not.
    void SpeakControl(std::string_view words);

    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void Ask(const StoryNode& page);
    void AskAhead(const StoryNode& page);
    void AskForPages(StoryParent& sp);

    std::unique_ptr<VoiceOver> voices_;
    const StoryNode* lastPage_ = nullptr;
    bool askedFirst_ = false;
    std::string controlWords_;  // the control's words waited for, as asked
};
