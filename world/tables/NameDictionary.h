// The words of the data files turned into the numbers the game works with:
// action names, script keywords, hit scopes, attack attributes, status
// effects and sound names. Each word's number is its position in its fixed
// table; a look-up is exact and case-sensitive, and a word outside the table
// gives the table's none value. Built once by the game and installed for the
// table readers and the script commands.
#pragma once

#include "engine/sound/SoundEffectId.h"
#include "world/tables/ActionId.h"
#include "world/tables/AttackAttribute.h"
#include "world/tables/HitScope.h"
#include "world/tables/ScriptCommandId.h"
#include "world/tables/StatusEffect.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class NameDictionary {
public:
    NameDictionary();
    // Uninstalls itself when it is the installed dictionary.
    ~NameDictionary();
    NameDictionary(const NameDictionary&) = delete;
    NameDictionary& operator=(const NameDictionary&) = delete;

    ActionId findAction(std::string_view name) const;
    ScriptCommandId findScriptCommand(std::string_view name) const;
    HitScope findHitScope(std::string_view name) const;
    AttackAttribute findAttackAttribute(std::string_view name) const;
    StatusEffect findStatusEffect(std::string_view name) const;
    SoundEffectId findSound(std::string_view name) const;

    // The slot size of every script's TaskList: the largest command's size.
    uint32_t getScriptSlotSize() const { return scriptSlotSize_; }

    // The game's dictionary; null when none is installed.
    static void install(const NameDictionary* dictionary);
    static const NameDictionary* installed();

    using Map = std::map<std::string, uint32_t, std::less<>>;

private:
    Map actions_;
    uint32_t scriptSlotSize_;
    Map scriptCommands_;
    Map hitScopes_;
    Map attackAttributes_;
    Map statusEffects_;
    Map sounds_;
};

// Entry i of a name table mapped to i.
template <class Names>
NameDictionary::Map makeNameMap(const Names& names)
{
    NameDictionary::Map map;
    for (uint32_t i = 0; i < names.size(); ++i) {
        map.emplace(std::string(names[i]), i);
    }
    return map;
}

// The number of a name, or `none` when the map does not hold it.
uint32_t findName(const NameDictionary::Map& map, std::string_view name, uint32_t none);
