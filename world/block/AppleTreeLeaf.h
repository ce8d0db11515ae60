// A leaf of an apple tree, in a cell beside its tree at crown height. It
// carries an apple that grows back 3600 frames after it was shaken off;
// brushed against, it drops the apple and shakes for 29 frames. Struck
// down, or once its tree is gone, it falls as foliage with what it held.
#pragma once

#include "engine/object/CObject.h"
#include "world/block/Block.h"
#include "world/block/BlockParts.h"

#include <array>
#include <cstdint>

namespace Block {

class AppleTree;

class AppleTreeLeaf final : public Block {
public:
    static constexpr uint32_t kLookCount = 3;
    static constexpr uint32_t kFruitPeriod = 3600;
    static constexpr uint32_t kShakeEnd = 30;  // the counter's value as the shake ends
    static constexpr float kShakeAmplitude = 6.0f;
    static constexpr uint32_t kFallenLeaves = 5;
    static constexpr uint32_t kSeedChance = 10;  // one in ten

    // One of three looks at random, with fruit; covers its cell.
    AppleTreeLeaf(MassData* blockCell, const Vector3& at, AppleTree* leafTree);
    // Takes its cover back.
    ~AppleTreeLeaf() override;

    // Back home, shaking while shaken and growing its fruit back while its
    // tree stands and it has hit points; otherwise it falls.
    bool update() override;
    void draw() override;
    // The standard rule with the blow's own sound.
    void onAttacked(AttackCollision& attack) override;
    // A character brushing against it, in place of the push-out: drops the
    // apple it holds and starts a shake. False while shaking, for a dead
    // character or without an overlap of both hit boxes.
    bool pushBox(Object& character, const std::array<float, 4>& terrainBox) override;

    // The tree while it stands; null once it is gone.
    AppleTree* getTree() const;
    uint32_t look() const { return animEntry; }
    bool hasFruit() const { return animStep != 0; }

    Corners quad{};
    Corners hitBoxQuad{};
    TexCoords texCoords{};
    Colour colour{1.0f, 1.0f, 1.0f, 0.9f};
    Colour mask{1.0f, 1.0f, 1.0f, 0.0f};  // the flash in alpha
    CObject tree;
    Vector3 home;
    uint32_t fruitTimer = 0;
    uint32_t shakeCounter = 0;  // 0 when still

private:
    void setFruit(bool fruit) { animStep = fruit ? 1 : 0; }
};

}  // namespace Block

static_assert(sizeof(Block::AppleTreeLeaf) <= kBlockSlotSize);
