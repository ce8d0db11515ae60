/*
 * Turns the table text into typed operands, one token after another, for the constructors of the
 * script commands. Readers return plain values and report no failure themselves; the text object
 * keeps track of that. Since position alone tells operands apart, the order of the calls is the
 * file format.
 */
#include "characters/script/ScriptOperands.h"

#include "world/tables/NameDictionary.h"

#include <string_view>

namespace Script {

namespace {

// The token, or an empty name when it is missing (the text then fails).
std::string_view readName(TableText& text)
{
    std::string_view name;
    text.readToken(name);
    return name;
}

// Fetched anew for each name, so the dictionary has to be installed before the tables are read for
// names to resolve.
const NameDictionary* dictionary()
{
    return NameDictionary::installed();
}

} // namespace

// The token is read even when there is no dictionary; otherwise the next operand would start on
// this name. The other name readers do the same.
HitScope readHitScope(TableText& text)
{
    const std::string_view name = readName(text);
    return dictionary() != nullptr ? dictionary()->findHitScope(name) : HitScope::None;
}

AttackAttribute readAttackAttribute(TableText& text)
{
    const std::string_view name = readName(text);
    return dictionary() != nullptr ? dictionary()->findAttackAttribute(name) : AttackAttribute::None;
}

StatusEffect readStatusEffect(TableText& text)
{
    const std::string_view name = readName(text);
    return dictionary() != nullptr ? dictionary()->findStatusEffect(name) : StatusEffect::None;
}

SoundEffectId readSound(TableText& text)
{
    const std::string_view name = readName(text);
    return dictionary() != nullptr ? dictionary()->findSound(name) : SoundEffectId::None;
}

// Three separate statements fix the order x, y, z, which function arguments would not guarantee.
Vector3 readVector3(TableText& text)
{
    Vector3 v{0.0f, 0.0f, 0.0f};
    text.readFloat(v.x);
    text.readFloat(v.y);
    text.readFloat(v.z);
    return v;
}

// The value starts at zero so that the result is defined even if the read stores nothing. The
// readers below follow the same pattern.
uint32_t readU32(TableText& text)
{
    uint32_t value = 0;
    text.readUnsigned(value);
    return value;
}

uint16_t readU16(TableText& text)
{
    uint16_t value = 0;
    text.readUnsigned16(value);
    return value;
}

int32_t readInt(TableText& text)
{
    int32_t value = 0;
    text.readSigned(value);
    return value;
}

float readFloat(TableText& text)
{
    float value = 0.0f;
    text.readFloat(value);
    return value;
}

bool readBool(TableText& text)
{
    bool value = false;
    text.readFlag(value);
    return value;
}

// Swapping two neighbours of the same type, such as damageA and damageB, would still parse but
// exchange their values.
void AttackOperands::read(TableText& text, Yaw yawOperand)
{
    index = readU16(text);
    hitGroup = readU16(text);
    turn = readBool(text);
    unblockable = readBool(text);
    hitScope = readHitScope(text);
    damageA = readU32(text);
    damageB = readU32(text);
    size = readFloat(text);
    offset = readVector3(text);
    // When absent, yaw keeps its default of 0 and the number after the offset is the pitch.
    // Reading a yaw there would shift every later operand by one.
    if (yawOperand == Yaw::Read) {
        yaw = readFloat(text);
    }
    pitch = readFloat(text);
    knockSpeed = readFloat(text);
    hitStun = readU32(text);
    attribute = readAttackAttribute(text);
    status = readStatusEffect(text);
    sound = readSound(text);
}

void BlastOperands::read(TableText& text)
{
    damageA = readU32(text);
    damageB = readU32(text);
    size = readFloat(text);
    knockSpeed = readFloat(text);
    hitStun = readU32(text);
}

// Continues where the attack block ended, so it must be called after AttackOperands::read on the
// same text.
void BulletOperands::read(TableText& text)
{
    speed = readFloat(text);
    mayHitShooter = readBool(text);
    piercing = readBool(text);
    muzzle = readVector3(text);
}

} // namespace Script
