// The headless play driver: the real game scene, pressed option by option, with its state
// taken and put back so a search can try every option of a page from the same moment.
#include "tools/PlayDriver.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>

#include "app/ContentPath.h"
#include "endings/EndingsTable.h"
#include "engine/Display.h"
#include "game/Endings.h"
#include "input/OffAndOn.h"
#include "menus/OptionsParent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/GameScene.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "support/TempFolder.h"

namespace {

// Drives one headless game scene through StoryParent's statics, so two drivers can't be used side
// by side. A run starts from the main menu; each press or skip then steps the engine until options
// come into view, the menu returns or the page is gone, and that end state is turned into an
// outcome. Capture stores option lists and item rows once and refers to them by index, and Restore
// puts such a state back into the same scene. The hashing helpers serve both that storage and the
// state hashes a search compares.
uint64_t Mix(uint64_t x) {  // splitmix64's finaliser
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

uint64_t HashText(const std::string& s) {
    return Mix(std::hash<std::string>{}(s));
}

// The menu counts as reached when it is both the current menu and meant to be on; a scene without
// main1 never counts as being there.
bool AtMainMenu(const StoryParent& sp) {
    return sp.currentMenu == GamepadMenus::MainMenu && sp.main1 && sp.main1->shouldBeOn;
}

// Every field of an option, so two offered lists are the same only when they act the same.
auto Fields(const Option& o) {
    // The tuple holds references into the option, so it must not outlive it. Hashing and comparing
    // both go through this list, which keeps them in step: a field added here counts in both, and
    // equal options get equal hashes.
    return std::tie(o.transition, o.displayText, o.adjustsVariable, o.checkExpire,
                    o.myRequirement.varName, o.myRequirement.value, o.adjustsVarToValue,
                    o.willBeEnding, o.optionIndex, o.playsSoundOnSelect, o.forGlobalData,
                    o.isLeaveRoom, o.isResettingTime, o.isGivingHotdogTime, o.deleteForDetective,
                    o.onlyForDetective, o.onlyForOriginal, o.disableTime, o.enableTime,
                    o.ignoreTimeIfUnder, o.isSpecialTransition, o.isForCustom, o.hardSpecial,
                    o.needsDetectiveID, o.disableIfBetterPhone, o.disableForHotdog,
                    o.onlyForHotdog);
}

uint64_t HashField(const std::string& s) {
    return std::hash<std::string>{}(s);
}
template <class T>
uint64_t HashField(T v) {
    return static_cast<uint64_t>(v);
}

// Starts from the length and folds the fields in one after another, so the same options in another
// order give another hash. That fits SameOptions, which compares by position too.
uint64_t HashOptions(const std::vector<Option>& options) {
    uint64_t h = Mix(options.size());
    for (const Option& o : options)
        std::apply([&](const auto&... f) { ((h = Mix(h ^ HashField(f))), ...); }, Fields(o));
    return h;
}

bool SameOptions(const std::vector<Option>& a, const std::vector<Option>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Option& x, const Option& y) { return Fields(x) == Fields(y); });
}

using ItemRow = std::vector<std::pair<Items, std::string>>;

uint64_t HashRow(const std::vector<ItemVisualNode*>& nodes) {
    uint64_t h = Mix(nodes.size());
    for (const ItemVisualNode* n : nodes)
        h = Mix(h ^ Mix(static_cast<uint64_t>(n->myItem)) ^ HashField(n->name));
    return h;
}

// Passing both ends of both ranges makes rows of different length unequal, with no read past the
// shorter one.
bool SameRow(const std::vector<ItemVisualNode*>& nodes, const ItemRow& row) {
    return std::equal(nodes.begin(), nodes.end(), row.begin(), row.end(),
                      [](const ItemVisualNode* n, const std::pair<Items, std::string>& item) {
                          return n->myItem == item.first && n->name == item.second;
                      });
}

// The id of a list like the one `same` looks for among those seen (by hash), or a new one.
template <class List, class Same, class Make>
uint32_t Intern(std::unordered_multimap<uint64_t, uint32_t>& ids, uint64_t hash,
                std::vector<List>& lists, Same&& same, Make&& make) {
    // The hash only narrows the search; `same` decides. Two different lists with one hash
    // therefore get two ids, and the loop has to try every candidate in the range.
    auto [from, to] = ids.equal_range(hash);
    for (auto it = from; it != to; ++it)
        if (same(lists[it->second])) return it->second;
    // The id is the index the new list is about to take, so it must be read before the push.
    // Entries must stay where they are in `lists`, since states hold these indices.
    const auto id = static_cast<uint32_t>(lists.size());
    lists.push_back(make());
    ids.emplace(hash, id);
    return id;
}

}  // namespace

// The offered lists and item rows seen so far, by a hash of their contents.
struct PlayDriver::ListIds {
    std::unordered_multimap<uint64_t, uint32_t> offers, rows;
};

const char* OutcomeName(ChoiceOutcome outcome) {
    switch (outcome) {
        case ChoiceOutcome::NextPage:
            return "next page";
        case ChoiceOutcome::Summary:
            return "summary";
        case ChoiceOutcome::Menu:
            return "main menu";
        case ChoiceOutcome::BadTarget:
            return "back to the menu: no page has that title";
        case ChoiceOutcome::NoOptions:
            return "a page without options";
        case ChoiceOutcome::NoArrival:
            return "no page arrived";
        case ChoiceOutcome::NotOffered:
            return "no such option";
    }
    return "?";
}

bool IsCounterKey(const std::string& key) {
    return key == "VevavEatenNum" || key == "TechnoStolenNum";
}

PlayDriver::PlayDriver(PlayDriverOptions options)
    : options_(std::move(options)), ids_(std::make_unique<ListIds>()) {
    // The folder is settled first because both the shipped story files and the engine options
    // below are derived from it.
    options_.contentDir = FindContentDir(options_.contentDir);
    files_ =
        options_.storyFiles.empty() ? ShippedStoryFiles(options_.contentDir) : options_.storyFiles;
    scratch_ = std::make_unique<TempFolder>();
    // Clears what an earlier driver may have left in the statics, before the new scene is built
    // and theParent is tested.
    StoryParent::ResetStatics();
    eng::HeadlessOptions h;
    h.dataDir = scratch_->path();
    h.durable = false;  // the scratch folder goes when the driver does
    h.contentDir = options_.contentDir;
    h.seed = options_.seed;
    h.frameTime = options_.frameTime;
    runner_ = std::make_unique<eng::HeadlessRunner>(h);
    GameSceneConfig config;
    config.storyFiles = files_;
    config.soundPresets = "-";  // the tools need no synthesised sounds
    RegisterGameScenes(runner_->engine(), config, diagnostics_);
    runner_->engine().LoadScene(1);
    // Content errors make ok_ false even when the scene was built, in which case the rest of the
    // setup still runs.
    ok_ =
        StoryParent::theParent && StoryParent::theParent->optionsParent && !HasErrors(diagnostics_);
    if (!StoryParent::theParent) return;
    WaitForMenu();
    // Taken once the wait for the menu is over and before any run, as the base that StartRun goes
    // back to.
    freshSave_ = StoryParent::saveData;
    offers_.emplace_back();
    itemRows_.emplace_back();
    // Entry 0 of both tables is the empty list, which is what the zero ids of a default PlayState
    // refer to.
    ids_->offers.emplace(HashOptions({}), 0);
    ids_->rows.emplace(HashRow({}), 0);
}

PlayDriver::~PlayDriver() {
    // The engine goes first, while the diagnostics it was given and its scratch folder still
    // exist. The statics are cleared after that, so the next driver doesn't find a pointer to a
    // destroyed scene.
    runner_.reset();
    StoryParent::ResetStatics();
}

StoryParent& PlayDriver::sp() {
    return *StoryParent::theParent;
}

void PlayDriver::WaitForMenu() {
    StoryParent& p = sp();
    runner_->StepUntil([&] { return AtMainMenu(p); }, 5);
}

bool PlayDriver::WaitForFirstPage() {
    StoryParent& p = sp();
    // The menu ends the wait as well, so a start that falls back to it doesn't use up the ten
    // seconds. The return line then tells a real first page from the menu or a timeout.
    runner_->StepUntil([&] { return !p.optionsParent->outOfView || AtMainMenu(p); }, 10);
    return p.currentNode && !p.optionsParent->outOfView && !AtMainMenu(p);
}

// Replaces the whole save before laying `save` over it, so nothing an earlier run saved carries
// over. Keys missing from `save` keep their fresh values.
bool PlayDriver::StartRun(const SaveMap& save) {
    if (!StoryParent::theParent) return false;
    StoryParent::saveData = freshSave_;
    for (const auto& [k, v] : save) StoryParent::saveData[k] = v;
    StoryParent::stringData = StringMap();
    return StartNextRun();
}

bool PlayDriver::StartNextRun() {
    if (!StoryParent::theParent) return false;
    StoryParent& p = sp();
    if (!AtMainMenu(p)) p.EndRun();
    // Without this, a run that reaches no ending would still report the ending of the run before.
    p.lastEndingUsed = 0;
    p.StartRun();
    return WaitForFirstPage();
}

std::string PlayDriver::Page() const {
    const StoryParent* p = StoryParent::theParent;
    return p && p->currentNode ? p->currentNode->title : "";
}

// A reference to the scene's live list, which changes with the next press or Restore; a caller
// that needs the options afterwards must copy them. Unlike Page, it needs the scene to exist.
const std::vector<Option>& PlayDriver::Offered() const {
    return StoryParent::theParent->optionsParent->shownOptions;
}

int32_t PlayDriver::LastEnding() const {
    return StoryParent::theParent ? StoryParent::theParent->lastEndingUsed : 0;
}

bool PlayDriver::AtSummary() const {
    const StoryParent* p = StoryParent::theParent;
    if (!p || !p->currentNode) return false;
    return p->currentNode == p->quibbPrepared || p->currentNode->title == "QuibbPrepared";
}

bool PlayDriver::HasSummaryClass() const {
    const StoryParent* p = StoryParent::theParent;
    return p && p->quibbPrepared && std::string(p->quibbPrepared->ClassName()) != "StoryNode";
}

void PlayDriver::RecordEndingIfNoSummary() {
    if (HasSummaryClass()) return;
    const auto ending = static_cast<Endings>(LastEnding());
    const std::string key(EndingSaveKey(ending));
    // A key already in the save keeps its value, whatever that is.
    if (!key.empty() && !StoryParent::saveData.count(key)) StoryParent::saveData[key] = 1;
    const char* unlock = ending == Endings::GoodInterview    ? "HasCompleted"
                         : ending == Endings::GiftedClaymore ? "UnlockDetective"
                         : ending == Endings::GummyBearLand  ? "UnlockSanta"
                         : ending == Endings::BecameTooBored ? "UnlockHotdog"
                                                             : nullptr;
    // An unlock that is already nonzero is left alone, so a later value isn't set back to 1.
    if (unlock && StoryParent::GetSaveData(unlock) == 0) StoryParent::saveData[unlock] = 1;
    StoryParent::saveData["CanSkip"] = 1;
    StoryParent::saveData["HasFirstEnded"] = 1;
}

ChoiceOutcome PlayDriver::Choose(size_t i, float maxSeconds) {
    StoryParent& p = sp();
    OptionsParent& buttons = *p.optionsParent;
    if (buttons.outOfView || i >= buttons.shownOptions.size()) return ChoiceOutcome::NotOffered;
    // Read before the press, because the list may belong to another page afterwards. It is what
    // separates a return to the menu on purpose from one caused by a missing page.
    const bool toMenu = buttons.shownOptions[i].transition == "RETURNTOMENU";
    if (!buttons.Press(i)) return ChoiceOutcome::NotOffered;
    return AwaitArrival(toMenu, maxSeconds);
}

// Needs hours left: with Hours at 0 the day is already over, and Skip answers NotOffered without
// touching the scene.
bool PlayDriver::CanSkip() const {
    return StoryParent::theParent && StoryParent::theParent->currentNode && !AtSummary() &&
           StoryParent::GetRunData("Hours") > 0;
}

ChoiceOutcome PlayDriver::Skip(float maxSeconds) {
    if (!CanSkip()) return ChoiceOutcome::NotOffered;
    sp().Skip();
    return AwaitArrival(false, maxSeconds);
}

ChoiceOutcome PlayDriver::AwaitArrival(bool toMenu, float maxSeconds) {
    StoryParent& p = sp();
    OptionsParent& buttons = *p.optionsParent;
    // Ends at once if the buttons are in view, so it relies on the press or skip having taken them
    // out of view first.
    runner_->StepUntil([&] { return !buttons.outOfView || AtMainMenu(p) || !p.currentNode; },
                       maxSeconds);
    // The order of these tests matters. An intended return to the menu has to be settled before
    // the menu is read as a bad target, and the summary counts as reached even if its options are
    // not in view. The option list is judged last, since it means something only once the buttons
    // are in view.
    if (toMenu) return ChoiceOutcome::Menu;
    if (!p.currentNode || AtMainMenu(p)) return ChoiceOutcome::BadTarget;
    if (AtSummary()) return ChoiceOutcome::Summary;
    if (buttons.outOfView) return ChoiceOutcome::NoArrival;
    if (buttons.shownOptions.empty()) return ChoiceOutcome::NoOptions;
    return ChoiceOutcome::NextPage;
}

// Counter keys are left out even when KeyStatesOn names them, and Hours always counts. With no
// keys given, all the others count too.
bool PlayDriver::Ignored(const std::string& key) const {
    if (IsCounterKey(key)) return true;
    if (stateKeys_.empty() || key == "Hours") return false;
    return !std::binary_search(stateKeys_.begin(), stateKeys_.end(), key);
}

void PlayDriver::KeyStatesOn(std::vector<std::string> keys) {
    // Ignored looks keys up by binary search, which needs this order.
    std::sort(keys.begin(), keys.end());
    stateKeys_ = std::move(keys);
    // Keys already met have their answer cached, so it must be worked out again for the new list.
    for (auto& [key, info] : keys_) info.ignored = Ignored(key);
}

// Fills the cache on first use, although the method is const. The returned reference stays valid
// as more keys are added, because unordered_map doesn't move its elements.
const PlayDriver::KeyInfo& PlayDriver::Key(const std::string& key) const {
    auto [it, fresh] = keys_.try_emplace(key);
    if (fresh) it->second = {HashText(key), Ignored(key)};
    return it->second;
}

PlayState PlayDriver::Capture() {
    StoryParent& p = sp();
    PlayState s;
    s.page = p.currentNode;
    const std::vector<Option>& shown = p.optionsParent->shownOptions;
    s.offered = Intern(
        ids_->offers, HashOptions(shown), offers_,
        [&](const std::vector<Option>& o) { return SameOptions(shown, o); }, [&] { return shown; });
    // Stands in for the row of a scene without an item parent, which then gets the id of the empty
    // row.
    static const std::vector<ItemVisualNode*> none;
    const std::vector<ItemVisualNode*>& nodes = p.myItemParent ? p.myItemParent->myItemsNode : none;
    s.items = Intern(
        ids_->rows, HashRow(nodes), itemRows_, [&](const ItemRow& r) { return SameRow(nodes, r); },
        [&] {
            ItemRow row;
            for (const ItemVisualNode* n : nodes) row.emplace_back(n->myItem, n->name);
            return row;
        });
    s.history = p.goingThroughNodes;
    s.data = StoryData::Snapshot();
    return s;
}

// The state must come from this driver: its page points into this scene and its ids index this
// driver's tables.
void PlayDriver::Restore(const PlayState& s) {
    StoryParent& p = sp();
    StoryData::Restore(s.data);
    // Only pages shown since the last state was put back can be in view.
    std::vector<StoryNode*> shown;
    shown.swap(p.pagesShown);
    for (StoryNode* page : shown) {
        // The flag goes with membership of pagesShown, which has just been emptied, so both must
        // be cleared together.
        page->inPagesShown = false;
        // The page being restored is left out here and settled as shown below; pages whose text is
        // already off need no work.
        if (page != s.page && page->myText && page->myText->enabled()) page->SettleGone();
    }
    shown.clear();
    p.pagesShown.swap(shown);  // keeps its room
    if (s.page) s.page->SettleShown();
    if (ItemsParent* row = p.myItemParent) {
        const auto& want = itemRows_[s.items];
        // The row is rebuilt only when it differs, which spares destroying and adding items when a
        // search moves between states with the same ones. Comparing sizes first keeps the index
        // inside both lists.
        bool same = row->myItemsNode.size() == want.size();
        for (size_t i = 0; same && i < want.size(); ++i)
            same = row->myItemsNode[i]->myItem == want[i].first &&
                   row->myItemsNode[i]->name == want[i].second;
        if (!same) {
            row->DestroyItems();
            for (const auto& [item, name] : want) row->AddItem(item, name);
        }
    }
    // Back from wherever the last press went: the menu, the summary or another page.
    p.SetMainDeactive();
    p.currentMenu = GamepadMenus::Gameplay;
    p.EndRunStuffOff();
    p.GUIStuffOn();
    if (p.options) p.options->shouldBeOn = true;
    p.goingThroughNodes = s.history;
    p.currentNode = s.page;
    p.optionsParent->SetOptions(offers_[s.offered]);
}

uint64_t PlayDriver::RunFact(const std::string& key, int64_t v) const {
    // Hours shrink to their sign: 5 and 1 both become 1, 0 stays 0 and -2 becomes -1. States that
    // differ just in how many hours are left then share a hash.
    const int64_t value = key != "Hours" ? v : v > 0 ? 1 : v == 0 ? 0 : -1;
    return Mix(Key(key).hash ^ Mix(static_cast<uint64_t>(value)));
}

// The offset keeps a key with the same value in run and save data from giving the same hash. Hours
// is not reduced to its sign here.
uint64_t PlayDriver::SaveFact(const std::string& key, int64_t v) const {
    return Mix(Key(key).hash ^ Mix(static_cast<uint64_t>(v) + 7));
}

uint64_t PlayDriver::StateHash(const PlayState& s) const {
    // The page enters by its address and the options by their table id, so hashes can be compared
    // only within one driver, not stored or matched between program runs.
    uint64_t h = Mix(reinterpret_cast<uintptr_t>(s.page)) ^ Mix(s.offered + 0x51ed27ULL);
    // Sums of entry hashes: the same data in another insertion order gives the same state.
    uint64_t run = 0, save = 0;
    for (const auto& [k, v] : s.data.runData)
        if (!Key(k).ignored && (!runKeyLive_ || runKeyLive_(s, k))) run += RunFact(k, v);
    for (const auto& [k, v] : s.data.saveData)
        if (!Key(k).ignored) save += SaveFact(k, v);
    // The two sums are mixed separately, so facts moving between run and save data change the
    // result.
    return Mix(h ^ Mix(run)) ^ Mix(save + 0x2545f491ULL);
}

// Applies the same filters as StateHash, but keeps the entries apart instead of summing them.
// Sorting makes the result independent of insertion order, so two states' lists can be compared or
// merged directly. `out` is emptied first and can be reused between calls.
void PlayDriver::Facts(const PlayState& s, std::vector<uint64_t>& out) const {
    out.clear();
    for (const auto& [k, v] : s.data.runData)
        if (!Key(k).ignored && (!runKeyLive_ || runKeyLive_(s, k))) out.push_back(RunFact(k, v));
    for (const auto& [k, v] : s.data.saveData)
        if (!Key(k).ignored) out.push_back(SaveFact(k, v) ^ 0x5bd1e995ULL);
    std::sort(out.begin(), out.end());
}
