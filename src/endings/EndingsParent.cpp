// The simple board: labels marked from the save's catalogue, column by column.
#include "endings/EndingsParent.h"

#include <string_view>

#include "engine/GameObject.h"
#include "story/controller/StoryParent.h"

namespace {
// Marks the labels of the board as reached or hidden. EndingsParent::Setup loads the catalogue
// into myEndings first, because the nodes look their own ending up there, then sets up the grid
// nodes and the final one. A second pass follows for hints, once the grid's isFinished flags are
// all current.
std::string WithLineBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // compare stops at the end of the string, so a "<" among the last characters is simply
        // copied.
        if (s.compare(i, 4, "<br>") == 0) {
            out += '\n';
            i += 4;
        } else {
            out += s[i++];
        }
    }
    return out;
}
}  // namespace

void EndingNode::SetFinished() {
    if (myText) {
        myText->color = white;
        myText->text = WithLineBreaks(onText);
        myText->SetEnabled(true);
    }
    if (myBackgroundColor) {
        myBackgroundColor->color = red;
        myBackgroundColor->SetEnabled(true);
    }
    isFinished = true;
}

void EndingNode::SetUnfinished() {
    if (myText) {
        myText->color = white;
        myText->text = offText;
        myText->SetEnabled(false);
    }
    if (myBackgroundColor) {
        myBackgroundColor->color = lightRed;
        myBackgroundColor->SetEnabled(false);
    }
    isFinished = false;
}

void EndingNode::SetHinted() {
    if (myText) myText->SetEnabled(true);
}

void EndingNode::Setup(const EndingsParent& theParent, int, int) {
    const auto it = theParent.myEndings.find(forEnding);
    if (it != theParent.myEndings.end() && it->second.didComplete)
        SetFinished();
    else
        SetUnfinished();
}

void EndingNode::CheckHinted(EndingsParent& theParent, int posx, int posy) {
    if (isFinished) theParent.SetLocalHinted(posx, posy);
}

void EndingsParent::Setup() {
    myEndings = StoryParent::GetMyEndings();
    myList.assign(5, std::vector<EndingNode*>(5, nullptr));
    if (myNodes.empty()) return;
    // Column by column: five down, then the next column.
    auto each = [&](auto step) {
        int posx = 0, posy = 0;
        // The last node is left out, since it is the final one and stands outside the grid at (-3,
        // -3). Index 7 lands on column 1, row 2. A null node still uses up its place, so those
        // after it keep their positions.
        for (size_t i = 0; i + 1 < myNodes.size(); ++i) {
            if (myNodes[i]) step(*myNodes[i], posx, posy);
            if (++posy > 4) {
                posy = 0;
                ++posx;
            }
        }
    };
    each([&](EndingNode& n, int x, int y) { n.Setup(*this, x, y); });
    final = myNodes.back();
    if (final) final->Setup(*this, -3, -3);
    each([&](EndingNode& n, int x, int y) { n.CheckHinted(*this, x, y); });
}

void EndingsParent::SetLocalHinted(int, int) {}
