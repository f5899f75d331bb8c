// The story controller: the data maps, start-up, the frame's timers, and moving between pages.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "custom/DialogTree.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Display.h"
#include "engine/Scene.h"
#include "game/GamepadMenus.h"
#include "game/OS.h"
#include "game/SaveRecord.h"
#include "game/SoundPort.h"
#include "game/Sounds.h"
#include "game/StoryData.h"
#include "story/Option.h"

class StoryNode;
class OffAndOn;
class ItemsParent;
class OptionsParent;
class MusicManager;
class MusicPort;
class StoryCamera;
class DescribeHours;
class DialogManager;
class TouchInputSensor;
class HamburgerMenuButton;
class GetRandomShill;
class NewDeviceInput;
class GamepadControl;
class MenuBarNub;
class ResolutionPrefs;
class FullscreenNode;
struct EndingAndData;
struct UnlockAndUnlockVar;
class QuibbCompleteEndingsParent;
class NumberOfEndingsParent;
class BackgroundManager;
class ChangeColorPerBackground;
class CreateCustomStory;
class OptionsNode;
class TwitchTimerParent;
class TwitchDisplayNode;
enum class Papers : int32_t;
enum class Items : int32_t;
enum class Endings : int32_t;
enum class VOs : int32_t;
struct ItemsAndName;

class StoryParent : public eng::Component, public SoundPort {
  public:
    // ---- process-wide state ---------------------------------------------------------------
    // All of it lives in the one run-state object; these are its names here.
    static inline StoryParent*& theParent = StoryData::current.session.theParent;
    static inline OS& oS = StoryData::current.session.oS;
    static inline bool& isSteam = StoryData::current.session.isSteam;
    static inline SaveMap& saveData = StoryData::current.saveData;
    static inline SaveMap& runData = StoryData::current.runData;
    static inline StringMap& stringData = StoryData::current.stringData;
    static inline bool& isReplayingStory = StoryData::current.session.isReplayingStory;
    static inline int32_t& goingThroughNodeIndex = StoryData::current.session.goingThroughNodeIndex;
    static inline std::string& location = StoryData::current.session.location;
    static inline bool& shouldVO = StoryData::current.session.shouldVO;
    static inline int32_t& today = StoryData::current.session.today;
    static inline bool& hasMainMenued = StoryData::current.session.hasMainMenued;
    static inline bool& didClickThisFrame = StoryData::current.session.didClickThisFrame;
    static inline bool& returnGoesToEditor = StoryData::current.session.returnGoesToEditor;
    static inline std::string& holdDirForEditor = StoryData::current.session.holdDirForEditor;
    static inline bool& isEndingsFromHamburger = StoryData::current.session.isEndingsFromHamburger;
    static inline bool& shouldReactivateTime = StoryData::current.session.shouldReactivateTime;
    static inline std::map<Endings, EndingAndData>& endingsForUI = StoryData::current.endingsForUI;
    static inline Endings& lastEnding = StoryData::current.session.lastEnding;
    // An option was chosen since the step was shown.
    static inline bool& hasClickedOption = StoryData::current.session.hasClickedOption;
    // Streaming chat credentials: settings, never written in the source, never shown.
    static inline std::string& client_id = StoryData::current.chat.client_id;
    static inline std::string& client_secret = StoryData::current.chat.client_secret;
    static inline std::string& bot_access_token = StoryData::current.chat.bot_access_token;
    static inline std::string& bot_refresh_token = StoryData::current.chat.bot_refresh_token;
    static inline std::string& twitchChannel = StoryData::current.chat.twitchChannel;
    // Back to the state before any scene object ran (tests start every game from here).
    static void ResetStatics();

    // ---- the save, string and run data ----------------------------------------------------
    static int64_t GetSaveData(std::string_view myData, bool usePrefix = false);
    static int64_t GetRunData(std::string_view myData, bool usePrefix = false);
    static std::string GetStringData(std::string_view myData);
    static void SetSaveData(std::string_view var, int64_t to, bool usePrefix = false);
    static void SetRunData(std::string_view var, int64_t to, bool usePrefix = false);
    static void SetStringData(std::string_view var, std::string_view to, bool usePrefix = false);
    static void SetDateData(std::string_view var, std::string_view value);
    static void LoadSaveData();
    static bool SaveSaveData();  // true when the record reached its medium whole
    static void DefaultRunData(bool forCustom);
    static void RunHoursToNorm();
    // The key an accessor uses: the custom adventure's prefix in front when asked and running.
    static std::string PrefixedKey(std::string_view key, bool usePrefix);

    // ---- items (inventory) ----------------------------------------------------------------
    static ItemsAndName GetItemFromString(std::string_view theSaveString, int32_t goingTo);
    static std::string GetItemSprite(Items fromItem);
    static void SetItemText(const std::string& toText);

    // ---- endings ---------------------------------------------------------------------------
    static std::map<Endings, EndingAndData> GetMyEndings();
    static int32_t GetEndingNumber();
    static std::string GetWhenAcheivedText(std::string_view forEndVar);
    // The reward a complete sheet gives (empty for the sheets that give none).
    static UnlockAndUnlockVar GetUnlockFromPaper(Papers paper);
    static std::string PaperToAchieveName(Papers pap);
    // Once per save record: the rewards of sheets already complete, without announcing them.
    void GrantCompletedSheetRewards();

    // ---- sounds and voice-over -------------------------------------------------------------
    static void PlaySound(Sounds mySound);
    static void CallClickSound();
    // The sound port the controls use: the click, one sound, the master volume.
    void ClickSound() override { CallClickSound(); }
    void Sound(Sounds sound) override { PlaySound(sound); }
    void Volume(float volume) override { AdjustVolume(volume); }
    void CallCickInstance() { CallClickSound(); }
    void VOStuff();
    static void PlayVO(std::string_view forNode);
    // The spoken lines of a voice-over set other than the default one, by page title; loaded
    // once from VoiceArchivePath and kept for the rest of the process. Empty when the archive
    // is missing or unreadable, so its pages are silent.
    static inline std::optional<std::map<std::string, eng::AudioClipPtr>>& voBundle =
        StoryData::current.voBundle;
    // The read-only data folder, "/", the set's name (its number when it has none) and
    // "standalonewindows64".
    static std::string VoiceArchivePath(VOs set);
    // The run-start step: the archive first when the set needs one, then the run.
    void LoadVoiceArchiveAndStart();

    // ---- the steps --------------------------------------------------------------------------
    StoryParent();
    ~StoryParent() override;
    void OnCreate() override;
    void OnSceneStart() override;
    void OnFrame() override;

    // ---- interface pieces -------------------------------------------------------------------
    void GUIStuffOn();
    void GUIStuffOff();
    void EscapePressed();
    void BButtonPressed();
    // The Escape action (Escape, a controller's Start, Select or East): backs out of a screen
    // that has a back control, else opens or closes the in-game menu.
    void BackOrMenuPressed();
    // A number key: chooses the story option of that number (1 is the top one) when the
    // options can be chosen; false when nothing was chosen.
    bool ChooseOptionByNumber(int number);
    // Escape or back on the end-of-run screen: what its back-to-menu button does, so a player
    // is never left on a screen without a way out. False when that screen is not up.
    bool BackOutOfSummary();
    // The back button the endings, library and settings screens share.
    TouchInputSensor* BackButton() const;
    void VeddoOn();
    void DisableStartGamepad();
    void EnableStartGamepad();
    void ShowOptions();
    void UnShowOptions();
    void AdjustVolume(float volume);
    // One gamepad step of the volume slider (a tenth), up or down.
    void AdjustVolumeUp();
    void AdjustVolumeDown();
    // Makes `menu` the screen the keyboard and gamepad drive, from its entry node.
    void SelectMenu(GamepadMenus menu);
    // Shows the pointer design chosen under "Cursor".
    void SetCursor();
    // The game-drawn pointer shows a design; set where the scene builds the pointer.
    std::function<void(int32_t)>
        showCursorDesign;  // 0..10 on the settings slider scale? see the note in .cpp

    // ---- runs and transitions ---------------------------------------------------------------
    void StartRun();
    void VOsLoaded();
    void TransitionToNode(const std::string& toNode, bool resettingTime, bool isIgnoringIfUnder,
                          bool isGivingHotdogTime);
    void SetOptions(const std::vector<Option>& options);
    void EndRun();
    void EndRunNoMusic();
    void EndRunStuffOn();
    void EndRunStuffOff();
    void Reset();
    void ResetForContinueButton();
    void Skip();
    void SetMainActive(bool fromEnding);
    void SetMainDeactive();

    // ---- menus and screens (menus/StoryParentMenus.cpp) -------------------------------------
    void OpenHamburgerMenu();  // opens or closes the in-game menu
    void CloseHamburgerMenu();
    void SetEndingsActive();
    void SetEndingsActiveFromHamburger();
    void SetEndingsDeactive();
    void SetCreditsActive();
    void SetCreditsDeactive();
    // The unlocks list on the collection panel, from the main menu.
    void ShowUnlockMenu();
    // Screens other parts build register their operations on the controller by name
    // (RegisterMethod); true when the operation ran.
    bool CallScreen(std::string_view operation);
    bool HasScreen(std::string_view operation) const { return HasMethod(operation); }
    // Where the player goes when a transition names something that is not a page.
    void ReturnToMenuAfterBadTarget(const std::string& target);

    // ---- custom adventures --------------------------------------------------------------------
    // The choices of the custom adventure's current step, as options.
    std::vector<Option> GetCustomChoices();
    // A custom choice was taken: move the adventure on and show where it leads.
    void AdvanceCustom(int32_t optionIndex, bool ignoreTimeIfUnder);
    void TransitionToCustomNode(bool ignoreTimeIfUnder);
    void EndRunEditor();
    // "RESET" in a custom run: back to the adventure's reset section, from its first line.
    void RestartCustomAtResetSection();
    // Leaving a custom run keeps how many of its endings the player has found.
    void WriteCustomProgress();
    // The whole UTF-8 text of the folder's "Adventure.txt"; empty when it cannot be read.
    static std::string GetFile(const std::string& fileName);
    // Parses the adventure (the given text, else the folder's file) and starts a run of it.
    // `builtInName` names a curated adventure, whose progress lives in the string data.
    void StartCustomFromFile(const std::string& dir,
                             std::optional<std::string_view> useThisInstead = std::nullopt,
                             const std::string& builtInName = "");
    void StartCustomRun();
    // Puts the values of the adventure's variables in place of {name} in a page text.
    std::string ReplaceVarsInTextIfNeeded(std::string textIn);
    void SetCurrentNodeToQuibb();
    // An end command: the summary page shows the ending's text and records its key.
    void ShowCustomEnding(const std::string& trackingWord, const std::string& text);
    bool ContainsTitle(const std::string& title) const;
    // The adventure being played and the section the walk is in.
    std::optional<DialogTreeMap> myAdventure;
    std::string currentSection;
    // The curated adventures shipped with the game: text resource names, in library order.
    std::vector<std::string> customStories;
    // The curated adventure being played (its resource name); empty for one from a folder.
    static inline std::string& customBuiltIn = StoryData::current.session.customBuiltIn;

    // ---- the audience vote (controller/StoryParentVoting.cpp) -------------------------------
    // One counter for each of the first numberOf option buttons, the rest hidden; the
    // countdown starts (4 s for a single option, else 30 s).
    void SetupTwitchNodes(int32_t numberOf);
    // One vote for the option button at index (from 0). A vote for a counter that is not set
    // up or not shown is dropped: false.
    bool IncrementTwitchChoice(int32_t index);
    bool IsTwitchChoiceOpen(int32_t index) const;
    // The countdown ended: with autopick on, press a leading option (2 s later when there was
    // a choice), or start the next run from the summary.
    void FocusHighestTwitchNode();
    void TouchAfterTime();
    // A page was left: the counters go, the readout follows the new page.
    void MoveTwitchReadoutUnderPage();
    // A run starts: the readout and the countdown's panel show exactly while voting is on.
    void ShowTwitchPanels();
    // The summary shows the stream's statistics while voting is on, and asks for no votes.
    void ShowTwitchStats();
    // The countdown stops and its panel leaves (the main menu, back to the editor).
    void StopTwitchVote();
    // A pick waiting to be pressed is forgotten.
    void CancelTwitchPick();
    TwitchTimerParent* twitchTimer = nullptr;
    eng::GameObject* twitchReadout = nullptr;
    eng::Vec3 twitchReadoutOffset{0, -0.85f, 0};  // under the page it follows
    std::vector<TwitchDisplayNode*> twitchNodes;  // in the order of the option buttons
    int32_t currentOptionNumber = 0;
    OptionsNode* autoSelectnode = nullptr;

    // ---- the story library and the editor (controller/StoryParentLibrary.cpp) ------------
    void SetCustomListActive();
    void SetCustomListDeactive();
    void SeeCustomList();
    // The editor comes in on the stored adventure's folder name (empty: a new adventure).
    void ShowCustomMenu(const std::string& forDir);
    void StartNewCustom();
    // Registers the library's and the editor's screen operations once the scene has them.
    void RegisterLibraryScreens();
    CreateCustomStory* customEditor = nullptr;
    OffAndOn* workshopButton = nullptr;
    bool hasLibrary = false;  // the scene built the library's list

    // ---- story state ------------------------------------------------------------------------
    std::vector<StoryNode*> storyNodes;
    // Every page of storyNodes whose text was shown (by Focus or SettleShown) since the headless
    // driver last put a state back: the only ones it may have to put away. Each is in it once.
    std::vector<StoryNode*> pagesShown;
    std::map<std::string, StoryNode*> myStory;
    std::deque<StoryNode*> customStoryNodes;
    StoryNode* currentNode = nullptr;
    std::vector<StoryNode*> goingThroughNodes;
    const eng::Template* customPageTemplate = nullptr;
    eng::GameObject* parentNodeToThis = nullptr;
    StoryNode* quibbPrepared = nullptr;
    int32_t lastEndingUsed = 0;
    std::vector<std::string> startNodesForEndings;

    // ---- timers (seconds; -1 idle) ----------------------------------------------------------
    float startTimerMax = 0.75f;
    float startTimer = -1;
    float startCustomTimer = -1;
    float startMenuTimerMax = 0.5f;
    float socialMediaTimer = 0.95f;
    float randomShillMessage = -1;
    float touchTimer = 0;

    // ---- voice-over -------------------------------------------------------------------------
    VOs myVO = VOs::pruvo;
    eng::AudioSource* voSource = nullptr;
    eng::AudioClipPtr willPlayVo;
    float voTimer = -999;
    bool voFading = false;

    // ---- input ------------------------------------------------------------------------------
    std::unique_ptr<NewDeviceInput> controls;  // keyboard and gamepad actions
    GamepadControl* gamepadControl = nullptr;
    MenuBarNub* audioBar = nullptr;  // the settings screen's volume slider
    ResolutionPrefs* myRes = nullptr;
    FullscreenNode* fullscreenNode = nullptr;
    TouchInputSensor* currentlyHovering = nullptr;
    TouchInputSensor* pointerEventsOver = nullptr;  // web builds: under the pointer

    // ---- panels -----------------------------------------------------------------------------
    OffAndOn* main1 = nullptr;
    OffAndOn* main2 = nullptr;
    OffAndOn* options = nullptr;
    OffAndOn* time = nullptr;
    OffAndOn* theLocation = nullptr;
    OffAndOn* items = nullptr;
    OffAndOn* hamburgerButton = nullptr;
    OffAndOn* hamburgerMenu = nullptr;
    OffAndOn* showControls = nullptr;
    OffAndOn* backToMenuButton = nullptr;
    OffAndOn* continueButton = nullptr;
    OffAndOn* extraOptionThing = nullptr;
    OffAndOn* newSocials = nullptr;
    OffAndOn* endingSocial = nullptr;
    OffAndOn* credits = nullptr;
    OffAndOn* byVeddo = nullptr;
    OffAndOn* byTW = nullptr;
    OffAndOn* didTwitch = nullptr;
    OffAndOn* extraTwitchStats = nullptr;
    OffAndOn* endingsNumber = nullptr;
    OffAndOn* didUnlockSomething = nullptr;
    OffAndOn* didUnlockSomething2 = nullptr;
    OffAndOn* didUnlockSomething3 = nullptr;
    QuibbCompleteEndingsParent* newEndingParent = nullptr;
    NumberOfEndingsParent* numberOfEndings = nullptr;
    eng::GameObject* loading = nullptr;
    eng::GameObject* wobbetButton = nullptr;
    eng::GameObject* twitch2Button = nullptr;
    eng::GameObject* patreonButton = nullptr;
    eng::GameObject* glorpoButton = nullptr;
    // The main menu's pieces, the in-game menu and the endings screen's frame.
    OffAndOn* mainCircle = nullptr;
    OffAndOn* slashmain1 = nullptr;
    OffAndOn* slashmain2 = nullptr;
    OffAndOn* mainButtons = nullptr;
    OffAndOn* socialMediaButtons = nullptr;
    OffAndOn* hamburgerMenuCustom = nullptr;
    eng::GameObject* closeHamburgerMenu = nullptr;  // the touch area around the open menu
    OffAndOn* slashingOverlay = nullptr;
    OffAndOn* slashbottom1 = nullptr;
    OffAndOn* slashbottom2 = nullptr;
    OffAndOn* endingsMenuRight = nullptr;
    std::vector<HamburgerMenuButton*> menuButtons;
    // The play area's background and what recolours itself with it.
    BackgroundManager* backgroundManager = nullptr;
    OffAndOn* gameplayNapkin = nullptr;
    std::vector<ChangeColorPerBackground*> changeTheseOnStart;
    GetRandomShill* getRandomShill = nullptr;

    // ---- other parts' objects ---------------------------------------------------------------
    OptionsParent* optionsParent = nullptr;
    ItemsParent* myItemParent = nullptr;
    std::vector<std::string> myItemSprites;  // picture names by item value
    eng::TextDisplay* itemReadout = nullptr;
    eng::TextDisplay* specialReadoutText = nullptr;
    std::vector<eng::AudioClipPtr> sounds;
    eng::AudioSource* myAudioSource = nullptr;
    std::vector<eng::AudioSource*> myClickSource;
    std::vector<eng::AudioClipPtr> myFootstepSources, footstepsConcrete, footstepsMarketingAgency;
    int32_t lastPlayedFootstep = 0;
    eng::AudioSource* playOnReset = nullptr;
    StoryCamera* cameraEffects = nullptr;
    MusicManager* musicManager = nullptr;
    // The music player as pages see it.
    MusicPort* MusicPlayer() const;
    DescribeHours* tellHowLong = nullptr;
    DialogManager* myDialogManager = nullptr;
    GamepadMenus currentMenu = GamepadMenus::MainMenu;

  private:
    void DispatchTouch();
    void DeliverPointerEvents();
    void ClearReplayState();
    void RestartFinish();
    void ChargeHours(bool resettingTime, bool isIgnoringIfUnder, bool isGivingHotdogTime);
    std::string EndOfDayKey(const std::string& target, bool isIgnoringIfUnder);
    bool BuildStoryTable();
};
