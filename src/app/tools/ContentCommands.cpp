// quibb-story commands for the built-in episodes: content, walkthrough, random.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentPath.h"
#include "endings/EndingsTable.h"
#include "engine/Log.h"
#include "engine/storage/FileLayer.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "tools/Commands.h"
#include "tools/ContentCheck.h"
#include "tools/PlayDriver.h"
#include "tools/RandomPlay.h"
#include "tools/Walkthrough.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sets up three commands that share a content folder and story file options: one checks the
// content, one searches for a path to each ending and writes the paths to a file, one plays at
// random. AddContentCommands binds the options to argument structs and hands back closures; after
// parsing, a closure settles the content folder and then calls its Run function. The two that play
// the game build a PlayDriver with the engine log muted. Their return values are exit statuses: 0
// for success, 1 for problems found or a failed run, 2 for unusable arguments.
double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The command line parser writes straight into these fields, so an instance has to stay alive and
// in place until parsing is over.
struct ContentArgs {
    std::string contentDir;  // empty: found beside the program (see ContentPath.h)
    std::vector<std::string> storyFiles;
    bool json = false;  // the check's report as JSON (content only)
};

// Settles the content folder before a command runs; false (with a message) when there is none.
bool Resolve(ContentArgs& args) {
    // Writes the settled folder back into args, so the Run functions can rely on contentDir not
    // being empty.
    args.contentDir = ContentDirOrComplain(args.contentDir, "quibb-story");
    return !args.contentDir.empty();
}

// Holds what all three commands take; --json is added separately because just the content command
// prints a report in that form.
void AddContentArgs(CLI::App* sub, ContentArgs& args) {
    sub->add_option("--content-dir", args.contentDir,
                    "the content folder (default: found beside the program)");
    sub->add_option("--story", args.storyFiles,
                    "story files to use instead of the content folder's (repeatable)");
}

// Naming story files turns the whole-game checks off, since a part of the story cannot be expected
// to hold all endings and pages.
int RunContentCheck(const ContentArgs& args) {
    ContentCheckOptions o;
    o.contentDir = args.contentDir;
    o.storyFiles = args.storyFiles;
    o.wholeGame = args.storyFiles.empty();
    const ContentCheckResult r = CheckContent(o);
    if (args.json) {
        nlohmann::json list = nlohmann::json::array();
        for (const Diagnostic& d : r.diagnostics) list.push_back(d.ToJson());
        const nlohmann::json report = {{"files", r.files},
                                       {"pages", r.pages},
                                       {"errors", r.errors},
                                       {"diagnostics", std::move(list)}};
        std::cout << report.dump(2) << "\n";
        return r.errors ? 1 : 0;
    }
    for (const auto& d : r.diagnostics) std::cout << d.ToString() << "\n";
    std::cout << r.files << " story files, " << r.pages << " pages, " << r.errors << " errors\n";
    return r.errors ? 1 : 0;
}

// Endings some option of the loaded pages ends a run on.
std::vector<Endings> OfferedEndings(PlayDriver& d) {
    // The set drops repeats and leaves the result in enum order. Values without a row in the
    // endings table are left out, so the search is not asked for something that is no ending.
    std::set<Endings> out;
    for (StoryNode* page : d.sp().storyNodes)
        for (const Option& o : page->myOptions)
            if (o.transition == "QuibbPrepared" &&
                FindEndingRow(static_cast<Endings>(o.willBeEnding)))
                out.insert(static_cast<Endings>(o.willBeEnding));
    return {out.begin(), out.end()};
}

PlayDriverOptions DriverOptions(const ContentArgs& args, float frameTime, uint64_t seed) {
    PlayDriverOptions o;
    o.contentDir = args.contentDir;
    o.storyFiles = args.storyFiles;
    o.frameTime = frameTime;
    o.seed = seed;
    return o;
}

// Content errors are just a warning, as the game can often still be played with them. A missing
// StoryParent is fatal, because there are then no pages to play. Call it after the driver is
// constructed, which is when the build happens.
bool ReportBuild(const PlayDriver& d) {
    const int errors = CountErrors(d.diagnostics());
    if (errors)
        std::cerr << "the content has " << errors
                  << " errors (see quibb-story content); playing it anyway\n";
    if (!StoryParent::theParent) {
        std::cerr << "the game scene could not be built\n";
        return false;
    }
    return true;
}

// The defaults here are also the command's defaults, since an option that is not given leaves its
// field alone. maxStates applies to each starting save separately, not to the search as a whole.
struct WalkthroughArgs {
    ContentArgs content;
    std::string out;
    std::string known;  // earlier paths to keep where the search fails; empty: the out file
    size_t maxStates = 4'000'000;
    double maxSeconds = 1800;
    std::vector<std::string> endings;  // only these; empty: every ending
};

// Settles the wanted endings and the output file first, reads the known paths, searches, fills
// gaps from the known paths, and writes the file last. Anything wrong with the arguments is
// therefore told before the long search starts. Exit status 1 can also mean that the file was
// written but some endings are unreachable.
int RunWalkthrough(const WalkthroughArgs& args) {
    const auto started = Clock::now();
    const eng::LogSink previous = eng::SetLogSink([](std::string_view) {});  // a search is loud
    PlayDriver driver(DriverOptions(args.content, 0.1f, 12345));
    if (!ReportBuild(driver)) return 1;
    WalkthroughSearchOptions o;
    o.maxStatesPerSave = args.maxStates;
    o.maxSeconds = args.maxSeconds;
    // Progress goes directly to standard output, so it still shows while the engine's log is
    // muted.
    o.log = &std::cout;
    // With a story of one's own, ask just for endings its pages offer; others could never be found
    // and would count as unreachable.
    if (!args.content.storyFiles.empty()) o.wanted = OfferedEndings(driver);
    for (const std::string& name : args.endings) {
        const auto e = EndingFromName(name);
        if (!e) {
            eng::SetLogSink(previous);
            std::cerr << "\"" << name << "\" is not an ending\n";
            return 2;
        }
        o.wanted.push_back(*e);
    }
    // An empty list means the whole catalogue, so it cannot be used as the total in "reached 50 of
    // ..." by its size.
    const size_t wanted = o.wanted.empty() ? kCatalogueSize : o.wanted.size();
    // By default the checkout's walkthroughs, beside the content the build links to; an
    // installed game has no checkout, so there the file must be named.
    std::error_code ec;
    // Resolves links first: if the build's content folder is a link to /work/quibb/content, the
    // parent is /work/quibb and not the build folder. The error code form keeps a bad path from
    // throwing.
    const std::filesystem::path checkout =
        std::filesystem::canonical(args.content.contentDir, ec).parent_path();
    const std::string out =
        args.out.empty() ? (checkout / "tests/walkthroughs/walkthroughs.txt").string() : args.out;
    // Just the default place has to exist already. A file named with --out gets its folder created
    // before writing.
    if (args.out.empty() && !std::filesystem::is_directory(checkout / "tests/walkthroughs", ec)) {
        eng::SetLogSink(previous);
        std::cerr << "no tests/walkthroughs beside " << args.content.contentDir
                  << "; name the file to write with --out\n";
        return 2;
    }
    // Read before the search: the file written at the end may be the same one.
    std::vector<Walkthrough> known;
    {
        const std::string from = args.known.empty() ? out : args.known;
        std::string why;
        const auto text = eng::ReadTextFile(from, eng::read_limit::kContent, &why);
        // An absent default file is normal, for instance on a first run, and leaves the known list
        // empty. A file asked for with --known has to be readable, so failing there ends the
        // command.
        if (!text && !args.known.empty()) {
            eng::SetLogSink(previous);
            std::cerr << "cannot read " << from << ": it " << why << "\n";
            return 1;
        }
        if (text) {
            WalkthroughFile file = ParseWalkthroughs(*text);
            // Faulty entries are told but do not stop the command; the entries that did parse are
            // still used.
            for (const std::string& e : file.errors) std::cout << from << ": " << e << "\n";
            known = std::move(file.entries);
        }
    }
    WalkthroughReport r = FindWalkthroughs(driver, o);
    // Taken before known paths are added to the same list, to tell the two sources apart: 50 here
    // and 53 afterwards reads as 50 by the search and 3 by verified known paths.
    const size_t searched = r.found.size();
    KeepKnownWalkthroughs(driver, r, known);
    // Searching for some endings only leaves the file's other entries as they were.
    std::vector<Walkthrough> written = r.found;
    if (!args.endings.empty()) {
        // The other entries are copied into the written list alone, not into r.found, so the
        // totals printed at the end do not count them.
        for (const Walkthrough& k : known)
            if (std::find(o.wanted.begin(), o.wanted.end(), k.ending) == o.wanted.end())
                written.push_back(k);
        // Copied entries were appended at the end, so sorting puts them back in ending order.
        // Being stable, it keeps entries for the same ending in the order they had.
        std::stable_sort(
            written.begin(), written.end(),
            [](const Walkthrough& a, const Walkthrough& b) { return a.ending < b.ending; });
    }
    eng::SetLogSink(previous);
    for (const std::string& n : r.notes) std::cout << "note: " << n << "\n";
    // A failure is ignored here, since opening the file below then fails and is reported. A bare
    // name such as "paths.txt" has an empty parent, and the error that gives does no harm.
    std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
    // Opening empties the old file, so this waits until the search and the merge are done; leaving
    // earlier keeps the old walkthroughs.
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << FormatWalkthroughs(written, r.unreachable);
    // Closing flushes the buffer, so a full disk shows up in the test below instead of passing
    // unnoticed.
    file.close();
    if (!file) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    // The time is cut, not rounded, to one decimal: 12.38 s becomes 123 tenths and prints as 12.3.
    std::cout << "reached " << r.found.size() << " of " << wanted << " endings (" << searched
              << " by the search, " << r.found.size() - searched << " by verified known paths; "
              << r.states << " states from " << r.saves << " starting saves) in "
              << static_cast<int>(Seconds(started) * 10) / 10.0 << " s; wrote " << out << "\n";
    for (Endings e : r.unreachable) std::cout << "unreachable: " << EndingDisplayName(e) << "\n";
    return r.unreachable.empty() ? 0 : 1;
}

// maxChoices is what ends a run that goes round in circles; such a run is then reported as stuck.
struct RandomArgs {
    ContentArgs content;
    int runs = 100;
    uint64_t seed = 1;
    int maxChoices = 600;
};

// Exit status 1 means that at least one run got stuck. Pages never visited are listed but do not
// affect the status, since chance alone can miss them.
int RunRandom(const RandomArgs& args) {
    const auto started = Clock::now();
    const eng::LogSink previous = eng::SetLogSink([](std::string_view) {});
    // Runs at 60 frames a second, finer than the tenth of a second the walkthrough search steps
    // by. The one seed goes to both the driver and the choices.
    PlayDriver driver(DriverOptions(args.content, 1.0f / 60.0f, args.seed));
    if (!ReportBuild(driver)) return 1;
    RandomPlayOptions o;
    o.runs = args.runs;
    o.seed = args.seed;
    o.maxChoices = args.maxChoices;
    const RandomPlayReport r = RandomPlay(driver, o);
    eng::SetLogSink(previous);
    std::cout << r.runs << " runs, " << r.choices << " choices, " << r.endings.size()
              << " different endings, in " << static_cast<int>(Seconds(started) * 10) / 10.0
              << " s\n";
    std::cout << "endings reached:\n";
    for (const auto& [e, n] : r.endings)
        std::cout << "  " << EndingDisplayName(e) << " " << n << "\n";
    std::cout << r.neverVisited.size() << " pages never visited:";
    for (const std::string& p : r.neverVisited) std::cout << " " << p;
    std::cout << "\n";
    for (const StuckRun& s : r.stuck) {
        std::cout << "stuck: run " << s.run << " at \"" << s.page << "\": " << s.problem;
        // The choices that led up to the problem are printed on the same line, so one stuck run
        // stays one line of output.
        if (!s.lastChoices.empty()) {
            std::cout << " (after";
            for (const std::string& c : s.lastChoices) std::cout << " \"" << c << "\"";
            std::cout << ")";
        }
        std::cout << "\n";
    }
    std::cout << r.stuck.size() << " stuck runs\n";
    return r.stuck.empty() ? 0 : 1;
}

}  // namespace

// Runs before the command line is parsed, so it must not look at any option's value. The argument
// structs are shared pointers because the parser keeps references to their fields after this
// function returns; the closures in out hold them alive. Keep out until both parsing and the
// chosen command are done.
void AddContentCommands(CLI::App& cli, std::vector<ToolCommand>& out) {
    auto check = std::make_shared<ContentArgs>();
    CLI::App* content = cli.add_subcommand("content", "check the built-in story content");
    AddContentArgs(content, *check);
    content->add_flag("--json", check->json, "machine-readable output");
    // Resolve runs in the closure and not here, because --content-dir has no value until parsing
    // is over.
    out.push_back({content, [check] { return Resolve(*check) ? RunContentCheck(*check) : 2; }});

    auto walk = std::make_shared<WalkthroughArgs>();
    CLI::App* walkthrough = cli.add_subcommand(
        "walkthrough", "find a shortest path to every ending by playing the game headless");
    AddContentArgs(walkthrough, walk->content);
    walkthrough->add_option(
        "--out", walk->out,
        "where to write the walkthroughs (tests/walkthroughs/walkthroughs.txt)");
    walkthrough->add_option("--known", walk->known,
                            "earlier walkthroughs to keep, once replayed, for endings the "
                            "search cannot reach (the --out file)");
    walkthrough->add_option("--max-states", walk->maxStates,
                            "most states searched from one starting save");
    walkthrough->add_option("--max-seconds", walk->maxSeconds,
                            "a time budget for the search (0: none)");
    walkthrough->add_option("--ending", walk->endings,
                            "search only for this ending (repeatable); the file keeps its other "
                            "entries as they are");
    out.push_back(
        {walkthrough, [walk] { return Resolve(walk->content) ? RunWalkthrough(*walk) : 2; }});

    auto rnd = std::make_shared<RandomArgs>();
    CLI::App* random = cli.add_subcommand(
        "random",
        "play many runs with random choices and report endings, unseen pages and stuck runs");
    AddContentArgs(random, rnd->content);
    // A count of 0 or less is refused while parsing, so RunRandom does not have to handle it. The
    // seed has no such check, and 0 is accepted.
    random->add_option("--runs", rnd->runs, "how many runs")->check(CLI::PositiveNumber);
    random->add_option("--seed", rnd->seed, "the seed of the random choices");
    random
        ->add_option("--max-choices", rnd->maxChoices,
                     "choices after which a run without an ending counts as stuck")
        ->check(CLI::PositiveNumber);
    out.push_back({random, [rnd] { return Resolve(rnd->content) ? RunRandom(*rnd) : 2; }});
}
