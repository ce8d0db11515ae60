// The one object that holds the whole world: every object pool, the draw
// layers, the hit history, the scratch query lists, the world's random
// generator, the static game data, the action lists, the map, the two
// spatial registries and the enemy brains, and while a game runs the player
// handle, the bag and the HUD objects. Made once by QDGame::run, deleted with
// the game; beginPlay opens a game and endPlay empties every pool again.
//
// The parts that come from higher folders (brains, action lists, bag, HUD)
// are owning pointers to classes this header only declares.
#pragma once

#include "engine/object/CObject.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/DrawLayerId.h"
#include "engine/object/ObjectCategory.h"
#include "engine/object/ObjectWorld.h"
#include "engine/sound/SoundEffectId.h"
#include "engine/task/RedBlackTree.h"
#include "engine/task/TaskList.h"
#include "engine/util/Blink.h"
#include "engine/util/Random.h"
#include "engine/util/Vector3.h"
#include "world/map/MapData.h"
#include "world/registry/ActiveChunkManager.h"
#include "world/registry/ChunkAndBoxManager.h"
#include "world/tables/DataTables.h"

#include <array>
#include <cstdint>
#include <memory>

class ActionListSet;
class AIPrototypes;
class Aim;
class CharacterBag;
class DebugMeter;
class ExpMeter;
class FPSMeter;
class HpMeter;
class MpMeter;
class MyCharacter;
class QDGame;
class QuickSlotViewer;
class SaveData;
class WeaponMenu;
class WeaponMeter;

// Texture coordinates of one interface sprite: (u, v, slice) for the corners
// top-left, top-right, bottom-left, bottom-right.
using UiQuad = std::array<float, 12>;

class WorldContext final : public ObjectWorld {
public:
    // Node and quad capacities of the draw layers, by DrawLayerId.
    struct LayerShape {
        uint32_t nodes;
        uint32_t quads;
    };
    static constexpr std::array<LayerShape, kDrawLayerCount> kDrawLayers = {{
        {4096, 4096},    // floor tiles
        {0, 0},          // unused
        {4096, 4096},    // shadows
        {0, 0},          // unused
        {65533, 65533},  // world objects
        {4096, 20480},   // alpha effects and numbers
        {512, 512},      // additive effects
        {65533, 65533},  // hit boxes
    }};
    static constexpr uint32_t kQueryNodeCount = 65533;
    // Where the interface sprites' images are.
    static constexpr const char* kCommonList = "data/game/image/common/common.list";
    // The player starts in the middle of the map's width, 500 units up and
    // 128 units above its lower edge.
    static constexpr Vector3 kPlayerStart{2048.0f, 500.0f, 8064.0f};

    // The world objects' world; null while there is none.
    static WorldContext* instance;

    // Leaves every part unbuilt, the camera zero and every flag clear.
    explicit WorldContext(QDGame* owner);
    // Deletes every part in the design's order, after emptying the pools
    // while the registries and map their objects point into still exist.
    ~WorldContext() override;
    WorldContext(const WorldContext&) = delete;
    WorldContext& operator=(const WorldContext&) = delete;

    // Builds the parts that last the whole run and installs the world for
    // the object base. Once; a second call does nothing.
    void create();
    // The 17 interface sprites from an image list (the common one), once its
    // array is built. A failed look-up stops there: that image's sprites and
    // the later ones are left as they were (zero until the first call).
    void initializeUiRects(const char* listPath = kCommonList);
    // Opens a game: seeds, player, bag, map, HUD. Only from idle.
    void beginPlay();
    // Closes a game: the HUD, bag and player handle go, the registries, map,
    // pools, layers, tree and query lists are emptied.
    void endPlay();

    // The player handle on the object, or an empty handle for null.
    void setPlayer(Object* object);
    // The player while its handle is alive and it is a MyCharacter.
    MyCharacter* getPlayer() const;
    // The game's save record, for the player's start and the bag; null
    // without a game.
    SaveData* getSaveData() const;
    // Whether the object is that player.
    bool isPlayer(const Object* object) const;

    // The held logical buttons (bit i = button i), for the folders that
    // cannot reach the game itself; 0 without a game.
    uint32_t getButtonsDown() const;
    // The weapon meter's two inputs (the weapon row, the cartridge count
    // shown), for the same folders; nothing without a meter.
    bool hasWeaponMeter() const { return meters.weapon != nullptr; }
    void setWeaponMeterWeapon(uint32_t row) const;
    void setWeaponMeterAmmo(uint32_t count) const;
    uint32_t getWeaponMeterAmmo() const;
    // The weapon ring's: a request to show it this frame, and the selected
    // ring position (8, none, without a ring).
    bool hasWeaponMenu() const { return meters.weaponMenu != nullptr; }
    void showWeaponMenu() const;
    uint32_t getWeaponMenuSelected() const;
    void setWeaponMenuSelected(uint32_t index) const;
    // The aim marker's: its point, shown this frame; nothing without one.
    void showAimAt(const Vector3& point) const;

    // The pool of a category; null for None.
    TaskList* getPool(ObjectCategory category) const;

    // Plays one of the game's sound effects; nothing without a game, for
    // None, or for an effect that did not load.
    void playSound(SoundEffectId id) const;

    // ObjectWorld.
    QDGame* getGame() const override { return game; }
    MapData* getMap() const override { return map.get(); }
    DrawLayer* getDrawLayer(DrawLayerId layer) const override;
    bool isCovered(const Vector3& position) const override;

    QDGame* game;  // not owned
    std::array<std::unique_ptr<TaskList>, kObjectCategoryCount> pools;
    std::array<std::unique_ptr<DrawLayer>, kDrawLayerCount> drawLayers;
    // One node per hit already dealt.
    std::unique_ptr<RedBlackTree<uint64_t>> hitKeys;
    // What the update passes collect from the chunk registry.
    std::unique_ptr<TaskList> passNodes;
    // What the hit tests and contacts collect from the box registry.
    std::unique_ptr<TaskList> queryNodes;
    // The world seed of the current game; 0 outside a game.
    uint32_t seed = 0;
    // All gameplay randomness; seeded with the seed at each game's start.
    std::unique_ptr<Random> random;
    // World frames of the current game: the world step counts one at its
    // start. Stamps the characters' input history.
    uint32_t frameCount = 0;
    Vector3 camera{0.0f, 0.0f, 0.0f};
    bool playerInputEnabled = false;  // clear while the inventory is open
    bool lightingDirty = false;       // a solid block came or went
    bool playerRetired = false;
    bool quickSlotArmed = false;
    uint32_t quickSlot = 0;
    std::array<uint32_t, 2> inventoryCursor{};  // column, row
    std::unique_ptr<Blink> blink;
    std::unique_ptr<DataTables> dataTables;
    // The five kinds' states, bound to their rows by the loading step.
    std::unique_ptr<ActionListSet> actionLists;
    std::unique_ptr<MapData> map;  // a Forest
    std::unique_ptr<ActiveChunkManager> activeChunks;
    std::unique_ptr<ChunkAndBoxManager> chunkBoxes;
    // The three shared enemy brains.
    std::unique_ptr<AIPrototypes> aiPrototypes;
    // Per game.
    CObject player;
    // Per game: made and filled from the save record by beginPlay, deleted
    // by endPlay.
    std::unique_ptr<CharacterBag> bag;
    // Per game: made, pointed at the player and placed by beginPlay,
    // deleted by endPlay; owned.
    struct Meters {
        HpMeter* hp = nullptr;
        MpMeter* mp = nullptr;
        ExpMeter* exp = nullptr;
        WeaponMeter* weapon = nullptr;
        FPSMeter* fps = nullptr;
        DebugMeter* debug = nullptr;
        WeaponMenu* weaponMenu = nullptr;
        Aim* aim = nullptr;
        QuickSlotViewer* quickSlots = nullptr;
    } meters;
    // The digits 0-9 of "gamefont00.png".
    std::array<UiQuad, 10> fontGlyphs{};
    // The four pieces of "gamemenu00.png", then the first two icons of
    // "sloticon00.png".
    std::array<UiQuad, 6> menuPieces{};
    // The third icon of "sloticon00.png".
    UiQuad slotIcon{};

private:
    // The next value of the game's generator; 0 without one.
    uint32_t drawGameRandom() const;
    void makeMeters();
    void deleteMeters();
    template <class T>
    static void deleteMeter(T*& meter)
    {
        delete meter;
        meter = nullptr;
    }
    void emptyPools();
    void destroyPools();
    void destroyDrawLayers();
};
