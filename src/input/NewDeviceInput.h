// The game's own input actions: the definition text, and typed access to its maps.
#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/InputActions.h"

class NewDeviceInput;

// One callback per action of the map "Gameplay", in the order of the definition.
class IGameplayActions {
  public:
    virtual ~IGameplayActions() = default;
    virtual void OnUpArrow(const eng::ActionContext&) {}
    virtual void OnDownArrow(const eng::ActionContext&) {}
    virtual void OnLeftArrow(const eng::ActionContext&) {}
    virtual void OnRightArrow(const eng::ActionContext&) {}
    virtual void OnEscape(const eng::ActionContext&) {}
    virtual void OnEnter(const eng::ActionContext&) {}
    virtual void OnLeftStick(const eng::ActionContext&) {}
    virtual void OnRightStick(const eng::ActionContext&) {}
    virtual void OnUpStick(const eng::ActionContext&) {}
    virtual void OnDownStick(const eng::ActionContext&) {}
    virtual void OnFlipCursor(const eng::ActionContext&) {}
};

// A view of the map "Gameplay": arrows and sticks move the selection, Enter activates it,
// Escape backs out, FlipCursor spins the pointer.
struct GameplayActions {
    NewDeviceInput* m_Wrapper = nullptr;
    eng::InputAction& UpArrow() const;
    eng::InputAction& DownArrow() const;
    eng::InputAction& LeftArrow() const;
    eng::InputAction& RightArrow() const;
    eng::InputAction& Escape() const;
    eng::InputAction& Enter() const;
    eng::InputAction& LeftStick() const;
    eng::InputAction& RightStick() const;
    eng::InputAction& UpStick() const;
    eng::InputAction& DownStick() const;
    eng::InputAction& FlipCursor() const;
    eng::InputActionMap& Get() const;
    operator eng::InputActionMap&() const { return Get(); }
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }
    // Registers a receiver for every notification of every action; none takes the last off.
    void SetCallbacks(IGameplayActions* instance) const;
};

// A view of the map "Shortcuts": the number keys 1 to 9 choose the story option of that
// number.
struct ShortcutsActions {
    NewDeviceInput* m_Wrapper = nullptr;
    static constexpr int kOptionKeys = 9;
    eng::InputAction& Option(int number) const;  // 1 to 9
    eng::InputActionMap& Get() const;
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
};

class NewDeviceInput {
  public:
    // The definition, in the input layer's JSON format.
    static std::string_view Definition();

    // Builds the actions and hands them to `feed`, which updates them every frame; a
    // definition without one of the maps or actions named above throws.
    explicit NewDeviceInput(eng::ActionSets& feed);
    ~NewDeviceInput();
    NewDeviceInput(const NewDeviceInput&) = delete;
    NewDeviceInput& operator=(const NewDeviceInput&) = delete;

    void Enable() { asset->Enable(); }
    void Disable() { asset->Disable(); }
    GameplayActions Gameplay() { return {this}; }
    ShortcutsActions Shortcuts() { return {this}; }

    std::unique_ptr<eng::InputActionAsset> asset;
    eng::InputActionMap* m_Gameplay = nullptr;
    IGameplayActions* m_GameplayActionsCallbackInterface = nullptr;
    std::vector<int> m_GameplayCallbackSubscriptions;
    eng::InputAction *m_Gameplay_UpArrow = nullptr, *m_Gameplay_DownArrow = nullptr,
                     *m_Gameplay_LeftArrow = nullptr, *m_Gameplay_RightArrow = nullptr,
                     *m_Gameplay_Escape = nullptr, *m_Gameplay_Enter = nullptr,
                     *m_Gameplay_LeftStick = nullptr, *m_Gameplay_RightStick = nullptr,
                     *m_Gameplay_UpStick = nullptr, *m_Gameplay_DownStick = nullptr,
                     *m_Gameplay_FlipCursor = nullptr;
    eng::InputActionMap* m_Shortcuts = nullptr;
    std::array<eng::InputAction*, ShortcutsActions::kOptionKeys> m_Shortcuts_Option{};

  private:
    eng::ActionSets* feed_;
};
