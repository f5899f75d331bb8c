// The skip rule and the two deciders that use it.
#include "story/deciders/SkipDeciders.h"

#include <algorithm>

#include "game/SaveRecord.h"
#include "story/controller/StoryParent.h"

// Decides whether option 1 reads "Skip to Options" or is emptied, from save data and three
// authored key names. SkipRule holds the keys, reads them from the page's fields and reports the
// blank ones; both deciders hand those jobs to it. DecideBV1 also chooses a target from its table
// row, while DecideDetectiveSkippers changes only the text.
std::string_view SkipRule::Text() const {
    // The first key selects which key to test, so two lookups are made: with checkingForVovozoYes
    // at 1, only checkVarYes matters, even if checkVarNo is set.
    const std::string& k =
        StoryParent::GetSaveData(checkingForVovozoYes) > 0 ? checkVarYes : checkVarNo;
    return StoryParent::GetSaveData(k) > 0 ? "Skip to Options" : "";
}

bool SkipRule::ReadField(const std::string& name, const YAML::Node& value, std::string& error) {
    std::string* field = name == "checkingForVovozoYes" ? &checkingForVovozoYes
                         : name == "checkVarNo"         ? &checkVarNo
                         : name == "checkVarYes"        ? &checkVarYes
                                                        : nullptr;
    if (!field) return false;
    ReadTextField(value, *field, error);
    return true;
}

// Without its keys the skip option could never show, which is never what the author meant.
std::vector<std::string> SkipRule::Problems() const {
    std::vector<std::string> out;
    for (auto [name, field] :
         {std::pair{"checkingForVovozoYes", &checkingForVovozoYes},
          std::pair{"checkVarNo", &checkVarNo}, std::pair{"checkVarYes", &checkVarYes}})
        if (TrimWhiteSpace(*field).empty())
            out.push_back(std::string("needs ") + name + " (a save key of the skip rule)");
    return out;
}

DecideBV1::DecideBV1() : TargetDecider(TargetRow(DetectiveTable(), "DecideBV1")) {}

std::vector<std::string_view> DecideBV1::KeysItReads() const {
    // Starts from the table's keys and adds the rule's without duplicates. The views point into
    // skip's strings, so they hold only while this decider lives and its fields stay unchanged.
    std::vector<std::string_view> keys = TargetDecider::KeysItReads();
    for (const std::string_view k : skip.Keys())
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    return keys;
}

bool DecideBV1::ReadField(const std::string& name, const YAML::Node& value, std::string& error) {
    return skip.ReadField(name, value, error);
}

void DecideBV1::DecideOnProgression() {
    // The base call sets the target; leaving it out would keep only the skip text working.
    TargetDecider::DecideOnProgression();
    SetText(1, skip.Text());
}

std::vector<std::string> DecideBV1::AuthoringProblems() const {
    auto out = TargetDecider::AuthoringProblems();
    for (auto& p : skip.Problems()) out.push_back(std::move(p));
    return out;
}

std::vector<RewrittenOption> DecideBV1::RewrittenOptions() const {
    return {{0, "target"}, {1, "text"}};
}

bool DecideDetectiveSkippers::ReadField(const std::string& name, const YAML::Node& value,
                                        std::string& error) {
    return skip.ReadField(name, value, error);
}

void DecideDetectiveSkippers::DecideOnProgression() {
    SetText(1, skip.Text());
}

std::vector<std::string> DecideDetectiveSkippers::AuthoringProblems() const {
    auto out = BranchDecider::AuthoringProblems();
    for (auto& p : skip.Problems()) out.push_back(std::move(p));
    return out;
}
