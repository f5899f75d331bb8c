// The inventory: which data key gives which item, the row of pictures, hovering and pictures.
#include "game/Items.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "story/ItemVisualNode.h"
#include "story/ItemsParent.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace {

// One expected lookup. `goingTo` is the value written with the key. The `kClothes` and `kNoItem`
// rows are looked up with their own value, while the `kFixedKeys` rows are tried with several
// values chosen by the test.
struct KeyCase {
    const char* key;
    int32_t goingTo;
    Items item;
    const char* name;
};

// Every key an option can write that names an item, written out independently of the code.
const std::vector<KeyCase> kFixedKeys = {
    {"Flashlight", 1, Items::Flashlight, "Flashlight"},
    {"HasBatteries", 1, Items::Batteries, "Batteries"},
    {"FlashlightWithBatteries", 1, Items::LitFlashlight, "Lit Flashlight"},
    {"HasBugs", 1, Items::BallofBugs, "Ball of Bugs"},
    {"Change", 1, Items::LooseChange, "Loose Change"},
    {"SmallKey", 1, Items::SmallKey, "Small Key"},
    {"HasTimeBox", 1, Items::TimeTravelBox, "Time Travel Box"},
    {"HasDemNotes", 1, Items::Notes, "Notes"},
    {"HasArtifact", 1, Items::Artifact, "Artifact"},
    {"HasLardBottle", 1, Items::Lard, "Lard"},
    {"HasClaymore", 1, Items::Claymore, "Laser Claymore"},
    {"HasBugPuppets", 1, Items::BugPuppets, "Bug Puppets"},
    {"TechnoVuz", 1, Items::TechnoVuz, "Techno Vuz"},
    {"Phone", 1, Items::Phone, "Working Phone"},
    {"HasConsumedVevav", 1, Items::AteVevav, "Vevav"},
    {"HadBreakfast", 1, Items::AteFood, "Food"},
    {"HadBadFood", 1, Items::AteBadFood, "Bad Food"},
    {"HasAmnesia", 1, Items::HasAmnesia, "Amnesia"},
    {"Gossip", 1, Items::Gossip, "Gossip"},
    {"IsLizardDemon", 1, Items::IsLizardDemon, "Lizard Demon"},
    {"IsGhost", 1, Items::IsGhost, "Ghost"},
    {"IsSanta", 1, Items::IsSanta, "Santa"},
    {"HasSantaNotes", 1, Items::NaughtyNiceList, "Naughty Nice List"},
    {"BagOfElves", 1, Items::ElfBag, "Elf Bag"},
    {"IsHotdog", 1, Items::IsHotdog, "Hotdog"},
    {"HasHotdogs", 1, Items::Hotdogs, "Hotdogs"},
    {"HasPen", 1, Items::Pen, "Pen"},
    {"HasLoveLetters", 1, Items::Letters, "Letters"},
    {"HasFishLetters", 1, Items::RewrittenLetters, "Rewritten Letters"},
    {"HasRedoneLetter", 1, Items::RewrittenLetters, "Rewritten Letters"},
    {"HasStandParts", 1, Items::StandParts, "Stand Parts"},
    {"HasMarketing", 1, Items::Marketing, "Marketing"},
    {"IsDetective", 1, Items::IsDetective, "Detective"},
    {"HasMagGlass", 1, Items::MagnifyingGlass, "Magnifying Glass"},
    {"HasBabies", 1, Items::Puppies, "Puppies"},
    {"HasTastingHelmet", 1, Items::TastingHelmet, "Tasting Helmet"},
    {"HasSuctionHands", 1, Items::SuctionHands, "Suction Hands"},
    {"HasMagicWipes", 1, Items::MagicWipes, "Magic Wipes"},
    {"Case", 1, Items::HasCase, "Case"},
    {"DetectiveID", 1, Items::DetectiveID, "Detective ID"},
    {"CD", 1, Items::OldCD, "Old CD"},
};

// Values 1 to 6 each pick their own outfit, and a value outside that range falls to the detective
// suit. The rows for 0, 7 and -1 pin both edges and a negative value.
const std::vector<KeyCase> kClothes = {
    {"Clothes", 1, Items::Suit, "Suit"},
    {"Clothes", 2, Items::Casual, "Casual Clothes"},
    {"Clothes", 3, Items::Armor, "Armor"},
    {"Clothes", 4, Items::Pasties, "Pasties"},
    {"Clothes", 5, Items::SantaSuit, "Santa Suit"},
    {"Clothes", 6, Items::HotdogSuit, "Hotdog Suit"},
    {"Clothes", 0, Items::DetectiveSuit, "Detective Suit"},
    {"Clothes", 7, Items::DetectiveSuit, "Detective Suit"},
    {"Clothes", -1, Items::DetectiveSuit, "Detective Suit"},
};

// Whole-key, case-sensitive matching: near misses are no item at all.
const std::vector<KeyCase> kNoItem = {
    {"", 1, Items::NONE, ""},
    {"flashlight", 1, Items::NONE, ""},
    {" Flashlight", 1, Items::NONE, ""},
    {"HasBatteriesX", 1, Items::NONE, ""},
    {"Has", 1, Items::NONE, ""},
    {"Hours", 1, Items::NONE, ""},
    {"clothes", 1, Items::NONE, ""},
};

// `goingTo` is passed apart from `c.goingTo` so that one row can be checked at several values. The
// trace names key and value, because a failure in a loop would otherwise show only these shared
// lines.
void ExpectLookup(const KeyCase& c, int32_t goingTo) {
    SCOPED_TRACE(std::string("key \"") + c.key + "\" = " + std::to_string(goingTo));
    const ItemsAndName got = StoryParent::GetItemFromString(c.key, goingTo);
    EXPECT_EQ(got.item, c.item);
    EXPECT_EQ(got.name, c.name);
}

TEST(ItemKeys, EveryKeyOfTheTableGivesItsItemWhetherAddingOrRemoving) {
    StoryParent::ResetStatics();
    // The `HasAmnesia` row logs on each of its three lookups, so the log is captured while the
    // table is walked.
    eng::LogCapture quiet;
    for (const KeyCase& c : kFixedKeys) {
        ExpectLookup(c, 1);
        ExpectLookup(c, 0);  // the same item is looked up to take it away
        ExpectLookup(c, 5);  // only "Clothes" cares about the value
    }
    for (const KeyCase& c : kNoItem) ExpectLookup(c, c.goingTo);
}

TEST(ItemKeys, ClothesAreChosenByTheValueWritten) {
    StoryParent::ResetStatics();
    for (const KeyCase& c : kClothes) ExpectLookup(c, c.goingTo);
}

// `GoodPhone` is not in `kFixedKeys` because its answer depends on stored state: with the save
// holding 1, the lookup gives `NONE` for a written value of 1 and of 0 alike.
TEST(ItemKeys, GoodPhoneIsGivenOnlyUntilTheSaveHoldsIt) {
    StoryParent::ResetStatics();
    ExpectLookup({"GoodPhone", 1, Items::GoodPhone, "Working Phone"}, 1);
    StoryParent::SetSaveData("GoodPhone", 1);
    ExpectLookup({"GoodPhone", 1, Items::NONE, ""}, 1);
    ExpectLookup({"GoodPhone", 0, Items::NONE, ""}, 0);
    // Run data of the same name has no say.
    StoryParent::ResetStatics();
    StoryParent::SetRunData("GoodPhone", 1);
    ExpectLookup({"GoodPhone", 1, Items::GoodPhone, "Working Phone"}, 1);
    // The statics outlive a test, so the run data set above is cleared before another test in this
    // process reads it.
    StoryParent::ResetStatics();
}

TEST(ItemKeys, OnlyAmnesiaWritesToTheDeveloperLog) {
    StoryParent::ResetStatics();
    eng::LogCapture log;
    for (const KeyCase& c : kFixedKeys)
        if (c.item != Items::HasAmnesia) StoryParent::GetItemFromString(c.key, 1);
    EXPECT_TRUE(log.Lines().empty());
    // The line is written by the lookup itself, so even a value of 0, which takes the item away,
    // logs it. The list must hold exactly this one line, which also shows that the other keys
    // added none.
    StoryParent::GetItemFromString("HasAmnesia", 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"GETTING AMNESIA"});
}

TEST(ItemCatalogue, EveryShownItemHasANameAndEveryItemAPicture) {
    // A set, because items repeat across rows: `RewrittenLetters` has two keys and `DetectiveSuit`
    // three values, yet each counts as one named item.
    std::set<Items> named;
    for (const auto* table : {&kFixedKeys, &kClothes}) {
        for (const KeyCase& c : *table) {
            if (std::string(c.name).empty()) continue;
            named.insert(c.item);
        }
    }
    named.insert(Items::GoodPhone);  // by save data, tested above
    std::set<std::string> pictures;
    for (int32_t v = 0; v < static_cast<int32_t>(Items::NONE); ++v) {
        const auto item = static_cast<Items>(v);
        SCOPED_TRACE(std::string(ItemName(item)));
        // Each item below `NONE` must be in exactly one group: reachable through a key, or
        // picture-only. A new item added without a key row or a picture-only mark fails here, and
        // so does one that has both.
        EXPECT_EQ(named.count(item) == 1, !IsPictureOnlyItem(item));
        const std::string picture = ItemPicture(item);
        // "emoji:" is six characters long, so a longer string has something after the prefix. The
        // assertion stops the test here, before an empty picture goes into the set.
        ASSERT_GT(picture.size(), 6u);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" check.
        EXPECT_EQ(picture.rfind("emoji:", 0), 0u);
        pictures.insert(picture);
    }
    // One pair shares a picture on purpose: being a hotdog and carrying hotdogs.
    EXPECT_EQ(pictures.size(), size_t(kItemCount - 2));
    EXPECT_EQ(ItemPicture(Items::NONE), "");
    // Values just outside the enum at both ends must give an empty picture, not a read beyond the
    // catalogue.
    EXPECT_EQ(ItemPicture(static_cast<Items>(-1)), "");
    EXPECT_EQ(ItemPicture(static_cast<Items>(kItemCount)), "");
    int pictureOnly = 0;
    for (int32_t v = 0; v < kItemCount; ++v)
        pictureOnly += IsPictureOnlyItem(static_cast<Items>(v));
    EXPECT_EQ(pictureOnly, 7);
}

TEST(ItemCatalogue, NamesRoundTripForContentFiles) {
    // The bound is `kItemCount`, so `NONE` makes the round trip as well, unlike the picture loop
    // above, which stops before it.
    for (int32_t v = 0; v < kItemCount; ++v) {
        const auto item = static_cast<Items>(v);
        EXPECT_EQ(ItemFromName(ItemName(item)), item) << v;
    }
    EXPECT_EQ(ItemName(Items::NONE), "NONE");
    EXPECT_EQ(ItemName(Items::OldCD), "OldCD");
    // Pins the number behind the name: inserting or reordering items ahead of this one shifts it
    // and fails here.
    EXPECT_EQ(static_cast<int32_t>(Items::GoodPhone), 46);
    EXPECT_EQ(ItemFromName("flashlight"), std::nullopt);
    EXPECT_EQ(ItemName(static_cast<Items>(kItemCount)), "");
    for (int32_t v = 0; v < kHintItemCount; ++v) {
        const auto hint = static_cast<HintItems>(v);
        EXPECT_EQ(HintItemFromName(HintItemName(hint)), hint) << v;
    }
    EXPECT_EQ(static_cast<int32_t>(HintItems::Clothes), 4);
    EXPECT_EQ(HintItemName(HintItems::Phone), "Phone");
}

TEST(ItemCatalogue, TheControllersPicturesWinWhenItHasThem) {
    StoryParent::ResetStatics();
    EXPECT_EQ(StoryParent::GetItemSprite(Items::Flashlight), "emoji:🔦");
    EXPECT_EQ(StoryParent::GetItemSprite(Items::NONE), "");
    EXPECT_EQ(StoryParent::GetItemSprite(static_cast<Items>(99)), "");

    StoryParent controller;  // never put in a scene: only its picture list is read
    // `theParent` now holds the address of a local variable, so nothing may use it once this test
    // has returned.
    StoryParent::theParent = &controller;
    // Three entries cover item values 0 to 2. `LitFlashlight` lies inside that range and takes the
    // controller's picture; `BallofBugs` lies beyond it and takes the built-in one.
    controller.myItemSprites.assign(3, "drawn");
    EXPECT_EQ(StoryParent::GetItemSprite(Items::LitFlashlight), "drawn");
    EXPECT_EQ(StoryParent::GetItemSprite(Items::BallofBugs), ItemPicture(Items::BallofBugs))
        << "a short list falls back to the built-in pictures";
    // `kItemCount` includes `NONE`, so the list now has an entry at its index too. The empty
    // result below therefore comes from a rule about `NONE`, not from a list that is too short.
    controller.myItemSprites.assign(kItemCount, "drawn");
    EXPECT_EQ(StoryParent::GetItemSprite(Items::NONE), "") << "NONE never has a picture";
    StoryParent::SetItemText("no readout yet");  // must not crash without a readout
    StoryParent::ResetStatics();
}

// A scene holding just the row, run headless.
struct ItemRow : ::testing::Test {
    // Declared before `runner` because members are built in order and the runner's options need
    // the path. Destruction runs in reverse, so the directory outlasts the engine that uses it.
    testing_support::TempDir dir;
    eng::HeadlessRunner runner{eng::HeadlessOptions{dir.path()}};
    // Not owned here: the component belongs to the scene. It is null until the scene's build
    // function has run during `SetUp`.
    ItemsParent* row = nullptr;

    void SetUp() override {
        StoryParent::ResetStatics();
        runner.engine().AddScene(0, "items", [this](eng::Scene& s) {
            row = &s.CreateObject("items").AddComponent<ItemsParent>();
        });
        runner.engine().LoadScene(0);
    }
    void TearDown() override { StoryParent::ResetStatics(); }

    // Where the pictures are heading, which changes as soon as the row is laid out; `Positions`
    // gives where they are now, which catches up over the following frames.
    std::vector<float> Targets() const {
        std::vector<float> xs;
        for (auto* n : row->myItemsNode) xs.push_back(n->lerpTo.x);
        return xs;
    }
    std::vector<float> Positions() const {
        std::vector<float> xs;
        for (auto* n : row->myItemsNode) xs.push_back(n->transform().localPosition.x);
        return xs;
    }
    // Counts scene objects, not list entries. After a removal the two differ until the frame ends.
    size_t ChildrenLeft() const { return row->transform().children().size(); }
};

void ExpectXs(const std::vector<float>& got, const std::vector<float>& want) {
    // Guards the indexing below. A fatal assertion in a helper ends only the helper, so the
    // calling test carries on after a size mismatch.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "slot " << i;
}

TEST_F(ItemRow, ThreeItemsSpreadOutAndCloseUpWhenTheMiddleOneGoes) {
    row->AddItem(Items::Flashlight, "Flashlight");
    row->AddItem(Items::Pen, "Pen");
    row->AddItem(Items::OldCD, "Old CD");
    // Neighbours are 0.95 apart and the row is centred on 0, so slot i of n sits at (i - (n - 1) /
    // 2) * 0.95. Three items give -0.95, 0 and 0.95; two give -0.475 and 0.475.
    ExpectXs(Targets(), {-0.95f, 0, 0.95f});
    for (auto* n : row->myItemsNode) {
        EXPECT_EQ(n->lerpTo.y, 4.45f);
        EXPECT_EQ(n->transform().localPosition, (eng::Vec3{0, 4.45f, 0}))
            << "new ones start centred";
    }
    // One frame moves each by rate 14 of the way.
    runner.StepFrames(1);
    // The share of the remaining distance covered in one frame. Since each picture starts at x =
    // 0, its position after that frame is target times step: with a frame of 1/60 s the step is
    // about 0.233, and the left picture reaches about -0.222.
    const float step = 14 * runner.frameTime();
    ExpectXs(Positions(), {-0.95f * step, 0, 0.95f * step});
    runner.Step(2);
    ExpectXs(Positions(), {-0.95f, 0, 0.95f});

    // Kept before the removal because the indices shift afterwards. Comparing pointers shows that
    // the neighbours are the same objects, not rebuilt ones.
    ItemVisualNode* left = row->myItemsNode[0];
    ItemVisualNode* right = row->myItemsNode[2];
    row->RemoveItem(Items::Pen);
    ASSERT_EQ(row->myItemsNode, (std::vector<ItemVisualNode*>{left, right}))
        << "gone from the list at once";
    ExpectXs(Targets(), {-0.475f, 0.475f});
    EXPECT_EQ(ChildrenLeft(), 3u) << "the object itself waits for the end of the frame";
    runner.StepFrames(1);
    EXPECT_EQ(ChildrenLeft(), 2u);
    runner.Step(2);
    ExpectXs(Positions(), {-0.475f, 0.475f});
}

TEST_F(ItemRow, RemovingTakesOnlyTheFirstOfThatItemAndAMissingItemOnlyRelays) {
    row->AddItem(Items::Flashlight, "Flashlight");
    row->AddItem(Items::Pen, "Pen");
    row->AddItem(Items::Flashlight, "Flashlight");
    ItemVisualNode* pen = row->myItemsNode[1];
    ItemVisualNode* second = row->myItemsNode[2];

    row->RemoveItem(Items::Batteries);
    EXPECT_EQ(row->myItemsNode.size(), 3u);
    ExpectXs(Targets(), {-0.95f, 0, 0.95f});
    // Destruction waits for the end of a frame, so a wrongly removed object would show up in the
    // child count only after this step.
    runner.StepFrames(1);
    EXPECT_EQ(ChildrenLeft(), 3u);

    // Two flashlights are in the row, at slots 0 and 2. The one in slot 0 must go, leaving the pen
    // and the second flashlight in their order.
    row->RemoveItem(Items::Flashlight);
    EXPECT_EQ(row->myItemsNode, (std::vector<ItemVisualNode*>{pen, second}));
    ExpectXs(Targets(), {-0.475f, 0.475f});

    row->DestroyItems();
    EXPECT_TRUE(row->myItemsNode.empty());
    runner.StepFrames(1);
    EXPECT_EQ(ChildrenLeft(), 0u);
    row->RemoveItem(Items::Pen);  // an empty row stays empty
    EXPECT_TRUE(row->myItemsNode.empty());
}

// Choosing an option that writes an item's key, through the page's own choose step: the
// item comes or goes, keys that share an item add one more, and the three combined items
// take their parts away whether they are being added or removed.
TEST(ItemChoice, ChosenKeysChangeTheRightPictures) {
    using I = Items;
    // `before` and `after` are whole rows in order. A new picture joins at the end, so
    // `Flashlight, Pen, Batteries` becomes `Pen, LitFlashlight` once the two parts are gone.
    struct Case {
        const char* key;
        int32_t value;
        std::vector<Items> before, after;
    };
    const Case cases[] = {
        {"FlashlightWithBatteries",
         1,
         {I::Flashlight, I::Pen, I::Batteries},
         {I::Pen, I::LitFlashlight}},
        {"FlashlightWithBatteries", 0, {I::Batteries, I::LitFlashlight, I::Flashlight}, {}},
        {"Flashlight", 1, {I::Batteries}, {I::Batteries, I::Flashlight}},
        {"HasBugPuppets", 1, {I::BallofBugs, I::Pen}, {I::Pen, I::BugPuppets}},
        {"HasMarketing", 1, {I::LooseChange}, {I::Marketing}},
        {"HasMarketing", 0, {I::Marketing, I::LooseChange, I::Pen}, {I::Pen}},
        {"HasRedoneLetter", 1, {I::RewrittenLetters}, {I::RewrittenLetters, I::RewrittenLetters}},
        {"Clothes", 0, {I::Suit, I::DetectiveSuit}, {I::Suit}},
        {"HadBreakfast", 0, {I::Pen}, {I::Pen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.value);
        testing_support::TempDir dir;
        // A new game for each case, so the save and run data written by one choice cannot affect
        // the next lookup.
        testing_support::GameHarness game(dir.path());
        game.Start();
        game.StartRun();
        ItemsParent& row = *game.sp().myItemParent;
        // Empties the row after the run has started, so that `before` is its entire content.
        row.DestroyItems();
        for (Items i : c.before) row.AddItem(i, std::string(ItemName(i)));
        Option o;
        o.displayText = "Take it";
        o.transition = "InBed";
        o.adjustsVariable = c.key;
        o.adjustsVarToValue = c.value;
        StoryNode::ChooseOption(o);
        std::vector<Items> after;
        for (const ItemVisualNode* n : row.myItemsNode) after.push_back(n->myItem);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(game.Page(), "InBed");
    }
}

TEST_F(ItemRow, EachPictureCarriesItsItemsPictureAndNoneIsBlank) {
    row->AddItem(Items::Flashlight, "Flashlight");
    // `NONE` still takes a slot and gets a renderer; only its sprite is empty.
    row->AddItem(Items::NONE, "");
    ASSERT_EQ(row->myItemsNode.size(), 2u);
    const ItemVisualNode* lamp = row->myItemsNode[0];
    ASSERT_NE(lamp->myRender, nullptr);
    EXPECT_EQ(lamp->myRender->sprite, "emoji:🔦");
    EXPECT_EQ(row->myItemsNode[1]->myRender->sprite, "");
    EXPECT_EQ(lamp->gameObject().tag, "Input");
    ASSERT_NE(lamp->visualLerp, nullptr);
    EXPECT_EQ(&lamp->visualLerp->gameObject(), &lamp->myRender->gameObject())
        << "the sprite is on the part that rises";
}

// The row plus a controller whose only job is to own the item readout.
struct HoveredItems : ItemRow {
    eng::TextDisplay* readout = nullptr;
    StoryParent* controller = nullptr;

    void SetUp() override {
        // Must come first: it resets the statics, which would otherwise undo the controller set
        // below, and loads the scene in which the next objects are created.
        ItemRow::SetUp();
        readout = &runner.scene().CreateObject("itemReadout").AddComponent<eng::TextDisplay>();
        eng::GameObject& holder = runner.scene().CreateObject("controller");
        // Done before the component is added, so that the controller never sits on an active
        // object.
        holder.SetActive(false);  // its start-up is not under test here
        controller = &holder.AddComponent<StoryParent>();
        controller->itemReadout = readout;
        StoryParent::theParent = controller;
    }
    float RiseOf(const ItemVisualNode* n) const { return n->visualLerp->localPosition.y; }
};

TEST_F(HoveredItems, HoverRaisesThePictureAndNamesItInTheReadout) {
    row->AddItem(Items::SmallKey, "Small Key");
    row->AddItem(Items::Pen, "Pen");
    ItemVisualNode* key = row->myItemsNode[0];
    ItemVisualNode* pen = row->myItemsNode[1];
    EXPECT_NEAR(RiseOf(key), -0.336f, 1e-6);

    key->CallMouseEnter();
    EXPECT_TRUE(key->isBeingHovered);
    EXPECT_EQ(readout->text, "Small Key");
    // The name changes at once, but the picture eases upwards. Two seconds let it settle 0.25
    // higher, from -0.336 to -0.086.
    runner.Step(2);
    EXPECT_NEAR(RiseOf(key), -0.086f, 1e-4);
    EXPECT_NEAR(RiseOf(pen), -0.336f, 1e-4);

    // A stray exit on a control that is not hovered leaves the readout alone.
    pen->CallMouseExit();
    EXPECT_EQ(readout->text, "Small Key");
    // A repeated enter does nothing, so the readout is not re-written.
    readout->text = "something else";
    key->CallMouseEnter();
    EXPECT_EQ(readout->text, "something else");

    key->CallMouseExit();
    EXPECT_FALSE(key->isBeingHovered);
    EXPECT_EQ(readout->text, "");
    runner.Step(2);
    EXPECT_NEAR(RiseOf(key), -0.336f, 1e-4);

    key->OnTouch();  // touching an item does nothing
    EXPECT_EQ(readout->text, "");
    EXPECT_FALSE(key->isBeingHovered);
}

TEST_F(HoveredItems, TakingAwayTheHoveredPictureClearsItsNameAndTheDispatcherLink) {
    row->AddItem(Items::Lard, "Lard");
    ItemVisualNode* lard = row->myItemsNode[0];
    lard->CallMouseEnter();
    // Set by hand, since `CallMouseEnter` is called directly here and no pointer is being
    // dispatched.
    controller->currentlyHovering = lard;
    row->RemoveItem(Items::Lard);
    // No exit is sent before the removal, so the clean-up must come from taking the picture away.
    // It is checked once the frame has destroyed the object, when a link left behind would point
    // at freed memory.
    runner.StepFrames(1);
    EXPECT_EQ(controller->currentlyHovering, nullptr);
    EXPECT_EQ(readout->text, "");
}

}  // namespace
