// Choosing one option's target from a table of cases.
#include "story/deciders/TargetDecider.h"

#include <algorithm>
#include <stdexcept>

// Evaluates a row of rules: the cases are tried in order against the current data, and the
// winner's target is written to the row's option. The listed transitions and keys come from the
// same row, so they need no live data.
std::vector<std::string> TargetDecider::GetMyTransition() {
    if (rules_.pageOwnTransitions) return StoryNode::GetMyTransition();
    return {rules_.transitions.begin(), rules_.transitions.end()};
}

std::vector<std::string_view> TargetDecider::KeysItReads() const {
    std::vector<std::string_view> keys;
    for (const TargetCase& c : rules_.cases)
        for (const Check& check : c.when)
            if (std::find(keys.begin(), keys.end(), check.key) == keys.end())
                keys.push_back(check.key);
    // Keys come out once each, in the order the cases first mention them.
    return keys;
}

std::string_view TargetDecider::ChosenTarget() const {
    for (const TargetCase& c : rules_.cases) {
        bool holds = true;
        for (const Check& check : c.when) holds = holds && check.Holds();
        if (holds) return c.target;
    }
    // Reached only when every case has a failing check; the caller takes the empty view as "no
    // choice".
    return {};
}

void TargetDecider::DecideOnProgression() {
    // A table whose cases all fail leaves the authored target alone rather than blanking it.
    const std::string_view target = ChosenTarget();
    if (!target.empty()) SetTarget(rules_.option, target);
}

std::vector<RewrittenOption> TargetDecider::RewrittenOptions() const {
    return {{rules_.option, "target"}};
}

const TargetRules& TargetRow(const std::vector<TargetRules>& table, std::string_view className) {
    for (const TargetRules& row : table)
        if (className == row.className) return row;
    // A misspelt name stops at construction instead of giving a decider without rules.
    throw std::logic_error("no decider row for " + std::string(className));
}
