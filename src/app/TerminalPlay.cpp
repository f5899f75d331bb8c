// Terminal play: the frame loop runs headless; pages are printed when their options arrive.
#include "app/TerminalPlay.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "effects/EffectLines.h"
#include "effects/StoryCamera.h"
#include "endings/DidUnlockSomethingParent.h"
#include "endings/FinalEndingParent.h"
#include "engine/RichText.h"
#include "engine/Services.h"
#include "game/Items.h"
#include "input/OffAndOn.h"
#include "menus/OptionsParent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "story/HourReadouts.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"

namespace {

// What the window would show, as plain text a terminal cannot take for commands.
std::string Shown(std::string_view rich) {
    return eng::ForTerminalDisplay(eng::StripRichText(rich));
}

bool AtMainMenu(StoryParent& sp) {
    return sp.currentMenu == GamepadMenus::MainMenu && sp.main1 && sp.main1->shouldBeOn;
}

// The end-of-run menu's buttons that are showing, top first; empty away from the summary.
std::vector<FinalEndingButton*> EndMenuButtons(StoryParent& sp) {
    // Both the printing and the handling of the answer call this, and a button's number is its
    // place in the list, so the same state must give the same order each time.
    std::vector<FinalEndingButton*> out;
    // The cast gives null when endingsNumber is null or is some other kind of panel, and the next
    // test then returns an empty list.
    auto* menu = dynamic_cast<FinalEndingParent*>(sp.endingsNumber);
    if (!menu || !menu->shouldBeOn || !sp.currentNode || sp.currentNode != sp.quibbPrepared)
        return out;
    for (FinalEndingButton* b :
         {menu->resetGeneral, menu->resetToPoint, menu->replayStory, menu->backToMenu})
        if (b && b->gameObject().activeInHierarchy() && b->myReadout) out.push_back(b);
    // A larger y is higher on the screen, so it sorts first. Buttons at the same height keep the
    // order of the list above.
    std::stable_sort(out.begin(), out.end(), [](FinalEndingButton* a, FinalEndingButton* b) {
        return a->transform().position().y > b->transform().position().y;
    });
    return out;
}

}  // namespace

std::string TerminalHoursLine(const DescribeHours& readout) {
    // The window's readout on one line ("Time Until Investigation: 12 hours"), counted right.
    std::string line = eng::StripRichText(readout.Describe("24", "31"));
    for (char& c : line)
        if (c == '\n') c = ' ';
    const int64_t hours = StoryParent::GetRunData("Hours");
    // The leading space makes the number match whole: with hours at 1 the text sought is " 1
    // hours", which the end of "11 hours" does not match.
    std::string plural = " ";
    plural += std::to_string(hours);
    plural += " hours";
    // Only a line that ends in the count loses its last letter: "Time Until Investigation: 1
    // hours" becomes "Time Until Investigation: 1 hour", and -1 is treated the same way. The size
    // test keeps the subtraction from wrapping on a line shorter than the ending.
    if ((hours == 1 || hours == -1) && line.size() >= plural.size() &&
        line.compare(line.size() - plural.size(), plural.size(), plural) == 0)
        line.pop_back();
    return line;
}

std::vector<std::string> TerminalUnlockLines(const StoryParent& sp) {
    std::vector<std::string> out;
    for (OffAndOn* panel :
         {sp.didUnlockSomething, sp.didUnlockSomething2, sp.didUnlockSomething3}) {
        auto* shown = dynamic_cast<DidUnlockSomethingParent*>(panel);
        // A null panel, or one of another type, comes out of the cast as null and is skipped here,
        // as is a panel that is off or has no title.
        if (!shown || !shown->shouldBeOn || !shown->myTitle) continue;
        const std::string second =
            shown->secondaryTitle ? eng::StripRichText(shown->secondaryTitle->text) : "Unlocked";
        out.push_back(second + ": " + eng::StripRichText(shown->myTitle->text));
    }
    return out;
}

namespace {

// The effects started since the last page, one line each: play without a window keeps the
// shakes, lights and frogs as words.
std::string EffectLines(StoryParent& sp, size_t& seen, size_t& seenPieces) {
    std::string lines;
    if (!sp.cameraEffects) return lines;
    const auto& pieces = sp.cameraEffects->piecesShown;
    // The caller keeps both counters between pages. They also move past entries that have no
    // words, so no entry is looked at twice.
    for (; seenPieces < pieces.size(); ++seenPieces)
        if (const auto line = PieceLine(pieces[seenPieces]); !line.empty())
            lines.append(line).append("\n");
    const auto& asked = sp.cameraEffects->requested;
    for (; seen < asked.size(); ++seen)
        if (const auto line = EffectLine(asked[seen]); !line.empty())
            lines.append(line).append("\n");
    return lines;
}

void PrintPage(StoryParent& sp, const std::string& effects, std::ostream& out) {
    out << "\n";
    if (!StoryParent::location.empty())
        out << "[" << eng::ForTerminalDisplay(StoryParent::location) << "]  ";
    if (sp.time && sp.time->shouldBeOn && sp.tellHowLong)
        out << eng::ForTerminalDisplay(TerminalHoursLine(*sp.tellHowLong));
    out << "\n";
    // The summary page leaves out what is carried, even when the list still has items.
    if (sp.myItemParent && !sp.myItemParent->myItemsNode.empty() &&
        sp.currentNode != sp.quibbPrepared) {
        out << "Carrying:";
        for (auto* v : sp.myItemParent->myItemsNode)
            out << " " << eng::ForTerminalDisplay(v->name) << ";";
        out << "\n";
    }
    if (!effects.empty()) out << "\n" << effects;
    if (sp.currentNode && sp.currentNode->myText)
        out << "\n" << Shown(sp.currentNode->myText->text) << "\n";
    if (sp.specialReadoutText && !sp.specialReadoutText->text.empty())
        out << "\n" << Shown(sp.specialReadoutText->text) << "\n";
    if (sp.currentNode && sp.currentNode == sp.quibbPrepared) {
        const auto unlocks = TerminalUnlockLines(sp);
        if (!unlocks.empty()) out << "\n";
        for (const std::string& u : unlocks) out << "*** " << u << " ***\n";
    }
    out << "\n";
    // PlayInTerminal has already returned if optionsParent is null, so it is used here without a
    // test.
    const auto& shown = sp.optionsParent->shownOptions;
    for (size_t i = 0; i < shown.size(); ++i)
        out << "  " << (i + 1) << ". " << Shown(shown[i].displayText) << "\n";
    // Menu buttons carry on the numbering of the story options: after two options the first button
    // is 3.
    const auto menu = EndMenuButtons(sp);
    for (size_t i = 0; i < menu.size(); ++i)
        out << "  " << (shown.size() + i + 1) << ". " << Shown(menu[i]->myReadout->text) << "\n";
}

// Reads a choice between 1 and count; 0 for quit, -1 when input has ended.
int ReadChoice(std::istream& in, std::ostream& out, size_t count) {
    std::string line;
    while (true) {
        out << "> " << std::flush;
        if (!std::getline(in, line)) return -1;
        if (line == "q" || line == "quit") return 0;
        // stoi throws on text that does not start with a number and on one too big for an int.
        // Both end in the prompt below, as does 0, which is out of range and does not quit.
        try {
            const int n = std::stoi(line);
            if (n >= 1 && static_cast<size_t>(n) <= count) return n;
        } catch (...) {
        }
        out << "Type a number from 1 to " << count << ", or q to quit.\n";
    }
}

}  // namespace

int PlayInTerminal(eng::HeadlessRunner& runner, std::istream& in, std::ostream& out) {
    out << "QUIBB\n(terminal play: type the number of an option, q to quit)\n";
    // These live outside the loop so that an effect printed with one page is not printed again
    // with the next.
    size_t effectsSeen = 0, piecesSeen = 0;
    while (true) {
        StoryParent* sp = StoryParent::theParent;
        if (!sp || !sp->optionsParent) return 1;
        // Let the game run until the player has something to decide.
        runner.StepUntil(
            [&] {
                // Options in view are enough on a story page. The summary must also show at least
                // one end menu button, or it would be printed before the player could choose one.
                return AtMainMenu(*sp) ||
                       (!sp->optionsParent->outOfView &&
                        (sp->currentNode != sp->quibbPrepared || !EndMenuButtons(*sp).empty()));
            },
            10);
        if (AtMainMenu(*sp)) {
            out << "\n=== Main menu ===\n";
            eng::StorageNotice& notice = sp->services().storage;
            if (!notice.Line().empty()) out << "(" << notice.Line() << ")\n";
            out << "  1. Play\n  2. Quit\n";
            const int c = ReadChoice(in, out, 2);
            // Called once the player has answered, so the notice was on screen first, and before
            // the test below, so quitting counts too.
            notice.Seen();
            if (c <= 0 || c == 2) return 0;
            sp->StartRun();
            runner.StepUntil([&] { return !sp->optionsParent->outOfView; }, 10);
            continue;
        }
        // The wait above can end with the options still out of view; there is then nothing to
        // choose and the exit status is 1.
        if (sp->optionsParent->outOfView) {
            out << "(the story stopped here)\n";
            return 1;
        }
        PrintPage(*sp, EffectLines(*sp, effectsSeen, piecesSeen), out);
        const size_t options = sp->optionsParent->shownOptions.size();
        // No frame runs between printing the page and this call, so the buttons match the numbers
        // just shown.
        const auto menu = EndMenuButtons(*sp);
        const size_t count = options + menu.size();
        if (count == 0) {
            out << "(no options)\n";
            return 0;
        }
        const int c = ReadChoice(in, out, count);
        if (c <= 0) return 0;
        // Quit and ended input have returned above, so the subtraction cannot wrap. With two
        // options and four buttons, an answer of 5 gives chosen 4, which is menu[2].
        const size_t chosen = static_cast<size_t>(c - 1);
        if (chosen < options)
            sp->optionsParent->Press(chosen);
        else
            menu[chosen - options]->OnTouch();
        // The game moves on by a frame before the loop tests again whether options are in view.
        runner.StepFrames(1);
    }
}
