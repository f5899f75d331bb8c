// quibb-story play: an adventure in the terminal, through the game scene's own custom runs.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "app/ContentPath.h"
#include "custom/AdventureCheck.h"
#include "custom/DialogManager.h"
#include "engine/RichText.h"
#include "input/OffAndOn.h"
#include "menus/OptionsParent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/HourReadouts.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "support/TempFolder.h"
#include "tools/AdventureTool.h"

namespace {

// Plays an adventure in the terminal by driving the real game scene on the headless platform.
// PlayAdventure loads the scene over a scratch folder and then loops: it runs the scene until
// choices or the ending menu appear, prints the page with PrintStep, gets a number from NextChoice
// and presses that option. Much of the state sits in statics of StoryParent and DialogManager, so
// StoryParent's are reset before the scene loads and again after play. Rich text passes through
// ForTerminal, which strips its tags or turns coloured runs into 24-bit terminal colours.
std::string ForTerminal(std::string_view rich, bool color) {
    if (!color) return eng::ForTerminalDisplay(eng::StripRichText(rich));
    std::string out;
    for (const eng::TextRun& run : eng::ParseRichText(rich)) {
        if (run.color) {
            const auto channel = [](float v) {
                // Clamping comes first so that the result stays within 0 to 255: 0.5 gives 127.5
                // and rounds to 128, while 1.7 gives 255.
                return std::to_string(
                    static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
            };
            // Only the run's text is filtered for display; filtering the finished string would
            // also catch the colour codes added here.
            out += "\x1b[38;2;" + channel(run.color->r) + ";" + channel(run.color->g) + ";" +
                   channel(run.color->b) + "m" + eng::ForTerminalDisplay(run.text) + "\x1b[0m";
        } else {
            out += eng::ForTerminalDisplay(run.text);
        }
    }
    return out;
}

std::string Text(const eng::TextDisplay* display) {
    return display ? display->text : "";
}

// Shows a readout only while the scene has it switched on, so the page hides what the game's
// screen would hide.
void PrintStep(StoryParent& sp, bool color, std::ostream& out) {
    out << "\n";
    if (!StoryParent::location.empty() && sp.theLocation && sp.theLocation->shouldBeOn)
        out << "[" << eng::ForTerminalDisplay(StoryParent::location) << "]  ";
    if (sp.time && sp.time->shouldBeOn) {
        const auto* props = DialogManager::props ? &*DialogManager::props : nullptr;
        out << eng::ForTerminalDisplay(props ? props->untilText : "Time Until End") << ": "
            << StoryParent::GetRunData("Hours") << " "
            << eng::ForTerminalDisplay(props ? props->hoursText : "hours");
    }
    out << "\n";
    if (sp.myItemParent && !sp.myItemParent->myItemsNode.empty() && sp.items &&
        sp.items->shouldBeOn) {
        out << "Carrying:";
        for (auto* v : sp.myItemParent->myItemsNode)
            out << " " << eng::ForTerminalDisplay(v->name) << ";";
        out << "\n";
    }
    if (sp.currentNode && sp.currentNode->myText && !sp.currentNode->isGoingBack)
        out << "\n" << ForTerminal(sp.currentNode->myText->text, color) << "\n";
    if (!Text(sp.specialReadoutText).empty())
        out << "\n! " << ForTerminal(Text(sp.specialReadoutText), color) << "\n";
}

// The next 1-based choice: from the fixed list first, then from the input; 0 when input ended.
int NextChoice(const AdventurePlayOptions& o, std::size_t& used, std::istream& in,
               std::ostream& out, std::size_t count) {
    // A fixed choice is returned without a range check; PlayAdventure does that, so a path that no
    // longer fits the story ends with a message.
    if (used < o.choices.size()) {
        const int c = o.choices[used++];
        out << "> " << c << "\n";
        return c;
    }
    if (!o.choices.empty()) return 0;  // a fixed path replays exactly that path
    std::string line;
    while (true) {
        out << "> " << std::flush;
        if (!std::getline(in, line)) return 0;
        if (line == "q" || line == "quit") return 0;
        int n = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
        // The whole line must be the number: 2 is taken, but "2x" and "2 " are asked again. A
        // typed 0 is refused too, since 0 is the signal to stop.
        if (ec == std::errc{} && ptr == line.data() + line.size() && n >= 1 &&
            static_cast<std::size_t>(n) <= count)
            return n;
        out << "Type a number from 1 to " << count << ", or q to quit.\n";
    }
}

}  // namespace

// Returns 0 when an ending is reached or the choices stop, and 1 when the file is unreadable or
// refused, the story stalls, an option does not exist or maxSteps runs out.
int PlayAdventure(const AdventurePlayOptions& o, std::istream& in, std::ostream& out) {
    const auto text = adventure_tool::ReadText(o.file, std::cerr);
    if (!text) return 1;
    // Declared before the runner so that it is destroyed after it; the folder must outlast the
    // engine that uses it.
    TempFolder scratch;
    eng::HeadlessOptions options;
    options.dataDir = scratch.path();
    options.durable = false;
    options.contentDir = o.contentDir;
    eng::HeadlessRunner runner(options);
    GameSceneConfig config;
    config.storyFiles = ShippedStoryFiles(o.contentDir);
    config.soundPresets = "-";
    Diagnostics diagnostics;
    RegisterGameScenes(runner.engine(), config, diagnostics);
    StoryParent::ResetStatics();
    runner.engine().LoadScene(1);
    StoryParent* sp = StoryParent::theParent;
    if (!sp || !sp->optionsParent) {
        std::cerr << "the game scene did not start\n";
        return 1;
    }
    runner.Step(0.6);
    sp->StartCustomFromFile(o.file, std::string_view(*text));
    if (!sp->myAdventure) {
        // The game's refusal, with the line and code the checker gives it where it has one.
        const AdventureCheckResult check = CheckAdventure(*text, o.file);
        if (!check.parsed)
            out << check.diagnostics.front().ToString() << "\n";
        else
            out << o.file << ": " << ForTerminal(Text(sp->specialReadoutText), false) << "\n";
        StoryParent::ResetStatics();
        return 1;
    }
    out << ForTerminal(DialogManager::props->title, o.color) << "\nby "
        << eng::ForTerminalDisplay(DialogManager::props->authorName) << "\n";

    std::size_t used = 0;
    // Stays 1 unless an ending or a deliberate stop sets it to 0, which covers running out of
    // steps.
    int status = 1;
    for (int step = 0; step < o.maxSteps; ++step) {
        // The wait can end with neither condition met, so both are tested again below.
        runner.StepUntil(
            [&] {
                return sp->currentMenu == GamepadMenus::EndingMenu || !sp->optionsParent->outOfView;
            },
            3);
        if (sp->currentMenu == GamepadMenus::EndingMenu) {
            PrintStep(*sp, o.color, out);
            out << "\n=== THE END ===\n";
            if (DialogManager::props)
                for (const auto& [key, found] : DialogManager::props->endingTotal)
                    if (!found.empty()) out << "  found: " << eng::ForTerminalDisplay(key) << "\n";
            status = 0;
            break;
        }
        PrintStep(*sp, o.color, out);
        const auto& shown = sp->optionsParent->shownOptions;
        if (sp->optionsParent->outOfView || shown.empty()) {
            out << "\n(the story stopped here)\n";
            break;
        }
        out << "\n";
        for (std::size_t i = 0; i < shown.size(); ++i)
            out << "  " << (i + 1) << ". " << ForTerminal(shown[i].displayText, o.color) << "\n";
        const int c = NextChoice(o, used, in, out, shown.size());
        if (c == 0) {
            status = 0;
            break;
        }
        if (c < 1 || static_cast<std::size_t>(c) > shown.size()) {
            out << "(there is no option " << c << " here)\n";
            break;
        }
        // Cleared before the press, so that a message the press raises survives to the next page
        // and an old one is not repeated.
        if (sp->specialReadoutText) sp->specialReadoutText->text.clear();
        sp->optionsParent->Press(static_cast<std::size_t>(c - 1));
    }
    // Must follow the last use of sp and of the adventure's properties.
    StoryParent::ResetStatics();
    return status;
}

void AddAdventurePlayCommand(CLI::App& cli, std::vector<ToolCommand>& out) {
    auto o = std::make_shared<AdventurePlayOptions>();
    auto choices = std::make_shared<std::string>();
    auto color = std::make_shared<std::string>("auto");
    CLI::App* play = cli.add_subcommand("play", "play an adventure in the terminal");
    play->add_option("file", o->file, "adventure text file")->required();
    play->add_option("--choices", *choices, "a fixed path, for example 1,2,1");
    play->add_option("--color", *color, "rich-text colours: auto, always or never")
        ->check(CLI::IsMember({"auto", "always", "never"}));
    play->add_option("--max-steps", o->maxSteps, "give up after this many pages");
    play->add_option("--content-dir", o->contentDir,
                     "the game's content folder (default: found beside the program)");
    out.push_back({play, [o, choices, color] {
                       o->choices.clear();
                       std::string_view rest = *choices;
                       // "1,2,1" yields 1, 2 and 1. A trailing comma leaves rest empty and is
                       // accepted, but "1,,2" has an empty piece and is refused. With no text at
                       // all the list stays empty and play is interactive.
                       while (!rest.empty()) {
                           const std::size_t comma = rest.find(',');
                           const std::string_view piece = rest.substr(0, comma);
                           int n = 0;
                           const auto [ptr, ec] =
                               std::from_chars(piece.data(), piece.data() + piece.size(), n);
                           if (ec != std::errc{} || ptr != piece.data() + piece.size()) {
                               std::cerr << "--choices: \"" << piece << "\" is not a number\n";
                               // 2 marks a command that could not be started as given, apart from
                               // the 1 of a failed play.
                               return 2;
                           }
                           o->choices.push_back(n);
                           // Without this break, npos + 1 would wrap to 0, nothing would be
                           // removed and the last piece would be read forever.
                           if (comma == std::string_view::npos) break;
                           rest.remove_prefix(comma + 1);
                       }
                       o->contentDir = ContentDirOrComplain(o->contentDir, "quibb-story");
                       if (o->contentDir.empty()) return 2;
                       // Descriptor 1 is standard output, so auto gives plain text when the output
                       // is piped or redirected.
                       o->color = *color == "always" || (*color == "auto" && isatty(1));
                       return PlayAdventure(*o, std::cin, std::cout);
                   }});
}
