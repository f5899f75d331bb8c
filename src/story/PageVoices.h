// Gives the built-in pages their spoken lines: asks the voice service for the page being shown
// and the pages its options lead to, and hands finished lines to their pages.
#pragma once
#include <memory>

#include "assets/Voice.h"
#include "engine/Component.h"

class StoryNode;

class PageVoices : public eng::Component {
  public:
    // The game passes the espeak-ng voice with its cache; tests pass their own service.
    void Use(std::unique_ptr<VoiceOver> voices) { voices_ = std::move(voices); }
    VoiceOver* Service() { return voices_.get(); }

    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void Ask(const StoryNode& page);
    void AskAhead(const StoryNode& page);

    std::unique_ptr<VoiceOver> voices_;
    const StoryNode* lastPage_ = nullptr;
    bool askedFirst_ = false;
};
