// Reading the ending-count rewards and the announcement pictures; strict about every field.
#include "endings/Rewards.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/storage/FileLayer.h"
#include "game/Endings.h"
#include "game/YamlDiagnostic.h"

namespace {

// Reads the rewards file into picture names and ending-count rewards, and reports faults as
// diagnostics. LoadRewards fetches the text, ReadRewardsText parses it and walks the two lists,
// and ReadReward takes one entry. The pictures have to be read before the rewards, whose icon
// index is checked against them. Reading goes on after most faults so that one pass reports many,
// and a faulty reward is still kept in the result: the diagnostics, not the returned data, tell
// whether the file was good.
int LineOf(const YAML::Node& n) {
    return YamlLine(n.Mark());
}

// The whole text has to be a number: "12" passes, while "12x", "1.5", "+5" and a value too large
// for 32 bits fail. On "12x" the target already holds 12, so callers must go by the result and not
// by the value.
bool ReadInt(const YAML::Node& n, int32_t& into) {
    const std::string v = n.IsScalar() ? n.Scalar() : "";
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), into);
    return !v.empty() && ec == std::errc() && p == v.data() + v.size();
}

// Adds one reward to the data and reports each fault found in it. Only an entry that is not a map
// is left out; the others are stored with whatever fields could be read.
void ReadReward(const YAML::Node& n, const std::string& file, RewardsData& data, Diagnostics& out) {
    if (!n.IsMap()) {
        out.push_back(Diagnostic::Error("reward.not-a-map", file, LineOf(n),
                                        "a reward must be a map of its fields"));
        return;
    }
    UnlockingData u;
    bool hasAt = false, hasVar = false, hasIcon = false;
    bool wroteAt = false, wroteIcon = false;  // present, though perhaps not a number
    for (auto it = n.begin(); it != n.end(); ++it) {
        // A key that is itself a list or map becomes empty text and ends up as an unknown field.
        const std::string key = it->first.IsScalar() ? it->first.Scalar() : "";
        const YAML::Node v = it->second;
        const int line = LineOf(v);
        if (key == "unlocksAt") {
            wroteAt = true;
            hasAt = ReadInt(v, u.unlocksAt);
            if (!hasAt)
                out.push_back(Diagnostic::Error("reward.not-number", file, line,
                                                "\"unlocksAt\" must be a whole number"));
        } else if (key == "unlockIconIndex") {
            wroteIcon = true;
            hasIcon = ReadInt(v, u.unlockIconIndex);
            if (!hasIcon)
                out.push_back(Diagnostic::Error("reward.not-number", file, line,
                                                "\"unlockIconIndex\" must be a whole number"));
        } else if (key == "unlockVar" || key == "description") {
            if (!v.IsScalar()) {
                out.push_back(Diagnostic::Error("reward.not-text", file, line,
                                                "\"" + key + "\" must be a text"));
                // Goes on with the next field. An "unlockVar" that is no text stays empty, so it
                // is also reported as missing below.
                continue;
            }
            (key == "unlockVar" ? u.unlockVar : u.description) = v.Scalar();
            // An empty key counts as missing, because the reward is stored in the save data under
            // it.
            if (key == "unlockVar") hasVar = !u.unlockVar.empty();
        } else if (key == "shouldWhite") {
            const std::string s = v.IsScalar() ? v.Scalar() : "";
            // Only these two spellings are taken; "yes" or "True" is an error and leaves the field
            // at its default.
            if (s == "true")
                u.shouldWhite = true;
            else if (s == "false")
                u.shouldWhite = false;
            else
                out.push_back(
                    Diagnostic::Error("reward.not-bool", file, line,
                                      "\"shouldWhite\" must be true or false, not \"" + s + "\""));
        } else {
            out.push_back(Diagnostic::Error("reward.unknown-field", file, LineOf(it->first),
                                            "a reward has no field \"" + key + "\""));
        }
    }
    const int line = LineOf(n);
    if (!hasVar)
        out.push_back(Diagnostic::Error("reward.missing-field", file, line,
                                        "a reward needs an \"unlockVar\""));
    // Asks whether the field was written, not whether it could be read: "unlocksAt: many" is
    // reported once as no number, and not again as missing or out of range.
    if (!wroteAt)
        out.push_back(
            Diagnostic::Error("reward.missing-field", file, line, "a reward needs \"unlocksAt\""));
    // A count above the number of endings would be a reward nobody can ever get.
    if (hasAt && (u.unlocksAt < 1 || u.unlocksAt > kEndingCount - 1))
        out.push_back(Diagnostic::Error(
            "reward.out-of-range", file, line,
            "\"unlocksAt\" must be between 1 and " + std::to_string(kEndingCount - 1)));
    // With four pictures the indexes 0 to 3 pass and 4 is reported. If the picture list itself
    // could not be read it is empty, and each numeric index is reported too.
    if (hasIcon && (u.unlockIconIndex < 0 ||
                    static_cast<size_t>(u.unlockIconIndex) >= data.unlockIcons.size()))
        out.push_back(Diagnostic::Error("reward.unknown-picture", file, line,
                                        "\"unlockIconIndex\" names no picture of \"unlockIcons\""));
    if (!wroteIcon)
        out.push_back(Diagnostic::Error("reward.missing-field", file, line,
                                        "a reward needs \"unlockIconIndex\""));
    // Stored even after errors, so the search for duplicate keys sees this one as well.
    data.endingNumberUnlocks.push_back(std::move(u));
}

}  // namespace

RewardsData ReadRewardsText(const std::string& text, const std::string& file, Diagnostics& out) {
    RewardsData data;
    YAML::Node root;
    // The parser throws on malformed YAML. The exception becomes a diagnostic with its position,
    // and the caller gets empty data.
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        out.push_back(YamlError("reward.yaml", file, e.mark, e.msg));
        return data;
    }
    // An empty file parses to a null node, so it is reported here as well.
    if (!root.IsMap()) {
        out.push_back(Diagnostic::Error(
            "reward.not-a-map", file, 1,
            "the rewards file holds \"unlockIcons\" and \"endingNumberUnlocks\""));
        return data;
    }
    // Catches misspelled names. Without this pass a wrongly written "endingNumberUnlocks" would go
    // unnoticed, as that list may be absent.
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = it->first.IsScalar() ? it->first.Scalar() : "";
        if (key != "unlockIcons" && key != "endingNumberUnlocks")
            out.push_back(Diagnostic::Error("reward.unknown-field", file, LineOf(it->first),
                                            "the rewards file has no field \"" + key + "\""));
    }
    // The pictures first: the rewards point into them.
    if (const YAML::Node icons = root["unlockIcons"]; icons && icons.IsSequence()) {
        for (const YAML::Node& i : icons) {
            if (!i.IsScalar() || i.Scalar().empty())
                out.push_back(Diagnostic::Error("reward.bad-picture", file, LineOf(i),
                                                "an unlock picture must be a picture name"));
            // A bad entry keeps its place as an empty name. Dropping it would move the later
            // pictures down by one and make the reward indexes point at the wrong ones.
            data.unlockIcons.push_back(i.IsScalar() ? i.Scalar() : "");
        }
    } else {
        out.push_back(Diagnostic::Error("reward.bad-pictures", file, icons ? LineOf(icons) : 1,
                                        "\"unlockIcons\" must be a list of picture names"));
    }
    // The episode unlocks of the summary page use the positions 0 to 3 of this list, whatever the
    // rewards below refer to. An unreadable list is reported here a second time.
    if (data.unlockIcons.size() < kEpisodeUnlockIcons)
        out.push_back(Diagnostic::Error(
            "reward.too-few-pictures", file, 1,
            "\"unlockIcons\" needs at least the four episode pictures (more world "
            "options, hotdog, Christmas, detective)"));
    // This list may be left out: then there are no count rewards and no error.
    if (const YAML::Node list = root["endingNumberUnlocks"]; list && list.IsSequence()) {
        for (const YAML::Node& n : list) ReadReward(n, file, data, out);
    } else if (list) {
        out.push_back(Diagnostic::Error("reward.bad-list", file, LineOf(list),
                                        "\"endingNumberUnlocks\" must be a list of rewards"));
    }
    // Of two rewards with one key only the first would be given, since CheckForEndingNumUnlock
    // finds the key already set when it comes to the second. Empty keys are passed over because
    // ReadReward has reported them. The line is 0 because a stored reward does not keep its place
    // in the file.
    std::set<std::string> keys;
    for (const UnlockingData& u : data.endingNumberUnlocks)
        if (!u.unlockVar.empty() && !keys.insert(u.unlockVar).second)
            out.push_back(Diagnostic::Error("reward.duplicate-key", file, 0,
                                            "the key " + u.unlockVar + " is given by two rewards"));
    return data;
}

// A file that cannot be read gives one error and empty data. The reason filled in by the reader
// completes the sentence that begins with "it".
RewardsData LoadRewards(const std::string& contentDir, Diagnostics& out) {
    const std::string file = contentDir + "/rewards.yaml";
    std::string why;
    const auto text = eng::ReadTextFile(file, eng::read_limit::kContent, &why);
    if (!text) {
        out.push_back(Diagnostic::Error("reward.unreadable", file, 0,
                                        "cannot read the rewards file: it " + why));
        return {};
    }
    return ReadRewardsText(*text, file, out);
}
