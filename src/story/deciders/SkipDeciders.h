// Deciders that offer "Skip to Options" to a player who has been through a stretch before.
#pragma once
#include <string>
#include <vector>

#include "story/deciders/DetectiveDeciders.h"

// Which save key says the stretch was seen depends on whether Quibb met Vovozo as himself.
struct SkipRule {
    std::string checkingForVovozoYes;  // save key choosing which of the next two to test
    std::string checkVarNo;            // tested when checkingForVovozoYes is at most 0
    std::string checkVarYes;           // tested when checkingForVovozoYes is above 0

    // "Skip to Options", or the empty text that hides the option.
    std::string_view Text() const;
    // True when name is one of the three fields (error set if the value is bad).
    bool ReadField(const std::string& name, const YAML::Node& value, std::string& error);
    std::vector<std::string> Problems() const;
    std::vector<std::string_view> Keys() const {
        return {checkingForVovozoYes, checkVarNo, checkVarYes};
    }
};

class DecideBV1 final : public TargetDecider {
  public:
    DecideBV1();
    SkipRule skip;
    std::vector<std::string_view> KeysItReads() const override;
    bool ReadField(const std::string& name, const YAML::Node& value, std::string& error) override;
    void DecideOnProgression() override;
    std::vector<std::string> AuthoringProblems() const override;

  protected:
    std::vector<RewrittenOption> RewrittenOptions() const override;
};

class DecideDetectiveSkippers final : public BranchDecider {
  public:
    SkipRule skip;
    const char* ClassName() const override { return "DecideDetectiveSkippers"; }
    std::vector<std::string_view> KeysItReads() const override { return skip.Keys(); }
    bool ReadField(const std::string& name, const YAML::Node& value, std::string& error) override;
    std::vector<std::string> GetMyTransition() override { return {"VizorHotdogBoy2"}; }
    void DecideOnProgression() override;
    std::vector<std::string> AuthoringProblems() const override;

  protected:
    bool DecidesBeforeShowing() const override { return true; }
    std::vector<RewrittenOption> RewrittenOptions() const override { return {{1, "text"}}; }
};
