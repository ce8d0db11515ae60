// The shader files as the program reads them: through the Loader, from the
// packed game archive or loose files.
#include "engine/graphics/Graphics.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/platform/ThreadPool.h"
#include "host/gpu/recording/RecordingBackend.h"

#include "support/GraphicsFixture.h"
#include "support/SourceFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The fixture starts the log and a one-thread pool, but leaves the Loader to the test body,
// because the two tests need different read modes.
class GraphicsShaderFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::create();
        ASSERT_NE(ThreadPool::create(1), nullptr);
    }
    void TearDown() override
    {
        // The singletons go in the reverse of their creation order: Graphics and Loader from the
        // test body first, then the pool and the log from SetUp.
        Graphics::destroy();
        Loader::destroy();
        ThreadPool::destroy();
        Log::destroy();
    }

    host::HResult createGraphics() { return Graphics::create(&backend_, nullptr, 800, 600, false, false, 60); }

    TempFolder temp_;
    host::RecordingBackend backend_;
};

TEST_F(GraphicsShaderFilesTest, ShadersComeFromTheGameArchive)
{
    const fs::path archive = fs::path(QD_BINARY_DIR) / "data/game.dat";
    // Without a packed archive there is nothing to compare, so the test is skipped rather than
    // failed.
    if (!fs::exists(archive)) GTEST_SKIP() << "the data pipeline has not packed " << archive;
    fs::create_directories("data");
    fs::copy_file(archive, "data/game.dat");
    // ArchivesOnly keeps loose shader files from standing in for the packed ones.
    Loader::create({"data/game.dat", "save.dat"}, Loader::Mode::ArchivesOnly);

    ASSERT_EQ(createGraphics(), host::S_OK);
    Graphics::getInstance()->setShader(kVertexPCTM);
    const host::PipelineState& state = Graphics::getInstance()->getContext()->state();
    const std::vector<uint8_t> vertex = readSourceFile("data/game/shader/vsMainPCTM.cso");
    const std::vector<uint8_t> pixel = readSourceFile("data/game/shader/psMainPCTM.cso");
    // The strings are built from iterators, so zero bytes inside the compiled shaders take part in
    // the comparison.
    EXPECT_EQ(state.vertexShader->source(), std::string(vertex.begin(), vertex.end()));
    EXPECT_EQ(state.pixelShader->source(), std::string(pixel.begin(), pixel.end()));
}

TEST_F(GraphicsShaderFilesTest, MissingFileFailsItsStepAndGivesTheHandlesBack)
{
    // Vertex shaders are the only files written, so creation gets past their step and stops at the
    // pixel shaders.
    for (const char* path : kVertexShaderFiles) {
        const std::vector<uint8_t> bytes = readSourceFile(path);
        fs::create_directories(fs::path(path).parent_path());
        writeFileBytes(path, std::string(bytes.begin(), bytes.end()));
    }
    Loader* loader = Loader::create({"data/game.dat", "save.dat"}, Loader::Mode::LooseFirst);

    EXPECT_EQ(createGraphics(), host::E_FAIL);
    EXPECT_EQ(logLines().back(), L"createPixelShaders() ERROR!");
    // All three vertex shaders were made before the failure, so the stop came at the later step.
    EXPECT_EQ(backend_.count(host::GpuCall::CreateVertexShader), 3u);
    EXPECT_EQ(loader->getBytesInUse(), 0);  // every read was released
}

} // namespace
