/*
 * Holds four fixed word lists and turns a word into its position in one of them. Each list is a
 * local static, built on the first call and handed out by reference, and its words are string
 * literals, so the views stay valid for the whole run. The position is the id: moving or inserting
 * a word renumbers the ones after it. operandCount() finds its keyword through indexOf() and uses
 * the result on an array kept in the same order as commandKeywords().
 */
#include "tools/spritegen/NameTables.h"

namespace spritegen {

const std::vector<std::string_view>& itemNames()
{
    static const std::vector<std::string_view> names = {
        "None", "Apple", "Strawberry", "Cherry", "Peach", "Orange", "Pear", "Lemon", "Banana",
        "Pineapple", "Melon", "Kiwi", "Watermelon", "Grape", "Blueberry", "Chestnut", "Coconut", "Dirt",
        "Stone", "Sand", "Clay", "CoalOre", "SulphurOre", "BauxiteOre", "CopperOre", "TinOre", "IronOre",
        "LeadOre", "SilverOre", "TungstenOre", "NitreOre", "PlutoniumOre", "UraniumOre", "TitaniumOre",
        "GoldOre", "PlatinumOre", "DiamondOre", "OpalOre", "RubyOre", "GarnetOre", "TopazOre",
        "EmeraldOre", "AquamarineOre", "SapphireOre", "AmethystOre", "CopperBlock", "TinBlock",
        "IronBlock", "LeadBlock", "SilverBlock", "TungstenBlock", "TitaniumBlock", "GoldBlock",
        "PlatinumBlock", "DiamondBlock", "RubyBlock", "GarnetBlock", "TopazBlock", "EmeraldBlock",
        "AquamarineBlock", "SapphireBlock", "AmethystBlock", "Quartz", "Obsidian", "Wood", "AppleSeed",
        "GoldIngot", "IronIngot", "GoldenMushroom", "Coal", "CopperIngot", "Diamond"};
    return names;
}

const std::vector<std::string_view>& actionNames()
{
    // Weapon1 to Weapon6 take six slots each from 31 on, so Weapon2 starts at 37 and Weapon7 at
    // 67; playerPlans() uses these numbers.
    static const std::vector<std::string_view> names = {
        "Init", "Neutral", "Walk", "Run", "Brake", "JumpStart", "JumpUp", "JumpTurn", "JumpDown",
        "Landing", "GuardDeploy", "Guard", "GuardCancel", "Sneaking", "Avoid", "DetractCatch", "Catch",
        "Throw", "Jab1", "Jab2", "Rush", "Attack", "DashAttack", "AerialAttack", "Hit", "AerialHit",
        "GetThrownOut", "KnockBack", "Ukemi", "RollUkemi", "Retire", "Weapon1", "Weapon1Aerial",
        "Weapon1Empty", "Weapon1AerialEmpty", "Weapon1Reload", "Weapon1AerialReload", "Weapon2",
        "Weapon2Aerial", "Weapon2Empty", "Weapon2AerialEmpty", "Weapon2Reload", "Weapon2AerialReload",
        "Weapon3", "Weapon3Aerial", "Weapon3Empty", "Weapon3AerialEmpty", "Weapon3Reload",
        "Weapon3AerialReload", "Weapon4", "Weapon4Aerial", "Weapon4Empty", "Weapon4AerialEmpty",
        "Weapon4Reload", "Weapon4AerialReload", "Weapon5", "Weapon5Aerial", "Weapon5Empty",
        "Weapon5AerialEmpty", "Weapon5Reload", "Weapon5AerialReload", "Weapon6", "Weapon6Aerial",
        "Weapon6Empty", "Weapon6AerialEmpty", "Weapon6Reload", "Weapon6AerialReload", "Weapon7",
        "Weapon7Empty", "Weapon7Reload"};
    return names;
}

const std::vector<std::string_view>& commandKeywords()
{
    static const std::vector<std::string_view> names = {
        "Frame", "Attack", "Effect", "ShotBullet", "ShotBulletDir", "ShotGrenadeBullet", "ShotMissile",
        "Sound", "AddVector", "BulletShell", "DecrementBullet", "ReloadBullet"};
    return names;
}

const std::vector<std::string_view>& resourceTypes()
{
    static const std::vector<std::string_view> names = {"Mana", "Skill", "Energy"};
    return names;
}

int operandCount(std::string_view keyword)
{
    // The attack block is 18 operands; the aimed shot leaves out its yaw.
    static const int counts[] = {1, 18, 3, 18 + 6, 17 + 7, 11, 11, 1, 3, 9, 1, 3};
    // The keyword's position picks the count, so both lists need the same length and order.
    // ShotBulletDir is at 4 and gets 17 + 7 = 24, the same total as ShotBullet's 18 + 6.
    const int i = indexOf(commandKeywords(), keyword);
    return i < 0 ? -1 : counts[i];
}

int indexOf(const std::vector<std::string_view>& table, std::string_view name)
{
    for (size_t i = 0; i < table.size(); ++i) {
        // Compares whole words with case, so "frame" does not find "Frame". The first match wins,
        // and an empty table falls through to -1.
        if (table[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace spritegen
