/*
 * Builds the world, opens and closes games in it, and tears it down. create makes the long-lived
 * parts; beginPlay then adds the player, bag, generated map and HUD, and endPlay removes or
 * empties these while the long-lived parts stay allocated for the next game. Pooled objects point
 * into the registries, map and layers, so the order of teardown matters. The small accessors at
 * the end test their part first, so a call without a game or HUD does nothing or gives a neutral
 * value.
 */
#include "world/WorldContext.h"

#include "characters/CharacterBag.h"
#include "characters/MyCharacter.h"
#include "characters/ai/AIPrototypes.h"
#include "characters/action/ActionListSet.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/ObjectNode.h"
#include "items/SaveData.h"
#include "scenes/QDGame.h"
#include "scenes/hud/Aim.h"
#include "scenes/hud/DebugMeter.h"
#include "scenes/hud/ExpMeter.h"
#include "scenes/hud/FPSMeter.h"
#include "scenes/hud/HpMeter.h"
#include "scenes/hud/MpMeter.h"
#include "scenes/hud/QuickSlotViewer.h"
#include "scenes/hud/WeaponMenu.h"
#include "scenes/hud/WeaponMeter.h"
#include "world/ObjectPools.h"
#include "world/block/Block.h"
#include "world/map/Forest.h"

#include <span>
#include <vector>

WorldContext* WorldContext::instance = nullptr;

namespace {

// The world's blinker: period 4, full swing.
constexpr uint32_t kBlinkPeriod = 4;
constexpr float kBlinkFactor = 1.0f;

// One image of the common list and the source rectangles (left, top, right,
// bottom) of the sprites cut from it.
struct UiImage {
    const char* name;
    std::span<UiQuad> quads;
    // One rectangle per quad, in the same order. The fill loop counts by quads, so a shorter list
    // here would be read past its end.
    std::vector<std::array<float, 4>> rects;
};

// The digits start one 16-pixel cell in from the left edge: digit 3 has left = 16 + 48 = 64, so
// its rectangle runs from (64, 0) to (80, 16).
std::vector<std::array<float, 4>> digitRects()
{
    std::vector<std::array<float, 4>> rects;
    for (int i = 0; i < 10; ++i) {
        const float left = 16.0f + 16.0f * static_cast<float>(i);
        rects.push_back({left, 0.0f, left + 16.0f, 16.0f});
    }
    return rects;
}

// Handed to MassData as a plain function. The destructor compares its address to tell whether this
// hook is the one installed.
void refreshBlockLook(Block::Block& block)
{
    block.refreshLook();
}

}  // namespace

WorldContext::WorldContext(QDGame* owner) : game(owner)
{
}

WorldContext::~WorldContext()
{
    // Objects left from an unfinished game still point into the registries,
    // the map and the layers: they go while all of those exist.
    emptyPools();

    deleteMeter(meters.quickSlots);
    deleteMeter(meters.aim);
    deleteMeter(meters.weaponMenu);
    deleteMeter(meters.debug);
    deleteMeter(meters.fps);
    deleteMeter(meters.weapon);
    deleteMeter(meters.exp);
    deleteMeter(meters.mp);
    deleteMeter(meters.hp);
    bag.reset();
    player.reset();
    aiPrototypes.reset();
    chunkBoxes.reset();
    activeChunks.reset();
    map.reset();
    actionLists.reset();
    dataTables.reset();
    blink.reset();
    random.reset();
    queryNodes.reset();
    passNodes.reset();
    destroyPools();
    destroyDrawLayers();
    hitKeys.reset();

    if (MassData::installed() == &refreshBlockLook) {
        MassData::install(nullptr);
    }
    // Both instance pointers are cleared only while they name this world, so one that was set to
    // another world stays.
    if (ObjectWorld::getInstance() == this) {
        ObjectWorld::setInstance(nullptr);
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void WorldContext::create()
{
    // The first pool stands for the whole build: once it exists, nothing is made again.
    // WorldContext::instance, which Tile reads, is not set by this method; only the ObjectWorld
    // instance is.
    if (pools[0]) {
        return;
    }
    for (uint32_t i = 0; i < kObjectCategoryCount; ++i) {
        pools[i] = std::make_unique<TaskList>(kObjectPools[i].slotSize, kObjectPools[i].slotCount);
    }
    for (uint32_t i = 0; i < kDrawLayerCount; ++i) {
        drawLayers[i] = std::make_unique<DrawLayer>(kDrawLayers[i].nodes, kDrawLayers[i].quads);
    }
    hitKeys = std::make_unique<RedBlackTree<uint64_t>>();
    passNodes = std::make_unique<TaskList>(kObjectNodeSlotSize, kQueryNodeCount);
    queryNodes = std::make_unique<TaskList>(kObjectNodeSlotSize, kQueryNodeCount);
    random = std::make_unique<Random>();
    blink = std::make_unique<Blink>(kBlinkPeriod, kBlinkFactor);
    dataTables = std::make_unique<DataTables>();
    actionLists = std::make_unique<ActionListSet>();
    // The map comes before the two registries because they take their extent from its size.
    map = std::make_unique<Forest>();
    const Vector3& size = map->getWorldSize();
    activeChunks = std::make_unique<ActiveChunkManager>(0.0f, 0.0f, size.x, size.z);
    chunkBoxes = std::make_unique<ChunkAndBoxManager>(0.0f, 0.0f, size.x, size.z);
    aiPrototypes = std::make_unique<AIPrototypes>();
    // A block's removal lets its neighbours look again.
    MassData::install(&refreshBlockLook);
    ObjectWorld::setInstance(this);
}

void WorldContext::initializeUiRects(const char* listPath)
{
    const std::vector<std::array<float, 4>> menuRects = {
        {0, 16, 72, 32}, {72, 16, 132, 32}, {136, 16, 184, 32}, {192, 16, 282, 32}};
    const std::vector<std::array<float, 4>> iconRects = {{0, 0, 16, 16}, {16, 0, 32, 16}, {32, 0, 48, 16}};
    // The quad counts are 10, 4, 2 and 1, which makes the 17 sprites. "sloticon00.png" appears
    // twice because its icons go to two different members.
    const UiImage images[] = {
        {"gamefont00.png", fontGlyphs, digitRects()},
        {"gamemenu00.png", std::span<UiQuad>(menuPieces).first(4), menuRects},
        {"sloticon00.png", std::span<UiQuad>(menuPieces).last(2), {iconRects[0], iconRects[1]}},
        {"sloticon00.png", std::span<UiQuad>(&slotIcon, 1), {iconRects[2]}},
    };
    for (const UiImage& image : images) {
        float width = 0.0f;
        float height = 0.0f;
        float slice = 0.0f;
        // A true result means failure. If "gamemenu00.png" fails, the digits are already set, but
        // the menu pieces and the slot icon keep their old values.
        if (getImageInfo(&width, &height, &slice, listPath, image.name)) {
            return;
        }
        for (size_t i = 0; i < image.quads.size(); ++i) {
            makeTextureCoordinates(image.quads[i].data(), image.rects[i].data(), width, height, slice);
        }
    }
}

void WorldContext::playSound(SoundEffectId id) const
{
    if (game && game->soundEffects) {
        game->soundEffects->play(id);
    }
}

SaveData* WorldContext::getSaveData() const
{
    return game ? game->saveData.get() : nullptr;
}

uint32_t WorldContext::drawGameRandom() const
{
    return game && game->random ? game->random->next() : 0;
}

// Seeds the world's generator before the player, bag and map are made, so any draw from it while
// they are built follows the new seed. Two values are taken here from the game's own generator,
// first for the world seed and later for the map; another draw between them would change the map.
// The HUD comes last because its meters take their target from the player handle.
void WorldContext::beginPlay()
{
    seed = makeRandomSeed(drawGameRandom());
    if (random) {
        random->seed(seed);
    }
    // A full players pool opens the game without a player.
    void* slot = TaskList::allocateBack(sizeof(MyCharacter), getPool(ObjectCategory::Players));
    // The character is constructed in place in the pool's slot, so its storage belongs to the pool
    // and it must go before the pool does.
    setPlayer(slot ? new (slot) MyCharacter(kPlayerStart) : nullptr);
    playerInputEnabled = true;
    bag = std::make_unique<CharacterBag>();
    if (const SaveData* record = getSaveData()) {
        bag->load(*record);
    }
    const uint32_t mapSeed = drawGameRandom();
    if (map) {
        map->generate(mapSeed);
    }
    if (blink) {
        blink->setActive(true);
    }
    makeMeters();
}

// Undoes beginPlay but keeps what create made, so another game can follow. The HUD goes first,
// since its meters were pointed at the player. The registries and the map are emptied here, not
// deleted, so they still exist when emptyPools runs the objects' destructors.
void WorldContext::endPlay()
{
    deleteMeters();
    bag.reset();
    player.reset();

    if (chunkBoxes) {
        chunkBoxes->clear();
    }
    if (activeChunks) {
        activeChunks->clear();
    }
    if (map) {
        map->reset();
    }

    // beginPlay sets none of these six, so the next game starts from the values left here.
    frameCount = 0;
    camera = Vector3{0.0f, 0.0f, 0.0f};
    playerRetired = false;
    quickSlotArmed = false;
    quickSlot = 0;
    inventoryCursor = {0, 0};

    if (blink) {
        blink->setActive(false);
        blink->setOneShot(false);
        blink->reset();
        blink->setAlpha(0.0f);
    }
    seed = 0;
    if (random) {
        random->seed(0);
    }

    // Done before the layers, hit tree and node lists are cleared, so anything a dying object's
    // destructor leaves in them is removed as well.
    emptyPools();
    for (const auto& layer : drawLayers) {
        if (layer) {
            layer->clear();
        }
    }
    if (hitKeys) {
        hitKeys->clear();
    }
    if (passNodes) {
        passNodes->clear();
    }
    if (queryNodes) {
        queryNodes->clear();
    }
}

void WorldContext::makeMeters()
{
    // A second beginPlay without an endPlay must not leak the first HUD.
    deleteMeters();
    meters.exp = new ExpMeter();
    meters.hp = new HpMeter();
    meters.mp = new MpMeter();
    meters.weapon = new WeaponMeter();
    meters.fps = new FPSMeter(game, this);
    meters.debug = new DebugMeter(game, this);
    meters.weaponMenu = new WeaponMenu();
    meters.aim = new Aim();
    meters.quickSlots = new QuickSlotViewer(this);

    // Null when the players pool was full; the setTarget calls below are made all the same.
    Object* target = player.get();
    meters.exp->setTarget(target);
    meters.hp->setTarget(target);
    meters.mp->setTarget(target);
    meters.weapon->setTarget(target);
    meters.weaponMenu->setTarget(target);
    meters.aim->setTarget(target);

    // Placed on the back buffer as it is now; the bar places itself.
    const Graphics* graphics = Graphics::getInstance();
    // Both sizes are 0 without a Graphics. On a 1280 x 720 buffer the weapon meter lands at (1216,
    // 672), the FPS meter at (1248, 712) and the debug meter at (1272, 420).
    const float width = graphics ? static_cast<float>(graphics->getWidth()) : 0.0f;
    const float height = graphics ? static_cast<float>(graphics->getHeight()) : 0.0f;
    meters.exp->position = {1.0f, 1.0f, 0.0f};
    meters.hp->position = {1.0f, 10.0f, 0.0f};
    meters.mp->position = {1.0f, 19.0f, 0.0f};
    meters.weapon->position = {width - 64.0f, height - 48.0f, 0.0f};
    meters.fps->position = {width - 32.0f, height - 8.0f, 0.0f};
    meters.debug->position = {width - 8.0f, height - 300.0f, 0.0f};
}

// deleteMeter also nulls the pointer, so a repeated call is harmless and the methods that test a
// meter see that it is gone.
void WorldContext::deleteMeters()
{
    deleteMeter(meters.debug);
    deleteMeter(meters.fps);
    deleteMeter(meters.quickSlots);
    deleteMeter(meters.aim);
    deleteMeter(meters.weaponMenu);
    deleteMeter(meters.weapon);
    deleteMeter(meters.exp);
    deleteMeter(meters.mp);
    deleteMeter(meters.hp);
}

void WorldContext::emptyPools()
{
    // One task at a time from the head of each pool: a destructor may delete
    // other tasks, so no saved neighbour is trusted.
    for (const auto& pool : pools) {
        // A pool is null until create has run, and the destructor comes through here even then.
        if (pool) {
            pool->clear();
        }
    }
}

void WorldContext::destroyPools()
{
    for (auto& pool : pools) {
        pool.reset();
    }
}

void WorldContext::destroyDrawLayers()
{
    for (auto& layer : drawLayers) {
        layer.reset();
    }
}

void WorldContext::setPlayer(Object* object)
{
    player.set(object);
}

// The cast gives null for an empty handle and for an object of another class alike, so callers
// have one result to test.
MyCharacter* WorldContext::getPlayer() const
{
    return dynamic_cast<MyCharacter*>(player.get());
}

bool WorldContext::isPlayer(const Object* object) const
{
    const MyCharacter* live = getPlayer();
    // Without the test of live, a null object would match an absent player.
    return live && object == live;
}

uint32_t WorldContext::getButtonsDown() const
{
    return game ? game->buttonsDown : 0;
}

void WorldContext::setWeaponMeterWeapon(uint32_t row) const
{
    if (meters.weapon) {
        meters.weapon->setWeapon(row);
    }
}

void WorldContext::setWeaponMeterAmmo(uint32_t count) const
{
    if (meters.weapon) {
        meters.weapon->setAmmo(count);
    }
}

// 0 can mean no meter or a count of zero; hasWeaponMeter tells the two apart.
uint32_t WorldContext::getWeaponMeterAmmo() const
{
    return meters.weapon ? meters.weapon->getAmmo() : 0;
}

void WorldContext::showWeaponMenu() const
{
    if (meters.weaponMenu) {
        meters.weaponMenu->show();
    }
}

uint32_t WorldContext::getWeaponMenuSelected() const
{
    return meters.weaponMenu ? meters.weaponMenu->getSelected() : WeaponMenu::kNoSelection;
}

void WorldContext::setWeaponMenuSelected(uint32_t index) const
{
    if (meters.weaponMenu) {
        meters.weaponMenu->setSelected(index);
    }
}

void WorldContext::showAimAt(const Vector3& point) const
{
    if (meters.aim) {
        meters.aim->setPoint(point);
        meters.aim->show();
    }
}

// Null for an index past the array, and for every category until create has run.
TaskList* WorldContext::getPool(ObjectCategory category) const
{
    const uint32_t i = categoryIndex(category);
    return i < kObjectCategoryCount ? pools[i].get() : nullptr;
}

DrawLayer* WorldContext::getDrawLayer(DrawLayerId layer) const
{
    const auto i = static_cast<uint32_t>(layer);
    return i < kDrawLayerCount ? drawLayers[i].get() : nullptr;
}

bool WorldContext::isCovered(const Vector3& position) const
{
    return map && map->isCovered(position);
}
