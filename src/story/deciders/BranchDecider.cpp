// The shared part of the branch deciders: comparisons, focus order, and missing-option reports.
#include "story/deciders/BranchDecider.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>

#include "story/controller/StoryParent.h"

// Reads the run and save values that deciders test, rewrites a page's options around its focus,
// and words the message for a page with too few options. Focus calls the derived class's
// DecideOnProgression before or after StoryNode::Focus. SetTarget and SetText write through
// OptionAt and skip a position the page lacks. AuthoringProblems reports such gaps from
// RewrittenOptions, so that list has to match what the rewrite really touches.
int64_t DataKey::Read() const {
    return map == DataMap::Run ? StoryParent::GetRunData(key) : StoryParent::GetSaveData(key);
}

bool Check::Holds() const {
    // The value is read anew on each call, so the answer follows the data. A stored -1 passes
    // NotEquals 0 and AtMost 0 but fails Above 0.
    const int64_t v = DataKey{map, key}.Read();
    switch (compare) {
        case Compare::Above:
            return v > value;
        case Compare::AtMost:
            return v <= value;
        case Compare::Equals:
            return v == value;
        case Compare::NotEquals:
            return v != value;
    }
    return false;
}

void BranchDecider::Focus(StoryParent& fromParent) {
    if (DecidesBeforeShowing()) {
        DecideOnProgression();
        StoryNode::Focus(fromParent);
    } else {
        StoryNode::Focus(fromParent);
        DecideOnProgression();
    }
}

std::vector<std::string> BranchDecider::AuthoringProblems() const {
    return MissingOptionProblems(myOptions, RewrittenOptions());
}

Option* BranchDecider::OptionAt(int position) {
    // The negative test comes before the cast, which would turn -1 into a huge index. The pointer
    // returned goes into myOptions and does not outlive a change to that vector's size.
    if (position < 0 || static_cast<size_t>(position) >= myOptions.size()) return nullptr;
    return &myOptions[static_cast<size_t>(position)];
}

void BranchDecider::SetTarget(int position, std::string_view target) {
    if (Option* o = OptionAt(position)) o->transition = std::string(target);
}

void BranchDecider::SetText(int position, std::string_view text) {
    if (Option* o = OptionAt(position)) o->displayText = std::string(text);
}

std::vector<std::string> MissingOptionProblems(const std::vector<Option>& options,
                                               const std::vector<RewrittenOption>& rewrites) {
    // One line naming the furthest option needed says all an author has to add.
    const RewrittenOption* furthest = nullptr;
    // Only a strictly greater position replaces the current one, so the first rewrite of a tied
    // position supplies the wording. Positions 0, 1, 1 on a page with one option report option 1.
    for (const RewrittenOption& r : rewrites)
        if (!furthest || r.position > furthest->position) furthest = &r;
    if (!furthest) return {};
    const size_t have = options.size();
    if (furthest->position >= 0 && static_cast<size_t>(furthest->position) < have) return {};
    // The furthest position is the largest, so a negative one here means that every rewrite is
    // negative.
    if (furthest->position < 0)
        return {"rewrites option " + std::to_string(furthest->position) +
                ", which no page can have (options are counted from 0)"};
    return {"needs option " + std::to_string(furthest->position) +
            " (counted from 0; it rewrites its " + furthest->what + ") but has " +
            std::to_string(have) + (have == 1 ? " option" : " options")};
}

bool ReadTextField(const YAML::Node& value, std::string& into, std::string& error) {
    if (!value.IsScalar()) {
        error = "must be a text";
        return false;
    }
    into = value.Scalar();
    return true;
}

bool ReadIntField(const YAML::Node& value, int32_t& into, std::string& error) {
    if (!value.IsScalar()) {
        error = "must be a whole number";
        return false;
    }
    const std::string& s = value.Scalar();
    int32_t v = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // The parser stops at the first character that does not fit, so "12x" fails on ptr and a
    // number too big for 32 bits fails on ec. "-5" is accepted, "+5" is not. On failure the
    // caller's value stays untouched.
    if (ec != std::errc() || ptr != end || s.empty()) {
        error = "must be a whole number, not \"" + s + "\"";
        return false;
    }
    into = v;
    return true;
}
