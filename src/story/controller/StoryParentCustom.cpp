// The controller's side of custom adventures: starting a run, each step as a page, the hours,
// the ending, and leaving back to the editor.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "custom/AdventureInterpreter.h"
#include "custom/CreateCustomStory.h"
#include "custom/CustomLibrary.h"
#include "custom/DialogManager.h"
#include "custom/ScriptText.h"
#include "effects/StoryCamera.h"
#include "endings/BackgroundManager.h"
#include "endings/EndingDate.h"
#include "endings/QuibbPrepared.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Services.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLayer.h"
#include "game/CustomEndingKey.h"
#include "input/GamepadControl.h"
#include "input/OffAndOn.h"
#include "menus/MusicManager.h"
#include "menus/OptionsParent.h"
#include "story/ItemsParent.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"

namespace {

constexpr const char* kNoDefault =
    "The editor can't play your story because there's no section labeled as [default]. Make "
    "sure to add this section and try again!";
// The story controller as the adventure's commands see it.
class ControllerHost : public AdventureHost {
  public:
    explicit ControllerHost(StoryParent& sp) : sp_(sp) {}

    std::int64_t GetVariable(std::string_view name, bool stored) override {
        return stored ? StoryParent::GetSaveData(name, true) : StoryParent::GetRunData(name, true);
    }
    void SetVariable(std::string_view name, std::int64_t value, bool stored) override {
        if (stored)
            StoryParent::SetSaveData(name, value, true);
        else
            StoryParent::SetRunData(name, value, true);
    }
    void ShowWalkError(const std::string& message) override { ShowReadout(message); }
    void ShowReadout(const std::string& message) override {
        if (sp_.specialReadoutText) sp_.specialReadoutText->text = message;
        eng::Log(message);
    }
    void Log(const std::string& line) override { eng::Log(line); }
    void GUIStuffOff() override { sp_.GUIStuffOff(); }
    void GUIStuffOn() override { sp_.GUIStuffOn(); }
    void SetLocation(const std::string& to) override { StoryParent::location = to; }
    void PlayEffect(Effects effect) override {
        if (sp_.cameraEffects) sp_.cameraEffects->Effect(effect);
    }
    void PlaySound(Sounds sound) override { StoryParent::PlaySound(sound); }
    void AddItem(Items item, const std::string& displayName) override {
        if (sp_.myItemParent) sp_.myItemParent->AddItem(item, displayName);
    }
    void RemoveItem(Items item) override {
        if (sp_.myItemParent) sp_.myItemParent->RemoveItem(item);
    }
    void EndAdventure(const std::string& trackingWord, const std::string& text) override {
        ending = {trackingWord, text};
    }
    bool HasEnded() const override { return ending.has_value(); }

    // The end command met during this step, shown once the step's walk is over.
    std::optional<std::pair<std::string, std::string>> ending;

  private:
    StoryParent& sp_;
};

bool IsCustomPage(const StoryNode* page) {
    return page && page->title == "CUSTOM";
}

// A pooled page that was on screen goes back to the end of the queue, once.
void BackToPool(std::deque<StoryNode*>& pool, StoryNode* page) {
    if (IsCustomPage(page) && std::find(pool.begin(), pool.end(), page) == pool.end())
        pool.push_back(page);
}

std::string Decimal(std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string StoryParent::GetFile(const std::string& fileName) {
    const std::string path = fileName + "/Adventure.txt";
    std::string why;
    auto text = eng::ReadTextFile(path, eng::read_limit::kAdventure, &why);
    if (!text) {
        eng::Log("Could not read adventure file " + path + ": it " + why);
        return {};
    }
    return std::move(*text);
}

void StoryParent::StartCustomFromFile(const std::string& dir,
                                      std::optional<std::string_view> useThisInstead,
                                      const std::string& builtInName) {
    customBuiltIn = useThisInstead ? builtInName : std::string();
    if (specialReadoutText) specialReadoutText->text.clear();
    DialogManager fallback;
    DialogManager& parser = myDialogManager ? *myDialogManager : fallback;
    if (!parser.getFile) parser.getFile = [](const std::string& f) { return GetFile(f); };
    parser.readSaveData = [](const std::string& key) { return GetSaveData(key, false); };
    myAdventure = parser.GetDialogFromFile(dir, useThisInstead);
    if (!myAdventure) {
        // The editor keeps the message on its own message line; played from the library, the
        // story screen's readout is the only place the author can read it.
        if (specialReadoutText) specialReadoutText->text = parser.lastMessage;
        return;
    }
    StartCustomRun();
}

void StoryParent::StartCustomRun() {
    if (customEditor) customEditor->GoOut();
    // The last run's page may still be out of the pool (leaving a run only hides it); a
    // pool that lost its pages would leave every later run without a page to show.
    BackToPool(customStoryNodes, currentNode);
    currentNode = nullptr;
    if (hasLibrary) SetCustomListDeactive();
    startCustomTimer = startTimerMax;
    GamepadControl::disabled = true;
    if (musicManager) musicManager->FadeOutMusicSlow();
    SetMainDeactive();
    if (myItemParent) myItemParent->DestroyItems();
    currentSection = "default";
    DefaultRunData(true);
    if (backgroundManager) backgroundManager->SetBackgroundOn(GetSaveData("Background"));
    if (myAdventure && myAdventure->contains("default")) {
        myAdventure->find("default").value().ReturnToRoot();
    } else if (specialReadoutText) {
        specialReadoutText->text = kNoDefault;
    }
    const int32_t timeMax = DialogManager::props ? DialogManager::props->timeMax : 0;
    runData["Hours"] = timeMax;
    if (timeMax <= 0 && time) time->shouldBeOn = false;
}

void StoryParent::TransitionToCustomNode(bool ignoringIfUnder) {
    if (!myAdventure || !DialogManager::props || !myAdventure->contains(currentSection)) return;
    ControllerHost host(*this);
    AdventureInterpreter walk(*myAdventure, currentSection, host);
    // The readout tells of this step's trouble only.
    if (specialReadoutText) specialReadoutText->text.clear();

    if (currentNode) {
        currentNode->UnFocus();
        BackToPool(customStoryNodes, currentNode);
    }
    if (optionsParent) optionsParent->SoftZeroOptions();

    const bool hoursShown = time && time->shouldBeOn;
    if (hoursShown && (!ignoringIfUnder || GetRunData("Hours") != 0))
        runData["Hours"] = eng::SaturatingAdd(GetRunData("Hours"), -1);
    if (GetRunData("Hours") == 0 && !ignoringIfUnder) {
        runData["Hours"] = -1;
        GUIStuffOff();
        if (time) time->shouldBeOn = false;
        const std::string timeout(script::Trim(DialogManager::props->timeoutSection));
        if (!walk.EnterSection(timeout)) {
            currentSection = timeout;
            if (specialReadoutText)
                specialReadoutText->text =
                    "The editor can't play your story because there's no section labeled as [" +
                    timeout +
                    "] for when time runs out. Make sure to add this section and try again!";
        }
    }

    StoryNode* page = nullptr;
    if (!customStoryNodes.empty()) {
        page = customStoryNodes.front();
        customStoryNodes.pop_front();
    }

    // The line to show: commands run as the walk meets them, and a step that cannot move ends
    // the walk with a message instead of standing still for ever.
    DialogTreeNode* node = walk.FindLineToShow();

    if (host.ending) {
        if (page) customStoryNodes.push_front(page);
        ShowCustomEnding(host.ending->first, host.ending->second);
        return;
    }
    if (node && page) {
        // A pause or background line is a page of its own with nothing of the command on it.
        const std::string text = walk.CheckForAction() ? std::string() : node->myDialog;
        page->Focus(*this, true, ReplaceVarsInTextIfNeeded(text));
    }
    currentNode = page;
    MoveTwitchReadoutUnderPage();
}

void StoryParent::ShowCustomEnding(const std::string& trackingWord, const std::string& text) {
    if (auto* summary = dynamic_cast<QuibbPrepared*>(quibbPrepared)) {
        if (!myStory.count("QuibbPrepared")) myStory["QuibbPrepared"] = summary;
        summary->singleUseCustom = true;
        // The end-of-day rule must not turn an ending into the episodes' evening: a run
        // without a clock, or restarted, can stand at 0 hours here.
        TransitionToNode("QuibbPrepared", false, true, false);
        summary->DecideTextForCustom(text, trackingWord, text);
        return;
    }
    // A scene without the summary page (tools, tests): the ending is recorded the same way
    // and shown on a story page that offers nothing more.
    const std::string title = DialogManager::props ? DialogManager::props->title : "";
    const std::string key = CustomEndingKey(title, trackingWord);
    if (saveData.find(key) == saveData.end()) {
        saveData[key] = 1;
        const std::string dateKey = EndingDateKey(key);
        if (stringData.find(dateKey) == stringData.end())
            stringData[dateKey] = EndingDateText(services().clock.Today());
    }
    if (DialogManager::props) DialogManager::props->endingTotal[key] = text;
    if (!customStoryNodes.empty()) {
        StoryNode* page = customStoryNodes.front();
        customStoryNodes.pop_front();
        GUIStuffOff();
        page->Focus(*this, true, ReplaceAll(text, "<br>", "\n"));
        currentNode = page;
    }
    if (myAdventure && myAdventure->contains(currentSection))
        myAdventure->find(currentSection).value().currentPosition = nullptr;
    EndRunStuffOn();
}

std::vector<Option> StoryParent::GetCustomChoices() {
    std::vector<Option> offered;
    if (!myAdventure || !DialogManager::props) return offered;
    const auto it = myAdventure->find(currentSection);
    if (it == myAdventure->end() || !it->second.currentPosition) return offered;
    const DialogTreeNode& p = *it->second.currentPosition;

    const auto customOption = [](std::string text, int32_t index) {
        Option o;
        o.displayText = std::move(text);
        o.optionIndex = index;
        o.isForCustom = true;
        return o;
    };
    if (p.options.empty() || p.isCheckForVariable) offered.push_back(customOption("More", 0));
    for (std::size_t i = 0; i < p.options.size(); ++i) {
        const DialogOption& choice = p.options[i];
        const std::string name(script::Trim(choice.requirement));
        const bool met =
            !name.empty() &&
            (GetRunData(name, true) == choice.requirementValue ||
             (choice.requirementValue != 0 && GetSaveData(name, true) == choice.requirementValue));
        if (!met && !name.empty()) continue;
        Option o = customOption(choice.name, static_cast<int32_t>(i));
        o.isSpecialTransition = o.hardSpecial = met && choice.requirementValue != 0;
        offered.push_back(std::move(o));
    }
    std::erase_if(offered, [](const Option& o) {
        if (script::Trim(o.displayText).empty()) return true;
        const std::string expire(script::Trim(o.checkExpire));
        return !expire.empty() && runData.find(expire) != runData.end();
    });
    return offered;
}

void StoryParent::AdvanceCustom(int32_t optionIndex, bool ignoreTimeIfUnder) {
    if (!myAdventure) return;
    ControllerHost host(*this);
    AdventureInterpreter walk(*myAdventure, currentSection, host);
    const DialogTreeNode* p = walk.CurrentPosition();
    if (p && !p->isCheckForVariable && optionIndex >= 0 &&
        static_cast<std::size_t>(optionIndex) >= p->children.size()) {
        // The last line of a branch that neither ends nor navigates: it stays on screen.
        if (specialReadoutText)
            specialReadoutText->text =
                "Your story has no line after this one. End the branch with an {end} command "
                "or send the player on with {navigate}!";
        if (optionsParent && currentNode) optionsParent->SetOptions(GetCustomChoices());
        return;
    }
    walk.MoveToNextDialog(optionIndex);
    TransitionToCustomNode(ignoreTimeIfUnder);
}

std::string StoryParent::ReplaceVarsInTextIfNeeded(std::string textIn) {
    // One pass from left to right gives what replacing the first placeholder everywhere,
    // again and again, would give, without going over the text once per placeholder.
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = textIn.find('{', at);
        const std::size_t close = open == std::string::npos ? open : textIn.find('}', open);
        if (close == std::string::npos) break;
        out.append(textIn, at, open - at);
        std::string name = textIn.substr(open, close - open + 1);
        std::erase(name, '{');
        std::erase(name, '}');
        // Authors who write {gold} mean their own variable gold; names the adventure never
        // set, such as Hours, are the run's own.
        const std::string key = PrefixedKey(script::Trim(name), true);
        const auto own = runData.find(key);
        out += Decimal(own != runData.end() ? own->second : GetRunData(name, false));
        at = close + 1;
    }
    if (at == 0) return textIn;
    out.append(textIn, at, std::string::npos);
    return out;
}

void StoryParent::RestartCustomAtResetSection() {
    if (!myAdventure || !DialogManager::props) return;
    const std::string reset(script::Trim(DialogManager::props->resetSection));
    const std::string section = myAdventure->contains(reset) ? reset : "default";
    currentSection = section;
    if (!myAdventure->contains(section)) {
        if (specialReadoutText) specialReadoutText->text = kNoDefault;
        return;
    }
    myAdventure->find(section).value().ReturnToRoot();
    if (myItemParent) myItemParent->DestroyItems();
    TransitionToCustomNode(false);
}

void StoryParent::EndRunEditor() {
    if (currentNode) {
        currentNode->UnFocus();
        BackToPool(customStoryNodes, currentNode);
    }
    if (backgroundManager) backgroundManager->SetBackgroundsOff(GetSaveData("Background"));
    GUIStuffOff();
    EndRunStuffOff();
    if (options) options->shouldBeOn = false;
    if (quibbPrepared) quibbPrepared->UnFocus();
    if (myItemParent) myItemParent->DestroyItems();
    StopTwitchVote();
    if (optionsParent) optionsParent->SoftZeroOptions();
    currentNode = nullptr;
    // The test run is over: the editor holds the adventure again, and nothing else runs.
    DialogManager::props.reset();
    if (customEditor) customEditor->ComeIn(holdDirForEditor);
    returnGoesToEditor = false;
    if (musicManager) musicManager->BackTrack();
    SelectMenu(GamepadMenus::Editor);
}

void StoryParent::SetCurrentNodeToQuibb() {
    currentNode = quibbPrepared;
}

bool StoryParent::ContainsTitle(const std::string& title) const {
    return std::find(startNodesForEndings.begin(), startNodesForEndings.end(), title) !=
           startNodesForEndings.end();
}

void StoryParent::WriteCustomProgress() {
    if (!DialogManager::props) return;
    const PropertiesForCustom& props = *DialogManager::props;
    const auto found = std::count_if(props.endingTotal.begin(), props.endingTotal.end(),
                                     [](const auto& e) { return !e.second.empty(); });
    library::ProgressRecord record;
    record.found = static_cast<int32_t>(found);
    record.total = static_cast<int32_t>(props.endingTotal.size());
    record.title = props.title;
    record.description = props.description;
    record.author = props.authorName;
    if (!customBuiltIn.empty()) {
        SetStringData(customBuiltIn + "data", library::StoredProgressText(record));
        return;
    }
    if (props.currentDir.empty()) return;
    if (!eng::WriteFileAtomic(props.currentDir + "/Data.txt",
                              library::FormatProgressRecord(record)))
        eng::Log("Could not write the progress of " + props.currentDir);
}
