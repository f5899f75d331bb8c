// The interview's questions, the amnesia topics, the played-music page and the ghost's return.
#include "story/deciders/InterviewPages.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>

#include "engine/Display.h"
#include "game/Items.h"
#include "story/ItemsParent.h"
#include "story/controller/StoryParent.h"

namespace {
// Turns run data into option texts, option targets and passages at the moment a page makes its
// decision. Most pages share one pattern: ReadField takes the authored fields, GetMyTransition
// lists the targets the page may lead to, and DecideOnProgression reads the run and rewrites the
// options. The question page draws its texts and targets from one fixed table. The ghost page
// instead does its work in Focus, after the base page's own, and changes the inventory as well as
// the text.
struct Answer {
    std::string_view text;
    std::string_view target;
};
struct Question {
    std::string_view runKey;
    std::array<Answer, 3> byValue;  // for the key's values 1, 2 and 3
};

// A question's position is also its option number: the first fills option 0, the last option 3.
// Reordering or adding rows must be matched in RewrittenOptions, which lists the options by hand.
const std::array<Question, 4> kQuestions{{
    {"Question1",
     {{{"Am I a mother?", "AmIMother"},
       {"Are you a mother?", "AreYouMother"},
       {"Is your mother a mother?", "IsYourMotherMother"}}}},
    {"Question2",
     {{{"Beef: Mashed or Blended?", "BeefMashed"},
       {"What are some diet tips?", "WhatAreDietTips"},
       {"Ever eaten a raw egg whole?", "EverEatenRawEgg"}}}},
    {"Question3",
     {{{"Do you EVER smile?", "EverSmile"},
       {"What's your funniest story?", "FunniestStory"},
       {"I purposely ran over a puppy.", "RanOverPuppy"}}}},
    {"Question4",
     {{{"Do you feel guilty?", "FeelGuilty"},
       {"What's your guilty pleasure?", "GuiltyPleasure"},
       {"ARE YOU GUILTY???", "AreYouGuilty"}}}},
}};

constexpr std::array<std::string_view, 3> kAmnesiaTopics{
    "Gossip about Neighbor", "Time Travel with Vovozo", "Produce Bug Puppets"};
}  // namespace

// ---- DecideQuestions ------------------------------------------------------------------------

std::vector<std::string> DecideQuestions::GetMyTransition() {
    // Lists all twelve answers, not just the ones the run picked, so the result does not depend on
    // run data.
    std::vector<std::string> out;
    for (const Question& q : kQuestions)
        for (const Answer& a : q.byValue) out.emplace_back(a.target);
    return out;
}

void DecideQuestions::QuestionsAsOptions() {
    for (int i = 0; i < static_cast<int>(kQuestions.size()); ++i) {
        Option* o = OptionAt(i);
        // A page with fewer options than questions has the surplus questions skipped.
        if (!o) continue;
        const int64_t v = StoryParent::GetRunData(kQuestions[i].runKey);
        // The range check guards the array index below: value 1 reads byValue[0] and 3 reads
        // byValue[2], while 0 or 4 would fall outside.
        if (v >= 1 && v <= 3) {
            const Answer& a = kQuestions[i].byValue[static_cast<size_t>(v - 1)];
            o->displayText = std::string(a.text);
            o->transition = std::string(a.target);
        } else {
            // An unasked question only hides; its target stays as it was.
            o->displayText.clear();
        }
    }
}

std::vector<std::string_view> DecideQuestions::KeysItReads() const {
    std::vector<std::string_view> keys;
    for (const Question& q : kQuestions) keys.push_back(q.runKey);
    return keys;
}

std::vector<RewrittenOption> DecideQuestions::RewrittenOptions() const {
    return {{0, "text and target"},
            {1, "text and target"},
            {2, "text and target"},
            {3, "text and target"}};
}

// ---- DecideFinalQuestion --------------------------------------------------------------------

bool DecideFinalQuestion::ReadField(const std::string& name, const YAML::Node& value,
                                    std::string& error) {
    if (name == "passages") {
        // Reading the field again replaces the earlier list instead of adding to it. If an entry
        // is bad, those before it stay and error tells why.
        passages.clear();
        if (!value.IsSequence()) {
            error = "must be a list of texts";
            return true;
        }
        for (const YAML::Node& line : value) {
            std::string text;
            if (!ReadTextField(line, text, error)) return true;
            passages.push_back(std::move(text));
        }
        return true;
    }
    // False means the name is not one of this class's fields. A known name with a bad value still
    // returns true, and the failure travels in error.
    if (name != "myOptionToSwitch") return false;
    ReadIntField(value, myOptionToSwitch, error);
    return true;
}

std::vector<std::string> DecideFinalQuestion::GetMyTransition() {
    return {"QuibbIsQuestion", "InterviewQuestions", "FinishedQuestions", "VovozoGuiltyBadPhone1",
            "VovozoGuilty1"};
}

void DecideFinalQuestion::DecideOnProgression() {
    const int64_t asked = StoryParent::GetRunData("AskedQuestions");
    // Vovozo does not wait the same way twice.
    if (!passages.empty() && myText) {
        // Negative counts are clamped before the cast, because -1 as size_t would be huge and pick
        // the last passage. With three passages, asked 1 shows passages[1] and asked 5 shows
        // passages[2].
        const size_t n = asked <= 0 ? 0 : static_cast<size_t>(asked);
        myText->text = passages[std::min(n, passages.size() - 1)];
    }
    // Starting from 0, the visits store 1, 2 and 3 and lead to QuibbIsQuestion, InterviewQuestions
    // and InterviewQuestions; the fourth finds 3 and leads to FinishedQuestions without counting
    // further. Each call counts as a visit, so it must run once per showing.
    if (asked <= 2) {
        StoryParent::SetRunData("AskedQuestions", asked + 1);
        // Quibb marvels at his own interviewing once; after that he goes straight to the notes.
        SetTarget(myOptionToSwitch, asked <= 0 ? "QuibbIsQuestion" : "InterviewQuestions");
    } else {
        SetTarget(myOptionToSwitch, "FinishedQuestions");
    }
}

// ---- DecideAmnesiaInterview -----------------------------------------------------------------

std::vector<std::string> DecideAmnesiaInterview::GetMyTransition() {
    return {"InterviewAmnesia", "Interview2", "InterviewGossip", "InterviewTimeTravel",
            "InterviewBugPuppets"};
}

void DecideAmnesiaInterview::DecideOnProgression() {
    // Anything at or below 0 counts as remembering. Both outcomes write all four options, so
    // nothing from an earlier showing is left over.
    const bool remembers = StoryParent::GetRunData("HasAmnesia") <= 0;
    SetTarget(0, remembers ? "Interview2" : "InterviewAmnesia");
    for (int i = 0; i < static_cast<int>(kAmnesiaTopics.size()); ++i)
        SetText(i + 1, remembers ? kAmnesiaTopics[static_cast<size_t>(i)] : "");
}

std::vector<RewrittenOption> DecideAmnesiaInterview::RewrittenOptions() const {
    return {{0, "target"}, {1, "text"}, {2, "text"}, {3, "text"}};
}

// ---- DecideDidPlayMusic ---------------------------------------------------------------------

bool DecideDidPlayMusic::ReadField(const std::string& name, const YAML::Node& value,
                                   std::string& error) {
    if (name != "normalTransition") return false;
    ReadTextField(value, normalTransition, error);
    return true;
}

std::vector<std::string> DecideDidPlayMusic::GetMyTransition() {
    return {"InterviewDidPlayMusic1", normalTransition};
}

void DecideDidPlayMusic::DecideOnProgression() {
    // The cast makes both branches string_view, so the authored target is read without copying the
    // string.
    SetTarget(0, StoryParent::GetRunData("DidPlayMusic") <= 0 ? std::string_view(normalTransition)
                                                              : "InterviewDidPlayMusic1");
}

std::vector<std::string> DecideDidPlayMusic::AuthoringProblems() const {
    // Keeps the base class's problems and adds this one, since an empty normalTransition would
    // leave the page without a target when no music was played.
    auto out = BranchDecider::AuthoringProblems();
    if (normalTransition.empty())
        out.push_back("needs normalTransition (where the page leads when no music was played)");
    return out;
}

// ---- DecideHumanityReturning ----------------------------------------------------------------

void DecideHumanityReturning::Focus(StoryParent& fromParent) {
    StoryNode::Focus(fromParent);
    ReturnHumanity(fromParent);
}

void DecideHumanityReturning::ReturnHumanity(StoryParent& fromParent) {
    // Read once, before the item is removed, so that the passage and the removal rest on the same
    // answer.
    const bool wasGhost = StoryParent::GetRunData("IsGhost") > 0;
    if (myText)
        myText->text = wasGhost ? "Quibb hurried to the set.\n\n"
                                  "Per normal, he ceased to be a ghost before he arrived."
                                : "Quibb hurried to the set.";
    // Without an item parent the passage is still rewritten, but nothing is removed.
    if (wasGhost && fromParent.myItemParent) fromParent.myItemParent->RemoveItem(Items::IsGhost);
}
