// The one GPU device of the program: the display factory and its output, the
// device, its immediate context and the swap chain, the back-buffer and depth
// views, the shaders with their input layouts, the fixed pipeline states and
// the three constant buffers of the projection, view and world matrices.
// Drawing code picks states by small index. Main thread only.
#pragma once

#include "engine/graphics/ImageMetadata.h"
#include "engine/graphics/RenderStates.h"
#include "engine/graphics/VertexFormats.h"
#include "host/gpu/GpuBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LoadHandle;
struct SliceData;

// One slice's initial data in the device's 32-bit pitches; false when a
// pitch does not fit them.
bool makeSubresourceData(const SliceData& slice, host::SubresourceData& data);

class Graphics {
public:
    // With no instance: makes one with these values and initializes it. With
    // one: initializes it again (filling only what release emptied) and keeps
    // its values. `window` is the window's native handle.
    static host::HResult create(host::GpuBackend* backend, void* window, uint32_t width, uint32_t height,
                                bool fullscreen, bool vsync, uint32_t refreshRate);
    static Graphics* getInstance();
    static void destroy();

    // The twelve creation steps; each logs its name with "()" or "() ERROR!".
    host::HResult initialize();
    void release();

    // ---- Creation steps, in the order initialize runs them.
    host::HResult createDXGI();
    host::HResult createDisplayMode();
    host::HResult createDeviceAndSwapChain();
    host::HResult createBackBuffer();
    host::HResult createDepthBuffer();
    host::HResult createVertexShaders();
    host::HResult createPixelShaders();
    host::HResult createSampler();
    host::HResult createRasterizerState();
    host::HResult createBlendState();
    host::HResult createDepthStencilState();
    host::HResult createConstantBuffer();

    // ---- Per frame.
    // Clears to opaque black and depth 1, then unbinds everything.
    void clear();
    host::HResult resetWorldMatrix();
    host::HResult resetViewMatrix();
    host::HResult setProjection(float left, float right, float bottom, float top, float nearZ, float farZ);
    // Translation by the three floats x, y, z.
    host::HResult setWorldTranslation(const float* position);
    void bindRasterizerState();
    void bindRenderTargets();
    void bindConstantBuffers();
    void setViewport(const host::Viewport* viewport);
    void setPrimitiveTopology(uint32_t topology);
    // VertexType; 3 is taken as 0, anything above binds nothing.
    void setShader(uint32_t vertexType);
    // BlendMode; 9 is taken as 0, anything above binds nothing.
    void setBlendState(uint32_t mode);
    // DepthStencilId; 2 is taken as 0, anything above binds nothing.
    void setDepthStencilState(uint32_t id);
    // SamplerId on a stage (0 vertex ... 4 pixel, 5 compute; others pixel);
    // 4 is taken as 0, anything above binds nothing.
    void setSampler(uint32_t id, uint32_t stage);
    // Binds one view to slot 0 of the stage; a null pointer does nothing.
    void setShaderResource(host::ShaderResourceView* const* view, uint32_t stage);
    // Map with discard, copy, unmap. Refused without mapping for a null buffer
    // or more bytes than the buffer holds.
    host::HResult updateBuffer(const void* data, uint32_t size, host::Buffer* buffer);
    // Nothing for a count of 0.
    void drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex);
    host::HResult present();
    // A hung or reset device is rebuilt in place; other removal reasons are
    // returned as they are.
    host::HResult checkDevice();

    host::HResult createBuffer(const host::BufferDesc& desc, const void* initialData, host::Buffer** buffer);
    // One immutable texture array from the done reads of an image list, slice
    // i from handle i, every slice at the size of the last image, and its
    // view. E_FAIL for a null or zero argument; otherwise the first decode or
    // device failure, with nothing made. The metadata is the array's.
    host::HResult createTextureArray(LoadHandle* const* handles, uint32_t count, host::ShaderResourceView** view,
                                     ImageMetadata* metadata);
    host::Device* getDevice() const { return device_; }
    host::DeviceContext* getContext() const { return context_; }
    host::SwapChain* getSwapChain() const { return swapChain_; }

    // ---- Display size and modes.
    uint32_t getWidth() const { return width_; }
    uint32_t getHeight() const { return height_; }
    // Stored only; applyDisplayMode makes it happen.
    void setResolution(uint32_t width, uint32_t height);
    // Fits a size into the display (the largest mode in full screen, else the
    // desktop), then into 800 x 600 to 1920 x 1200.
    void clampResolution(uint32_t* width, uint32_t* height);
    host::HResult getLargestDisplayMode(host::Rect* rect);
    host::HResult getDesktopRect(host::Rect* rect);
    // True (failure) for a null pointer.
    bool getDisplayModes(uint32_t* count, host::ModeDesc** modes);
    // Clamps the stored size and describes the mode to use; logs it.
    void makeDisplayModeDesc(host::ModeDesc* desc);
    host::HResult applyDisplayMode();
    host::HResult resizeBuffers();
    host::HResult isFullscreen(bool* fullscreen);
    host::HResult setFullscreenState(bool fullscreen);
    void setFullscreenFlag(bool fullscreen) { fullscreen_ = fullscreen; }
    bool getFullscreenFlag() const { return fullscreen_; }
    bool getVsync() const { return vsync_; }
    void setVsync(bool vsync) { vsync_ = vsync; }
    host::FeatureLevel getFeatureLevel() const { return featureLevel_; }

    static constexpr uint32_t kMinWidth = 800;
    static constexpr uint32_t kMinHeight = 600;
    static constexpr uint32_t kMaxWidth = 1920;
    static constexpr uint32_t kMaxHeight = 1200;

    // Constant buffers: the slot of each matrix.
    static constexpr uint32_t kProjectionBuffer = 0;
    static constexpr uint32_t kViewBuffer = 1;
    static constexpr uint32_t kWorldBuffer = 2;
    static constexpr uint32_t kConstantBufferCount = 3;

private:
    Graphics(host::GpuBackend* backend, void* window, uint32_t width, uint32_t height, bool fullscreen, bool vsync,
             uint32_t refreshRate);
    ~Graphics();

    host::HResult writeMatrix(uint32_t buffer, const float (&matrix)[4][4]);

    static Graphics* instance_;

    host::GpuBackend* backend_;
    host::Factory* factory_ = nullptr;
    host::Adapter* adapter_ = nullptr;
    host::Output* output_ = nullptr;
    host::Device* device_ = nullptr;
    host::DeviceContext* context_ = nullptr;
    host::SwapChain* swapChain_ = nullptr;
    host::FeatureLevel featureLevel_ = host::FeatureLevel::Level_10_1;
    uint32_t displayModeCount_ = 0;
    std::unique_ptr<host::ModeDesc[]> displayModes_;
    host::RenderTargetView* renderTargetView_ = nullptr;
    host::DepthStencilView* depthStencilView_ = nullptr;
    std::unique_ptr<host::InputLayout*[]> inputLayouts_;
    std::unique_ptr<host::VertexShader*[]> vertexShaders_;
    std::unique_ptr<host::PixelShader*[]> pixelShaders_;
    std::unique_ptr<host::SamplerState*[]> samplers_;
    host::RasterizerState* rasterizerState_ = nullptr;
    std::unique_ptr<host::BlendState*[]> blendStates_;
    std::unique_ptr<host::DepthStencilState*[]> depthStencilStates_;
    std::unique_ptr<host::Buffer*[]> constantBuffers_;
    void* window_;
    uint32_t width_;
    uint32_t height_;
    uint32_t refreshRate_;
    bool fullscreen_;
    bool vsync_;
};
