#include "support/TestWorld.h"

#include "engine/input/LogicalButtons.h"
#include "scenes/hud/WeaponMeter.h"

#include <gtest/gtest.h>

TestWorld::TestWorld() = default;

TestWorld::~TestWorld() = default;

void TestWorld::TearDown()
{
    restore();
    SharedWorldTest::TearDown();
}

void TestWorld::restore()
{
    // The objects point into the rows and at the states: they go first.
    if (WorldContext::instance) {
        end();
        world().meters.weapon = nullptr;
    }
    meter_.reset();
    holdButtons(0);
    actions_.clear();
    characters_.reset();
}

void TestWorld::useCharacters(const std::string& text)
{
    characters_.reset();
    characters_.emplace(world(), text);
}

TestActionList& TestWorld::useActions(CharacterKind kind)
{
    auto list = std::make_unique<TestActionList>(kind);
    TestActionList& made = *list;
    actions_.push_back(std::make_unique<InstalledActions>(world(), std::move(list)));
    return made;
}

WeaponMeter& TestWorld::useWeaponMeter()
{
    meter_ = std::make_unique<WeaponMeter>();
    world().meters.weapon = meter_.get();
    return *meter_;
}

void TestWorld::begin()
{
    WorldContext& w = world();
    w.beginPlay();
    w.seed = kSeed;
    w.random->seed(kSeed);
}

void TestWorld::end()
{
    world().endPlay();
}

MyCharacter& TestWorld::addPlayer(const Vector3& at)
{
    auto* player = TaskList::createBack<MyCharacter>(world().getPool(ObjectCategory::Players), at);
    EXPECT_NE(player, nullptr) << "no room for the player";
    world().setPlayer(player);
    return *player;
}

TestCharacter& TestWorld::addCharacter(CharacterKind kind, const Vector3& at)
{
    auto* character = TaskList::createBack<TestCharacter>(world().getPool(ObjectCategory::Enemies), kind, at);
    EXPECT_NE(character, nullptr) << "no room for the character";
    return *character;
}

uint32_t TestWorld::countOf(ObjectCategory category) const
{
    const TaskList* pool = world().getPool(category);
    return pool ? pool->getActiveCount() : 0;
}

void TestWorld::holdButtons(uint32_t mask)
{
    host::ScriptedInput& input = shared().harness.input;
    for (uint32_t id = 0; id < LogicalButton::Polled; ++id) {
        input.setKey(LogicalButtons::keyOf(id), (mask & (1u << id)) != 0);
    }
    game().pollButtons();
}
