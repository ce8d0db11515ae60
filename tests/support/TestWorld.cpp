/*
 * Runs scripted scenarios in the harness's world and keeps a trace of them. The use functions swap
 * in rows, action lists and meters, and begin seeds the world and fills it from a Scene. Each step
 * then sets the keys, runs one world step, picks out the sounds it added and appends the resulting
 * state to the trace. TearDown shows that trace only for a failed test, and restore undoes the
 * set-up in order of dependence.
 */
#include "support/TestWorld.h"

#include "characters/CharacterBag.h"
#include "characters/action/Action.h"
#include "engine/input/LogicalButtons.h"
#include "items/SaveData.h"
#include "scenes/hud/WeaponMeter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

std::ostream& operator<<(std::ostream& out, const CharacterProbe& p)
{
    out << "action " << static_cast<uint32_t>(p.action) << " counter " << p.frameCounter << " frame " << p.animFrame
        << " word " << p.actionWord << " stun " << p.hitStun << " flag " << p.stateFlag << " facing "
        << static_cast<uint32_t>(p.facing) << " at (" << p.position.x << ", " << p.position.y << ", " << p.position.z
        << ") v (" << p.velocity.x << ", " << p.velocity.y << ", " << p.velocity.z << ") hp " << p.status.hp << "/"
        << p.status.hpMax << " mp " << p.status.mp << "/" << p.status.mpMax << " exp " << p.status.experience
        << " weapon " << static_cast<uint32_t>(p.weapon.code()) << " [";
    // The last magazine byte is included; the cast makes each value print as a number even where
    // its type is byte-sized.
    for (uint32_t b = WeaponState::kFirstMagazineByte; b <= WeaponState::kLastMagazineByte; ++b) {
        out << (b > WeaponState::kFirstMagazineByte ? " " : "") << static_cast<uint32_t>(p.weapon.magazine(b));
    }
    return out << "]" << (p.dead ? " dead" : "");
}

void TestWorld::TearDown()
{
    // This has to come before restore, which empties the trace.
    if (HasFailure() && !trace_.empty()) {
        std::ostringstream text;
        for (const std::string& line : trace_) {
            text << line << "\n";
        }
        ADD_FAILURE() << "the scenario's trace:\n" << text.str();
    }
    restore();
    WorldHarness::TearDown();
}

void TestWorld::restore()
{
    // The objects point into the rows and at the states: they go first.
    if (WorldContext::instance) {
        end();
    }
    // Letting go of the keys is not enough: the poll inside holdButtons carries the release into
    // the game's button state.
    holdButtons(0);
    // The action lists are bound to the rows, so they are uninstalled before the rows go.
    actions_.clear();
    characters_.reset();
    trace_.clear();
    stepSounds_.clear();
    steps_ = 0;
}

// Call this before useActions, because a list binds to the rows when it is installed and its
// states bind as they are added.
void TestWorld::useCharacters(const std::string& text)
{
    characters_.reset();
    characters_.emplace(world(), text);
}

TestActionList& TestWorld::useActions(CharacterKind kind)
{
    auto list = std::make_unique<TestActionList>(kind);
    // Moving the unique_ptr does not move the list itself, so this reference holds for as long as
    // the list stays installed.
    TestActionList& made = *list;
    actions_.push_back(std::make_unique<InstalledActions>(world(), std::move(list)));
    return made;
}

// Replaces any meter already there, so a reference from an earlier call is no longer valid.
WeaponMeter& TestWorld::useWeaponMeter()
{
    // The world owns it: endPlay deletes it.
    delete world().meters.weapon;
    world().meters.weapon = new WeaponMeter();
    return *world().meters.weapon;
}

WeaponMenu& TestWorld::useWeaponMenu()
{
    delete world().meters.weaponMenu;
    world().meters.weaponMenu = new WeaponMenu();
    return *world().meters.weaponMenu;
}

Aim& TestWorld::useAim()
{
    delete world().meters.aim;
    world().meters.aim = new Aim();
    return *world().meters.aim;
}

void TestWorld::begin()
{
    begin(Scene{});
}

void TestWorld::begin(const Scene& scene)
{
    WorldContext& w = world();
    w.seed = kSeed;
    // Seeded before anything is placed, so each scenario starts from the same random sequence.
    w.random->seed(kSeed);
    w.playerInputEnabled = true;
    if (w.blink) {
        w.blink->setActive(true);
    }
    // The bag as a game's start makes it, from the save record.
    w.bag = std::make_unique<CharacterBag>();
    // Without a save record the bag stays as its constructor left it.
    if (const SaveData* record = w.getSaveData()) {
        w.bag->load(*record);
    }
    if (!scene.map.empty()) {
        paint(scene.map, scene.column, scene.row, scene.legend);
    }
    if (scene.player) {
        addPlayer(*scene.player);
    }
    for (const Placement& p : scene.characters) {
        // These are TestCharacters, driven by the input a test sets on them, while the enemies
        // below come from Enemy::create. Both are looked up in the enemies pool when the trace is
        // written.
        addCharacter(p.kind, p.at);
    }
    for (const Placement& p : scene.enemies) {
        addEnemy(p.kind, p.at);
    }
}

void TestWorld::end()
{
    world().endPlay();
}

MyCharacter& TestWorld::addPlayer(const Vector3& at)
{
    auto* made = place<MyCharacter>(ObjectCategory::Players, at);
    EXPECT_NE(made, nullptr) << "no room for the player";
    // player() and the trace find the player through the world, so placing the object alone would
    // not be enough.
    world().setPlayer(made);
    return *made;
}

TestCharacter& TestWorld::addCharacter(CharacterKind kind, const Vector3& at)
{
    auto* made = place<TestCharacter>(ObjectCategory::Enemies, kind, at);
    EXPECT_NE(made, nullptr) << "no room for the character";
    return *made;
}

Enemy& TestWorld::addEnemy(CharacterKind kind, const Vector3& at)
{
    Enemy* made = Enemy::create(kind, at);
    EXPECT_NE(made, nullptr) << "no room for the enemy";
    return *made;
}

MyCharacter& TestWorld::player() const
{
    MyCharacter* live = world().getPlayer();
    EXPECT_NE(live, nullptr) << "no player";
    return *live;
}

// Bit n of the mask stands for button id n. A mask of 5 presses the keys of buttons 0 and 2 and
// releases those of all other polled buttons, so nothing carries over from the previous mask.
void TestWorld::setKeys(uint32_t mask)
{
    host::ScriptedInput& input = harness().input;
    for (uint32_t id = 0; id < LogicalButton::Polled; ++id) {
        input.setKey(LogicalButtons::keyOf(id), (mask & (1u << id)) != 0);
    }
}

// Polls at once, so the buttons change without a world step or a trace line.
void TestWorld::holdButtons(uint32_t mask)
{
    setKeys(mask);
    game().pollButtons();
}

bool TestWorld::step(uint32_t mask)
{
    setKeys(mask);
    const size_t before = sounds().size();
    const bool running = WorldHarness::step(1);
    const std::vector<SoundEffectId> all = sounds();
    // Keeps only what this step added: with 3 sounds before and 5 after, the entries at 3 and 4.
    // If the list has become shorter than before, min moves the start to the end and the result is
    // empty.
    stepSounds_.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    // Traced even when the step reports a stop, so the last step is in the trace too. It must
    // follow the line above, as it prints stepSounds_.
    traceStep(mask);
    return running;
}

// Stops at the first step that returns false and leaves the rest undone; with n at 0 it returns
// true.
bool TestWorld::steps(uint32_t n, uint32_t mask)
{
    for (uint32_t i = 0; i < n; ++i) {
        if (!step(mask)) {
            return false;
        }
    }
    return true;
}

// Updates the test characters alone, with no world step and no trace line. No pass runs here to
// delete a character whose update returns false, so the loop does it.
void TestWorld::stepCharacters()
{
    for (TestCharacter* character : objectsOf<TestCharacter>(ObjectCategory::Enemies)) {
        if (!character->update()) {
            delete character;
        }
    }
}

CharacterProbe TestWorld::probe(const Character& c)
{
    // The values are matched by position, so their order must follow CharacterProbe.
    return CharacterProbe{c.currentActionId(), c.frameCounter, c.animFrame,   c.actionWord,
                          c.hitStun,           c.stateFlag,    c.facing,      c.position,
                          c.velocity,          c.status,       c.weaponState, c.dead};
}

void TestWorld::note(const std::string& line)
{
    // The note lands behind the line of the latest step; before the first step it reads "after
    // step 0".
    trace_.push_back("  after step " + std::to_string(steps_) + ": " + line);
}

void TestWorld::traceStep(uint32_t mask)
{
    // Counted before printing, so the first step is number 1.
    ++steps_;
    std::ostringstream line;
    const WorldContext& w = world();
    // The mask is in hex; std::dec has to follow it, or the frame and the later counts would print
    // in hex as well.
    line << "step " << steps_ << " buttons 0x" << std::hex << mask << std::dec << " frame " << w.frameCount;
    if (const MyCharacter* live = w.getPlayer()) {
        line << " player: " << probe(*live);
    }
    for (const Character* c : objectsOf<Character>(ObjectCategory::Enemies)) {
        line << "\n    kind " << static_cast<uint32_t>(c->kind) << ": " << probe(*c);
    }
    line << "\n    pools";
    for (uint32_t i = 0; i < kObjectCategoryCount; ++i) {
        line << " " << poolCount(static_cast<ObjectCategory>(i));
    }
    line << " sounds";
    for (const SoundEffectId id : stepSounds_) {
        line << " " << static_cast<int32_t>(id);
    }
    line << " flags input " << w.playerInputEnabled << " armed " << w.quickSlotArmed << " retired "
         << w.playerRetired;
    trace_.push_back(line.str());
}
