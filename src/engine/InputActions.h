// Named input actions built from a JSON definition: maps of actions, each bound to keyboard
// keys, gamepad buttons or stick directions, reporting started, performed and canceled.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace eng {

enum class ActionType { Button, Value };
enum class ActionPhase { Started, Performed, Canceled };

class InputAction;

// What a handler is told: which action, in which phase, and its value then (0 to 1; a
// canceled action reads 0).
struct ActionContext {
    const InputAction* action = nullptr;
    ActionPhase phase = ActionPhase::Started;
    float value = 0;
    float ReadValue() const { return value; }
};

// A definition that cannot be built, or a name asked for that it does not have.
struct ActionDefinitionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One control a binding path names, read as 0 to 1.
struct BoundControl {
    enum class Kind { Key, Button, Stick } kind = Kind::Key;
    Key key = Key::Unknown;
    GamepadButton button = GamepadButton::South;
    bool leftStick = true;
    Vec2 direction;  // the stick's direction this control reads
    float Read(const Input& input) const;
    // The path's control, or none when the path names nothing this layer knows.
    static std::optional<BoundControl> FromPath(std::string_view path);
};

class InputAction {
  public:
    using Handler = std::function<void(const ActionContext&)>;

    std::string name, id, expectedControlType;
    ActionType type = ActionType::Button;
    struct Binding {
        std::string id, path;
        BoundControl control;
    };
    std::vector<Binding> bindings;

    // Handlers by phase; the number lets the subscriber take the handler off again.
    int Subscribe(ActionPhase phase, Handler handler);
    void Unsubscribe(int subscription);

    float value() const { return value_; }
    bool IsPressed() const { return value_ >= kPressPoint; }

    // Reads the bound controls and reports what changed since the last frame.
    void Update(const Input& input);
    // Back to rest without telling anyone (the map was switched off).
    void Reset() { value_ = 0; }

    // A button counts as pressed from half way down, as a stick counts as pushed.
    static constexpr float kPressPoint = 0.5f;

  private:
    void Notify(ActionPhase phase, float value);
    struct Subscription {
        int number;
        ActionPhase phase;
        Handler handler;
    };
    std::vector<Subscription> handlers_;
    int nextSubscription_ = 1;
    float value_ = 0;
};

class InputActionMap {
  public:
    std::string name, id;
    std::vector<std::unique_ptr<InputAction>> actions;

    // The action of this name; none (or the error, when asked to throw) when there is none.
    InputAction* FindAction(std::string_view actionName, bool throwIfNotFound = false) const;
    void Enable() { enabled_ = true; }
    void Disable();
    bool enabled() const { return enabled_; }
    void Update(const Input& input);

  private:
    bool enabled_ = false;
};

// A whole definition: its maps, in the order written.
class InputActionAsset {
  public:
    std::string name;
    std::vector<std::unique_ptr<InputActionMap>> maps;

    // Builds the asset from the definition's JSON text; a malformed definition, an unknown
    // action type, a binding to an action or control that does not exist, or an id used
    // twice is an ActionDefinitionError.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

    InputActionMap* FindActionMap(std::string_view mapName, bool throwIfNotFound = false) const;
    void Enable();
    void Disable();
    void Update(const Input& input);
};

// The action sets the engine feeds every frame, after the platform has filled in the input
// devices and before any scene object steps.
class ActionSets {
  public:
    void Add(InputActionAsset* asset);
    void Remove(InputActionAsset* asset);
    void Update(const Input& input);

  private:
    std::vector<InputActionAsset*> sets_;
};

}  // namespace eng
