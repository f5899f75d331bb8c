// Pages that switch the game's interface on as they are shown, and the plain page kept by name.
#pragma once
#include "story/StoryNode.h"

// The run's readouts come on, all but the hours.
class DecideShowGUI final : public StoryNode {
  public:
    using StoryNode::Focus;
    const char* ClassName() const override { return "DecideShowGUI"; }
    void Focus(StoryParent& fromParent) override;
};

// Waking up in bed: the readouts come on, and "Change Jobs" once another episode is open.
class FirstInBedNode final : public StoryNode {
  public:
    using StoryNode::Focus;
    const char* ClassName() const override { return "FirstInBedNode"; }
    void Focus(StoryParent& fromParent) override;
    // Option 4's text. A bed page authored without option 4 simply has nothing to switch, so
    // this page, unlike the other deciders, is not an authoring error when it lacks it.
    void ShowChangeJobs();
};

// Behaves as a plain page; its rewrite does nothing.
class ExtraOptions final : public StoryNode {
  public:
    using StoryNode::Focus;
    const char* ClassName() const override { return "ExtraOptions"; }
    void Focus(StoryParent& fromParent) override;
    void DecideOnProgression() {}
};
