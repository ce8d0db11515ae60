/*
 * Builds one map per name table at construction and answers look-ups through findName. Each finder
 * supplies its own fallback number and casts the result to its enum, so an unknown word comes back
 * as a value to test, not as an error. The installed dictionary is a single pointer shared by the
 * whole program, and it is null until install is called.
 */
#include "world/tables/NameDictionary.h"

#include "characters/script/ScriptSlotSize.h"
#include "world/tables/SoundEffectNames.h"

namespace {

const NameDictionary* installedDictionary = nullptr;

} // namespace

uint32_t findName(const NameDictionary::Map& map, std::string_view name, uint32_t none)
{
    // The map's std::less<> comparator lets find take the string_view directly, with no temporary
    // std::string.
    const auto it = map.find(name);
    return it != map.end() ? it->second : none;
}

NameDictionary::NameDictionary()
    : actions_(makeNameMap(kActionNames)),
      scriptSlotSize_(Script::kSlotSize),
      scriptCommands_(makeNameMap(kScriptCommandNames)),
      hitScopes_(makeNameMap(kHitScopeNames)),
      attackAttributes_(makeNameMap(kAttackAttributeNames)),
      statusEffects_(makeNameMap(kStatusEffectNames)),
      sounds_(makeNameMap(kSoundEffectNames))
{
}

NameDictionary::~NameDictionary()
{
    // If another dictionary has been installed since, it stays in place.
    if (installedDictionary == this) {
        installedDictionary = nullptr;
    }
}

ActionId NameDictionary::findAction(std::string_view name) const
{
    return static_cast<ActionId>(findName(actions_, name, kActionCount));
}

ScriptCommandId NameDictionary::findScriptCommand(std::string_view name) const
{
    return static_cast<ScriptCommandId>(findName(scriptCommands_, name, kScriptCommandCount));
}

HitScope NameDictionary::findHitScope(std::string_view name) const
{
    // "GA" gives 2, HitScope::Both; "ga" is not in the map and gives 3, HitScope::None.
    return static_cast<HitScope>(findName(hitScopes_, name, kHitScopeCount));
}

AttackAttribute NameDictionary::findAttackAttribute(std::string_view name) const
{
    return static_cast<AttackAttribute>(findName(attackAttributes_, name, kAttackAttributeCount));
}

StatusEffect NameDictionary::findStatusEffect(std::string_view name) const
{
    return static_cast<StatusEffect>(findName(statusEffects_, name, kStatusEffectCount));
}

SoundEffectId NameDictionary::findSound(std::string_view name) const
{
    // "Unknown" is in the table at the none position itself.
    return static_cast<SoundEffectId>(findName(sounds_, name, SoundEffectCount));
}

void NameDictionary::install(const NameDictionary* dictionary)
{
    // Only the pointer is kept, so the caller still owns the dictionary; null uninstalls the
    // current one.
    installedDictionary = dictionary;
}

const NameDictionary* NameDictionary::installed()
{
    return installedDictionary;
}
