// The twelve script commands as the character table builds them: each reads
// exactly its own operands into its own fields, and a name operand outside
// its table is the none value rather than a failure.
#include "characters/script/AddVector.h"
#include "characters/script/Attack.h"
#include "characters/script/BulletShell.h"
#include "characters/script/DecrementBullet.h"
#include "characters/script/Effect.h"
#include "characters/script/Frame.h"
#include "characters/script/ReloadBullet.h"
#include "characters/script/ShotBullet.h"
#include "characters/script/ShotBulletDir.h"
#include "characters/script/ShotGrenadeBullet.h"
#include "characters/script/ShotMissile.h"
#include "characters/script/Sound.h"
#include "support/ObjectListFixture.h"
#include "support/TableTexts.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace tabletexts;

// Compares floats exactly. The operands used here, whole numbers and halves such as 8.5, have
// exact binary values, so the text must read back as the same float.
void expectVector(const Vector3& v, float x, float y, float z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// The attack block "3 4 1 0 GA 5 6 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14 Fire
// Burn Hit00", or without its yaw (11.5) when `yaw` is false.
void expectAttack(const Script::AttackOperands& a, bool yaw)
{
    // The numbers in the block are all different, so two operands read in swapped order show up as
    // two wrong fields.
    EXPECT_EQ(a.index, 3u);
    EXPECT_EQ(a.hitGroup, 4u);
    EXPECT_TRUE(a.turn);
    EXPECT_FALSE(a.unblockable);
    // GA in the text is the scope that hits both; the other scopes are not exercised by this
    // block.
    EXPECT_EQ(a.hitScope, HitScope::Both);
    EXPECT_EQ(a.damageA, 5u);
    EXPECT_EQ(a.damageB, 6u);
    EXPECT_EQ(a.size, 7.5f);
    expectVector(a.offset, 8.5f, 9.5f, 10.5f);
    // Without a yaw operand the field has to stay 0. A reader that took one anyway would put 12.5
    // here and shift pitch, knock speed and stun by one.
    EXPECT_EQ(a.yaw, yaw ? 11.5f : 0.0f);
    EXPECT_EQ(a.pitch, 12.5f);
    EXPECT_EQ(a.knockSpeed, 13.5f);
    EXPECT_EQ(a.hitStun, 14u);
    EXPECT_EQ(a.attribute, AttackAttribute::Fire);
    EXPECT_EQ(a.status, StatusEffect::Burn);
    EXPECT_EQ(a.sound, SoundEffectId::Hit00);
}

// The blast "1 2 3.5 4.5 5".
void expectBlast(const Script::BlastOperands& b)
{
    // The five blast operands are shared by the grenade and the missile, and both commands carry
    // on with their own operands straight after hitStun.
    EXPECT_EQ(b.damageA, 1u);
    EXPECT_EQ(b.damageB, 2u);
    EXPECT_EQ(b.size, 3.5f);
    EXPECT_EQ(b.knockSpeed, 4.5f);
    EXPECT_EQ(b.hitStun, 5u);
}

// 18 tokens: 15 up to the stun of 14, then three names looked up in tables.
const std::string kAttack = "3 4 1 0 GA 5 6 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14 Fire Burn Hit00";
// The same block less the 11.5, so 17 tokens. ShotBulletDir takes its direction from a vector and
// has no yaw to read.
const std::string kAttackWithoutYaw = "3 4 1 0 GA 5 6 7.5 8.5 9.5 10.5 12.5 13.5 14 Fire Burn Hit00";

// A command of the wrong class throws, which fails the test.
template <class Command>
const Command& as(const Task& task)
{
    // The cast is to a reference, so a mismatch throws std::bad_cast; a pointer cast would give
    // null and crash later, at the field access.
    return dynamic_cast<const Command&>(task);
}

// One row per script command: the text to load and what the resulting task must hold.
struct CommandCase {
    const char* keyword;
    ScriptCommandId id;
    std::string operands;
    // Written by hand and compared with the real token count, so a typing slip in operands is
    // reported as such and not as a parser failure.
    size_t tokens;
    // Receives the task by its base class and casts it with as(), which lets commands of unrelated
    // types share one table.
    std::function<void(const Task&)> check;
};

// A new script command needs a row here. Its operands should differ from one another wherever the
// type allows it, otherwise a swap of two fields goes unnoticed.
const CommandCase kCommands[] = {
    {"Frame", ScriptCommandId::Frame, "5", 1, [](const Task& t) { EXPECT_EQ(as<Script::Frame>(t).frame, 5u); }},
    {"Attack", ScriptCommandId::Attack, kAttack, 18,
     [](const Task& t) { expectAttack(as<Script::Attack>(t).attack, true); }},
    {"Effect", ScriptCommandId::Effect, "1.5 2.5 3.5", 3,
     [](const Task& t) { expectVector(as<Script::Effect>(t).offset, 1.5f, 2.5f, 3.5f); }},
    {"ShotBullet", ScriptCommandId::ShotBullet, kAttack + " 15.5 1 0 16.5 17.5 18.5", 24,
     [](const Task& t) {
         const auto& c = as<Script::ShotBullet>(t);
         expectAttack(c.attack, true);
         EXPECT_EQ(c.bullet.speed, 15.5f);
         // The flags read 1 0 here and 0 1 in ShotBulletDir. Between them the two rows catch flags
         // that are swapped or stuck at one value.
         EXPECT_TRUE(c.bullet.mayHitShooter);
         EXPECT_FALSE(c.bullet.piercing);
         expectVector(c.bullet.muzzle, 16.5f, 17.5f, 18.5f);
     }},
    {"ShotBulletDir", ScriptCommandId::ShotBulletDir, kAttackWithoutYaw + " 15.5 0 1 16.5 17.5 18.5 7", 24,
     [](const Task& t) {
         const auto& c = as<Script::ShotBulletDir>(t);
         expectAttack(c.attack, false);
         EXPECT_EQ(c.bullet.speed, 15.5f);
         EXPECT_FALSE(c.bullet.mayHitShooter);
         EXPECT_TRUE(c.bullet.piercing);
         expectVector(c.bullet.muzzle, 16.5f, 17.5f, 18.5f);
         // The selector comes after the muzzle. 17 block tokens, speed, two flags, three muzzle
         // values and this one make 24, the same total as ShotBullet with its yaw.
         EXPECT_EQ(c.vector, 7u);
     }},
    {"ShotGrenadeBullet", ScriptCommandId::ShotGrenadeBullet, "1 2 3.5 4.5 5 6.5 -30 2 7.5 8.5 9.5", 11,
     [](const Task& t) {
         const auto& c = as<Script::ShotGrenadeBullet>(t);
         // The blast uses the first five of the eleven tokens; speed, pitch, pitch per charge and
         // a three-part offset are the other six.
         expectBlast(c.blast);
         EXPECT_EQ(c.speed, 6.5f);
         EXPECT_EQ(c.pitch, -30.0f);
         EXPECT_EQ(c.pitchPerCharge, 2.0f);
         expectVector(c.offset, 7.5f, 8.5f, 9.5f);
     }},
    {"ShotMissile", ScriptCommandId::ShotMissile, "1 2 3.5 4.5 5 6.5 0.25 90 7.5 8.5 9.5", 11,
     [](const Task& t) {
         const auto& c = as<Script::ShotMissile>(t);
         expectBlast(c.blast);
         EXPECT_EQ(c.speed, 6.5f);
         EXPECT_EQ(c.acceleration, 0.25f);
         // A whole number, unlike the speed and acceleration before it.
         EXPECT_EQ(c.lifetime, 90u);
         expectVector(c.offset, 7.5f, 8.5f, 9.5f);
     }},
    {"Sound", ScriptCommandId::Sound, "LevelUp", 1,
     [](const Task& t) { EXPECT_EQ(as<Script::Sound>(t).sound, SoundEffectId::LevelUp); }},
    {"AddVector", ScriptCommandId::AddVector, "1.5 -2.5 3.5", 3,
     [](const Task& t) { expectVector(as<Script::AddVector>(t).vector, 1.5f, -2.5f, 3.5f); }},
    {"BulletShell", ScriptCommandId::BulletShell, "1 2 3 4.5 5.5 6.5 7.5 8.5 9.5", 9,
     [](const Task& t) {
         const auto& c = as<Script::BulletShell>(t);
         expectVector(c.offset, 1, 2, 3);
         // From here on the operands come in pairs, a base and then its spread, for yaw, pitch and
         // speed in that order.
         EXPECT_EQ(c.yawBase, 4.5f);
         EXPECT_EQ(c.yawSpread, 5.5f);
         EXPECT_EQ(c.pitchBase, 6.5f);
         EXPECT_EQ(c.pitchSpread, 7.5f);
         EXPECT_EQ(c.speedBase, 8.5f);
         EXPECT_EQ(c.speedSpread, 9.5f);
     }},
    {"DecrementBullet", ScriptCommandId::DecrementBullet, "3", 1,
     [](const Task& t) { EXPECT_EQ(as<Script::DecrementBullet>(t).byte, 3u); }},
    {"ReloadBullet", ScriptCommandId::ReloadBullet, "4 30 -2", 3,
     [](const Task& t) {
         const auto& c = as<Script::ReloadBullet>(t);
         EXPECT_EQ(c.byte, 4u);
         EXPECT_EQ(c.capacity, 30u);
         // The cost is signed and -2 must load, whereas the magazine byte of DecrementBullet
         // refuses a minus sign.
         EXPECT_EQ(c.cost, -2);
     }},
};

// Splits on whitespace as operator>> does, so line breaks and repeated spaces do not change the
// count.
size_t countTokens(const std::string& text)
{
    std::istringstream in(text);
    size_t n = 0;
    for (std::string token; in >> token;) {
        ++n;
    }
    return n;
}

// A Jab1 script of the command, then "Frame 77" to show where it stopped
// reading, in a second script that must still open with InitScript.
std::string withCommand(const std::string& command)
{
    // The leading 2 is the number of scripts. The number after each action name is its count of
    // commands: 2 for Jab1, the tested command plus Frame 77, and 1 for Walk.
    return characters(kWalkAnimation, "2\nInitScript Jab1 2 0\n" + command +
                                          "\nFrame 77\nInitScript Walk 1 0 Frame 1\n");
}

class ScriptCommandsTest : public testing::Test {
protected:
    // Returns true when the text is refused, so success is checked with ASSERT_FALSE.
    bool load(const std::string& text)
    {
        // Clears first because one test loads many texts in a row, and rows of an earlier text
        // must not satisfy a later check.
        tables.clear();
        return tables.loadCharacters(text.data(), text.size());
    }
    // Nothing is checked for null on the way, so call it only after a load() that succeeded and
    // has character 0 with a Jab1 script. Fetch it again after another load().
    const TaskList& jab() const { return *tables.getCharacterRow(0)->getScript(ActionId::Jab1)->commands; }

    // Member order matters: objects is constructed before tables and destroyed after them, so what
    // it sets up lasts for the whole life of the loaded commands.
    ObjectListFixture objects;
    DataTables tables;
};

// Loads each row four times: as it should be, one operand short, one operand long, and cut off at
// the end of the text. The first must succeed and the other three must fail.
TEST_F(ScriptCommandsTest, EachCommandReadsExactlyItsOwnOperandsIntoItsFields)
{
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.keyword);
        ASSERT_EQ(countTokens(c.operands), c.tokens);
        ASSERT_FALSE(load(withCommand(std::string(c.keyword) + " " + c.operands)));
        const Task* command = jab().getFirst();
        // Asserted, not expected, because the next line dereferences it.
        ASSERT_NE(command, nullptr);
        const auto& script = as<Script::Script>(*command);
        EXPECT_EQ(script.command, c.id);
        EXPECT_EQ(script.action, ActionId::Jab1);
        c.check(*command);
        const Task* next = command->getNext();
        ASSERT_NE(next, nullptr);
        // Reaching 77 proves the command stopped at the right token. One operand too few would
        // leave a token where a keyword belongs; one too many would swallow the word Frame.
        EXPECT_EQ(as<Script::Frame>(*next).frame, 77u);

        // One operand short or one too many puts the next keyword out of step.
        const std::string shortOne = c.operands.substr(0, c.operands.rfind(' ') == std::string::npos
                                                              ? 0
                                                              : c.operands.rfind(' '));
        // For a command with a single operand shortOne is empty. Sound then takes the word Frame
        // as its name, which is allowed, and the load fails one token later because 77 is no
        // keyword.
        EXPECT_TRUE(load(withCommand(std::string(c.keyword) + " " + shortOne))) << "one short";
        // The extra 9 is left over and gets read as a keyword.
        EXPECT_TRUE(load(withCommand(std::string(c.keyword) + " " + c.operands + " 9"))) << "one more";
        // A missing operand at the end of the text fails the file.
        const std::string cut = "N 1\nS\n" + characterRecord(0) + "B\n" + kWalkAnimation +
                                "E\nB\n1\nInitScript Jab1 1 0\n" + c.keyword + " " + shortOne;
        // Here no following keyword can stand in for the missing operand, so the reader has to
        // notice the end of the text itself.
        EXPECT_TRUE(load(cut)) << "cut";
    }
}

TEST_F(ScriptCommandsTest, NamesOutsideTheirTablesAreTheNoneValues)
{
    // Lower-case ga and fire are refused as names although GA and Fire exist: the lookup is
    // case-sensitive. The load as a whole still succeeds.
    ASSERT_FALSE(load(withCommand("Attack 3 4 1 0 ga 5 6 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14 fire Nope Unknown")));
    const auto& attack = as<Script::Attack>(*jab().getFirst()).attack;
    // The casts pin the numeric none values. If an enum grows and its none value moves, the number
    // here has to follow.
    EXPECT_EQ(static_cast<uint32_t>(attack.hitScope), 3u);
    EXPECT_EQ(static_cast<uint32_t>(attack.attribute), 8u);
    EXPECT_EQ(static_cast<uint32_t>(attack.status), 14u);
    EXPECT_EQ(static_cast<uint32_t>(attack.sound), 28u);

    ASSERT_FALSE(load(withCommand("Sound Nothing")));
    EXPECT_EQ(static_cast<uint32_t>(as<Script::Sound>(*jab().getFirst()).sound), 28u);
}

// Unlike an unknown name, a number of the wrong type or range fails the whole load. Each text has
// one bad operand, so the refusal can have no other cause.
TEST_F(ScriptCommandsTest, OperandTypesAreChecked)
{
    const struct {
        const char* what;
        std::string command;
    } refused[] = {
        {"a box index above 16 bits", "Attack 65536 4 1 0 GA 5 6 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14 Fire Burn Hit00"},
        {"a signed damage", "Attack 3 4 1 0 GA -5 6 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14 Fire Burn Hit00"},
        {"a flag of 2", "Attack 3 4 2 0 GA 5 6 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14 Fire Burn Hit00"},
        {"an infinite speed", "ShotMissile 1 2 3.5 4.5 5 inf 0.25 90 7.5 8.5 9.5"},
        {"a signed magazine byte", "DecrementBullet -1"},
        {"a frame of 2^32", "Frame 4294967296"},
    };
    for (const auto& c : refused) {
        EXPECT_TRUE(load(withCommand(c.command))) << c.what;
    }
    // The largest 16-bit index must still load; together with the refused 65536 this fixes the
    // limit from both sides.
    ASSERT_FALSE(load(withCommand("Attack 65535 4 1 0 GA 5 6 7.5 8.5 9.5 10.5 11.5 12.5 13.5 14 Fire Burn Hit00")));
    EXPECT_EQ(as<Script::Attack>(*jab().getFirst()).attack.index, 65535u);
}

} // namespace
