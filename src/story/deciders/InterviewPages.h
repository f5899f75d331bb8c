// Interview pages that rewrite more than one target: the questions, the amnesia, the music, the
// ghost.
#pragma once
#include <string>
#include <vector>

#include "story/deciders/BranchDecider.h"

// Quibb answers the questions chosen earlier in the run, one option per question.
class DecideQuestions final : public BranchDecider {
  public:
    const char* ClassName() const override { return "DecideQuestions"; }
    std::vector<std::string_view> KeysItReads() const override;
    std::vector<std::string> GetMyTransition() override;
    void DecideOnProgression() override { QuestionsAsOptions(); }
    void QuestionsAsOptions();

  protected:
    std::vector<RewrittenOption> RewrittenOptions() const override;
};

// The last question repeats three times, then the interview moves on.
class DecideFinalQuestion final : public BranchDecider {
  public:
    int32_t myOptionToSwitch = 0;
    // The page's passage after the first question, the second and so on; the last one stays
    // for any later. None: the authored passage every time.
    std::vector<std::string> passages;
    const char* ClassName() const override { return "DecideFinalQuestion"; }
    std::vector<std::string_view> KeysItReads() const override { return {"AskedQuestions"}; }
    bool ReadField(const std::string& name, const YAML::Node& value, std::string& error) override;
    std::vector<std::string> GetMyTransition() override;
    void DecideOnProgression() override;

  protected:
    std::vector<RewrittenOption> RewrittenOptions() const override {
        return {{myOptionToSwitch, "target"}};
    }
};

// Without amnesia the interview offers three topics; with it, only the amnesia page.
class DecideAmnesiaInterview final : public BranchDecider {
  public:
    const char* ClassName() const override { return "DecideAmnesiaInterview"; }
    std::vector<std::string_view> KeysItReads() const override { return {"HasAmnesia"}; }
    std::vector<std::string> GetMyTransition() override;
    void DecideOnProgression() override;

  protected:
    std::vector<RewrittenOption> RewrittenOptions() const override;
};

// Music played during the run gets its own page; otherwise the page goes where it was authored to.
class DecideDidPlayMusic final : public BranchDecider {
  public:
    std::string normalTransition;
    const char* ClassName() const override { return "DecideDidPlayMusic"; }
    std::vector<std::string_view> KeysItReads() const override { return {"DidPlayMusic"}; }
    bool ReadField(const std::string& name, const YAML::Node& value, std::string& error) override;
    std::vector<std::string> GetMyTransition() override;
    void DecideOnProgression() override;
    std::vector<std::string> AuthoringProblems() const override;

  protected:
    std::vector<RewrittenOption> RewrittenOptions() const override { return {{0, "target"}}; }
};

// A ghost stops being one on the way to the set; the passage says so.
class DecideHumanityReturning final : public StoryNode {
  public:
    using StoryNode::Focus;
    const char* ClassName() const override { return "DecideHumanityReturning"; }
    void Focus(StoryParent& fromParent) override;
    // Writes the passage and takes the ghost out of the inventory when Quibb was one.
    void ReturnHumanity(StoryParent& fromParent);
};

// Behaves as a plain page; the class name stays so that content can keep naming it.
class DecideGuiltyPhone final : public StoryNode {
  public:
    const char* ClassName() const override { return "DecideGuiltyPhone"; }
};
