// One stop of the keyboard and gamepad navigation: the control it focuses and its neighbours.
#pragma once

class TouchInputSensor;

struct GamepadControlNode {
    TouchInputSensor* control = nullptr;  // gets the enter, exit and activation calls
    GamepadControlNode* up = nullptr;
    GamepadControlNode* down = nullptr;
    GamepadControlNode* left = nullptr;
    GamepadControlNode* right = nullptr;
    bool active = true;  // hidden controls drop out of the navigation
};
