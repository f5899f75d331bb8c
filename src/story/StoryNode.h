// A story page: its text, options, sound, music and effect, sliding in and handing over options.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Math.h"
#include "game/Effects.h"
#include "game/Sounds.h"
#include "game/StoryData.h"
#include "story/Option.h"

class StoryParent;
namespace YAML {
class Node;
}

class StoryNode : public eng::Component {
  public:
    std::string title;
    std::vector<Option> myOptions;
    eng::TextDisplay* myText = nullptr;
    std::string location;
    bool isSettingOptions = false;
    eng::Vec3 lerpTo{};
    bool isLerping = false;
    bool isGoingBack = false;
    Sounds playsSound = Sounds::NONE;
    MusicNode music;
    Effects playsEffect = Effects::NONE;
    ScenePiece showsPiece = ScenePiece::NONE;  // in the scene while the page is shown
    bool noVO = false;
    eng::AudioClipPtr pruvoVO;
    bool ignoreReplay = false;
    std::string optionalPlayDifferentClipDependingOnVar;
    eng::AudioClipPtr altPruvoClip;

    // Where pages wait, rest and leave to; widened on wide screens (never on phones).
    static inline StoryNode*& active = StoryData::current.session.active;
    static inline StoryNode*& chopblock = StoryData::current.session.chopblock;
    static inline eng::Vec3& offRight = StoryData::current.session.offRight;
    static inline eng::Vec3& offLeft = StoryData::current.session.offLeft;
    static inline eng::Vec3& middle = StoryData::current.session.middle;

    virtual std::vector<Option> GetOptions();
    virtual std::vector<Option> GetCustomOptions();
    virtual void Focus(StoryParent& fromParent);
    virtual void Focus(StoryParent& fromParent, bool forCustom, const std::string& withText);
    virtual void UnFocus();
    // At once where a slide would leave the page: in the middle with its options up, or gone.
    // For putting a taken state back, so no slide plays on out of a moment that was undone.
    void SettleShown();
    void SettleGone();
    bool inStoryNodes = false;  // listed in StoryParent::storyNodes
    bool inPagesShown = false;  // listed in StoryParent::pagesShown
    virtual std::vector<std::string> GetMyTransition();
    // The run and save keys this page's own code reads when it is shown to choose its targets
    // or texts (a decider's cases). Tools that reason about the story without playing it use
    // them.
    virtual std::vector<std::string_view> KeysItReads() const { return {}; }

    // Choosing one of the options this page offered.
    static void ChooseOption(const Option& option);

    void OnSceneStart() override;
    void OnFrame() override;

    // Pages are authored as data; deciders name their class and may have extra fields.
    virtual const char* ClassName() const { return "StoryNode"; }
    // Reads one extra authored field of this class; false if the class has no such field.
    // On a bad value, returns true and sets error.
    virtual bool ReadField(const std::string& /*name*/, const YAML::Node& /*value*/,
                           std::string& /*error*/) {
        return false;
    }
    // Called once every page exists: resolve fields that name other pages by title.
    virtual void ResolveReferences(const std::vector<StoryNode*>& /*pages*/,
                                   std::vector<std::string>& /*problems*/) {}
    // What is wrong with the page as authored (a decider lacking the options it rewrites ...),
    // reported when the content loads.
    virtual std::vector<std::string> AuthoringProblems() const { return {}; }
};
