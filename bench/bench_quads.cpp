// 65,533 textured VERTEX_PCTM sprites a frame in one batch through Graphics on
// the GL backend, against the same sprites drawn with SDL's own 2D renderer
// (SDL_RenderCopy from one texture). Frames per second, main-thread CPU time
// per frame, and at the end the ratio of the two frame times; also our own
// share of a frame (building and uploading the batch). Run it under a
// display (xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 gives llvmpipe).
#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/platform/ThreadPool.h"
#include "host/gpu/gl/GlBackend.h"
#include "host/gpu/gl/GlDevice.h"
#include "host/gpu/recording/RecordingBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kQuads = 65533;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSheet = 64;   // the sprite sheet's side
constexpr int kSprite = 8;   // one sprite cell's side
// Eight cells across and eight down, 64 in all, numbered row by row from 0.
constexpr int kCells = (kSheet / kSprite) * (kSheet / kSprite);
// Both window benchmarks draw exactly this many frames, so their averages rest on equal work.
constexpr uint32_t kFrames = 120;

// The shader files come through the Loader from the build's packed archive.
class GameArchive {
public:
    // The thread pool is made before the Loader, and the destructor takes them down in the
    // opposite order.
    GameArchive()
    {
        ThreadPool::create(1);
        Loader::create({std::string(QD_BINARY_DIR) + "/data/game.dat"}, Loader::Mode::ArchivesOnly);
    }
    ~GameArchive()
    {
        Loader::destroy();
        ThreadPool::destroy();
    }
    // The destructor tears down process-wide objects, so a copy would tear them down twice.
    GameArchive(const GameArchive&) = delete;
    GameArchive& operator=(const GameArchive&) = delete;
};

struct Sprite {
    float x, y;
    int cell;
};

// The same scene for both renderers, from a fixed seed.
std::vector<Sprite> makeScene()
{
    // One sprite for each quad the batch has room for.
    std::vector<Sprite> sprites(kQuads);
    uint32_t seed = 12345;
    auto next = [&seed] {
        // A linear congruential step whose unsigned arithmetic wraps at 2^32. The low 8 bits are
        // dropped because in such a generator they repeat after short periods. From 12345 the seed
        // becomes 87,628,868 and the result 342,300.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (Sprite& s : sprites) {
        // The remainder by 792 keeps x in 0 to 791, so an 8-pixel sprite ends inside the 800-pixel
        // window. The first result, 342,300, gives x = 156. The three draws are separate
        // statements, which fixes their order and so the scene.
        s.x = static_cast<float>(next() % (kWidth - kSprite));
        s.y = static_cast<float>(next() % (kHeight - kSprite));
        s.cell = static_cast<int>(next() % kCells);
    }
    return sprites;
}

// A sheet of round sprites with transparent corners, one hue per cell.
std::vector<uint32_t> makeSheet()
{
    std::vector<uint32_t> pixels(kSheet * kSheet);
    for (int y = 0; y < kSheet; ++y) {
        for (int x = 0; x < kSheet; ++x) {
            // Pixel (20, 10) lies in row 1, column 2, which is cell 10.
            const int cell = (y / kSprite) * (kSheet / kSprite) + x / kSprite;
            // Twice the distance from the cell's centre, which falls between pixels; doubling
            // keeps it whole, giving -7, -5 and so on up to 7. The test below compares with the
            // doubled radius squared, 64: a corner gives 49 + 49 = 98 and stays transparent, while
            // (-7, -3) gives 58 and is filled.
            const int dx = 2 * (x % kSprite) - kSprite + 1, dy = 2 * (y % kSprite) - kSprite + 1;
            const bool inside = dx * dx + dy * dy <= kSprite * kSprite;
            // Over cells 0 to 63 red runs from 64 to 253 and green from 255 down to 66, so neither
            // leaves its byte.
            const uint32_t r = 64 + 3 * static_cast<uint32_t>(cell), g = 255 - 3 * static_cast<uint32_t>(cell), b = 160;
            // Red sits in the lowest byte and alpha in the highest. In little-endian memory that
            // reads R, G, B, A, which fits both the GL texture's format and SDL's ABGR8888.
            pixels[static_cast<size_t>(y * kSheet + x)] = inside ? (r | g << 8 | b << 16 | 0xFFu << 24) : 0;
        }
    }
    return pixels;
}

// Texture coordinates of each cell of the sheet.
std::vector<std::array<float, 12>> makeCellCoordinates()
{
    std::vector<std::array<float, 12>> coordinates(kCells);
    for (int cell = 0; cell < kCells; ++cell) {
        const float x = static_cast<float>((cell % (kSheet / kSprite)) * kSprite);
        const float y = static_cast<float>((cell / (kSheet / kSprite)) * kSprite);
        // Left, top, right and bottom in sheet pixels: cell 10 gives 16, 8, 24, 16. These are
        // worked out once before the timed loop, so a frame only looks them up.
        const float rect[4] = {x, y, x + kSprite, y + kSprite};
        makeTextureCoordinates(coordinates[static_cast<size_t>(cell)].data(), rect, kSheet, kSheet, 0);
    }
    return coordinates;
}

// The frame's sprites appended to the batch, as a drawing owner does it.
void fillBatch(QuadBuffer<VERTEX_PCTM>& batch, const std::vector<Sprite>& sprites,
               const std::vector<std::array<float, 12>>& cellCoordinates)
{
    static const float white[4] = {1, 1, 1, 1};
    // Quads are appended, so without this the second frame would add to the first and outgrow a
    // batch made for kQuads.
    batch.clear();
    for (const Sprite& s : sprites) {
        Vector3 corners[4];
        makeQuad(corners, unitScale, 0.0f, Vector3{s.x, s.y, 0.0f}, kSprite, kSprite);
        addQuadPCTMTextured(batch.vertices, corners, white, cellCoordinates[static_cast<size_t>(s.cell)].data());
    }
}

// The window stays hidden, and the caller must destroy it. Null means SDL could not make it.
SDL_Window* makeWindow(Uint32 flags)
{
    return SDL_CreateWindow("QUARNDELVE bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                            flags | SDL_WINDOW_HIDDEN);
}

// Carry the two results to main. Each stays 0 when its benchmark was filtered out or skipped,
// which main uses to leave out the ratio.
double graphicsFrameSeconds = 0.0;
double sdlFrameSeconds = 0.0;

void report(benchmark::State& state, double seconds, double& frameSeconds)
{
    // Wall time of the whole loop divided by its frames: 2.4 seconds over 120 frames is 0.02
    // seconds each, or 50 fps. A repeated run overwrites the earlier value.
    frameSeconds = seconds / static_cast<double>(state.iterations());
    state.counters["fps"] = 1.0 / frameSeconds;
    state.counters["quads"] = kQuads;
}

void BM_GraphicsQuads(benchmark::State& state)
{
    // SDL keeps GL attributes for the whole process, so they are reset before this window is made.
    SDL_GL_ResetAttributes();
    SDL_Window* window = makeWindow(SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Log::create();
    GameArchive files;
    host::GlBackend backend;
    if (host::failed(Graphics::create(&backend, window, kWidth, kHeight, false, false, 60))) {
        // Early exits undo by hand what has been created so far; the archive and the backend are
        // undone by their destructors on return.
        state.SkipWithError(("Graphics: " + backend.lastError()).c_str());
        Graphics::destroy();
        Log::destroy();
        SDL_DestroyWindow(window);
        return;
    }
    Graphics& g = *Graphics::getInstance();

    const std::vector<uint32_t> sheet = makeSheet();
    host::Texture2DDesc desc;
    desc.width = kSheet;
    desc.height = kSheet;
    desc.format = host::Format::R8G8B8A8_UNORM;
    desc.usage = host::Usage::Immutable;
    desc.bindFlags = host::BIND_SHADER_RESOURCE;
    // A row is 64 * 4 = 256 bytes and the whole image 16,384. The texture is immutable, so its
    // pixels have to be given at creation.
    const host::SubresourceData data{sheet.data(), kSheet * 4, kSheet * kSheet * 4};
    host::Texture2D* texture = nullptr;
    host::ShaderResourceView* view = nullptr;
    g.getDevice()->createTexture2D(&desc, &data, &texture);
    g.getDevice()->createShaderResourceView(texture, nullptr, &view);
    // From here on only the view is used, so the local reference to the texture is given up.
    host::safeRelease(texture);

    const std::vector<std::array<float, 12>> cellCoordinates = makeCellCoordinates();
    const std::vector<Sprite> sprites = makeScene();
    // Allocated once before timing and reused by every frame.
    auto batch = std::make_unique<QuadBuffer<VERTEX_PCTM>>(kQuads);
    const host::Viewport viewport{0, 0, kWidth, kHeight, 0, 1};

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The frame's whole state is set again each time, so this cost is part of the measured
        // frame.
        g.clear();
        g.bindRenderTargets();
        g.setViewport(&viewport);
        g.setPrimitiveTopology(static_cast<uint32_t>(host::PrimitiveTopology::TriangleList));
        g.bindRasterizerState();
        g.bindConstantBuffers();
        g.setProjection(0, kWidth, kHeight, 0, 0, 20.0f);
        g.resetViewMatrix();
        g.resetWorldMatrix();
        g.setDepthStencilState(kDepthTestOnly);
        g.setSampler(kSamplerPointWrap, 4);
        g.setShaderResource(&view, 4);

        fillBatch(*batch, sprites, cellCoordinates);
        // The upload must follow the filling and come before the draw, since it passes on what
        // fillBatch has just written.
        batch->upload();
        g.setShader(kVertexPCTM);
        g.setBlendState(kBlendAlpha);
        batch->bind();
        batch->draw();
        // Presenting is timed here just as it is in the SDL benchmark, so both figures cover
        // complete frames.
        g.present();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    report(state, elapsed.count(), graphicsFrameSeconds);
    // The cast holds only because Graphics was created on a GlBackend above. The name is read
    // before Graphics is destroyed.
    state.SetLabel("Graphics on GL: " + static_cast<host::GlDevice*>(g.getDevice())->renderer());

    // The batch and the view are released while Graphics still exists; the window goes last
    // because the GL context was made for it.
    batch.reset();
    host::safeRelease(view);
    Graphics::destroy();
    Log::destroy();
    SDL_DestroyWindow(window);
}
// The fixed iteration count stops the library from choosing its own, and real time makes it report
// wall time instead of CPU time alone.
BENCHMARK(BM_GraphicsQuads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

// Our own share of a frame: building the batch and uploading it, on the
// recording backend so no driver time is counted.
void BM_BuildQuadBatch(benchmark::State& state)
{
    Log::create();
    GameArchive files;
    host::RecordingBackend backend;
    if (host::failed(Graphics::create(&backend, nullptr, kWidth, kHeight, false, false, 60))) {
        state.SkipWithError("Graphics on the recording backend");
    } else {
        const std::vector<std::array<float, 12>> cellCoordinates = makeCellCoordinates();
        const std::vector<Sprite> sprites = makeScene();
        // The batch lives in this inner block, so it is gone before Graphics::destroy below.
        auto batch = std::make_unique<QuadBuffer<VERTEX_PCTM>>(kQuads);
        for (auto _ : state) {
            fillBatch(*batch, sprites, cellCoordinates);
            batch->upload();
            // Drops the calls recorded in this round, so the record does not grow with the number
            // of iterations.
            backend.clearCalls();
        }
        state.counters["quads"] = kQuads;
    }
    Graphics::destroy();
    Log::destroy();
}
BENCHMARK(BM_BuildQuadBatch)->Unit(benchmark::kMillisecond);

void BM_SdlRendererQuads(benchmark::State& state)
{
    // Our context attributes (3.3 core) would keep SDL's GL renderer from starting.
    SDL_GL_ResetAttributes();
    // Has to be set before the renderer is created. It lets SDL gather the copies into larger
    // draws, which makes the comparison with our single batch a fair one.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = makeWindow(0);
    // Index -1 takes the first driver that supports the flags. Vertical sync is not requested.
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        if (window != nullptr) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::vector<uint32_t> sheet = makeSheet();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSheet, kSheet);
    SDL_UpdateTexture(texture, nullptr, sheet.data(), kSheet * 4);
    // Lets the transparent corners show what lies beneath, matching the alpha blending of the
    // other benchmark.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const std::vector<Sprite> sprites = makeScene();

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Sprite& s : sprites) {
            // The same cell arithmetic as makeCellCoordinates: cell 10 starts at (16, 8).
            const SDL_Rect source{(s.cell % (kSheet / kSprite)) * kSprite, (s.cell / (kSheet / kSprite)) * kSprite,
                                  kSprite, kSprite};
            const SDL_FRect target{s.x, s.y, kSprite, kSprite};
            SDL_RenderCopyF(renderer, texture, &source, &target);
        }
        SDL_RenderPresent(renderer);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    report(state, elapsed.count(), sdlFrameSeconds);
    state.SetLabel(std::string("SDL renderer: ") + info.name);

    // The texture goes first, because destroying a renderer also frees its textures.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_SdlRendererQuads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

} // namespace

// Written out instead of using BENCHMARK_MAIN, since SDL must be running before the benchmarks and
// the ratio can be printed only after both.
int main(int argc, char** argv)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_quads needs a display: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (graphicsFrameSeconds > 0.0 && sdlFrameSeconds > 0.0) {
        // Above 1 our frame is the shorter one: 30 ms for SDL against 10 ms for Graphics prints
        // 3.00.
        std::printf("frame time, SDL renderer / Graphics on GL: %.2f\n", sdlFrameSeconds / graphicsFrameSeconds);
    }
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
