// quibb-story tree: the outline of a small adventure as an author reads it, and an outline that
// stays about as long as the adventure however deep its lines and choices go.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "support/ToolRun.h"

namespace {

using testing_support::RunTool;

std::string TreeOf(const std::string& adventure) {
    testing_support::TempDir dir;
    const std::string path = dir / "Adventure.txt";
    std::ofstream(path, std::ios::binary) << adventure;
    return RunTool({"tree", path});
}

TEST(StoryTree, ShowsEachLineOnceWithItsChoicesAndWhereItStands) {
    const std::string tree = TreeOf(
        "[properties]\ntitle=Tiny Tale\nauthorname=Ann\n\n"
        "[default]\n"
        "Quibb wakes up.\n"
        "It is Tuesday.\n"
        "`Get up {alarm 1}\n"
        "\tHe gets up.\n"
        "\t~{coffee 1}\n"
        "\t\tCoffee!\n"
        "\t~\n"
        "\t\tNo coffee. \x1b[2J\n"
        "\t\t{navigate nap}\n"
        "`Sleep in\n"
        "He dozes off again.\n"
        "\n"
        "[nap]\n"
        "`Snore\n"
        "\t{end nap Quibb slept through it all.}\n");
    EXPECT_EQ(tree,
              "title: Tiny Tale\n"
              "author: Ann\n"
              "hours: 30\n"
              "timeout section: timeout\n"
              "reset section: default\n"
              "endings: Tinynap\n"
              "\n"
              "[default]\n"
              "     6 | Quibb wakes up.\n"
              "     7 | It is Tuesday.\n"
              "     8 | `Get up {alarm 1}\n"
              "     9 |   He gets up.\n"
              "    10 |   ~{coffee 1}\n"
              "    11 |     Coffee!\n"
              "    12 |   ~\n"
              "    13 |     No coffee. \\x1b[2J\n"
              "    14 |     {navigate nap}\n"
              "    15 | `Sleep in\n"
              "    16 | (no choice leads here) He dozes off again.\n"
              "\n"
              "[nap]\n"
              "    19 | `Snore\n"
              "    20 |   {end nap Quibb slept through it all.}\n");
}

TEST(StoryTree, OutputGrowsWithTheAdventureNotWithItsDepth) {
    // A chain of twenty thousand lines, then choices that each open one level deeper (a line
    // after a line's choices carries on in its first choice's outcome): printing every line
    // behind its whole depth would take hundreds of megabytes here.
    std::string adventure = "[default]\n";
    std::size_t lines = 1;
    for (int i = 0; i < 20000; ++i, ++lines)
        adventure += "Quibb takes step " + std::to_string(i) + ".\n";
    for (int i = 0; i < 3000; ++i, lines += 3)
        adventure += "Back.\n`On\n\tIn " + std::to_string(i) + ".\n";
    const std::string tree = TreeOf(adventure);
    // Every line of the adventure is there, the deepest too.
    EXPECT_NE(tree.find("| Quibb takes step 19999.\n"), std::string::npos);
    EXPECT_NE(tree.find("(level 3000) In 2999.\n"), std::string::npos);
    // Each line costs its text and a bounded margin: number, capped indentation, level.
    EXPECT_LT(tree.size(), adventure.size() + 64 * lines);
}

}  // namespace
