// Pages whose words follow the save every frame: whether Quibb is or was in love, and haunting.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/StoryNode.h"

// The word "is" until Quibb has found love, "was" after. The word is the page's own text
// display: content writes the passage with "{is}" where the word goes ("Quibb {is} single."),
// and every "{is}" is replaced while the page is shown. A passage without the marker shows the
// word alone, which the content check reports because no author writes a page like that.
class QuibbFindLove final : public StoryNode {
  public:
    using StoryNode::Focus;
    static constexpr std::string_view kMarker = "{is}";
    static std::string_view Word();

    const char* ClassName() const override { return "QuibbFindLove"; }
    void Focus(StoryParent& fromParent) override;
    void OnFrame() override;
    std::vector<std::string> AuthoringProblems() const override;
    // Writes the word into the passage now.
    void SetWord();

  private:
    std::optional<std::string> passage_;  // as authored, marker included; taken on first use
};

// Option 4 of the page myNode reads "Haunt Around" only after the first completed game (the save
// "HasCompleted" exactly 1), and is hidden otherwise. Content names the page by title in
// `myNode`; without it the page switches its own option 4. The switch rides on myNode's object,
// so it is current whenever that page is on screen, whichever page authored it.
class DisableGhost final : public StoryNode {
  public:
    std::string myNodeTitle;      // as authored; empty for this page
    StoryNode* myNode = nullptr;  // set when the references are resolved

    static void SwitchHaunt(StoryNode& page);

    const char* ClassName() const override { return "DisableGhost"; }
    bool ReadField(const std::string& name, const YAML::Node& value, std::string& error) override;
    void ResolveReferences(const std::vector<StoryNode*>& pages,
                           std::vector<std::string>& problems) override;
    std::vector<std::string> AuthoringProblems() const override;
};
