// Graphics made on a given backend, with the run log and the shader files of
// the source tree served by the Loader.
#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/io/Log.h"
#include "host/gpu/recording/RecordingBackend.h"

#include "support/LogLines.h"
#include "support/ShaderFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

class GraphicsFixture {
public:
    GraphicsFixture()
    {
        Log::create();
        shaders_ = std::make_unique<ShaderLoader>();
    }
    ~GraphicsFixture()
    {
        Graphics::destroy();
        shaders_.reset();
        Log::destroy();
    }
    GraphicsFixture(const GraphicsFixture&) = delete;
    GraphicsFixture& operator=(const GraphicsFixture&) = delete;

    // Destroy Graphics before the backend or window it was made on goes.
    host::HResult create(host::GpuBackend& backend, void* window = nullptr, uint32_t width = 800,
                         uint32_t height = 600, bool fullscreen = false, bool vsync = false)
    {
        return Graphics::create(&backend, window, width, height, fullscreen, vsync, 60);
    }
    Graphics& graphics() const { return *Graphics::getInstance(); }
    // From here on the Loader serves the shader files without these.
    void leaveOutShaders(const std::set<std::string>& paths)
    {
        shaders_.reset();
        shaders_ = std::make_unique<ShaderLoader>(paths);
    }

    // What the play scene does before drawing: clear, targets, a screen
    // camera of that size, the game's depth state and point sampling.
    void beginFrame(uint32_t width, uint32_t height)
    {
        Graphics& g = graphics();
        g.clear();
        g.bindRenderTargets();
        const host::Viewport viewport{0, 0, static_cast<float>(width), static_cast<float>(height), 0, 1};
        g.setViewport(&viewport);
        g.setPrimitiveTopology(static_cast<uint32_t>(host::PrimitiveTopology::TriangleList));
        g.bindRasterizerState();
        g.bindConstantBuffers();
        ASSERT_EQ(g.setProjection(0, static_cast<float>(width), static_cast<float>(height), 0, 0, 20.0f), host::S_OK);
        ASSERT_EQ(g.resetViewMatrix(), host::S_OK);
        ASSERT_EQ(g.resetWorldMatrix(), host::S_OK);
        g.setDepthStencilState(kDepthTestOnly);
        g.setSampler(kSamplerPointWrap, 4);
    }

private:
    std::unique_ptr<ShaderLoader> shaders_;
};

// The usual headless case: Graphics on a recording backend.
class RecordingGraphics : public GraphicsFixture {
public:
    ~RecordingGraphics() { Graphics::destroy(); }  // while the backend lives
    host::RecordingBackend backend;
};
