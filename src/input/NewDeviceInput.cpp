// The game's action definition and the typed views of its maps.
#include "input/NewDeviceInput.h"

#include <string>

namespace {
// Keyboard and gamepad bindings of every action. Touch and mouse do not pass through here.
constexpr std::string_view kDefinition = R"json(
{"name": "NewDeviceInput", "maps": [
  {"name": "Gameplay", "id": "5810bb54-89c9-4c6e-ba10-eb5c9f4e843f", "actions": [
    {"name": "UpArrow", "type": "Button", "id": "e89e84c6-b832-4384-81a6-c6606f0a1856", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "DownArrow", "type": "Button", "id": "b04dc5a5-0346-49be-beb9-a9815e3d9568", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "LeftArrow", "type": "Button", "id": "e46e1cf1-b53e-44b5-8db2-3bf6d5dfed28", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "RightArrow", "type": "Button", "id": "66867a4e-b73c-422f-a92d-28acf7be60fb", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Escape", "type": "Button", "id": "d2b4dc48-fef8-4f2b-82fd-9a68c1827085", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Enter", "type": "Button", "id": "947013b9-e269-4a41-9b22-e07a5cfa58ee", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "LeftStick", "type": "Value", "id": "40c2934a-8fca-4ad7-b767-e744e2bdcbd3", "expectedControlType": "Axis", "processors": "", "interactions": ""},
    {"name": "RightStick", "type": "Value", "id": "3595ca78-000b-490a-a93f-f8a5bbd209bb", "expectedControlType": "Axis", "processors": "", "interactions": ""},
    {"name": "UpStick", "type": "Value", "id": "c48a2eea-cbae-4add-8be1-d4a591da0dbf", "expectedControlType": "Axis", "processors": "", "interactions": ""},
    {"name": "DownStick", "type": "Value", "id": "152a9780-0eaa-4ebf-a3af-3677dead3125", "expectedControlType": "Axis", "processors": "", "interactions": ""},
    {"name": "FlipCursor", "type": "Button", "id": "a0826fcb-d8ce-4cd8-8d72-ec7e57df3d21", "expectedControlType": "Button", "processors": "", "interactions": ""}
  ], "bindings": [
    {"name": "", "id": "8596a539-f97b-49a0-9b95-be4b9571da36", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": "", "action": "UpArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "3dcbc340-7fbd-4b10-a455-48810237b585", "path": "<Gamepad>/dpad/up", "interactions": "", "processors": "", "groups": "", "action": "UpArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "c917686c-49b6-4503-a469-b9948053034f", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "", "action": "UpArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "65b17335-9e4c-438b-89f7-21ce264d7424", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": "", "action": "DownArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "82ad09ee-f25d-458a-9e82-a81fe963db50", "path": "<Gamepad>/dpad/down", "interactions": "", "processors": "", "groups": "", "action": "DownArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "b060dcb2-0e03-41b7-b3f6-2ee825864ee9", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "", "action": "DownArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "64c498cb-d1c2-4c78-b840-0c68283f6bf6", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": "", "action": "LeftArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "2d0b9317-9638-476b-9225-f2b90a3924cd", "path": "<Gamepad>/dpad/left", "interactions": "", "processors": "", "groups": "", "action": "LeftArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "2fa7a04f-8f49-49b2-8cc3-f02d1da7d87b", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "", "action": "LeftArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "5f7b0eac-4ae8-4982-9b4f-60f1a46707d2", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": "", "action": "RightArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "277f8d20-3e11-4dba-bc48-817148d2d9ed", "path": "<Gamepad>/dpad/right", "interactions": "", "processors": "", "groups": "", "action": "RightArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "ba2aef79-b6ba-410a-acef-de46bbdb264f", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "", "action": "RightArrow", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "b9de013b-4d72-4a1e-908c-37fc9e482a31", "path": "<Keyboard>/escape", "interactions": "", "processors": "", "groups": "", "action": "Escape", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "a3b018bb-bc82-4955-ad71-222ccb273dd8", "path": "<Gamepad>/start", "interactions": "", "processors": "", "groups": "", "action": "Escape", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "01fbf559-6130-487c-8ac1-929fbd15dd25", "path": "<Gamepad>/select", "interactions": "", "processors": "", "groups": "", "action": "Escape", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "d6a7b970-95f1-42da-8ec5-30197964e542", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "", "groups": "", "action": "Escape", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "d0ba392d-c534-4560-8ed1-53106fe5fd3d", "path": "<Keyboard>/enter", "interactions": "", "processors": "", "groups": "", "action": "Enter", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "3f2bc1aa-9933-4566-8c3a-4a894915990e", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "", "action": "Enter", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "251c2a10-3363-4222-8050-530123d865d2", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "", "action": "Enter", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "7515faf1-7fe5-4cf0-b352-8a989149092e", "path": "<Gamepad>/leftStick/left", "interactions": "", "processors": "", "groups": "", "action": "LeftStick", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "ef32146f-92c5-4cc7-8d31-5b9ce7899a68", "path": "<Gamepad>/rightStick/left", "interactions": "", "processors": "", "groups": "", "action": "LeftStick", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "ce0ab91b-94bd-40c1-84eb-f66054f1d299", "path": "<Gamepad>/rightStick/right", "interactions": "", "processors": "", "groups": "", "action": "RightStick", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "1b64f131-faa9-44ef-b784-f7135273b599", "path": "<Gamepad>/leftStick/right", "interactions": "", "processors": "", "groups": "", "action": "RightStick", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "edf4611d-b96f-4d6c-8f34-d302a996802f", "path": "<Gamepad>/leftStick/up", "interactions": "", "processors": "", "groups": "", "action": "UpStick", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "db042d35-e81e-447e-bfb7-094939322ce6", "path": "<Gamepad>/rightStick/up", "interactions": "", "processors": "", "groups": "", "action": "UpStick", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "4bf7591b-6cee-4ecc-9ba0-39f23554acc8", "path": "<Gamepad>/leftStick/down", "interactions": "", "processors": "", "groups": "", "action": "DownStick", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "2631cfa5-8c33-425a-8408-65c901574a98", "path": "<Gamepad>/rightStick/down", "interactions": "", "processors": "", "groups": "", "action": "DownStick", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "7782805b-bd91-4217-b16c-7dd7a2a82b00", "path": "<Gamepad>/buttonWest", "interactions": "", "processors": "", "groups": "", "action": "FlipCursor", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "3eb9300d-839f-4651-8b43-a1f4ed77efa6", "path": "<Gamepad>/buttonNorth", "interactions": "", "processors": "", "groups": "", "action": "FlipCursor", "isComposite": false, "isPartOfComposite": false}
  ]},
  {"name": "Shortcuts", "id": "e989aa76-9630-49b1-bce8-bd4c441a2ee7", "actions": [
    {"name": "Option1", "type": "Button", "id": "62d2a22f-2079-4f04-a110-aa0ed73ee214", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Option2", "type": "Button", "id": "19e99920-fddc-42fc-9c4c-55625ce37961", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Option3", "type": "Button", "id": "34d83ae1-3602-43d7-a7fa-c9b2eeed7efc", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Option4", "type": "Button", "id": "10e102ab-5d0b-4598-9706-0d34f6226d6e", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Option5", "type": "Button", "id": "e1bc751e-2f1a-41df-94ef-706e36e2be79", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Option6", "type": "Button", "id": "747bd112-978b-49d5-9961-91af7ac52971", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Option7", "type": "Button", "id": "f494b6db-d7ee-422a-946a-45a8ef46e9f4", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Option8", "type": "Button", "id": "245ddbd2-ca99-4107-a12b-22d9a15214c7", "expectedControlType": "Button", "processors": "", "interactions": ""},
    {"name": "Option9", "type": "Button", "id": "42337ad8-b83a-4155-a2b7-dd4bff37a577", "expectedControlType": "Button", "processors": "", "interactions": ""}
  ], "bindings": [
    {"name": "", "id": "68987a1c-ce54-4b1a-a7fc-6ca70f04062d", "path": "<Keyboard>/1", "interactions": "", "processors": "", "groups": "", "action": "Option1", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "f30940f1-f81e-41b9-8f60-a574eb26af39", "path": "<Keyboard>/2", "interactions": "", "processors": "", "groups": "", "action": "Option2", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "923bf8ac-8c41-4221-8430-ea0970c42f93", "path": "<Keyboard>/3", "interactions": "", "processors": "", "groups": "", "action": "Option3", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "30895202-edfd-4b6a-a039-422f2fc0f3e1", "path": "<Keyboard>/4", "interactions": "", "processors": "", "groups": "", "action": "Option4", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "2ac737ca-d66f-4646-98db-5e5442754439", "path": "<Keyboard>/5", "interactions": "", "processors": "", "groups": "", "action": "Option5", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "def2e2d4-8d2a-4c3a-b903-732704c207e1", "path": "<Keyboard>/6", "interactions": "", "processors": "", "groups": "", "action": "Option6", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "c304a9a1-2ce9-436b-9c8f-d937d486116a", "path": "<Keyboard>/7", "interactions": "", "processors": "", "groups": "", "action": "Option7", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "13a74288-588c-49f2-8ca5-9a997bc46413", "path": "<Keyboard>/8", "interactions": "", "processors": "", "groups": "", "action": "Option8", "isComposite": false, "isPartOfComposite": false},
    {"name": "", "id": "976ef8e9-58a5-4535-a404-1509f1036be7", "path": "<Keyboard>/9", "interactions": "", "processors": "", "groups": "", "action": "Option9", "isComposite": false, "isPartOfComposite": false}
  ]}
], "controlSchemes": []}
)json";
}  // namespace

// The view points into a constant with static storage, so it stays valid for the whole run and
// needs no copy. It is the same text the constructor parses.
std::string_view NewDeviceInput::Definition() {
    return kDefinition;
}

// Parses the definition into an asset of its own, looks up each action once by name and keeps the
// pointers, so the accessors below cost no search. The feed is kept as a pointer and used again in
// the destructor, so it must outlive this object. A new Gameplay action needs its JSON entry, a
// lookup here, an accessor, a handler in IGameplayActions and a row in the table of SetCallbacks.
NewDeviceInput::NewDeviceInput(eng::ActionSets& feed)
    : asset(eng::InputActionAsset::FromJson(kDefinition)), feed_(&feed) {
    m_Gameplay = asset->FindActionMap("Gameplay", true);
    // Searches the Gameplay map only, so m_Gameplay has to be set before the first call. The
    // Shortcuts actions are looked up through their own map further down.
    auto find = [&](const char* name) { return m_Gameplay->FindAction(name, true); };
    // Names and members are paired by hand. The name is a plain string that must match the JSON
    // exactly, and the compiler cannot notice two swapped names: the game would build and answer
    // to the wrong keys.
    m_Gameplay_UpArrow = find("UpArrow");
    m_Gameplay_DownArrow = find("DownArrow");
    m_Gameplay_LeftArrow = find("LeftArrow");
    m_Gameplay_RightArrow = find("RightArrow");
    m_Gameplay_Escape = find("Escape");
    m_Gameplay_Enter = find("Enter");
    m_Gameplay_LeftStick = find("LeftStick");
    m_Gameplay_RightStick = find("RightStick");
    m_Gameplay_UpStick = find("UpStick");
    m_Gameplay_DownStick = find("DownStick");
    m_Gameplay_FlipCursor = find("FlipCursor");
    m_Shortcuts = asset->FindActionMap("Shortcuts", true);
    // Slots count from 0 and action names from 1: i = 0 looks up "Option1" and i = 8 looks up
    // "Option9". The definition stops at Option9, so raising kOptionKeys calls for new actions and
    // bindings in the JSON too.
    for (int i = 0; i < ShortcutsActions::kOptionKeys; ++i)
        m_Shortcuts_Option[i] = m_Shortcuts->FindAction("Option" + std::to_string(i + 1), true);
    // Comes last, when every pointer is set. The destructor does not run for an object whose
    // constructor throws, so a step that can throw belongs above this line; below it, a failure
    // would leave the feed holding an asset that no Remove takes out.
    feed_->Add(asset.get());
}

// Undoes the two ties to the outside, the receiver's callbacks and the place in the feed. Both
// steps need the actions and the asset, which still exist here because members are destroyed only
// after the destructor's body has run.
NewDeviceInput::~NewDeviceInput() {
    // Passing null takes the subscriptions off without making new ones; with no receiver set it
    // changes nothing. Only the Gameplay map is covered, as SetCallbacks makes no subscriptions on
    // Shortcuts.
    Gameplay().SetCallbacks(nullptr);
    // Must happen before the asset goes, or the feed would be left with a pointer to a destroyed
    // object.
    feed_->Remove(asset.get());
}

// Like the other accessors, this follows m_Wrapper back to the NewDeviceInput, so neither the view
// nor the returned reference may be used after that object is gone. The action answers to the up
// arrow key, W and the gamepad's d-pad; the other three arrows are bound the same way, with S, A
// and D.
eng::InputAction& GameplayActions::UpArrow() const {
    return *m_Wrapper->m_Gameplay_UpArrow;
}
eng::InputAction& GameplayActions::DownArrow() const {
    return *m_Wrapper->m_Gameplay_DownArrow;
}
eng::InputAction& GameplayActions::LeftArrow() const {
    return *m_Wrapper->m_Gameplay_LeftArrow;
}
eng::InputAction& GameplayActions::RightArrow() const {
    return *m_Wrapper->m_Gameplay_RightArrow;
}
// Four controls lead here: the Escape key and the gamepad's start, select and east buttons. A
// handler cannot count on the keyboard being the source.
eng::InputAction& GameplayActions::Escape() const {
    return *m_Wrapper->m_Gameplay_Escape;
}
// Bound to the Enter key, the space bar and the gamepad's south button, so a space typed as text
// triggers it as well.
eng::InputAction& GameplayActions::Enter() const {
    return *m_Wrapper->m_Gameplay_Enter;
}
// The name gives a direction, not a stick: the action is bound to the left half of both the left
// and the right stick. RightStick, UpStick and DownStick follow the same pattern, so the two
// sticks are interchangeable and each direction arrives as a separate one-way axis value.
eng::InputAction& GameplayActions::LeftStick() const {
    return *m_Wrapper->m_Gameplay_LeftStick;
}
eng::InputAction& GameplayActions::RightStick() const {
    return *m_Wrapper->m_Gameplay_RightStick;
}
eng::InputAction& GameplayActions::UpStick() const {
    return *m_Wrapper->m_Gameplay_UpStick;
}
eng::InputAction& GameplayActions::DownStick() const {
    return *m_Wrapper->m_Gameplay_DownStick;
}
// Bound to the gamepad's west and north buttons only; no key on the keyboard reaches it.
eng::InputAction& GameplayActions::FlipCursor() const {
    return *m_Wrapper->m_Gameplay_FlipCursor;
}
// Gives the whole map, for calls that concern all Gameplay actions at once rather than a single
// one.
eng::InputActionMap& GameplayActions::Get() const {
    return *m_Wrapper->m_Gameplay;
}

// Makes `instance` the one receiver of the Gameplay actions, replacing any earlier one; null just
// removes it. The old subscriptions go first, so passing the same receiver twice does not deliver
// its calls twice. The receiver is held as a raw pointer and must stay alive until another call
// replaces it or this NewDeviceInput is destroyed.
void GameplayActions::SetCallbacks(IGameplayActions* instance) const {
    NewDeviceInput& w = *m_Wrapper;
    // One row for each Gameplay action with the method it calls. Both loops below walk this table,
    // so a row added here is subscribed and unsubscribed alike; an action left out would never
    // reach the receiver.
    const std::pair<eng::InputAction*, void (IGameplayActions::*)(const eng::ActionContext&)>
        table[] = {{w.m_Gameplay_UpArrow, &IGameplayActions::OnUpArrow},
                   {w.m_Gameplay_DownArrow, &IGameplayActions::OnDownArrow},
                   {w.m_Gameplay_LeftArrow, &IGameplayActions::OnLeftArrow},
                   {w.m_Gameplay_RightArrow, &IGameplayActions::OnRightArrow},
                   {w.m_Gameplay_Escape, &IGameplayActions::OnEscape},
                   {w.m_Gameplay_Enter, &IGameplayActions::OnEnter},
                   {w.m_Gameplay_LeftStick, &IGameplayActions::OnLeftStick},
                   {w.m_Gameplay_RightStick, &IGameplayActions::OnRightStick},
                   {w.m_Gameplay_UpStick, &IGameplayActions::OnUpStick},
                   {w.m_Gameplay_DownStick, &IGameplayActions::OnDownStick},
                   {w.m_Gameplay_FlipCursor, &IGameplayActions::OnFlipCursor}};
    // The stored receiver tells whether there are subscriptions to take off. It is null on the
    // first call and after a call with null, and then the list of ids is empty too.
    if (w.m_GameplayActionsCallbackInterface) {
        // Ids carry no label, so k must retrace the order in which they were stored: row by row,
        // three phases each. Enter is row 5 counting from 0, so its ids sit at 15, 16 and 17, and
        // the 11 rows use 33 in all. The 3 has to match the number of phases subscribed below; a
        // fourth phase there alone would hand ids to the wrong actions.
        size_t k = 0;
        for (const auto& [action, handler] : table)
            for (int phase = 0; phase < 3; ++phase)
                action->Unsubscribe(w.m_GameplayCallbackSubscriptions[k++]);
        // Without this the new ids would be appended from place 33 on, and the next removal, which
        // starts at 0, would use the stale ones and leave the live subscriptions in place.
        w.m_GameplayCallbackSubscriptions.clear();
    }
    // Stored even when null, so that the next call does not try to remove subscriptions that are
    // already gone.
    w.m_GameplayActionsCallbackInterface = instance;
    if (!instance) return;
    // Subscribes the same method to all three phases, so it runs for started, performed and
    // canceled alike and has only the context to tell them apart. The lambda copies the receiver's
    // pointer and the method pointer, because the table is local and gone by the time an action
    // fires. The order of the two loops is the one the removal above relies on.
    for (const auto& [action, handler] : table)
        for (auto phase :
             {eng::ActionPhase::Started, eng::ActionPhase::Performed, eng::ActionPhase::Canceled})
            w.m_GameplayCallbackSubscriptions.push_back(action->Subscribe(
                phase,
                [instance, h = handler](const eng::ActionContext& c) { (instance->*h)(c); }));
}

// Takes the number as printed on the key, counting from 1: Option(3) reads slot 2, which holds
// "Option3", bound to the keyboard's 3. These actions have no gamepad binding.
eng::InputAction& ShortcutsActions::Option(int number) const {
    // The index is checked by at(). A number of 0 becomes -1 and then, as a size_t, the largest
    // value there is, so it fails the check instead of reading before the first slot.
    return *m_Wrapper->m_Shortcuts_Option.at(static_cast<size_t>(number - 1));
}
// Shortcuts is a map separate from Gameplay, so code holding this reference can address the number
// keys without touching the navigation actions.
eng::InputActionMap& ShortcutsActions::Get() const {
    return *m_Wrapper->m_Shortcuts;
}
