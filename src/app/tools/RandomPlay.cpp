// Random play-testing through the play driver: random options after random pauses, until an
// ending, a return to the menu, or something a player could not get out of.
#include "tools/RandomPlay.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <random>
#include <set>

#include "platform/headless/HeadlessPlatform.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "tools/PlayDriver.h"

namespace {

// Most presses come quickly; some after a long look at the page, which lets everything that
// runs on a timer have its turn.
float RandomWait(std::mt19937_64& rng, float maxWait) {
    std::uniform_real_distribution<float> u(0, 1);
    // With a longest wait of 2 s, a roll of 0.5 presses at once, 0.7 waits up to 0.4 s and 0.95 up
    // to 2 s. The length is drawn anew, so it doesn't depend on where the roll fell within its
    // band.
    const float roll = u(rng);
    if (roll < 0.6f) return 0;
    if (roll < 0.9f) return u(rng) * maxWait * 0.2f;
    return u(rng) * maxWait;
}

}  // namespace

// Pauses, skips and choices all come from one generator seeded by the options. Problems are
// collected rather than thrown: a run that gets stuck is noted and the next one begins, keeping
// the save unless the start failed or the game threw.
RandomPlayReport RandomPlay(PlayDriver& d, const RandomPlayOptions& options) {
    RandomPlayReport report;
    if (!StoryParent::theParent) return report;
    std::mt19937_64 rng(options.seed);
    std::set<std::string> visited;
    bool fresh = true;
    for (int run = 1; run <= options.runs; ++run) {
        ++report.runs;
        std::deque<std::string> last;
        // Captures by reference, so it records the page and the recent choices as they are when it
        // is called.
        auto stuck = [&](const std::string& problem) {
            report.stuck.push_back({run, d.Page(), problem, {last.begin(), last.end()}});
        };
        try {
            const bool started = fresh ? d.StartRun() : d.StartNextRun();
            fresh = false;
            if (!started) {
                stuck("the first page offers no options");
                fresh = true;
                continue;
            }
            visited.insert(d.Page());
            // Some problems leave the loop without setting `ended`. Comparing this count
            // afterwards keeps such a run from being reported a second time as one that ran out of
            // choices.
            const size_t stuckBefore = report.stuck.size();
            bool ended = false;
            for (int c = 0; c < options.maxChoices && !ended; ++c) {
                const float wait = RandomWait(rng, options.maxWaitSeconds);
                // The pause comes before the options are read, since timers that fire during it
                // may change what is offered.
                if (wait > 0) d.runner().Step(wait);
                // A copy, because the driver returns the live list and `o` is still needed for
                // messages after the press has replaced it.
                const std::vector<Option> offered = d.Offered();
                if (offered.empty()) {
                    stuck("the page offers no options");
                    break;
                }
                // The draw is made only where skipping is possible. A skip uses up one turn of
                // maxChoices but is not counted in report.choices.
                if (d.CanSkip() &&
                    std::uniform_real_distribution<float>(0, 1)(rng) < options.skipChance) {
                    last.push_back("(skip the day)");
                    // Keeps the last eight entries, enough to show how a run got where it stuck.
                    if (last.size() > 8) last.pop_front();
                    const ChoiceOutcome out = d.Skip(options.arrivalSeconds);
                    if (out == ChoiceOutcome::NextPage) {
                        visited.insert(d.Page());
                        continue;
                    }
                    stuck(std::string("skipping the day: ") + OutcomeName(out));
                    break;
                }
                // Both bounds are included, hence the minus one; the empty list was ruled out
                // above, where it would have wrapped round to a huge bound.
                const size_t i = std::uniform_int_distribution<size_t>(0, offered.size() - 1)(rng);
                const Option& o = offered[i];
                // Watching the run again is the replay, not play: the run is over.
                if (o.transition == "REPLAY") {
                    ended = true;
                    break;
                }
                const int64_t hours = StoryParent::GetRunData("Hours");
                // Taken before the press along with the hours, because a bad target ends at the
                // main menu, where the page that offered the option is no longer current. That
                // case therefore builds its entry by hand instead of calling `stuck`.
                const std::string from = d.Page();
                last.push_back(o.displayText);
                if (last.size() > 8) last.pop_front();
                ++report.choices;
                switch (d.Choose(i, options.arrivalSeconds)) {
                    case ChoiceOutcome::NextPage:
                        visited.insert(d.Page());
                        break;
                    case ChoiceOutcome::Summary:
                        visited.insert(d.Page());
                        ++report.endings[static_cast<Endings>(d.LastEnding())];
                        // Done before the next run starts, so that run already sees the ending and
                        // its unlocks in the save.
                        d.RecordEndingIfNoSummary();
                        ended = true;
                        break;
                    case ChoiceOutcome::Menu:
                        ended = true;
                        break;
                    case ChoiceOutcome::BadTarget:
                        report.stuck.push_back(
                            {run,
                             from,
                             "\"" + o.displayText + "\" leads to \"" + o.transition + "\"" +
                                 (hours == 0 && !o.ignoreTimeIfUnder
                                      ? " (the day was over: the end-of-day page)"
                                      : "") +
                                 ", which no page has as title: back to the main menu",
                             {last.begin(), last.end()}});
                        ended = true;
                        break;
                    case ChoiceOutcome::NoOptions:
                        visited.insert(d.Page());
                        stuck("the page offers no options");
                        ended = true;
                        break;
                    case ChoiceOutcome::NoArrival:
                        stuck("no options appeared after \"" + o.displayText + "\" within " +
                              std::to_string(static_cast<int>(options.arrivalSeconds)) + " s");
                        ended = true;
                        break;
                    case ChoiceOutcome::NotOffered:
                        stuck("the option \"" + o.displayText + "\" could not be pressed");
                        ended = true;
                        break;
                }
            }
            // Reached without an ending or a new problem only when the loop has used up its
            // choices.
            if (!ended && report.stuck.size() == stuckBefore)
                stuck("no ending after " + std::to_string(options.maxChoices) + " choices");
        } catch (const std::exception& e) {
            stuck(std::string("the game threw: ") + e.what());
            fresh = true;  // nothing of that scene can be trusted: begin again from a fresh save
        }
    }
    // Looked up again rather than kept from the start, as the scene may have changed during the
    // runs.
    if (StoryParent* sp = StoryParent::theParent)
        for (StoryNode* page : sp->storyNodes)
            if (!visited.count(page->title)) report.neverVisited.push_back(page->title);
    std::sort(report.neverVisited.begin(), report.neverVisited.end());
    // Pages can share a title; unique drops only neighbours, so it needs the sort before it.
    report.neverVisited.erase(std::unique(report.neverVisited.begin(), report.neverVisited.end()),
                              report.neverVisited.end());
    return report;
}
