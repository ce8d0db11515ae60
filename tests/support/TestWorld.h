// The world harness for tests of characters and what they fire: the world
// harness's shared game and world with the built tables and image lists, a
// hand-made map, and on top of it a game begun with a fixed seed, the
// case's own character table and action states in place of the built ones,
// characters placed where the case wants them, one world step per held
// button mask, and probes of what a step did. Every step is written to a
// trace that a failing case prints.
//
//     class JabTest : public TestWorld {};
//     TEST_F(JabTest, ...)
//     {
//         useCharacters(tinycharacters::table(scripts));
//         TestActionList& states = useActions(CharacterKind::Player);
//         states.add(ActionId::Init, states.goTo(ActionId::Neutral));
//         states.add(ActionId::Neutral);
//         begin({.map = {"#.."}, .column = 10, .row = 10, .legend = {{'#', testBlock(1, white)}},
//                .player = Vector3{400, 0, 360}});
//         step(kInputFire);
//         EXPECT_EQ(probe(player()).action, ActionId::Neutral);
//     }
//
// Each case leaves the world idle, with the built tables and lists back.
#pragma once

#include "characters/CharacterKind.h"
#include "characters/Enemy.h"
#include "characters/MyCharacter.h"
#include "support/InstalledCharacters.h"
#include "support/TestActions.h"
#include "support/TestCharacter.h"
#include "support/WorldHarness.h"
#include "scenes/hud/Aim.h"
#include "scenes/hud/WeaponMenu.h"
#include "scenes/hud/WeaponMeter.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a test reads of a character after a step.
struct CharacterProbe {
    ActionId action = ActionId::None;
    uint32_t frameCounter = 0;
    uint32_t animFrame = 0;
    uint32_t actionWord = 0;
    int32_t hitStun = 0;
    uint32_t stateFlag = 0;
    Direction8 facing = Direction8::None;
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 velocity{0.0f, 0.0f, 0.0f};
    CharacterStatus status{};
    WeaponState weapon{};
    bool dead = false;
};

std::ostream& operator<<(std::ostream& out, const CharacterProbe& probe);

class TestWorld : public WorldHarness {
public:
    struct Placement {
        CharacterKind kind;
        Vector3 at;
    };
    // What begin sets out: a map picture with its top-left cell and legend
    // (see paint), the player, other characters in the enemies pool, and
    // enemies.
    struct Scene {
        std::vector<std::string> map{};
        uint32_t column = 0;
        uint32_t row = 0;
        Legend legend{};
        std::optional<Vector3> player{};
        std::vector<Placement> characters{};
        std::vector<Placement> enemies{};
    };

protected:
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
    // A weapon meter in the world's slot, until the game ends.
    WeaponMeter& useWeaponMeter();
    // A weapon ring and an aim marker in the world's slots, likewise.
    WeaponMenu& useWeaponMenu();
    Aim& useAim();

    // Opens a game without the generator, as beginPlay does otherwise: the
    // fixed seed, player input on, the bag filled from the save record, the
    // blinker running; then the scene.
    void begin();
    void begin(const Scene& scene);
    // Closes it: WorldContext::endPlay.
    void end();

    // The player, at the tail of pool 0 and in the world's player handle.
    MyCharacter& addPlayer(const Vector3& at);
    // A character of a kind in the enemies pool. It is stepped by the
    // enemies' pass only once enemies have one: until then stepCharacters.
    TestCharacter& addCharacter(CharacterKind kind, const Vector3& at);
    // An Enemy of a kind (a slime, with its kind's brain) in the enemies
    // pool, as the generator makes one.
    Enemy& addEnemy(CharacterKind kind, const Vector3& at);
    MyCharacter& player() const;

    // One world step with the logical buttons of the mask (bit i = button i)
    // held on the headless keyboard: the game's update polls them and runs
    // the world passes. False once the game has closed.
    bool step(uint32_t mask = 0);
    bool steps(uint32_t n, uint32_t mask = 0);
    // The buttons of the mask held and polled at once, without a step.
    void holdButtons(uint32_t mask);
    // Every TestCharacter of the enemies pool updated once, with its input.
    void stepCharacters();

    // ---- Probes.
    static CharacterProbe probe(const Character& character);
    // The sound effects the last step played.
    const std::vector<SoundEffectId>& stepSounds() const { return stepSounds_; }
    // Live objects of a pool, or of one class in it.
    uint32_t countOf(ObjectCategory category) const { return poolCount(category); }
    template <class T>
    uint32_t countOf(ObjectCategory category) const
    {
        return static_cast<uint32_t>(objectsOf<T>(category).size());
    }
    template <class T>
    std::vector<T*> objectsOf(ObjectCategory category) const
    {
        std::vector<T*> found;
        if (TaskList* pool = world().getPool(category)) {
            TaskList::Iterator it = pool->iterate();
            while (Task* task = it.next()) {
                if (T* t = dynamic_cast<T*>(task)) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }
    // A line for the trace, with the step it came in.
    void note(const std::string& line);
    const std::vector<std::string>& trace() const { return trace_; }

private:
    void setKeys(uint32_t mask);
    void traceStep(uint32_t mask);

    std::optional<InstalledCharacters> characters_;
    std::vector<std::unique_ptr<InstalledActions>> actions_;
    std::vector<SoundEffectId> stepSounds_;
    std::vector<std::string> trace_;
    uint32_t steps_ = 0;
};
