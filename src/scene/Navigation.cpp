// Which control leads to which under the arrows, screen by screen.
#include "scene/Navigation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "custom/CreateCustomStory.h"
#include "endings/FinalEndingParent.h"
#include "endings/QuibbCompleteEndingsParent.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "input/GamepadControl.h"
#include "input/OffAndOn.h"
#include "menus/Credits.h"
#include "menus/HamburgerMenu.h"
#include "menus/MainMenuButton.h"
#include "menus/OptionsNode.h"
#include "menus/OptionsParent.h"
#include "menus/SocialButtons.h"
#include "story/PageVoices.h"
#include "story/controller/StoryParent.h"

namespace {

GamepadControlNode* NodeOf(TouchInputSensor* s) {
    return s ? &s->gamepadNode : nullptr;
}

template <class T>
T* Find(eng::GameObject* root) {
    return root ? root->GetComponentInChildren<T>() : nullptr;
}

void MainMenuGraph(StoryParent& sp, GamepadControl& nav) {
    if (!sp.mainButtons) return;
    std::vector<MainMenuButton*> column, links;
    for (MainMenuButton* b :
         sp.mainButtons->gameObject().GetComponentsInChildren<MainMenuButton>()) {
        eng::GameObject& o = b->gameObject();
        // The outside-page row under the buttons: the controller hides one link per build
        // when it starts, and two of them share a place.
        if (&o == (StoryParent::isSteam ? sp.patreonButton : sp.wobbetButton)) continue;
        if (StoryParent::isSteam && &o == sp.twitch2Button) continue;
        (b->useVals ? links : column).push_back(b);
    }
    std::stable_sort(column.begin(), column.end(), [](auto* a, auto* b) {
        return a->transform().localPosition.y > b->transform().localPosition.y;
    });
    std::stable_sort(links.begin(), links.end(), [](auto* a, auto* b) {
        return a->transform().localPosition.x < b->transform().localPosition.x;
    });
    std::vector<GamepadControlNode*> col, row;
    for (MainMenuButton* b : column) {
        col.push_back(NodeOf(b));
        // Screens opened from here bring the selection back to their button.
        if (b->myTransition != MainTransition::Start && b->myTransition != MainTransition::Exit)
            b->gamepadNode.shouldOverride = true;
    }
    // The author's and the publisher's credits sit at the row's left.
    for (OffAndOn* badge : {sp.byVeddo, sp.byTW})
        if (auto* c = badge ? badge->gameObject().GetComponent<ByVeddoParent>() : nullptr)
            row.push_back(NodeOf(c));
    for (MainMenuButton* b : links) row.push_back(NodeOf(b));
    LinkColumn(col);
    LinkRow(row);
    if (!col.empty()) {
        // Down from the last button (past the ones hidden in this build) to the row's middle
        // link; up from anywhere in the row back to the buttons.
        GamepadControlNode* middle = links.empty() ? nullptr : NodeOf(links[links.size() / 2]);
        col.back()->down = middle;
        for (GamepadControlNode* n : row) n->up = col.back();
        nav.SetEntry(GamepadMenus::MainMenu, col.front());
    }
}

void GameplayGraph(StoryParent& sp, GamepadControl& nav) {
    if (!sp.optionsParent) return;
    OpenMenuButton* menuButton =
        sp.hamburgerButton ? Find<OpenMenuButton>(&sp.hamburgerButton->gameObject()) : nullptr;
    GamepadControlNode* burger = NodeOf(menuButton);
    if (burger) {
        burger->isHamburgerNode = true;
        nav.hamburgerButton = burger;
    }
    std::vector<GamepadControlNode*> column;
    for (OptionsNode* n : sp.optionsParent->myNodes) {
        n->gamepadNode.isOptionsButtons = true;
        n->gamepadNode.right = burger;
        column.push_back(NodeOf(n));
    }
    LinkColumn(column);
    if (!column.empty()) nav.SetEntry(GamepadMenus::Gameplay, column.front());

    // The two in-game menus: their entries top to bottom, then the menu button that closes
    // them. The endings entry comes back to itself.
    auto menu = [&](OffAndOn* panel, GamepadMenus which, GamepadControlNode*& bottom) {
        if (!panel) return;
        std::vector<GamepadControlNode*> entries;
        for (HamburgerMenuButton* e :
             panel->gameObject().GetComponentsInChildren<HamburgerMenuButton>()) {
            if (e->action == HamburgerMenuButton::ShowEndings) e->gamepadNode.shouldOverride = true;
            entries.push_back(NodeOf(e));
        }
        LinkColumn(entries);
        if (entries.empty()) return;
        bottom = entries.back();
        bottom->down = burger;
        nav.SetEntry(which, entries.front());
    };
    menu(sp.hamburgerMenu, GamepadMenus::HamburgerNormal, nav.bottomOfNormalMenu);
    menu(sp.hamburgerMenuCustom, GamepadMenus::HamburgerCustom, nav.bottomOfCustomMenu);
}

void BackButtonGraph(StoryParent& sp, GamepadControl& nav) {
    // The back button shared by the endings screen and the other list screens: their menus
    // start on it, and it brings the selection back to the button that opened them.
    MainMenuButton* back =
        sp.backToMenuButton ? Find<MainMenuButton>(&sp.backToMenuButton->gameObject()) : nullptr;
    if (!back) return;
    back->gamepadNode.returnsToOverride = true;
    nav.SetEntry(GamepadMenus::Endings, NodeOf(back));
    if (sp.newEndingParent) sp.newEndingParent->backButton = NodeOf(back);
}

void EndOfRunGraph(StoryParent& sp, GamepadControl& nav) {
    // The menu links its buttons for each run as it lays them out.
    if (auto* menu = dynamic_cast<FinalEndingParent*>(sp.endingsNumber))
        nav.SetEntry(GamepadMenus::EndingMenu, NodeOf(menu->resetGeneral));
}

// Controls laid out in rows (by height, each row left to right): left and right along a row,
// up and down to the nearest control of the row above or below.
void LinkByPlace(std::vector<TouchInputSensor*> controls) {
    std::stable_sort(controls.begin(), controls.end(), [](auto* a, auto* b) {
        const eng::Vec3 pa = a->transform().position(), pb = b->transform().position();
        if (std::abs(pa.y - pb.y) > 0.05f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    std::vector<std::vector<TouchInputSensor*>> rows;
    for (TouchInputSensor* c : controls) {
        if (rows.empty() || std::abs(rows.back().front()->transform().position().y -
                                     c->transform().position().y) > 0.05f)
            rows.emplace_back();
        rows.back().push_back(c);
    }
    const auto nearest = [](const std::vector<TouchInputSensor*>& row, float x) {
        TouchInputSensor* best = row.front();
        for (TouchInputSensor* c : row)
            if (std::abs(c->transform().position().x - x) <
                std::abs(best->transform().position().x - x))
                best = c;
        return NodeOf(best);
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<GamepadControlNode*> row;
        for (TouchInputSensor* c : rows[r]) {
            row.push_back(NodeOf(c));
            const float x = c->transform().position().x;
            if (r > 0) c->gamepadNode.up = nearest(rows[r - 1], x);
            if (r + 1 < rows.size()) c->gamepadNode.down = nearest(rows[r + 1], x);
        }
        LinkRow(row);
    }
}

void EditorGraph(StoryParent& sp, GamepadControl& nav) {
    CreateCustomStory* editor = sp.customEditor;
    if (!editor) return;
    // The buttons, then the problems under them (only rows that show one are stops).
    std::vector<TouchInputSensor*> controls;
    TouchInputSensor* first = nullptr;
    for (EditorButtonParent* b :
         editor->gameObject().GetComponentsInChildren<EditorButtonParent>()) {
        // The tutorial and the commands list bring the selection back to their button.
        if (b->indexForTouch == 5 || b->indexForTouch == 7) b->gamepadNode.shouldOverride = true;
        if (!first || b->transform().position().y > first->transform().position().y + 0.05f)
            first = b;
        controls.push_back(b);
    }
    if (editor->diagnostics)
        for (EditorDiagnosticRow* r : editor->diagnostics->rows) controls.push_back(r);
    if (controls.empty()) return;
    LinkByPlace(controls);
    nav.SetEntry(GamepadMenus::Editor, NodeOf(first));

    if (EditorTutorialControl* t = editor->tutorial) {
        EditorTutorialButton *back = nullptr, *next = nullptr, *close = nullptr;
        for (EditorTutorialButton* b :
             t->gameObject().GetComponentsInChildren<EditorTutorialButton>())
            (b->isExit ? close : b->isForward ? next : back) = b;
        LinkRow({NodeOf(back), NodeOf(next)});
        // However it closes, the selection comes back to the tutorial's button.
        for (EditorTutorialButton* b : {back, next, close})
            if (b) b->gamepadNode.returnsToOverride = true;
        if (close) {
            close->gamepadNode.down = NodeOf(next);
            for (EditorTutorialButton* b : {back, next})
                if (b) b->gamepadNode.up = NodeOf(close);
        }
        nav.SetEntry(GamepadMenus::EditorTutorial, NodeOf(next ? next : close));
    }
    if (CommandsMenu* m = editor->myCommandsMenu)
        if (auto* close = Find<EditorButtonParent>(&m->gameObject())) {
            close->gamepadNode.returnsToOverride = true;
            nav.SetEntry(GamepadMenus::EditorCommands, NodeOf(close));
        }
}

void CreditsGraph(StoryParent& sp, GamepadControl& nav) {
    CreditsBack* back = sp.credits ? Find<CreditsBack>(&sp.credits->gameObject()) : nullptr;
    if (!back) return;
    back->gamepadNode.returnsToOverride = true;
    nav.SetEntry(GamepadMenus::Credits, NodeOf(back));
}

}  // namespace

void BuildGamepadControl(eng::Scene& scene, StoryParent& sp) {
    eng::GameObject& o = scene.CreateObject("Gamepad Control");
    GamepadControl& nav = o.AddComponent<GamepadControl>();
    sp.gamepadControl = &nav;
    // The marker of the selection: a hand that points at the selected control.
    eng::GameObject& pointer = scene.CreateObject("Gamepad Cursor");
    pointer.transform().localPosition = {-100, -100, -6};
    Cursor& cursor = pointer.AddComponent<Cursor>();
    eng::GameObject& hand = scene.CreateObject("Hand", &pointer);
    auto& sprite = hand.AddComponent<eng::SpriteRenderer>();
    sprite.sprite = "emoji:👉";
    sprite.size = {0.55f, 0.55f};
    sprite.sortingOrder = 200;
    cursor.myCursor = &sprite;
    cursor.navigation = &nav;
    nav.cursorVisual = &cursor;
}

void BuildNavigationGraphs(eng::Scene& /*scene*/, StoryParent& sp) {
    if (!sp.gamepadControl) return;
    GamepadControl& nav = *sp.gamepadControl;
    MainMenuGraph(sp, nav);
    GameplayGraph(sp, nav);
    BackButtonGraph(sp, nav);
    EndOfRunGraph(sp, nav);
    CreditsGraph(sp, nav);
    EditorGraph(sp, nav);
}

std::string SpokenWords(const GamepadControlNode& node) {
    if (!TouchInputSensor::IsAlive(node.theInput)) return {};
    auto textsOf = [](const eng::GameObject& o) {
        std::string words;
        for (const eng::TextDisplay* t : o.GetComponentsInChildren<eng::TextDisplay>()) {
            if (!t->enabled() || !t->gameObject().activeInHierarchy() || t->text.empty()) continue;
            words += (words.empty() ? "" : ", ") + t->text;
        }
        return words;
    };
    const eng::GameObject& control = node.theInput->gameObject();
    std::string words = textsOf(control);
    // A slider's knob says nothing itself: its row does.
    if (words.empty())
        if (const eng::Transform* row = control.transform().parent())
            words = textsOf(row->gameObject());
    if (const std::string state = node.theInput->SpokenState(); !state.empty())
        words += (words.empty() ? "" : ", ") + state;
    return words;
}

void ReadSelectionAloud(eng::Scene& scene, StoryParent& sp, PageVoices& voices) {
    if (!sp.gamepadControl) return;
    voices.controlSource = &scene.CreateObject("Control Voice").AddComponent<eng::AudioSource>();
    sp.gamepadControl->onSelected = [&voices](const GamepadControlNode& node) {
        voices.SpeakControl(SpokenWords(node));
    };
}
