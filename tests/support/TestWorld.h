// The world for tests of what lives in it: the shared game and world of the
// test binary, with the built game's tables and image lists; a game begun
// with a fixed seed; the test's own character table and action states in
// place of the built ones while the case runs; characters placed where the
// case wants them; and probes of what a step did.
//
//     class JabTest : public TestWorld {};
//     TEST_F(JabTest, ...)
//     {
//         useCharacters(tinycharacters::table(scripts));
//         TestActionList& states = useActions(CharacterKind::Player);
//         states.add(ActionId::Init, states.goTo(ActionId::Neutral));
//         states.add(ActionId::Neutral);
//         begin();
//         MyCharacter& player = addPlayer({100, 0, 100});
//         ...
//     }
//
// Each case leaves the world idle, with the built tables and lists back.
#pragma once

#include "characters/CharacterKind.h"
#include "characters/MyCharacter.h"
#include "support/InstalledCharacters.h"
#include "support/SharedWorld.h"
#include "support/TestActions.h"
#include "support/TestCharacter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WeaponMeter;

class TestWorld : public SharedWorldTest {
public:
    // The world seed every begun game gets.
    static constexpr uint32_t kSeed = 12345;

protected:
    TestWorld();
    ~TestWorld() override;
    void TearDown() override;
    // What TearDown does, for a case that runs several games of its own:
    // the game ended, the built tables and lists back, the buttons up.
    void restore();

    // The case's character table in place of the built one, until the end
    // of the case. Only while no game runs.
    void useCharacters(const std::string& text);
    // An empty list of test states for a kind in place of the world's, until
    // the end of the case; the states added to it are bound to the rows.
    TestActionList& useActions(CharacterKind kind);
    // A weapon meter in the world's slot, until the end of the case.
    WeaponMeter& useWeaponMeter();

    // The logical buttons of the mask (bit i = button i) held on the
    // headless keyboard, the rest released, then polled as an update polls.
    void holdButtons(uint32_t mask);

    // Opens a game with the fixed seed.
    void begin();
    // Closes it: WorldContext::endPlay.
    void end();

    // The player, at the tail of pool 0 and in the world's player handle.
    MyCharacter& addPlayer(const Vector3& at);
    // A character of a kind in the enemies pool.
    TestCharacter& addCharacter(CharacterKind kind, const Vector3& at);

    // Live objects of a pool, or of one class in it.
    uint32_t countOf(ObjectCategory category) const;
    template <class T>
    uint32_t countOf(ObjectCategory category) const
    {
        uint32_t n = 0;
        forEach(category, [&](Task& task) { n += dynamic_cast<T*>(&task) != nullptr ? 1 : 0; });
        return n;
    }
    template <class T>
    std::vector<T*> objectsOf(ObjectCategory category) const
    {
        std::vector<T*> found;
        forEach(category, [&](Task& task) {
            if (T* t = dynamic_cast<T*>(&task)) {
                found.push_back(t);
            }
        });
        return found;
    }

private:
    template <class F>
    void forEach(ObjectCategory category, F&& f) const
    {
        TaskList* pool = world().getPool(category);
        if (!pool) {
            return;
        }
        TaskList::Iterator it = pool->iterate();
        while (Task* task = it.next()) {
            f(*task);
        }
    }

    std::optional<InstalledCharacters> characters_;
    std::vector<std::unique_ptr<InstalledActions>> actions_;
    std::unique_ptr<WeaponMeter> meter_;
};
