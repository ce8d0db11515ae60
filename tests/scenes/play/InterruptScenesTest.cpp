// The scenes that interrupt or end play, in the running game on the shared
// world: the inventory over the running world, the pause over the frozen
// one, the game-over screen's time, with the chains and sounds each key
// gives.
#include "characters/MyCharacter.h"
#include "host/input/KeyCode.h"
#include "scenes/play/GameScene.h"
#include "scenes/play/common/GameSceneParent.h"
#include "scenes/play/common/PauseScene.h"
#include "support/InventoryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace inventory_test;
namespace key = host::key;
using Chain = std::vector<std::string>;
using Sounds = std::vector<SoundEffectId>;
constexpr SoundEffectId kOk = SoundEffectId::Ok00;
constexpr SoundEffectId kCancel = SoundEffectId::Cancel00;
constexpr SoundEffectId kSelect = SoundEffectId::Select00;
constexpr SoundEffectId kPause = SoundEffectId::Pause00;

// Chains run from the outermost scene inwards and are compared whole. The inventory replaces only
// the innermost scene, so the world's scene above it keeps running; pause and game over take the
// place of the world's scene itself.
const Chain kPlay = {"SceneParent", "GameScene", "SceneCommon::GameSceneParent", "SceneCommon::GameScene",
                     "SceneCommon::Game::GameScene"};
const Chain kInventory = {"SceneParent", "GameScene", "SceneCommon::GameSceneParent", "SceneCommon::GameScene",
                          "SceneCommon::Game::InventoryScene"};
const Chain kPaused = {"SceneParent", "GameScene", "SceneCommon::GameSceneParent", "SceneCommon::PauseScene"};
const Chain kGameOver = {"SceneParent", "GameScene", "SceneCommon::GameSceneParent", "SceneCommon::GameOverScene"};
const Chain kTitle = {"SceneParent", "TitleScene", "TitleReadyScene"};

class InterruptScenesTest : public SharedWorldTest {
protected:
    // A game begun by the play scene, the bag from the record; the play
    // input scene acts from update 11.
    void play(const std::vector<Entry>& bag = {})
    {
        // The reset also starts the update count again, which lets a test call play once per case
        // and use the same update numbers each time.
        shared().harness.reset();
        ItemOrders::all().clear();
        // The record must be filled before the scene is shown, because the game takes its bag from
        // it when it begins.
        fillRecord(*game().saveData, bag);
        shared().harness.show<GameScene>();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(world().getPlayer(), nullptr);
    }
    // Only schedules the key for that update of the game. Nothing happens until stepTo runs past
    // it, so keys may be set well ahead.
    void tap(uint8_t k, uint32_t update) const { shared().harness.script.tapKey(k, update); }
    void hold(uint8_t k, uint32_t first, uint32_t last) const { shared().harness.script.holdKey(k, first, last); }
    // Steps up to and including that update.
    void stepTo(uint32_t update) const
    {
        GameHarness& harness = shared().harness;
        // The update must not lie behind the current count: the difference is unsigned and would
        // wrap to a huge number of steps.
        harness.step(update - harness.updates());
    }
    Chain chain() const { return shared().harness.sceneChain(); }
    // The interface's sounds, without those the running world makes.
    Sounds sounds() const
    {
        Sounds kept = shared().harness.sounds();
        std::erase_if(kept, [](SoundEffectId id) {
            return id != kOk && id != kCancel && id != kSelect && id != kPause;
        });
        return kept;
    }

private:
    ItemOrders orders_;
};

TEST_F(InterruptScenesTest, TheInventoryOpensWithCtrlAndItsPagesSwitchAndClose)
{
    play();
    // One tap inside the first ten steps and one at update 11, the first that counts.
    tap(key::LeftControl, 9);
    stepTo(10);
    EXPECT_EQ(chain(), kPlay) << "not in the play scene's first ten steps";
    tap(key::LeftControl, 11);
    stepTo(11);
    EXPECT_EQ(chain(), kInventory);
    tap(key::S, 21);
    tap(key::A, 31);
    tap(key::Escape, 41);
    stepTo(40);
    EXPECT_EQ(chain(), kInventory);
    stepTo(41);
    EXPECT_EQ(chain(), kPlay);
    // The Ctrl at update 9 left no sound. The rest are the opening, the two page switches by S and
    // A, and the closing by Escape.
    EXPECT_EQ(sounds(), (Sounds{kOk, kSelect, kSelect, kCancel}));
}

TEST_F(InterruptScenesTest, UnderTheInventoryTheWorldRunsWhileThePlayerStands)
{
    play();
    MyCharacter* player = world().getPlayer();
    tap(key::LeftControl, 11);
    // Right goes down the update after the inventory opens and stays down to the end of the first
    // part, so a player who still took input would have moved.
    hold(key::Right, 12, 40);
    stepTo(11);
    EXPECT_FALSE(world().playerInputEnabled);
    const uint32_t frames = world().frameCount;
    const float x = player->position.x;
    stepTo(40);
    // The count was taken at update 11, so 40 - 11 = 29 world frames must have passed, one for
    // each step.
    EXPECT_EQ(world().frameCount, frames + 29) << "the world goes on";
    EXPECT_EQ(player->position.x, x) << "the player takes no input";

    tap(key::Escape, 41);
    hold(key::Right, 42, 70);
    stepTo(41);
    EXPECT_TRUE(world().playerInputEnabled) << "at once when it closes";
    stepTo(70);
    EXPECT_GT(player->position.x, x);
}

TEST_F(InterruptScenesTest, ClosingWithApplesInTheHandDropsThemAsOneItem)
{
    play({{10, ItemId::Apple, 12}});
    // Puts the cursor on the cell of entry 10, where play laid the apples; Z then takes that stack
    // up.
    world().inventoryCursor = {0, 1};
    tap(key::LeftControl, 11);
    tap(key::Z, 21);
    tap(key::Escape, 22);
    stepTo(21);
    EXPECT_EQ(world().bag->entries[10].count, 0u) << "in the hand";
    // Trees drop apples of their own; the hand's fall at the player's feet.
    ItemOrders::all().clear();
    // Taken before the closing step, so that it is the place the drop is measured against.
    const Vector3 feet = world().getPlayer()->position;
    stepTo(22);
    EXPECT_EQ(chain(), kPlay);
    std::vector<Thrown> fromHand;
    for (const Item::Order& o : ItemOrders::all()) {
        // Height is left out of the comparison; only the ground position has to match the feet
        // exactly.
        if (o.position.x == feet.x && o.position.z == feet.z) {
            fromHand.push_back({o.id, o.count});
        }
    }
    // One order of twelve, not twelve orders of one.
    EXPECT_EQ(fromHand, (std::vector<Thrown>{{ItemId::Apple, 12}}));
    EXPECT_EQ(world().bag->entries[10].count, 0u);
}

TEST_F(InterruptScenesTest, AGameClosedWithApplesInTheHandSavesThemInTheBag)
{
    play({{10, ItemId::Apple, 12}, {11, ItemId::Apple, 40}});
    world().inventoryCursor = {0, 1};
    tap(key::LeftControl, 11);
    tap(key::Z, 21);
    stepTo(21);
    ASSERT_EQ(chain(), kInventory);
    ASSERT_EQ(world().bag->entries[10].count, 0u) << "in the hand";
    // The window shuts: the game ends under the open inventory.
    shared().harness.reset();
    uint32_t apples = 0;
    for (const SaveData::Pair& p : game().saveData->pairs) {
        apples += p.id == static_cast<uint32_t>(ItemId::Apple) ? p.count : 0;
    }
    // The 12 from the hand and the 40 left in entry 11. The sum runs over the whole record, so it
    // does not matter which entry takes the hand's apples back.
    EXPECT_EQ(apples, 52u);
}

TEST_F(InterruptScenesTest, PauseKeysAndWhereTheyLead)
{
    struct Case {
        const char* what;
        std::vector<std::pair<uint8_t, uint32_t>> taps;  // after Escape at 11
        uint32_t until;
        Chain chain;
        Sounds sounds;
    };
    // The pause opens at update 11, so keys at 19 and 20 fall in its ten deaf steps and 21 is the
    // first that works. Every way of going on leads to the same chain, but Escape, Z and Enter
    // sound Ok while Space and Backspace sound Cancel. With two rows, Up from the first wraps to
    // the second, the one that ends the game.
    const Case cases[] = {
        {"the first ten steps ignore keys", {{key::Escape, 20}, {key::Down, 19}}, 20, kPaused, {kPause}},
        {"Escape goes on", {{key::Escape, 21}}, 21, kPlay, {kPause, kOk}},
        {"Z goes on", {{key::Z, 21}}, 21, kPlay, {kPause, kOk}},
        {"Enter goes on", {{key::Enter, 21}}, 21, kPlay, {kPause, kOk}},
        {"Space goes on", {{key::Space, 21}}, 21, kPlay, {kPause, kCancel}},
        {"Backspace goes on", {{key::Backspace, 21}}, 21, kPlay, {kPause, kCancel}},
        {"Down then Z ends the game", {{key::Down, 21}, {key::Z, 23}}, 23, kTitle, {kPause, kSelect, kOk}},
        {"Up wraps to the end row", {{key::Up, 21}, {key::X, 23}}, 23, kTitle, {kPause, kSelect, kOk}},
        {"Down twice comes back to go on", {{key::Down, 21}, {key::Down, 23}, {key::C, 25}}, 25, kPlay,
         {kPause, kSelect, kSelect, kOk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play();
        tap(key::Escape, 11);
        for (const auto& [k, at] : c.taps) {
            tap(k, at);
        }
        stepTo(c.until);
        EXPECT_EQ(chain(), c.chain);
        EXPECT_EQ(sounds(), c.sounds);
    }
}

TEST_F(InterruptScenesTest, ThePauseFreezesTheWorldDrawsAtOnceAndKeepsTheQuickSlot)
{
    play();
    // The fifth digit key selects slot 4 and arms it. The sum is an int, hence the cast.
    tap(static_cast<uint8_t>(key::Digit1 + 4), 11);
    tap(key::Escape, 12);
    stepTo(12);
    ASSERT_EQ(chain(), kPaused);
    const uint32_t frames = world().frameCount;
    stepTo(20);
    EXPECT_EQ(world().frameCount, frames) << "the world stands still";

    GameScene* root = dynamic_cast<GameScene*>(game().sceneRoot->current());
    ASSERT_NE(root, nullptr);
    const auto* paused = dynamic_cast<const SceneCommon::PauseScene*>(root->playLevel()->child.get());
    ASSERT_NE(paused, nullptr);
    // Three rectangles of four vertices each. The pause opened at 12 and the test stands at update
    // 20, so the picture is complete before the first key can be taken at 22.
    EXPECT_EQ(paused->batch().vertices->used(), 12u) << "the shade and both rows, drawn before keys count";

    tap(key::Escape, 22);
    stepTo(22);
    EXPECT_EQ(chain(), kPlay);
    // Slot 4 was chosen before the pause, and it must still be chosen and armed afterwards
    // although the world's scene was made anew.
    EXPECT_EQ(world().quickSlot, 4u);
    EXPECT_TRUE(world().quickSlotArmed);
    stepTo(25);
    EXPECT_GT(world().frameCount, frames) << "a new world scene runs the world again";
}

TEST_F(InterruptScenesTest, GameOverEndsTheGameAtItsTwoHundredFortySecondUpdate)
{
    struct Case {
        const char* what;
        bool inInventory;
    };
    for (const Case& c : {Case{"from play", false}, Case{"from the inventory", true}}) {
        SCOPED_TRACE(c.what);
        play();
        // The update after which the player is retired: 0 for play, before any step has run, and
        // 11 once the inventory is open. The later times are counted from here.
        uint32_t start = 0;
        if (c.inInventory) {
            tap(key::LeftControl, 11);
            stepTo(11);
            ASSERT_EQ(chain(), kInventory);
            start = 11;
        }
        world().playerRetired = true;
        stepTo(start + 1);
        EXPECT_EQ(chain(), kGameOver) << "its first update in the same step";
        // The game-over screen has its first update at start + 1, so start + 242 is its 242nd. Z
        // is held through nearly all of that time to show that it does not shorten it. From the
        // inventory the title comes at 11 + 242 = 253.
        hold(key::Z, start + 2, start + 240);
        stepTo(start + 241);
        EXPECT_EQ(chain(), kGameOver) << "no key ends it";
        stepTo(start + 242);
        EXPECT_EQ(chain(), kTitle);
    }
}

} // namespace
