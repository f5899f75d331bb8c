// The base of every branch decider: a page that rewrites its own options from the data as it is
// shown.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "story/StoryNode.h"

// Where a decider looks a key up. Keys are read without the custom-adventure prefix: deciders
// belong to the built-in episodes.
enum class DataMap { Run, Save };

// One comparison against 0 or a small number. The four kinds are kept apart on purpose: a
// negative value is not above 0, and only 1 equals 1.
struct Check {
    enum class Compare { Above, AtMost, Equals, NotEquals };
    DataMap map;
    std::string_view key;
    Compare compare;
    int64_t value;
    bool Holds() const;
};

// Lets rule tables read like the story's logic: run("Clothes") != 0, save("DetectiveID") > 0.
struct DataKey {
    DataMap map;
    std::string_view key;
    int64_t Read() const;
    constexpr Check operator>(int64_t v) const { return {map, key, Check::Compare::Above, v}; }
    constexpr Check operator<=(int64_t v) const { return {map, key, Check::Compare::AtMost, v}; }
    constexpr Check operator==(int64_t v) const { return {map, key, Check::Compare::Equals, v}; }
    constexpr Check operator!=(int64_t v) const { return {map, key, Check::Compare::NotEquals, v}; }
};
constexpr DataKey run(std::string_view key) {
    return {DataMap::Run, key};
}
constexpr DataKey save(std::string_view key) {
    return {DataMap::Save, key};
}

// What a decider writes into one authored option, for the message when the option is missing.
struct RewrittenOption {
    int position;      // counted from 0, as the options are authored
    const char* what;  // "target", "text"
};

class BranchDecider : public StoryNode {
  public:
    using StoryNode::Focus;
    // Rewrites, then slides in (or the other way round): the options are only read on arrival,
    // so the order matters only for the deciders that were written to rewrite first.
    void Focus(StoryParent& fromParent) override;
    // The rewrite itself, from the run and save data as they are now.
    virtual void DecideOnProgression() = 0;

    std::vector<std::string> AuthoringProblems() const override;
    // The options this page rewrites, and what of them.
    std::vector<RewrittenOption> Rewrites() const { return RewrittenOptions(); }

  protected:
    virtual bool DecidesBeforeShowing() const { return false; }
    virtual std::vector<RewrittenOption> RewrittenOptions() const = 0;

    // The authored option at a position, or null when the page was authored without it (the
    // content check reports that; at run time the rewrite of that option is skipped).
    Option* OptionAt(int position);
    void SetTarget(int position, std::string_view target);
    void SetText(int position, std::string_view text);
};

// The message for a page that lacks an option some rewrite needs; empty when nothing is missing.
std::vector<std::string> MissingOptionProblems(const std::vector<Option>& options,
                                               const std::vector<RewrittenOption>& rewrites);

// Reads a text field of a decider from content; false with error set when the value is not text.
bool ReadTextField(const YAML::Node& value, std::string& into, std::string& error);
// Reads a whole number (no locale involved); false with error set when it is not one.
bool ReadIntField(const YAML::Node& value, int32_t& into, std::string& error);
