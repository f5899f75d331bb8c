// Golden frames of the main menu, a story page with five options and two items, the in-game
// menu and the end of the run with its menu, at 16:9, 4:3, 21:9 and on a phone held upright
// (9:19.5), small and from the software renderer, so that a change to where a screen puts its
// pieces shows as a picture. QUIBB_UPDATE_GOLDEN=1 rewrites them; a failing run leaves
// NAME.actual.png beside the stored one.
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/Offscreen.h"
#include "support/GameHarness.h"
#include "support/Golden.h"
#include "support/ScreenTour.h"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Two pages that hand Quibb an item each, then a page with five options, one of them long; the
// first ends the run past the interview's checkpoint, so the end-of-run menu has all four
// buttons.
const char* kStory = R"(pages:
  - title: Start
    location: Bedroom
    class: FirstInBedNode
    myText: "Quibb wakes up under a pile of laundry."
    myOptions:
      - { displayText: "Take the flashlight", transition: Closet, adjustsVariable: Flashlight, adjustsVarToValue: 1 }
  - title: Closet
    location: Closet
    myText: "The closet holds one suit."
    myOptions:
      - { displayText: "Put on the suit", transition: Square, adjustsVariable: Clothes, adjustsVarToValue: 1 }
  - title: Square
    location: Town Square
    myText: "Quibb has <#AB3B3B>one hour</color> left before the interview, a suit, a flashlight and no plan.<br><br>A pigeon watches him expectantly."
    myOptions:
      - { displayText: "Go to the interview", transition: QuibbPrepared, willBeEnding: GoodInterview, adjustsVariable: DidInterviewThing, adjustsVarToValue: 1 }
      - { displayText: "Buy a sandwich", transition: Square }
      - { displayText: "Practise a firm handshake on the lamppost outside the bakery", transition: Square }
      - { displayText: "Call his mother", transition: Square }
      - { displayText: "Go back to bed", transition: Start }
)";

struct Shape {
    const char* name;
    int w, h;
};

class ScreenGolden : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenGolden, MainMenuStoryPageInGameMenuAndTheEndOfTheRun) {
    const Shape s = GetParam();
    TempDir dir;
    testing_support::GameOptions o =
        testing_support::StoryAndSummary(dir, "golden_story.yaml", kStory);
    o.screen = {static_cast<float>(s.w), static_cast<float>(s.h)};
    GameHarness game(dir.path(), o);
    std::string error;
    auto renderer = eng::sdl::OffscreenRenderer::Create(s.w, s.h, error);
    ASSERT_TRUE(renderer) << error;
    game.Start();
    ASSERT_NO_FATAL_FAILURE(testing_support::TourToTheEndOfTheRun(
        game, {"Take the flashlight", "Put on the suit"}, "Go to the interview",
        [&](testing_support::TourStop stop) {
            testing_support::ExpectMatchesGolden(
                renderer->Render(game.runner->scene(), game.runner->services().postProcess),
                std::string(testing_support::ShortName(stop)) + "_" + s.name);
        }));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenGolden,
                         ::testing::Values(Shape{"16x9", 320, 180}, Shape{"4x3", 256, 192},
                                           Shape{"21x9", 420, 180}, Shape{"9x19.5", 270, 585}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             return n == "16x9"     ? std::string("wide")
                                    : n == "4x3"    ? std::string("tablet")
                                    : n == "21x9"   ? std::string("ultrawide")
                                    : n == "9x19.5" ? std::string("phone")
                                                    : n;
                         });

}  // namespace
#endif
