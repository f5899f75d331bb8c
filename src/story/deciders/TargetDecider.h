// Deciders that only choose where one option leads, written as a table of cases.
#pragma once
#include <string_view>
#include <vector>

#include "story/deciders/BranchDecider.h"

// Where an option leads when every check holds (no checks: always).
struct TargetCase {
    std::vector<Check> when;
    std::string_view target;
};

struct TargetRules {
    const char* className;
    std::vector<TargetCase>
        cases;  // the first case that holds wins; the last should have no checks
    std::vector<std::string_view> transitions;  // what GetMyTransition lists
    bool pageOwnTransitions = false;            // list the authored options' targets instead
    int option = 0;                             // the option whose target is chosen
    bool beforeShowing = false;                 // choose before the page starts sliding in
};

class TargetDecider : public BranchDecider {
  public:
    explicit TargetDecider(const TargetRules& rules) : rules_(rules) {}

    const char* ClassName() const override { return rules_.className; }
    std::vector<std::string> GetMyTransition() override;
    std::vector<std::string_view> KeysItReads() const override;
    void DecideOnProgression() override;
    // The target the cases pick from the data as it is now.
    std::string_view ChosenTarget() const;

  protected:
    bool DecidesBeforeShowing() const override { return rules_.beforeShowing; }
    std::vector<RewrittenOption> RewrittenOptions() const override;
    const TargetRules& rules() const { return rules_; }

  private:
    const TargetRules& rules_;
};

// The table row of a class, from one of the episode tables; the rows live as long as the program.
const TargetRules& TargetRow(const std::vector<TargetRules>& table, std::string_view className);
