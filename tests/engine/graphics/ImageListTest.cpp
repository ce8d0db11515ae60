// Image lists read through the real loader from an archive built by the
// test: registering, polling, building once, failures and their log lines,
// and the image look-up drawing objects use.
#include "engine/graphics/ImageListManager.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/TextureSlices.h"
#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "support/GraphicsFixture.h"
#include "support/ImageListArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace hr = host::hr;

const std::string kFolder = "data/game/image/test/";
const std::string kList = kFolder + "test.list";

using host::GpuCall;

// The BGRA bytes a tagged canvas's pixel (x, y) decodes to.
std::vector<uint8_t> taggedTexel(uint8_t tag, uint32_t x, uint32_t y)
{
    // Blue holds y, green holds x and red holds the tag, so a mixed-up slice, row or column gives
    // different bytes. Tag 3 at (7, 3) is {3, 7, 3, 255}.
    return {uint8_t(y), uint8_t(x), tag, 255};
}

size_t countOf(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    // The search resumes one character after the last hit, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class ImageListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so the tests can rely on a
        // live device.
        ASSERT_EQ(gpu.create(gpu.backend), host::S_OK);
        // Creating the device makes a texture of its own for the depth buffer. Without this reset
        // builds() would start at 1 and the exact counts below would be off.
        gpu.backend.clearCalls();  // the device's own buffers and views
    }
    // The lists go while the recording device and the archive still exist, since members are
    // destroyed only after TearDown.
    void TearDown() override { manager.clear(); }

    // A list is built as one texture array, so the number of textures created since the last reset
    // is the number of builds.
    uint32_t builds() const { return gpu.backend.count(GpuCall::CreateTexture2D); }
    // Texel (x, y) of a slice of a built list, as the GPU keeps it.
    static std::vector<uint8_t> texel(const ImageList& list, uint32_t slice, uint32_t x, uint32_t y)
    {
        // The list must be built: a list that is not has a null view, which is dereferenced here.
        const host::Texture2D& texture = *list.getView()->texture();
        const host::Texture2DDesc& desc = texture.desc();
        // Slices lie one after another with no row padding, at four bytes a texel. In an 8 by 4
        // array, texel (7, 3) of slice 2 is at ((2 * 4 + 3) * 8 + 7) * 4 = 380, the last four
        // bytes of 384. Widening the slice first keeps the sum out of 32 bits.
        const size_t at = ((size_t{slice} * desc.height + y) * desc.width + x) * 4;
        return {texture.contents().begin() + static_cast<ptrdiff_t>(at),
                texture.contents().begin() + static_cast<ptrdiff_t>(at + 4)};
    }

    // A list of images of `size` pixels, tagged 1, 2, ... in list order.
    void addTaggedList(const std::vector<std::string>& names, int width = 8, int height = 4)
    {
        archive.addList(kFolder, "test.list", names);
        for (size_t i = 0; i < names.size(); ++i) {
            // Tags start at 1, so slice s is expected to hold tag s + 1. The tag is one byte,
            // which limits a list to 255 distinct images.
            archive.addPng(kFolder + names[i], taggedCanvas(static_cast<uint8_t>(i + 1), width, height));
        }
    }
    // Registers the lists and polls them as the loading step does.
    void load(const std::vector<std::string>& paths)
    {
        // The archive's files are added before the loader starts, and the loader runs before a
        // list asks it for reads.
        archive.startLoader();
        for (const std::string& path : paths) {
            manager.add(path);
        }
        // A read that failed also counts as loaded, so the wait ends for missing files too. A
        // timeout leaves only this helper; the calling test goes on.
        ASSERT_TRUE(ImageListArchive::waitFor([&] { return manager.allLoaded(); }));
    }
    static const std::wstring& log() { return Log::getInstance()->text(); }

    ImageListArchive archive;
    RecordingGraphics gpu;
    // Declared last and so destroyed first, before the device and the archive its lists depend on.
    ImageListManager manager;
};

TEST_F(ImageListTest, AddingTwiceKeepsTheFirstListAndItsReads)
{
    addTaggedList({"a.png", "b.png"});
    load({kList});
    ImageList* first = manager.find(kList);
    ASSERT_NE(first, nullptr);
    // The encoded files stay in memory after loading, until the list is built or dropped, so the
    // count is above zero here.
    const int64_t bytes = Loader::getInstance()->getBytesInUse();
    EXPECT_GT(bytes, 0);

    // The second registration must be ignored entirely. A replaced list would change the pointer,
    // and a repeated read would raise the bytes in use.
    manager.add(kList);
    EXPECT_EQ(manager.find(kList), first);
    EXPECT_EQ(manager.size(), 1u);
    EXPECT_TRUE(manager.allLoaded());
    EXPECT_EQ(Loader::getInstance()->getBytesInUse(), bytes);

    // Every read the list made is given back with it.
    manager.clear();
    EXPECT_EQ(manager.find(kList), nullptr);
    EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
}

TEST_F(ImageListTest, ActivatingTwiceBuildsOnceAndGivesTheFileBytesBack)
{
    addTaggedList({"a.png", "b.png", "c.png"});
    load({kList});
    EXPECT_FALSE(manager.anyFailed());

    // The first call decodes, creates the texture and its view, and binds it; the second finds the
    // list built and only binds. That gives one texture, one view and two binds.
    EXPECT_EQ(manager.activate(kList), hr::S_OK);
    EXPECT_EQ(manager.activate(kList), hr::S_OK);
    EXPECT_EQ(builds(), 1u);
    EXPECT_EQ(gpu.backend.count(GpuCall::CreateShaderResourceView), 1u);

    const ImageList& list = *manager.find(kList);
    ASSERT_TRUE(list.isBuilt());
    // Building releases the load handles, which is what brings the loader's bytes back to zero.
    // From then on the list counts as loaded because it is built, not because of its reads.
    EXPECT_FALSE(list.hasHandles());
    EXPECT_FALSE(manager.anyFailed());
    EXPECT_TRUE(manager.allLoaded());
    EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
    EXPECT_EQ(list.getMetadata().width, 8u);
    EXPECT_EQ(list.getMetadata().height, 4u);
    EXPECT_EQ(list.getMetadata().format, host::Format::B8G8R8A8_UNORM);

    // One immutable array of three slices in the decoded format, viewed whole.
    const host::Texture2DDesc& desc = list.getView()->texture()->desc();
    EXPECT_EQ(desc.width, 8u);
    EXPECT_EQ(desc.height, 4u);
    EXPECT_EQ(desc.arraySize, 3u);
    EXPECT_EQ(desc.mipLevels, 1u);
    EXPECT_EQ(desc.format, host::Format::B8G8R8A8_UNORM);
    EXPECT_EQ(desc.usage, host::Usage::Immutable);
    EXPECT_EQ(desc.bindFlags, uint32_t{host::BIND_SHADER_RESOURCE});
    const host::ShaderResourceViewDesc& view = list.getView()->desc();
    EXPECT_EQ(view.viewDimension, host::SrvDimension::Texture2DArray);
    EXPECT_EQ(view.format, host::Format::B8G8R8A8_UNORM);
    EXPECT_EQ(view.arraySize, 3u);
    for (uint32_t slice = 0; slice < 3; ++slice) {
        // The far corner is read because its offset depends on width, height and slice together; a
        // wrong pitch would land on another texel.
        EXPECT_EQ(texel(list, slice, 7, 3), taggedTexel(uint8_t(slice + 1), 7, 3)) << slice;
    }

    // Each activation binds the array to slot 0 of the pixel stage.
    EXPECT_EQ(gpu.backend.count(GpuCall::SetShaderResources), 2u);
    const host::RecordedCall* bind = gpu.backend.last(GpuCall::SetShaderResources);
    ASSERT_NE(bind, nullptr);
    // The recorded call keeps the bound view as its object, the shader stage in a and the slot in
    // b.
    EXPECT_EQ(bind->object, list.getView());
    EXPECT_EQ(bind->a, uint64_t{static_cast<uint32_t>(host::ShaderStage::Pixel)});
    EXPECT_EQ(bind->b, 0u);
}

TEST_F(ImageListTest, ActivatingAnUnregisteredListFails)
{
    addTaggedList({"a.png"});
    load({kList});
    // The failure comes before any device work, and the list that is registered is not bound in
    // its place.
    EXPECT_EQ(manager.activate(kFolder + "other.list"), hr::E_FAIL);
    EXPECT_EQ(builds(), 0u);
    EXPECT_EQ(gpu.backend.count(GpuCall::SetShaderResources), 0u);
}

TEST_F(ImageListTest, ImageInfoGivesTheArraySizeAndEachSlice)
{
    // Width and height differ from each other, so swapped outputs would show.
    addTaggedList({"a.png", "b.png", "c.png"}, 16, 8);
    load({kList});
    ASSERT_EQ(manager.activate(kList), hr::S_OK);
    const char* list = kList.c_str();

    struct Case {
        const char* name;
        // The look-up returns true for failure, so this is the expected return value itself.
        bool failed;
        float slice;
    };
    // An unknown name fails but still fills the outputs: the size is that of the array and the
    // slice is the image count, here 3, one past the last valid slice. Callers must test the
    // result before they use the slice.
    for (const Case& c : {Case{"a.png", false, 0.0f}, Case{"c.png", false, 2.0f}, Case{"b.png", false, 1.0f},
                          Case{"missing.png", true, 3.0f}, Case{"", true, 3.0f},
                          // The look-up key is folder + name: a whole path is not a name.
                          Case{"data/game/image/test/a.png", true, 3.0f}}) {
        float width = -1, height = -1, slice = -1;
        EXPECT_EQ(manager.getImageInfo(&width, &height, &slice, list, c.name), c.failed) << c.name;
        EXPECT_EQ(slice, c.slice) << c.name;
        EXPECT_EQ(width, 16.0f) << c.name;
        EXPECT_EQ(height, 8.0f) << c.name;
    }

    // Without a slice output or a name only the size is asked for.
    float width = -1, height = -1, slice = -1;
    // With no slice to fill the name is not looked up, so even an unknown name succeeds.
    EXPECT_FALSE(manager.getImageInfo(&width, &height, nullptr, list, "missing.png"));
    EXPECT_EQ(width, 16.0f);
    // A null name skips the search as well and leaves the slice at its starting -1.
    EXPECT_FALSE(manager.getImageInfo(nullptr, &height, &slice, list, nullptr));
    EXPECT_EQ(height, 8.0f);
    EXPECT_EQ(slice, -1.0f);

    // An unknown or null list touches nothing.
    width = height = slice = -1;
    EXPECT_TRUE(manager.getImageInfo(&width, &height, &slice, "data/none.list", "a.png"));
    EXPECT_TRUE(manager.getImageInfo(&width, &height, &slice, nullptr, "a.png"));
    EXPECT_EQ(width, -1.0f);
    EXPECT_EQ(height, -1.0f);
    EXPECT_EQ(slice, -1.0f);
}

TEST_F(ImageListTest, TheFreeLookUpUsesTheInstalledManager)
{
    addTaggedList({"a.png", "b.png"});
    load({kList});
    float slice = -1;
    // No manager is installed yet, so the look-up fails although the fixture's manager has loaded
    // the list.
    EXPECT_TRUE(getImageInfo(nullptr, nullptr, &slice, kList.c_str(), "b.png"));
    {
        ImageListManager other;
        ImageListManager::install(&other);
        // The installed manager is asked and no other: this one holds no lists, so the name is not
        // found.
        EXPECT_TRUE(getImageInfo(nullptr, nullptr, &slice, kList.c_str(), "b.png"));
    }
    // A manager that goes uninstalls itself.
    EXPECT_EQ(ImageListManager::installed(), nullptr);
    // The list is loaded but never activated here. Names resolve as soon as the list is read, so
    // b.png gives slice 1 before any texture exists.
    ImageListManager::install(&manager);
    EXPECT_FALSE(getImageInfo(nullptr, nullptr, &slice, kList.c_str(), "b.png"));
    EXPECT_EQ(slice, 1.0f);
    // The installed pointer is global, so it is reset before the next test runs.
    ImageListManager::install(nullptr);
}

TEST_F(ImageListTest, ImagesOfDifferentSizesComeOutAtTheLastImagesSize)
{
    // Order matters: the last image, 6 by 4, sets the size of the array, though the first is
    // wider.
    archive.addList(kFolder, "test.list", {"wide.png", "small.png", "last.png"});
    archive.addPng(kFolder + "wide.png", taggedCanvas(1, 12, 2));
    archive.addPng(kFolder + "small.png", taggedCanvas(2, 3, 3));
    archive.addPng(kFolder + "last.png", taggedCanvas(3, 6, 4));
    load({kList});
    ASSERT_EQ(manager.activate(kList), hr::S_OK);

    const ImageList& list = *manager.find(kList);
    EXPECT_EQ(list.getMetadata().width, 6u);
    EXPECT_EQ(list.getMetadata().height, 4u);
    ASSERT_EQ(list.getView()->texture()->desc().arraySize, 3u);
    // Larger images are cropped, smaller ones padded with transparent texels.
    const uint32_t sizes[3][2] = {{12, 2}, {3, 3}, {6, 4}};
    const std::vector<uint8_t> transparent = {0, 0, 0, 0};
    for (uint32_t slice = 0; slice < 3; ++slice) {
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 6; ++x) {
                // The images keep their top-left corner and are not scaled. In slice 0, texel (5,
                // 1) is a source pixel while (5, 2) is padding, because the 12 by 2 image is cut
                // in width and filled in height. In slice 1, x = 3 is already padding.
                const bool inside = x < sizes[slice][0] && y < sizes[slice][1];
                EXPECT_EQ(texel(list, slice, x, y), inside ? taggedTexel(uint8_t(slice + 1), x, y) : transparent)
                    << "slice " << slice << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(ImageListTest, ListsThatNameNoImagesFailAndAreLogged)
{
    // Three ways to end up without images: a well-formed list with no entries, a file that is not
    // a list, and a path the archive does not hold.
    archive.addList(kFolder, "test.list", {});
    archive.addFile(kFolder + "foreign.list", {'N', 'O', 'T', 'A', 'L', 'I', 'S', 'T'});
    const std::vector<std::string> paths = {kList, kFolder + "foreign.list", kFolder + "missing.list"};
    load(paths);

    for (const std::string& path : paths) {
        // A list that failed stays registered, so it can still be found and asked about its state.
        const ImageList& list = *manager.find(path);
        EXPECT_TRUE(list.anyFailed()) << path;
        EXPECT_EQ(list.getCount(), 0u) << path;
        EXPECT_EQ(list.getFolder(), "") << path;
        EXPECT_EQ(manager.activate(path), hr::E_FAIL) << path;
    }
    EXPECT_TRUE(manager.anyFailed());
    EXPECT_EQ(builds(), 0u);
    // The empty list has its own message because its file was read properly. A file with foreign
    // content is reported as a read error, just like an absent one.
    EXPECT_EQ(countOf(log(), L"Image list ERROR! : " + std::wstring(kList.begin(), kList.end()) +
                                 L" names no images\n"),
              1u);
    EXPECT_EQ(countOf(log(), L"Read file ERROR! : data/game/image/test/foreign.list\n"), 1u);
    EXPECT_EQ(countOf(log(), L"Read file ERROR! : data/game/image/test/missing.list\n"), 1u);
}

TEST_F(ImageListTest, AMissingImageFailsTheListAndIsLoggedOnce)
{
    archive.addList(kFolder, "test.list", {"a.png", "gone.png", "c.png"});
    archive.addPng(kFolder + "a.png", taggedCanvas(1, 4, 4));
    archive.addPng(kFolder + "c.png", taggedCanvas(3, 4, 4));
    load({kList});

    // The failure is polled repeatedly, as a loading step would do, and must not add a log line
    // each time.
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_TRUE(manager.anyFailed());
    }
    EXPECT_EQ(manager.activate(kList), hr::E_FAIL);
    EXPECT_EQ(builds(), 0u);
    // A failed read stops the activation before the build, so the handles of the images that did
    // arrive are kept until the list goes.
    EXPECT_TRUE(manager.find(kList)->hasHandles());
    EXPECT_EQ(countOf(log(), L"Read file ERROR! : data/game/image/test/gone.png\n"), 1u);
    // Counting the bare marker shows that the refused activation logged nothing further.
    EXPECT_EQ(countOf(log(), L"ERROR!"), 1u);
}

TEST_F(ImageListTest, AnUndecodableImageFailsTheListAndIsLogged)
{
    archive.addList(kFolder, "test.list", {"a.png", "broken.png"});
    archive.addPng(kFolder + "a.png", taggedCanvas(1, 4, 4));
    archive.addFile(kFolder + "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    load({kList});
    // Loading only fetches bytes. The damage is found when activation decodes them, so the list
    // looks sound until then.
    EXPECT_FALSE(manager.anyFailed());

    EXPECT_TRUE(hr::failed(manager.activate(kList)));
    const ImageList& list = *manager.find(kList);
    EXPECT_FALSE(list.isBuilt());
    // Once a build has begun the handles are released whether or not it succeeds, so a failed list
    // holds no file memory.
    EXPECT_FALSE(list.hasHandles());
    EXPECT_TRUE(manager.anyFailed());
    EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
    EXPECT_EQ(countOf(log(), L"Decode image ERROR! : data/game/image/test/broken.png"), 1u);
    // The match stops at the start of the code, so the test does not depend on which error the
    // decoder reports.
    EXPECT_EQ(countOf(log(), L"Image list ERROR! : data/game/image/test/test.list (0x"), 1u);

    // Nothing is tried again.
    EXPECT_EQ(manager.activate(kList), hr::E_FAIL);
    EXPECT_EQ(builds(), 0u);
}

TEST_F(ImageListTest, ADeviceThatRefusesTheArrayFailsTheList)
{
    addTaggedList({"a.png", "b.png"});
    // Started once for both rounds, which is why the load helper is not used inside the loop.
    archive.startLoader();
    // The build can fail at either of two steps. In the second round the texture already exists
    // when its view is refused, and the list must still end without a view.
    for (const GpuCall refused : {GpuCall::CreateTexture2D, GpuCall::CreateShaderResourceView}) {
        SCOPED_TRACE(host::gpuCallName(refused));
        // Registering a known path keeps the old list, so the one that failed in the first round
        // has to be dropped to be read afresh.
        manager.clear();
        manager.add(kList);
        ASSERT_TRUE(ImageListArchive::waitFor([&] { return manager.allLoaded(); }));
        gpu.backend.failCall(refused, 1, host::E_OUTOFMEMORY);

        // The device's own error code comes back to the caller unchanged, and the log line shows
        // it as 0x8007000E.
        EXPECT_EQ(manager.activate(kList), host::E_OUTOFMEMORY);
        const ImageList& list = *manager.find(kList);
        EXPECT_EQ(list.getView(), nullptr);
        EXPECT_FALSE(list.hasHandles());
        EXPECT_TRUE(manager.anyFailed());
        EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
        EXPECT_EQ(gpu.backend.count(GpuCall::SetShaderResources), 0u);
        EXPECT_NE(log().find(L"Image list ERROR! : data/game/image/test/test.list (0x8007000E)\n"),
                  std::wstring::npos);
        // The faults are lifted so that the next round gets past texture creation and reaches the
        // view.
        gpu.backend.clearFaults();
    }
}

TEST_F(ImageListTest, WithoutGraphicsNothingIsBuiltAndTheReadsAreKept)
{
    addTaggedList({"a.png"});
    load({kList});
    Graphics::destroy();
    // Having no device is not held against the list: the call fails before the build, the reads
    // are kept and the list is not marked as failed.
    EXPECT_EQ(manager.activate(kList), host::E_FAIL);
    EXPECT_TRUE(manager.find(kList)->hasHandles());
    EXPECT_FALSE(manager.anyFailed());
}

TEST_F(ImageListTest, OnlyUnbuiltListsCountAsFailedOrPending)
{
    addTaggedList({"a.png"});
    // A separate folder keeps the two lists apart; the first is built and the second names
    // nothing.
    archive.addList(kFolder + "empty/", "empty.list", {});
    load({kList});
    ASSERT_EQ(manager.activate(kList), hr::S_OK);
    EXPECT_FALSE(manager.anyFailed());

    manager.add(kFolder + "empty/empty.list");
    // No wait is needed, since a list without images has no image reads pending. It counts as
    // loaded and as failed at once.
    EXPECT_TRUE(manager.allLoaded());
    EXPECT_TRUE(manager.anyFailed());
    // With no lists registered there is nothing to wait for and nothing that failed.
    EXPECT_TRUE(ImageListManager().allLoaded());
    EXPECT_FALSE(ImageListManager().anyFailed());
}

TEST_F(ImageListTest, RemovingTheLoadListLeavesTheOthers)
{
    // This folder and the file name below must spell the path in kLoadList, or the activation
    // would not find its image.
    const std::string loadFolder = "data/game/image/scene/series/vantrisk/load/";
    addTaggedList({"a.png"});
    archive.addList(loadFolder, "load.list", {"load00.png"});
    archive.addPng(loadFolder + "load00.png", taggedCanvas(9, 4, 4));
    load({kList, ImageListManager::kLoadList});
    ASSERT_EQ(manager.activate(ImageListManager::kLoadList), hr::S_OK);

    manager.removeLoadList();
    EXPECT_EQ(manager.find(ImageListManager::kLoadList), nullptr);
    EXPECT_NE(manager.find(kList), nullptr);
    // Removing it again when it is gone does nothing, and the other list stays.
    manager.removeLoadList();
    EXPECT_EQ(manager.size(), 1u);
}

TEST_F(ImageListTest, TheGamesCommonListStartsWithAnOpaqueWhiteTexel)
{
    // Untextured quads sample texel (0, 0) of slice 0 of the bound list.
    const std::string game = std::string(QD_BINARY_DIR) + "/data/game.dat";
    const std::string common = "data/game/image/common/common.list";
    // The manager holds no lists yet, so no load handle outlives the loader that is replaced here.
    Loader::destroy();  // the fixture's, which serves the shaders alone
    ASSERT_NE(Loader::create({game}, Loader::Mode::ArchivesOnly), nullptr);
    manager.add(common);
    ASSERT_TRUE(ImageListArchive::waitFor([&] { return manager.allLoaded(); }));
    ASSERT_FALSE(manager.anyFailed());
    ASSERT_EQ(manager.activate(common), hr::S_OK);

    float width = 0, height = 0, slice = -1;
    EXPECT_FALSE(manager.getImageInfo(&width, &height, &slice, common.c_str(), "gamefont00.png"));
    // Slice 0 means the font image is the first entry of the list, which puts its corner texel
    // where untextured quads sample.
    EXPECT_EQ(slice, 0.0f);
    EXPECT_EQ(width, 512.0f);
    EXPECT_EQ(height, 512.0f);
    EXPECT_EQ(texel(*manager.find(common), 0, 0, 0), (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST(TextureArray, RefusesMissingArguments)
{
    RecordingGraphics gpu;
    ASSERT_EQ(gpu.create(gpu.backend), host::S_OK);
    Graphics& graphics = gpu.graphics();
    // The array is valid but its only handle is null, which is the case the last call tests. The
    // calls before it each leave out one argument.
    LoadHandle* handles[1] = {nullptr};
    host::ShaderResourceView* view = nullptr;
    ImageMetadata metadata;
    EXPECT_EQ(graphics.createTextureArray(nullptr, 1, &view, &metadata), host::E_FAIL);
    EXPECT_EQ(graphics.createTextureArray(handles, 0, &view, &metadata), host::E_FAIL);
    EXPECT_EQ(graphics.createTextureArray(handles, 1, nullptr, &metadata), host::E_FAIL);
    EXPECT_EQ(graphics.createTextureArray(handles, 1, &view, nullptr), host::E_FAIL);
    EXPECT_EQ(graphics.createTextureArray(handles, 1, &view, &metadata), host::E_FAIL);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(gpu.backend.count(GpuCall::CreateTexture2D), 1u);  // the depth buffer only
}

TEST(TextureArray, PitchesMustFitTheDevicesThirtyTwoBits)
{
    // Adding 1 to this must not wrap, so size_t has to be wider than 32 bits here.
    constexpr size_t kMax = UINT32_MAX;
    struct Case {
        size_t row, slice;
        bool fits;
    };
    // Either pitch alone can be too large. In the last case the row pitch is 4294967300, which
    // would be cut to a plausible 4 if it were narrowed without a check.
    for (const Case& c : {Case{64, 64 * 16, true}, Case{kMax, kMax, true}, Case{kMax + 1, kMax + 1, false},
                          Case{4, kMax + 1, false}, Case{size_t{1} << 32 | 4, 16, false}}) {
        const uint8_t pixel = 0;
        // The sevens are markers that show whether a refused call wrote to the pitches.
        host::SubresourceData data{nullptr, 7, 7};
        EXPECT_EQ(makeSubresourceData(SliceData{&pixel, c.row, c.slice}, data), c.fits) << c.row << " " << c.slice;
        if (c.fits) {
            EXPECT_EQ(data.sysMem, &pixel);
            EXPECT_EQ(data.sysMemPitch, c.row);
            EXPECT_EQ(data.sysMemSlicePitch, c.slice);
        } else {
            EXPECT_EQ(data.sysMemPitch, 7u) << "left as it was";
        }
    }
}

} // namespace
