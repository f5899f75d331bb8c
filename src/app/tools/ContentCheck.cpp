// The content check: the game's own scene build reports what the loader sees; the rest is
// what only the whole content shows (dead ends, endings nothing reaches, sheets).
#include "tools/ContentCheck.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "app/ContentPath.h"
#include "endings/EndingsTable.h"
#include "endings/Sheets.h"
#include "engine/storage/FileLayer.h"
#include "game/YamlDiagnostic.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/controller/StoryParent.h"
#include "support/TempFolder.h"

namespace {

// Checks the story content in two passes. CheckContent first has a headless engine build the game
// scene, so the loader's own complaints land in the result. It then reads the page files again as
// plain YAML and notes the titles and endings they hold. When the whole game is checked, those
// notes are compared with the endings table, the titles the code jumps to and the sheets. Both
// passes append to one diagnostics list, and the error count is taken from it last.
constexpr const char* kSummary = "QuibbPrepared";

std::optional<std::string> ReadAll(const std::string& path) {
    return eng::ReadTextFile(path, eng::read_limit::kContent);
}

// Needs a node that exists: yaml-cpp throws when asked for the mark of a missing key, so callers
// test the node first.
int LineOf(const YAML::Node& n) {
    return YamlLine(n.Mark());
}

// Missing keys, lists and maps all come back as an empty string. The test of n itself has to come
// first, because yaml-cpp throws when the type of a missing key's node is asked for.
std::string Scalar(const YAML::Node& n) {
    return n && n.IsScalar() ? n.Scalar() : "";
}

// An ending as an option writes it: by name, or by number as the collection screens count.
std::optional<Endings> EndingOf(const std::string& s) {
    // A name wins over a number. The number must fill the whole string and lie in 0 to
    // kEndingCount - 1: "12" is taken if the table is that long, while "12a", "-1", an empty
    // string and a value too large for int give nothing.
    if (auto e = EndingFromName(s)) return e;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || v < 0 || v >= kEndingCount)
        return std::nullopt;
    return static_cast<Endings>(v);
}

// Where a page or option was first met, so that a later message can point back to it.
struct PageSeen {
    std::string file;
    int line;
};

// The checks on the page files as written. The loader has already said what is wrong with
// single fields, so anything it could not read is passed over here.
class PageFileChecks {
  public:
    // Keeps a reference to the caller's list, which must outlive this object. One object has to
    // see all the files of a check, since the titles, the endings and the first summary page are
    // gathered across files.
    explicit PageFileChecks(Diagnostics& out) : out_(out) {}

    // Adds one file's pages to what has been gathered. An unreadable file, broken YAML or a
    // missing page list ends the call without a message. Files should come in the game's order,
    // since the first summary page met is the one the message calls used.
    void File(const std::string& file) {
        auto text = ReadAll(file);
        if (!text) return;
        YAML::Node root;
        try {
            root = YAML::Load(*text);
        } catch (const YAML::Exception&) {
            return;
        }
        // Looking up a key in a root that is a bare scalar would throw, and this line is outside
        // the try. The null node used instead is no sequence, so the next test returns.
        const YAML::Node pages = root.IsMap() ? root["pages"] : YAML::Node();
        if (!pages || !pages.IsSequence()) return;
        // The loader tells of a file that aliases blow up; here it is only passed over.
        YamlBudget budget(text->size());
        for (const YAML::Node& page : pages) {
            if (!page.IsMap()) continue;
            const YAML::Node options = page["myOptions"];
            // The price is paid before the page is walked: a page with 4 keys and 3 options costs
            // 1 + 4 + 3 = 8. When the budget runs out, the rest of the file is left unread, but
            // what was gathered so far stays.
            if (!budget.Take(1 + page.size() +
                             (options && options.IsSequence() ? options.size() : 0)))
                return;
            Page(file, page);
        }
    }

    // Filled by File and read by CheckContent after the last file. The first option met for an
    // ending is the one kept.
    std::map<Endings, PageSeen> endingsReached;
    std::set<std::string> titles;

  private:
    void Error(std::string code, const std::string& file, int line, const std::string& m) {
        out_.push_back(Diagnostic::Error(std::move(code), file, line, m));
    }

    // Records the title before judging the options, so a page with a dead end still counts as
    // existing when the code-named titles are compared.
    void Page(const std::string& file, const YAML::Node& page) {
        const std::string title = Scalar(page["title"]);
        if (title.empty()) return;
        titles.insert(title);
        const std::string where = "page \"" + title + "\"";
        if (title == kSummary) {
            if (summary_)
                Error("story.summary-twice", file, LineOf(page),
                      "the summary page \"QuibbPrepared\" is written twice (first at " +
                          summary_->file + ":" + std::to_string(summary_->line) +
                          "): the game uses the first one only");
            else
                summary_ = PageSeen{file, LineOf(page)};
        }
        const YAML::Node options = page["myOptions"];
        // Options that are absent, empty or not a list all count as a dead end. The summary page
        // is exempt, and the next test lets it leave quietly when it has none.
        if ((!options || !options.IsSequence() || options.size() == 0) && title != kSummary) {
            Error("page.dead-end", file, LineOf(page),
                  where + " has no options: a player who gets there cannot go on");
            return;
        }
        if (!options || !options.IsSequence()) return;
        for (const YAML::Node& o : options) {
            if (!o.IsMap()) continue;
            const std::string transition = Scalar(o["transition"]);
            const std::string text = Scalar(o["displayText"]);
            const YAML::Node ending = o["willBeEnding"];
            // Ending flags matter here just on options that lead to the summary; other transitions
            // are passed over.
            if (transition != kSummary) continue;
            if (!ending) {
                Error("page.no-ending", file, LineOf(o),
                      where + ": the option \"" + text +
                          "\" leads to the summary but names no ending (willBeEnding)");
                continue;
            }
            auto e = EndingOf(Scalar(ending));
            if (!e) continue;  // the loader reports the unknown name
            if (*e == Endings::ShoppingCenter) {
                Error("page.not-an-ending", file, LineOf(ending),
                      where + ": the option \"" + text +
                          "\" ends the run on ShoppingCenter, which is no ending");
                continue;
            }
            // At 0 hours an option without the flag ends the day instead of going where it
            // says: the clock would take this ending (and any unlock it gives) away.
            const YAML::Node ignoresClock = o["ignoreTimeIfUnder"];
            // This error does not stop the option from counting as reaching its ending, so one
            // missing flag is not reported a second time as an unreached ending.
            if (!ignoresClock || (Scalar(ignoresClock) != "true" && Scalar(ignoresClock) != "yes"))
                Error("page.ending-out-of-time", file, LineOf(o),
                      where + ": the option \"" + text + "\" ends the run on " +
                          std::string(EndingName(*e)) +
                          ", but with no hours left the day would end instead: give it "
                          "ignoreTimeIfUnder: true");
            endingsReached.emplace(*e, PageSeen{file, LineOf(o)});
        }
    }

    Diagnostics& out_;
    std::optional<PageSeen> summary_;
};

// Turns the sheet-to-endings table round into ending-to-sheets, then walks the endings table: no
// sheet is an error, and so is each sheet after the first.
void CheckSheets(const std::string& contentDir, Diagnostics& out) {
    Diagnostics ignored;  // the game's own scene build reports the files' problems
    const EpisodeSheets sheets = LoadEpisodeSheets(contentDir, ignored);
    std::map<Endings, std::vector<Papers>> onSheets;
    // Going through listedOrder makes element 0 of each list the earliest listed sheet, the one
    // later duplicates are compared with. A sheet that is not listed does not count, even if it
    // has endings.
    for (Papers p : sheets.listedOrder) {
        auto it = sheets.papersWithEndings.find(p);
        if (it == sheets.papersWithEndings.end()) continue;
        for (Endings e : it->second) onSheets[e].push_back(p);
    }
    auto where = [&](Papers p) {
        auto it = sheets.origins.find(p);
        return it == sheets.origins.end() ? SheetOrigin{contentDir + "/sheets", 0} : it->second;
    };
    for (const EndingRow& row : EndingRows()) {
        const std::string name(EndingName(row.ending));
        const auto it = onSheets.find(row.ending);
        if (it == onSheets.end()) {
            out.push_back(Diagnostic::Error("sheet.missing-ending", contentDir + "/sheets", 0,
                                            "the ending " + name + " is on no sheet"));
            continue;
        }
        // Starts at 1 because the first sheet is the rightful one: an ending on three sheets gives
        // two errors, both pointing back to the first.
        for (size_t i = 1; i < it->second.size(); ++i) {
            const SheetOrigin first = where(it->second[0]);
            const SheetOrigin again = where(it->second[i]);
            out.push_back(Diagnostic::Error(
                "sheet.duplicate-ending", again.file, again.line,
                "the ending " + name + " is on the sheet " + std::string(PaperName(it->second[i])) +
                    " and already on " + std::string(PaperName(it->second[0])) + " (" + first.file +
                    ":" + std::to_string(first.line) + ")"));
        }
    }
}

}  // namespace

// Titles must match the page files letter for letter. When game code starts going to another page
// by title, add it here, or its loss will go unnoticed by the check. The reason is printed after
// "but", so word it to fit that sentence.
const std::vector<CodeNamedTitle>& CodeNamedTitles() {
    static const std::vector<CodeNamedTitle> titles = {
        {"Start", "every run begins there"},
        {"InBed", "a restart of the day begins there"},
        {"InterviewEnter", "the main episode's day ends there"},
        {"HotdogEnd1", "the hotdog episode's day ends there"},
        {"MayorEnd1", "the detective episode's day ends there"},
        {"DetectiveFinale1", "runs begin there once the detective finale is due"},
        {"BaskedDetective1", "basking too long in the detective episode leads there"},
        {"VizorHotdogBoy1", "\"Reset to Case\" restarts the first case there"},
        {"MysteryOfEyes1", "\"Reset to Case\" restarts the second case there"},
        {"CannotFindCat1", "\"Reset to Case\" restarts the third case there"},
        {"BugVigilanteCase1", "\"Reset to Case\" restarts the fourth case there"},
        {"Lirra1", "runs with personalised names begin there"},
        {"LardConsume", "the game counts each visit as eating Vevav"},
        {"StealVuz4", "the game counts each visit as robbing Techno Vuz"},
    };
    return titles;
}

// Resets the static state of StoryParent before and after its own scene build, so do not call it
// while another game scene in the process is in use.
ContentCheckResult CheckContent(const ContentCheckOptions& options) {
    ContentCheckResult result;
    const std::string contentDir = FindContentDir(options.contentDir);
    GameSceneConfig config;
    // An explicit list replaces the shipped files entirely; the two are not merged.
    config.storyFiles =
        options.storyFiles.empty() ? ShippedStoryFiles(contentDir) : options.storyFiles;
    result.files = config.storyFiles.size();
    {
        // Declared before the runner so that it is destroyed after it: the data folder outlives
        // the engine that uses it.
        TempFolder scratch;
        eng::HeadlessOptions h;
        h.dataDir = scratch.path();
        h.durable = false;
        h.contentDir = contentDir;
        eng::HeadlessRunner runner(h);
        // Must come before the scene is built, so that pages left by an earlier build in this
        // process are not mixed with these.
        StoryParent::ResetStatics();
        RegisterGameScenes(runner.engine(), config, result.diagnostics);
        runner.engine().LoadScene(1);
        // Read while the runner is still alive. If the scene build left no parent, the page count
        // stays 0.
        if (StoryParent::theParent) result.pages = StoryParent::theParent->storyNodes.size();
    }
    StoryParent::ResetStatics();

    // The same list the loader has already written to, so the count at the end covers both passes.
    Diagnostics& out = result.diagnostics;
    PageFileChecks pages(out);
    for (const std::string& f : config.storyFiles) pages.File(f);
    // These checks report what is absent, which means something just when all the files were read.
    // A check of a single story file would otherwise complain about nearly all endings.
    if (options.wholeGame) {
        for (const EndingRow& row : EndingRows())
            if (!pages.endingsReached.count(row.ending))
                out.push_back(Diagnostic::Error(
                    "story.unreached-ending", contentDir + "/story", 0,
                    "no option ends a run on " + std::string(EndingName(row.ending)) +
                        " (willBeEnding: " + std::string(EndingName(row.ending)) +
                        ", transition: QuibbPrepared)"));
        for (const CodeNamedTitle& t : CodeNamedTitles())
            if (!pages.titles.count(t.title))
                out.push_back(Diagnostic::Error(
                    "story.missing-page", contentDir + "/story", 0,
                    "no page is titled \"" + std::string(t.title) + "\", but " + t.why));
        CheckSheets(contentDir, out);
    }
    result.errors = CountErrors(out);
    return result;
}
