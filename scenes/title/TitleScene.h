// The title: the backdrop with its four-step animation and drifting clouds,
// drawn under whichever title screen is current (intro, waiting screen, menu
// or the option pages). It is a scene of the root and at the same time the
// parent of the title level, whose child answers pass up through it: a play
// scene started from the menu climbs to the root in the same step.
//
// Its frame counter doubles as the idle timer: held input re-arms it, and
// the menu and option pages give way to the intro after ten idle minutes.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/task/Mover.h"
#include "engine/task/TaskList.h"
#include "scenes/MainSceneChild.h"
#include "scenes/PictureSheet.h"

#include <cstdint>
#include <memory>

class Random;
class TitleSceneChild;

class TitleScene : public MainSceneChild {
public:
    // One cloud drifting right across the canvas; it goes once it has passed
    // x = 1720.
    class Cloud final : public Mover {
    public:
        // Picks one of the three cloud pictures with the generator.
        Cloud(VertexData<VERTEX_PCT>* batch, const float (*pictures)[12], Random* random, const Vector3& start,
              const Vector3& size, float heading, float speed, float turn);

        bool update() override;
        uint32_t picture() const { return picture_; }

    private:
        float texCoords_[12];
        VertexData<VERTEX_PCT>* batch_;
        uint32_t picture_ = 0;
    };

    // Ten minutes of steps.
    static constexpr uint32_t kIdleLimit = 36000;
    static constexpr uint32_t kCloudCapacity = 100;
    static constexpr float kCloudExit = 1720.0f;

    TitleScene();
    ~TitleScene() override;

    SceneBase* onUpdate(SceneParent* parent) override;
    void onDraw(SceneParent* parent) override;
    SceneBase* chainChild() const override;

    // The pass-up switch of the title level: the answer this scene gives.
    SceneBase* updateChild();
    // No held input for the idle limit.
    bool idleLimitReached() const;

    TitleSceneChild* child() const { return child_.get(); }
    const TaskList& clouds() const { return clouds_; }
    // The backdrop picture, then the animated one.
    const VertexData<VERTEX_PCT>* pictureQuads() const { return pictures_.vertices; }
    const VertexData<VERTEX_PCT>* cloudQuads() const { return cloudBatch_.vertices; }

private:
    void addCloud(uint32_t layer, float x);

    std::unique_ptr<TitleSceneChild> child_;
    QuadBuffer<VERTEX_PC> backdrop_{1};
    QuadBuffer<VERTEX_PCT> pictures_{2};
    PictureSheet backdropSheet_;
    PictureSheet framesSheet_;
    uint32_t animation_ = 0;
    float cloudPictures_[3][12] = {};
    QuadBuffer<VERTEX_PCT> cloudBatch_{kCloudCapacity};
    TaskList clouds_;
};
