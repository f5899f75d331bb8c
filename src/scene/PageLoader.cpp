// The story page format: the pages' own field names, enum values by name, defaults when omitted.
#include "scene/PageLoader.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <map>
#include <set>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "game/Effects.h"
#include "game/Endings.h"
#include "game/Music.h"
#include "game/Sounds.h"
#include "game/YamlDiagnostic.h"
#include "scene/PageClasses.h"
#include "story/StoryNode.h"

namespace {

// Turns a YAML story text into page components on scene objects and collects authoring mistakes as
// diagnostics instead of stopping at the first. LoadPages parses the text, makes an object for
// each page map and passes nested parts to the Read functions, which convert and report through
// one shared Reader. CheckPages is a separate, later pass over the loaded pages, because a
// transition can only be judged once the full set of titles is known.
class Reader {
  public:
    // The diagnostics list is held by reference and must outlive the Reader. LoadPages gives it
    // the list inside its own result.
    Reader(std::string file, Diagnostics& out) : file_(std::move(file)), out_(out) {}

    // The reported position is that of the node passed in, so callers pass the key for an unknown
    // field and the value for a bad one.
    void Error(const YAML::Node& at, std::string code, const std::string& message) {
        out_.push_back(YamlError(std::move(code), file_, at.Mark(), message));
    }

    // An unquoted number is a scalar too, so 12 is stored as "12". A key with nothing after it is
    // a null node, not a scalar, and is reported.
    bool Text(const YAML::Node& n, const std::string& field, std::string& into) {
        if (!n.IsScalar()) {
            Error(n, "page.not-text", "\"" + field + "\" must be a text");
            return false;
        }
        into = n.Scalar();
        return true;
    }

    // Only these four lower-case spellings count; "True" or "on" is reported and the field keeps
    // its earlier value. A list or map is treated as an empty text and ends in the same error.
    void Bool(const YAML::Node& n, const std::string& field, bool& into) {
        const std::string v = n.IsScalar() ? n.Scalar() : "";
        if (v == "true" || v == "yes")
            into = true;
        else if (v == "false" || v == "no")
            into = false;
        else
            Error(n, "page.not-bool", "\"" + field + "\" must be true or false, not \"" + v + "\"");
    }

    void Int(const YAML::Node& n, const std::string& field, int32_t& into) {
        const std::string v = n.IsScalar() ? n.Scalar() : "";
        int32_t x = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
        // The whole text must be consumed: "12a" parses as 12 but leaves p before the end, so it
        // is refused. 3000000000 doesn't fit int32_t and sets ec. A refused value leaves the field
        // as it was.
        if (v.empty() || ec != std::errc() || p != v.data() + v.size())
            Error(n, "page.not-number",
                  "\"" + field + "\" must be a whole number, not \"" + v + "\"");
        else
            into = x;
    }

    // Enum values are written by name; numbers are accepted for endings, which players know
    // by number from the collection screens.
    template <class E, class F>
    void Enum(const YAML::Node& n, const std::string& field, E& into, F fromName,
              const char* what) {
        const std::string v = n.IsScalar() ? n.Scalar() : "";
        // The lookup has to return something like an optional, empty for an unknown name. In that
        // case the target isn't touched.
        if (auto e = fromName(v)) {
            into = *e;
            return;
        }
        Error(n, "page.unknown-value", "\"" + v + "\" is not " + what + " (in \"" + field + "\")");
    }

    const std::string& file() const { return file_; }

  private:
    std::string file_;
    Diagnostics& out_;
};

void ReadRequirement(Reader& r, const YAML::Node& n, RequirementHolder& into) {
    if (!n.IsMap()) {
        r.Error(n, "page.bad-requirement", "\"myRequirement\" must have \"varName\" and \"value\"");
        return;
    }
    for (auto it = n.begin(); it != n.end(); ++it) {
        const std::string key = it->first.Scalar();
        if (key == "varName")
            r.Text(it->second, key, into.varName);
        else if (key == "value")
            r.Int(it->second, key, into.value);
        else
            r.Error(it->first, "page.unknown-field", "a requirement has no field \"" + key + "\"");
    }
}

void ReadOption(Reader& r, const YAML::Node& n, Option& o) {
    if (!n.IsMap()) {
        r.Error(n, "page.bad-option", "an option must be a map of its fields");
        return;
    }
    // Maps each key to a pointer to member, so all the plain switches share one branch below. A
    // new flag needs only a line in this table.
    const std::map<std::string, bool Option::*> flags = {
        {"forGlobalData", &Option::forGlobalData},
        {"isLeaveRoom", &Option::isLeaveRoom},
        {"isResettingTime", &Option::isResettingTime},
        {"isGivingHotdogTime", &Option::isGivingHotdogTime},
        {"deleteForDetective", &Option::deleteForDetective},
        {"onlyForDetective", &Option::onlyForDetective},
        {"onlyForOriginal", &Option::onlyForOriginal},
        {"disableTime", &Option::disableTime},
        {"enableTime", &Option::enableTime},
        {"ignoreTimeIfUnder", &Option::ignoreTimeIfUnder},
        {"hardSpecial", &Option::hardSpecial},
        {"needsDetectiveID", &Option::needsDetectiveID},
        {"disableIfBetterPhone", &Option::disableIfBetterPhone},
        {"disableForHotdog", &Option::disableForHotdog},
        {"onlyForHotdog", &Option::onlyForHotdog},
    };
    for (auto it = n.begin(); it != n.end(); ++it) {
        const std::string key = it->first.Scalar();
        const YAML::Node v = it->second;
        if (auto f = flags.find(key); f != flags.end())
            r.Bool(v, key, o.*(f->second));
        else if (key == "transition")
            r.Text(v, key, o.transition);
        else if (key == "displayText")
            r.Text(v, key, o.displayText);
        else if (key == "adjustsVariable")
            r.Text(v, key, o.adjustsVariable);
        else if (key == "checkExpire")
            r.Text(v, key, o.checkExpire);
        else if (key == "adjustsVarToValue")
            r.Int(v, key, o.adjustsVarToValue);
        else if (key == "myRequirement")
            ReadRequirement(r, v, o.myRequirement);
        else if (key == "playsSoundOnSelect")
            r.Enum(v, key, o.playsSoundOnSelect, SoundFromName, "a sound");
        else if (key == "willBeEnding") {
            Endings e = Endings::NoFood;
            const std::string s = v.IsScalar() ? v.Scalar() : "";
            // A leading digit selects the numeric path: "7" is stored as 7, and "7th" also goes
            // there and is refused by Int. Other texts are looked up as ending names.
            if (!s.empty() && s[0] >= '0' && s[0] <= '9')
                r.Int(v, key, o.willBeEnding);
            else {
                r.Enum(v, key, e, EndingFromName, "an ending");
                o.willBeEnding = static_cast<int32_t>(e);
            }
        } else
            r.Error(it->first, "page.unknown-field", "an option has no field \"" + key + "\"");
    }
}

// Keys left out keep MusicNode's defaults. Flags go through a member-pointer table as in
// ReadOption, and only the track is looked up by name.
void ReadMusic(Reader& r, const YAML::Node& n, MusicNode& m) {
    if (!n.IsMap()) {
        r.Error(n, "page.bad-music", "\"music\" must be a map of its flags and \"theMusic\"");
        return;
    }
    const std::map<std::string, bool MusicNode::*> flags = {
        {"startNew", &MusicNode::startNew},   {"stop", &MusicNode::stop},
        {"fade", &MusicNode::fade},           {"shouldRepeat", &MusicNode::shouldRepeat},
        {"backTrack", &MusicNode::backTrack}, {"startOrContinue", &MusicNode::startOrContinue},
        {"slowFade", &MusicNode::slowFade},   {"divePitch", &MusicNode::divePitch},
        {"crossfade", &MusicNode::crossfade},
    };
    for (auto it = n.begin(); it != n.end(); ++it) {
        const std::string key = it->first.Scalar();
        if (auto f = flags.find(key); f != flags.end())
            r.Bool(it->second, key, m.*(f->second));
        else if (key == "theMusic")
            r.Enum(it->second, key, m.theMusic, MusicFromName, "a music track");
        else
            r.Error(it->first, "page.unknown-field", "\"music\" has no field \"" + key + "\"");
    }
}

// Runs before the other fields are read, wherever "class" stands in the map, because the
// component's type decides which extra fields ReadField accepts. An unknown class is reported and
// falls back to a plain page, so the caller still gets a usable reference and the remaining fields
// are checked too.
StoryNode& MakePage(Reader& r, eng::GameObject& obj, const YAML::Node& n) {
    if (const YAML::Node cls = n["class"]) {
        const std::string name = cls.IsScalar() ? cls.Scalar() : "";
        if (const PageClass* pc = FindPageClass(name)) return pc->create(obj);
        r.Error(cls, "page.unknown-class", "there is no page class \"" + name + "\"");
    }
    return obj.AddComponent<StoryNode>();
}

}  // namespace

// These targets are commands rather than titles, so CheckPages doesn't look for a page behind
// them.
bool IsSpecialTarget(std::string_view t) {
    return t == "RETURNTOMENU" || t == "RESET" || t == "RESETTOCASE" || t == "RESETTOHOTDOG" ||
           t == "RESETTOINTERVIEW" || t == "REPLAY";
}

LoadedPages LoadPages(eng::Scene& scene, eng::GameObject* parent, std::string_view text,
                      const std::string& file) {
    LoadedPages out;
    Reader r(file, out.diagnostics);
    YAML::Node root;
    try {
        // Malformed YAML throws, and the file then yields one diagnostic and no pages.
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        out.diagnostics.push_back(YamlError("page.yaml", file, e.mark, e.msg));
        return out;
    }
    // The map test comes first because indexing a scalar root would throw outside the try block.
    // The substitute node is null, which the sequence test below turns away.
    const YAML::Node list = root.IsMap() ? root["pages"] : YAML::Node();
    if (!list || !list.IsSequence()) {
        out.diagnostics.push_back(
            Diagnostic::Error("page.no-pages", file, 1, "a story file holds a list \"pages\""));
        return out;
    }
    // A YAML alias can repeat a written node many times, so a short text can stand for far more
    // pages and options than its length suggests. Each page or option costs one plus its number of
    // fields: a page with five fields takes 6.
    YamlBudget budget(text.size());
    for (const YAML::Node& n : list) {
        if (!budget.Take(1 + n.size())) {
            r.Error(n, "page.too-many-aliases", YamlBudget::Message());
            break;
        }
        if (!n.IsMap()) {
            r.Error(n, "page.not-a-map", "a page must be a map of its fields");
            continue;
        }
        eng::GameObject& obj = scene.CreateObject("page", parent);
        StoryNode& page = MakePage(r, obj, n);
        // The text object must exist before the field loop, since "myText" writes straight into
        // it. It starts disabled so that loaded pages don't all show their text at once.
        page.myText = &AddPageText(scene, obj);
        page.myText->SetEnabled(false);
        for (auto it = n.begin(); it != n.end(); ++it) {
            const std::string key = it->first.Scalar();
            const YAML::Node v = it->second;
            // Already used by MakePage; without this skip it would reach ReadField as an ordinary
            // field.
            if (key == "class") continue;
            if (key == "title") {
                r.Text(v, key, page.title);
                obj.name = page.title;
            } else if (key == "location")
                r.Text(v, key, page.location);
            else if (key == "myText")
                r.Text(v, key, page.myText->text);
            else if (key == "playsSound")
                r.Enum(v, key, page.playsSound, SoundFromName, "a sound");
            else if (key == "playsEffect")
                r.Enum(v, key, page.playsEffect, EffectFromName, "a scene effect");
            else if (key == "showsPiece")
                r.Enum(v, key, page.showsPiece, ScenePieceFromName, "a scene piece");
            else if (key == "music")
                ReadMusic(r, v, page.music);
            else if (key == "noVO")
                r.Bool(v, key, page.noVO);
            else if (key == "ignoreReplay")
                r.Bool(v, key, page.ignoreReplay);
            else if (key == "optionalPlayDifferentClipDependingOnVar")
                r.Text(v, key, page.optionalPlayDifferentClipDependingOnVar);
            else if (key == "myOptions") {
                if (!v.IsSequence()) {
                    r.Error(v, "page.bad-options", "\"myOptions\" must be a list of options");
                    continue;
                }
                for (const YAML::Node& on : v) {
                    // Leaves only the option loop. The Spent test after the fields reports the
                    // overrun once and ends the file, and the unfinished page isn't added to the
                    // result.
                    if (!budget.Take(1 + on.size())) break;
                    Option o;
                    ReadOption(r, on, o);
                    page.myOptions.push_back(std::move(o));
                }
            } else {
                std::string error;
                // False means the class doesn't know the key, and the error points at the key.
                // True with a filled error means a known key with a bad value, and the error
                // points at the value.
                if (!page.ReadField(key, v, error))
                    r.Error(it->first, "page.unknown-field",
                            "a " + std::string(page.ClassName()) + " page has no field \"" + key +
                                "\"");
                else if (!error.empty())
                    r.Error(v, "page.bad-field", error);
            }
        }
        if (budget.Spent()) {
            r.Error(n, "page.too-many-aliases", YamlBudget::Message());
            break;
        }
        if (page.title.empty()) r.Error(n, "page.no-title", "a page needs a \"title\"");
        out.pages.push_back({&page, file, YamlLine(n.Mark())});
    }
    return out;
}

void CheckPages(const std::vector<PageOrigin>& pages, Diagnostics& out) {
    std::map<std::string, const PageOrigin*> byTitle;
    std::vector<StoryNode*> all;
    for (const PageOrigin& p : pages) {
        all.push_back(p.page);
        // emplace keeps the first page of a title, so the later one is reported and names the
        // earlier place. "QuibbPrepared" may occur repeatedly.
        auto [it, fresh] = byTitle.emplace(p.page->title, &p);
        if (!fresh && p.page->title != "QuibbPrepared")
            out.push_back(Diagnostic::Error("page.duplicate-title", p.file, p.line,
                                            "the title \"" + p.page->title +
                                                "\" is already used at " + it->second->file + ":" +
                                                std::to_string(it->second->line)));
    }
    // A second loop, because a page may lead to one that comes later in the list: byTitle and all
    // must be complete first.
    for (const PageOrigin& p : pages) {
        std::vector<std::string> problems;
        p.page->ResolveReferences(all, problems);
        for (const std::string& m : p.page->AuthoringProblems()) problems.push_back(m);
        for (const std::string& m : problems)
            out.push_back(Diagnostic::Error("page.decider", p.file, p.line,
                                            "page \"" + p.page->title + "\": " + m));
        std::set<std::string> reported;
        for (const std::string& target : p.page->GetMyTransition()) {
            // The insert stands last so that only unknown titles enter the set. Two options
            // leading to the same missing page give one error, while another page with that target
            // reports its own. Empty targets are passed over.
            if (target.empty() || IsSpecialTarget(target) || byTitle.count(target) ||
                !reported.insert(target).second)
                continue;
            out.push_back(Diagnostic::Error("page.unknown-target", p.file, p.line,
                                            "page \"" + p.page->title + "\" leads to \"" + target +
                                                "\", but no page has that title"));
        }
    }
}

eng::TextDisplay& AddPageText(eng::Scene& scene, eng::GameObject& page) {
    eng::GameObject& textObj = scene.CreateObject("text", &page);
    auto& text = textObj.AddComponent<eng::TextDisplay>();
    // Pages rest at y = 0.86; the box's top edge sits at 3.5, under the hours and location
    // readouts, and ten lines of text end above the first option button.
    text.fontSize = 0.38f;
    text.rectSize = {10, 6};
    text.color = {0.1215686f, 0.1215686f, 0.1215686f, 1};  // ink on the napkin
    // The local height is 3.5 - 0.86 - 3 = -0.36. On a page at 0.86 the box's centre lies at 0.5,
    // and half its height of 6 puts the top at 3.5 and the bottom at -2.5. Changing the box height
    // means changing the 3 as well.
    textObj.transform().localPosition = {0, 3.5f - 0.86f - 3, 0};
    return text;
}
