// The loading screen, the run's first scene: a pale background that tints
// slowly, squares and thin bars drifting across it, and the game's name
// blinking in the middle, while the start-up loading step brings everything
// else in. Its own picture list is loaded on the spot before anything else.
//
// It shows for at least 121 steps; once loading is done it fades to white
// over 30 more and hands over to the title. A failed loading step ends the
// run instead, from the same frame on.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/task/Mover.h"
#include "engine/task/TaskList.h"
#include "engine/util/Blink.h"
#include "engine/util/Fade.h"
#include "engine/util/Vector3.h"
#include "scenes/MainSceneChild.h"
#include "scenes/load/InitLoadScene.h"

#include <cstdint>
#include <memory>

class Random;

class LoadScene final : public MainSceneChild {
public:
    // What a square and a bar share: a quad of the drifting shapes' colour,
    // rebuilt every step and appended to the shape batch.
    class Shape : public Mover {
    public:
        static constexpr float kRed = 0.839f;
        static constexpr float kGreen = 0.98f;
        static constexpr float kBlue = 0.866f;

        const VERTEX_PC* quad() const { return quad_; }
        float rate() const { return rate_; }

    protected:
        // Heads from `from` toward `to` (on the screen's x and y) at `speed`
        // pixels a step.
        Shape(VertexData<VERTEX_PC>* batch, const Vector3& from, const Vector3& to, const Vector3& size, float speed,
              float rate);
        // The corners in place, each tinted bluer toward the screen's right,
        // appended to the batch.
        void emit(Vector3 corners[4], float screenWidth);

        VertexData<VERTEX_PC>* batch_;
        float rate_;
        VERTEX_PC quad_[4];
    };

    // A 32 x 32 square that shrinks by its rate each step, through a point,
    // and grows again turned half round; it goes past x = w + 20.
    class Square final : public Shape {
    public:
        Square(VertexData<VERTEX_PC>* batch, const Vector3& from, const Vector3& to, const Vector3& size, float speed,
               float rate);
        bool update() override;
    };

    // A long thin bar turned along its heading, thicker toward the screen's
    // left; it goes past x = -w / 2.
    class Bar final : public Shape {
    public:
        Bar(VertexData<VERTEX_PC>* batch, const Vector3& from, const Vector3& to, const Vector3& size, float speed,
            float rate);
        bool update() override;
    };

    static constexpr uint32_t kSquareSlots = 256;
    static constexpr uint32_t kBarSlots = 32;
    static constexpr uint32_t kShapeQuads = kSquareSlots + kBarSlots;
    // Steps of shapes run before the first frame, so the screen opens full.
    static constexpr uint32_t kPreRun = 900;
    // The frame after which a finished loading step is acted on.
    static constexpr uint32_t kMinimumFrame = 120;
    static constexpr uint32_t kFadeFrames = 30;
    static constexpr uint32_t kBlinkStart = 30;
    // The picture of the list's first image, shown centred.
    static constexpr float kPicture[4] = {0.0f, 64.0f, 175.0f, 99.0f};
    static constexpr float kPictureColor[3] = {0.6f, 0.733f, 0.866f};

    // Loads the list, then builds the screen and starts the loading step.
    LoadScene();
    ~LoadScene() override;

    SceneBase* onUpdate(SceneParent* parent) override;
    void onDraw(SceneParent* parent) override;

    // Null when the screen's own list failed.
    SceneCommon::InitLoadScene* loadingStep() const { return loading_.get(); }
    const TaskList* squares() const { return squares_.get(); }
    const TaskList* bars() const { return bars_.get(); }
    const Fade* coverIn() const { return coverIn_.get(); }
    const Fade* coverOut() const { return coverOut_.get(); }
    const Blink* pictureBlink() const { return blink_.get(); }
    // Background, picture, cover-in, cover-out, as the last update laid them.
    const VertexData<VERTEX_PCT>* pictureQuads() const { return pictures_ ? pictures_->vertices : nullptr; }
    const VertexData<VERTEX_PC>* shapeQuads() const { return shapes_ ? shapes_->vertices : nullptr; }

private:
    // Loads the screen's own list and builds its array; false on failure.
    bool loadOwnList();
    // New shapes whose turn it is at count c, then one step of every shape.
    void spawn(uint32_t c);
    void addSquare(float priority, float y, float targetY, float size, float speedDivisor, float rate);
    void addBar(float targetY);
    void layOutPictures(uint32_t frame);

    std::unique_ptr<SceneCommon::InitLoadScene> loading_;
    std::unique_ptr<QuadBuffer<VERTEX_PC>> shapes_;
    std::unique_ptr<QuadBuffer<VERTEX_PCT>> pictures_;
    std::unique_ptr<TaskList> squares_;
    std::unique_ptr<TaskList> bars_;
    std::unique_ptr<Fade> coverIn_;
    std::unique_ptr<Fade> coverOut_;
    std::unique_ptr<Blink> blink_;
    // Corners of the four quads, sized when the screen was built.
    Vector3 screen_[4] = {};
    Vector3 picture_[4] = {};
    float pictureTexCoords_[12] = {};
    Random* random_ = nullptr;
};
