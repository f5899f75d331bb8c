// The collection panel's modes and the sheet lookups.
#include "endings/QuibbCompleteEndingsParent.h"

#include <algorithm>
#include <cmath>

#include "endings/EndingShowParent.h"
#include "endings/NewEndingNode.h"
#include "endings/Sheets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "input/ListClip.h"
#include "input/Scrollbar.h"
#include "story/controller/StoryParent.h"

Papers QuibbCompleteEndingsParent::GetPaperFromEnding(Endings fromEnd) const {
    return PaperFromEnding(papersWithEndings, fromEnd);
}

LengthAndTotal QuibbCompleteEndingsParent::GetTotalFromPaper(Papers papIn) const {
    return TotalFromPaper(papersWithEndings, theEndings, papIn);
}

TitleAndDLC QuibbCompleteEndingsParent::GetPaperTitleFromEnum(Papers papIn) const {
    return PaperTitleAndDLC(papIn);
}

void QuibbCompleteEndingsParent::GetEndings() {
    theEndings = StoryParent::GetMyEndings();
}

void QuibbCompleteEndingsParent::OnCreate() {
    ScrolledListPanel::OnCreate();
    RegisterMethod("Show", [this] { Show(); });
    RegisterMethod("ShowUnlocks", [this] { ShowUnlocks(); });
    RegisterMethod("ShowCustoms", [this] { ShowCustoms(); });
}

void QuibbCompleteEndingsParent::OnSceneStart() {
    endingGMS = newEndingGMObjects;
    if (!endingGMS.empty() && endingGMS.back()->nodes.size() > 4)
        endingGMS.back()->nodes[4]->SetToGold();
}

void QuibbCompleteEndingsParent::Show() {
    if (unlocksParentNode) unlocksParentNode->SetActive(false);
    if (optionsObject) optionsObject->SetActive(false);
    FlushEndings();  // rows of the bonus stories go; the sheets come back below
    theEndings = StoryParent::GetMyEndings();
    // The tiles read the catalogue the controller keeps for the screens.
    StoryParent::endingsForUI = theEndings;
    gms.clear();
    if (myScrollbar) myScrollbar->gameObject().SetActive(true);
    totalRows = 0;
    eng::Vec3 offset{};
    int32_t previous = 10;
    const size_t count = std::min(myPaperOrder.size(), endingGMS.size());
    for (size_t i = 0; i < count; ++i) {
        QuibbCompleteEndingNode& s = *endingGMS[i];
        s.Setup(*this, myPaperOrder[i], myEndingShow, totalRows);
        totalRows += 4;
        if (parentTo) s.transform().SetParent(&parentTo->transform(), false);
        // Navigation: the back entry on the left, sheets joined row to row.
        std::vector<NewEndingNode*>& t = s.nodes;
        if (i == 0 && !t.empty()) {
            t[0]->gamepadNode.left = backButton;
            if (backButton) {
                backButton->right = &t[0]->gamepadNode;
                backButton->down = &t[0]->gamepadNode;
            }
            for (size_t j = 0; j < 5 && j < t.size(); ++j) t[j]->gamepadNode.up = backButton;
        }
        for (size_t j : {0u, 5u, 10u, 15u})
            if (j < t.size()) t[j]->gamepadNode.left = backButton;
        if (i + 1 < count) {
            QuibbCompleteEndingNode& n = *endingGMS[i + 1];
            const int32_t r = std::max(0, (s.numberActivated - 1) / 5 * 5);
            for (int32_t j = 0; j < 5; ++j) {
                if (static_cast<size_t>(j) >= n.nodes.size() ||
                    static_cast<size_t>(r + j) >= t.size())
                    continue;
                n.nodes[j]->gamepadNode.up = &t[r + j]->gamepadNode;
                t[r + j]->gamepadNode.down = &n.nodes[j]->gamepadNode;
            }
        }
        // A sheet one row high takes less room than the two rows the step allows for, three
        // or four rows take more.
        if (previous <= 5) {
            totalRows -= 1;
            offset.y += adjustSingleRow;
        } else if (previous >= 11 && previous <= 15) {
            totalRows -= 1;
            offset.y -= adjustSingleRow;
        } else if (previous >= 16) {
            totalRows -= 2;
            offset.y -= 2 * adjustSingleRow;
        }
        s.transform().localPosition = startAt + increment * static_cast<float>(i) + offset;
        gms.push_back(&s.gameObject());
        previous = s.numberActivated;
    }
    // The list ends where the last sheet's last row does.
    if (!gms.empty() && !endingGMS.empty()) {
        const QuibbCompleteEndingNode& last = *endingGMS[count - 1];
        const float bottom = last.transform().localPosition.y + last.Bottom();
        endPosAdjust = std::max(0.0f, -bottom - visibleHeight + 0.3f);
    }
    if (myEndingShow) myEndingShow->Reset();
    shouldBeOn = true;
    if (myScrollbar) {
        myScrollbar->endPos = {0, endPosAdjust, 0};
        myScrollbar->Reset();
    }
    if (isEndingsToken) isEndingsToken->SetEnabled(true);
    if (isUnlockedToken) isUnlockedToken->SetEnabled(false);
}

void QuibbCompleteEndingsParent::ShowUnlocks() {
    if (optionsObject) optionsObject->SetActive(false);
    if (unlocksParentNode) unlocksParentNode->SetActive(true);
    if (myScrollbar) myScrollbar->gameObject().SetActive(true);
    // The sheets and any bonus story rows leave the list while the rewards show.
    FlushEndings();
    theEndings = StoryParent::GetMyEndings();
    for (UnlockNodeHolder& group : unlockNodes)
        for (UnlockNode* node : group.myUnlockNodes)
            if (node) node->Setup();
    if (myScrollbar) myScrollbar->endPos = myScrollbar->startPos;
    shouldBeOn = true;
    if (isEndingsToken) isEndingsToken->SetEnabled(false);
    if (isUnlockedToken) isUnlockedToken->SetEnabled(true);
    if (myShowParent) myShowParent->ResetUnlocks();
    if (myScrollbar) {
        myScrollbar->Reset();
        myScrollbar->endPos = {0, unlocksEndPos, 0};
    }
}

void QuibbCompleteEndingsParent::ShowCustoms() {
    if (optionsObject) optionsObject->SetActive(false);
    if (unlocksParentNode) unlocksParentNode->SetActive(false);
    // Whatever list showed before leaves: sheets step aside, rows of an earlier showing go.
    FlushEndings();
    std::vector<BonusStoryRow> rows;
    if (myCustomLists) rows = myCustomLists->Setup();
    if (myScrollbar) myScrollbar->gameObject().SetActive(true);
    int32_t completed = 0;
    GamepadControlNode* previous = nullptr;
    for (size_t k = 0; k < rows.size(); ++k) {
        const BonusStoryRow& r = rows[k];
        if (!r.row) continue;
        if (parentTo) r.row->transform().SetParent(&parentTo->transform(), false);
        r.row->transform().localPosition = startAtCustom + incrementCustom * static_cast<float>(k);
        if (GamepadControlNode* n = r.node) {
            n->left = backCustoms;
            if (!previous) {
                n->up = backCustoms;
                if (backCustoms) {
                    backCustoms->right = n;
                    backCustoms->down = n;
                }
            } else {
                n->up = previous;
                previous->down = n;
            }
            previous = n;
        }
        gms.push_back(r.row);
        if (listClip) listClip->Add(*r.row, r.reach);
        if (r.didCompleteBool) ++completed;
    }
    // The bar runs one row further for each row beyond the four the screen shows, counted in
    // the rows' own step (0.175 when none is set).
    const int32_t count = static_cast<int32_t>(rows.size());
    const int32_t a = std::max(count - 4, 0);
    const float step = incrementCustom.y != 0 ? std::abs(incrementCustom.y) : 0.175f;
    const float end = (a * 0.175f + (a > 3 ? 0.005f : 0.0f) + 0.175f) * (step / 0.175f);
    if (myScrollbar) myScrollbar->endPos = {0, end, 0};
    if (myShowParent) myShowParent->ResetCustoms(count, completed);
    shouldBeOn = true;
    if (isEndingsToken) isEndingsToken->SetEnabled(false);
    if (isUnlockedToken) isUnlockedToken->SetEnabled(false);
    if (myScrollbar) myScrollbar->Reset();
    totalCustomNodes = static_cast<float>(gms.size());
}

void QuibbCompleteEndingsParent::ShowOptions() {
    if (myScrollbar) {
        myScrollbar->gameObject().SetActive(false);
        myScrollbar->endPos = myScrollbar->startPos;
    }
    if (unlocksParentNode) unlocksParentNode->SetActive(false);
    if (optionsObject) optionsObject->SetActive(true);
}

void QuibbCompleteEndingsParent::FlushEndings() {
    // Rows made for one showing go; the sheet objects are the panel's own and only step aside.
    for (eng::GameObject* o : gms) {
        if (!o) continue;
        const bool sheet = std::any_of(endingGMS.begin(), endingGMS.end(),
                                       [o](auto* s) { return &s->gameObject() == o; });
        if (sheet) {
            o->transform().SetPosition({-100, -100, -100});
        } else {
            if (listClip) listClip->Remove(*o);
            scene().Destroy(*o);
        }
    }
    gms.clear();
    // Sheets never shown yet stand where they were built, over the rows and the rewards.
    for (QuibbCompleteEndingNode* sheet : endingGMS)
        if (sheet) sheet->transform().SetPosition({-100, -100, 0});
}

void QuibbCompleteEndingsParent::FlushGMSEndings() {
    for (eng::GameObject* o : gms)
        if (o) o->transform().SetPosition({-100, -100, -100});
}
