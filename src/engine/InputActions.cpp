// Parsing an action definition, reading its bound controls and reporting the phases.
#include "engine/InputActions.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace eng {

namespace {

// Turns a JSON definition into maps of actions and, once a frame, turns device state into phase
// reports. Control paths are resolved while parsing, so the per-frame work compares no names. An
// update passes from the registered sets through their enabled maps to each action, which takes
// its strongest control, compares it with the value kept from the last update and calls its
// handlers. Maps start disabled, so a new asset reports nothing until it is enabled and added to
// the updated sets.
const std::map<std::string_view, Key>& KeyNames() {
    static const std::map<std::string_view, Key> names = [] {
        std::map<std::string_view, Key> m = {
            {"escape", Key::Escape},       {"enter", Key::Enter},       {"space", Key::Space},
            {"backspace", Key::Backspace}, {"delete", Key::Delete},     {"tab", Key::Tab},
            {"upArrow", Key::Up},          {"downArrow", Key::Down},    {"leftArrow", Key::Left},
            {"rightArrow", Key::Right},    {"home", Key::Home},         {"end", Key::End},
            {"pageUp", Key::PageUp},       {"pageDown", Key::PageDown}, {"f11", Key::F11},
        };
        static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                        "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                        "s", "t", "u", "v", "w", "x", "y", "z"};
        // Relies on the letter keys being consecutive in Key: "c" is at index 2 and becomes A + 2,
        // which is C. The digits below need the same of Digit0 to Digit9.
        for (int i = 0; i < 26; ++i) m[letters[i]] = static_cast<Key>(static_cast<int>(Key::A) + i);
        static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 10; ++i)
            m[digits[i]] = static_cast<Key>(static_cast<int>(Key::Digit0) + i);
        return m;
    }();
    return names;
}

const std::map<std::string_view, GamepadButton>& ButtonNames() {
    static const std::map<std::string_view, GamepadButton> names = {
        {"buttonSouth", GamepadButton::South},  {"buttonEast", GamepadButton::East},
        {"buttonWest", GamepadButton::West},    {"buttonNorth", GamepadButton::North},
        {"dpad/up", GamepadButton::DpadUp},     {"dpad/down", GamepadButton::DpadDown},
        {"dpad/left", GamepadButton::DpadLeft}, {"dpad/right", GamepadButton::DpadRight},
        {"start", GamepadButton::Start},        {"select", GamepadButton::Select},
    };
    return names;
}

// A missing field and one that is not a string both read as empty, so callers decide whether empty
// is an error.
std::string Text(const nlohmann::json& j, const char* field) {
    auto it = j.find(field);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// ---- controls --------------------------------------------------------------------------------

std::optional<BoundControl> BoundControl::FromPath(std::string_view path) {
    BoundControl c;
    constexpr std::string_view kKeyboard = "<Keyboard>/", kGamepad = "<Gamepad>/";
    // substr shortens itself when the path is shorter than the prefix, so a short path fails the
    // comparison instead of throwing.
    if (path.substr(0, kKeyboard.size()) == kKeyboard) {
        auto it = KeyNames().find(path.substr(kKeyboard.size()));
        if (it == KeyNames().end()) return std::nullopt;
        c.kind = Kind::Key;
        c.key = it->second;
        return c;
    }
    if (path.substr(0, kGamepad.size()) != kGamepad) return std::nullopt;
    const std::string_view rest = path.substr(kGamepad.size());
    if (auto it = ButtonNames().find(rest); it != ButtonNames().end()) {
        c.kind = Kind::Button;
        c.button = it->second;
        return c;
    }
    // A stick must be named with a direction: "<Gamepad>/leftStick/up" gives the left stick with
    // direction (0, 1), while any other ending gives no control.
    for (const auto& [stick, left] : {std::pair{std::string_view("leftStick/"), true},
                                      std::pair{std::string_view("rightStick/"), false}}) {
        if (rest.substr(0, stick.size()) != stick) continue;
        const std::string_view dir = rest.substr(stick.size());
        c.kind = Kind::Stick;
        c.leftStick = left;
        if (dir == "left")
            c.direction = {-1, 0};
        else if (dir == "right")
            c.direction = {1, 0};
        else if (dir == "up")
            c.direction = {0, 1};
        else if (dir == "down")
            c.direction = {0, -1};
        else
            return std::nullopt;
        return c;
    }
    return std::nullopt;
}

float BoundControl::Read(const Input& in) const {
    switch (kind) {
        case Kind::Key:
            return in.keyboard.held.count(key) ? 1.0f : 0.0f;
        case Kind::Button:
            // The connection is checked first, so held flags left from an unplugged controller
            // read as 0.
            return in.gamepad.connected && in.gamepad.Held(button) ? 1.0f : 0.0f;
        case Kind::Stick: {
            if (!in.gamepad.connected) return 0;
            const Vec2 s = leftStick ? in.gamepad.leftStick : in.gamepad.rightStick;
            // Projects the stick onto the bound direction and drops the opposite half. A stick at
            // (-0.8, 0.3) reads 0.8 for left, 0.3 for up and 0 for right.
            return std::clamp(s.x * direction.x + s.y * direction.y, 0.0f, 1.0f);
        }
    }
    return 0;
}

// ---- actions ---------------------------------------------------------------------------------

int InputAction::Subscribe(ActionPhase phase, Handler handler) {
    // Numbers count up from 1 separately for each action, so a number means something only to the
    // action that gave it.
    handlers_.push_back({nextSubscription_, phase, std::move(handler)});
    return nextSubscription_++;
}

void InputAction::Unsubscribe(int subscription) {
    std::erase_if(handlers_, [&](const Subscription& s) { return s.number == subscription; });
}

void InputAction::Notify(ActionPhase phase, float v) {
    const ActionContext ctx{this, phase, v};
    // A handler may subscribe or unsubscribe others; it runs on the list as it was.
    const auto handlers = handlers_;
    for (const auto& s : handlers)
        if (s.phase == phase) s.handler(ctx);
}

void InputAction::Update(const Input& in) {
    float v = 0;
    // The strongest control wins and nothing is summed: a held key (1) with a stick at 0.4 gives
    // 1. Letting go of one control cannot end a button while another is still past the press
    // point.
    for (const Binding& b : bindings) v = std::max(v, b.control.Read(in));
    const float last = value_;
    // Stored before any report, so a handler that asks the action itself sees the new value.
    value_ = v;
    if (type == ActionType::Button) {
        // A button starts when any of its controls goes down and ends when the last comes up.
        const bool was = last >= kPressPoint, is = v >= kPressPoint;
        if (is && !was) {
            Notify(ActionPhase::Started, v);
            Notify(ActionPhase::Performed, v);
        } else if (was && !is) {
            // A control released to 0.4 is below the press point but not at rest; the stored value
            // is set to 0 to agree with the canceled report.
            value_ = 0;
            Notify(ActionPhase::Canceled, 0);
        }
        return;
    }
    // A value reports every change while off its rest, and its return to rest.
    if (v == last) return;
    if (v > 0) {
        if (last == 0) Notify(ActionPhase::Started, v);
        Notify(ActionPhase::Performed, v);
    } else {
        Notify(ActionPhase::Canceled, 0);
    }
}

// ---- maps and the asset ----------------------------------------------------------------------

InputAction* InputActionMap::FindAction(std::string_view actionName, bool throwIfNotFound) const {
    for (const auto& a : actions)
        if (a->name == actionName) return a.get();
    if (throwIfNotFound)
        throw ActionDefinitionError("no action \"" + std::string(actionName) + "\" in map \"" +
                                    name + "\"");
    return nullptr;
}

void InputActionMap::Disable() {
    enabled_ = false;
    // The remembered values are dropped too, so a key still held when the map is enabled again
    // counts as a new start.
    for (auto& a : actions) a->Reset();
}

void InputActionMap::Update(const Input& in) {
    if (!enabled_) return;
    for (auto& a : actions) a->Update(in);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which lets it be
    // reported as the same error type as the other faults.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw ActionDefinitionError("the action definition is not a JSON object");
    auto asset = std::make_unique<InputActionAsset>();
    asset->name = Text(doc, "name");
    // One set serves the whole definition, so a map, an action and a binding may not share an id
    // either. Empty ids are exempt and may repeat.
    std::set<std::string> ids;
    auto takeId = [&](const std::string& id, const std::string& what) {
        if (id.empty()) return;
        if (!ids.insert(id).second)
            throw ActionDefinitionError("the id of " + what + " is used twice: " + id);
    };
    const auto mapsIt = doc.find("maps");
    if (mapsIt == doc.end() || !mapsIt->is_array())
        throw ActionDefinitionError("the action definition has no list of maps");
    for (const auto& m : *mapsIt) {
        if (!m.is_object()) throw ActionDefinitionError("a map is not an object");
        auto map = std::make_unique<InputActionMap>();
        map->name = Text(m, "name");
        map->id = Text(m, "id");
        takeId(map->id, "map \"" + map->name + "\"");
        // Actions are built before bindings whatever their order in the JSON, because each binding
        // looks its action up by name. Either list may be absent, unlike the list of maps.
        if (auto it = m.find("actions"); it != m.end() && it->is_array())
            for (const auto& a : *it) {
                if (!a.is_object()) throw ActionDefinitionError("an action is not an object");
                auto action = std::make_unique<InputAction>();
                action->name = Text(a, "name");
                action->id = Text(a, "id");
                action->expectedControlType = Text(a, "expectedControlType");
                const std::string type = Text(a, "type");
                if (type == "Button")
                    action->type = ActionType::Button;
                else if (type == "Value")
                    action->type = ActionType::Value;
                else
                    throw ActionDefinitionError("action \"" + action->name +
                                                "\" has an unknown type \"" + type + "\"");
                // Refusing empty names also means that a binding without an "action" field can
                // never match one.
                if (action->name.empty())
                    throw ActionDefinitionError("map \"" + map->name + "\" has an unnamed action");
                // Checked before the new action joins the map, or it would find itself. Different
                // maps may use the same action name.
                if (map->FindAction(action->name))
                    throw ActionDefinitionError(
                        "map \"" + map->name + "\" has two actions named \"" + action->name + "\"");
                takeId(action->id, "action \"" + action->name + "\"");
                map->actions.push_back(std::move(action));
            }
        if (auto it = m.find("bindings"); it != m.end() && it->is_array())
            for (const auto& b : *it) {
                if (!b.is_object()) throw ActionDefinitionError("a binding is not an object");
                const std::string path = Text(b, "path"), actionName = Text(b, "action");
                InputAction* action = map->FindAction(actionName);
                if (!action)
                    throw ActionDefinitionError("a binding names no action of map \"" + map->name +
                                                "\": \"" + actionName + "\"");
                auto control = BoundControl::FromPath(path);
                if (!control)
                    throw ActionDefinitionError("a binding of \"" + actionName +
                                                "\" names an unknown control \"" + path + "\"");
                InputAction::Binding binding{Text(b, "id"), path, *control};
                takeId(binding.id, "a binding of \"" + actionName + "\"");
                action->bindings.push_back(std::move(binding));
            }
        asset->maps.push_back(std::move(map));
    }
    return asset;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view mapName,
                                                bool throwIfNotFound) const {
    // When maps share a name, the first in the definition's order is returned.
    for (const auto& m : maps)
        if (m->name == mapName) return m.get();
    if (throwIfNotFound)
        throw ActionDefinitionError("no action map \"" + std::string(mapName) + "\"");
    return nullptr;
}

void InputActionAsset::Enable() {
    for (auto& m : maps) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps) m->Disable();
}

void InputActionAsset::Update(const Input& in) {
    for (auto& m : maps) m->Update(in);
}

void ActionSets::Add(InputActionAsset* asset) {
    // The set keeps the bare pointer without owning it, so an asset must be removed before it is
    // destroyed.
    if (asset && std::find(sets_.begin(), sets_.end(), asset) == sets_.end())
        sets_.push_back(asset);
}

void ActionSets::Remove(InputActionAsset* asset) {
    std::erase(sets_, asset);
}

void ActionSets::Update(const Input& in) {
    const auto sets = sets_;  // a handler may end a scene and its sets with it
    // The copy may hold an asset that an earlier handler removed, so membership is checked again
    // before the pointer is used. An asset added meanwhile is first updated on the next call.
    for (InputActionAsset* s : sets)
        if (std::find(sets_.begin(), sets_.end(), s) != sets_.end()) s->Update(in);
}

}  // namespace eng
