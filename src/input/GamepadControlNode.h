// One stop of the keyboard and gamepad navigation: the control it selects and its neighbours.
//
// Every control carries one (`TouchInputSensor::gamepadNode`); a screen's builder links the
// nodes of its controls and names the node its menu starts on:
//
//     a.gamepadNode.down = &b.gamepadNode;          // or LinkColumn({&a, &b, &c})
//     sp.gamepadControl->SetEntry(GamepadMenus::Custom, &a.gamepadNode);
//
// and the screen's show operation selects its menu (`StoryParent::SelectMenu`). Hidden
// controls, and nodes a screen switches off (`isActive`), are skipped.
#pragma once
#include <initializer_list>
#include <vector>

class TouchInputSensor;

struct GamepadControlNode {
    GamepadControlNode();
    explicit GamepadControlNode(TouchInputSensor* input);
    GamepadControlNode(const GamepadControlNode& other);
    GamepadControlNode& operator=(const GamepadControlNode& other) = default;
    ~GamepadControlNode();

    GamepadControlNode* up = nullptr;
    GamepadControlNode* down = nullptr;
    GamepadControlNode* left = nullptr;
    GamepadControlNode* right = nullptr;
    TouchInputSensor* theInput = nullptr;  // gets the enter, exit and activation calls
    bool isActive = true;                  // screens switch the nodes of hidden rows off
    bool shouldOverride = false;           // opens a sub-screen: remembered to come back to
    bool returnsToOverride = false;        // a sub-screen's back: coming back selects the opener
    bool volumeAdjuster = false;           // left and right change the volume instead of moving
    bool ignoreShuffle = false;            // the sideways search never lands here
    bool isHamburgerNode = false;          // the in-game menu button
    bool isOptionsButtons = false;         // a story option

    // Whether the navigation may land here: switched on, and its control exists and is shown.
    bool Selectable() const;
    // Whether this node still exists (nodes live inside controls that come and go).
    static bool IsAlive(const GamepadControlNode* node);
};

// Links nodes top to bottom (up and down) or left to right (left and right); empty entries
// are left out.
void LinkColumn(std::initializer_list<GamepadControlNode*> nodes);
void LinkColumn(const std::vector<GamepadControlNode*>& nodes);
void LinkRow(std::initializer_list<GamepadControlNode*> nodes);
void LinkRow(const std::vector<GamepadControlNode*>& nodes);
