// Image lists read through the real loader from an archive built by the
// test: registering, polling, building once, failures and their log lines,
// and the image look-up drawing objects use.
#include "engine/graphics/ImageListManager.h"

#include "engine/app/Log.h"
#include "engine/graphics/TextureSlices.h"
#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"
#include "support/ImageListArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace hr = host::hr;

const std::string kFolder = "data/game/image/test/";
const std::string kList = kFolder + "test.list";

// Stands in for the GPU upload: decodes, counts and keeps the slices.
struct Builds {
    uint32_t count = 0;
    TextureSlices slices;
};
Builds builds;

host::HResult decodeAndKeep(LoadHandle* const* handles, uint32_t count, ImageMetadata* metadata)
{
    ++builds.count;
    std::vector<ImageFile> files;
    for (uint32_t i = 0; i < count; ++i) {
        files.push_back(ImageFile{handles[i]->getData(), handles[i]->getSize(), handles[i]->getName()});
    }
    const host::HResult result = builds.slices.build(files);
    if (hr::succeeded(result)) {
        *metadata = builds.slices.metadata();
    }
    return result;
}

size_t countOf(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class ImageListTest : public testing::Test {
protected:
    void SetUp() override
    {
        builds.count = 0;
        builds.slices.release();
        ImageList::setTextureArrayMaker(&decodeAndKeep);
    }
    void TearDown() override
    {
        manager.clear();
        ImageList::setTextureArrayMaker(nullptr);
        builds.slices.release();
    }

    // A list of images of `size` pixels, tagged 1, 2, ... in list order.
    void addTaggedList(const std::vector<std::string>& names, int width = 8, int height = 4)
    {
        archive.addList(kFolder, "test.list", names);
        for (size_t i = 0; i < names.size(); ++i) {
            archive.addPng(kFolder + names[i], taggedCanvas(static_cast<uint8_t>(i + 1), width, height));
        }
    }
    // Registers the lists and polls them as the loading step does.
    void load(const std::vector<std::string>& paths)
    {
        archive.startLoader();
        for (const std::string& path : paths) {
            manager.add(path);
        }
        ASSERT_TRUE(ImageListArchive::waitFor([&] { return manager.allLoaded(); }));
    }
    static const std::wstring& log() { return Log::getInstance()->text(); }

    ImageListArchive archive;
    ImageListManager manager;
};

TEST_F(ImageListTest, AddingTwiceKeepsTheFirstListAndItsReads)
{
    addTaggedList({"a.png", "b.png"});
    load({kList});
    ImageList* first = manager.find(kList);
    ASSERT_NE(first, nullptr);
    const int64_t bytes = Loader::getInstance()->getBytesInUse();
    EXPECT_GT(bytes, 0);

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

    EXPECT_EQ(manager.activate(kList), hr::S_OK);
    EXPECT_EQ(manager.activate(kList), hr::S_OK);
    EXPECT_EQ(builds.count, 1u);
    EXPECT_EQ(builds.slices.count(), 3u);

    const ImageList& list = *manager.find(kList);
    EXPECT_TRUE(list.isBuilt());
    EXPECT_FALSE(list.hasHandles());
    EXPECT_FALSE(manager.anyFailed());
    EXPECT_TRUE(manager.allLoaded());
    EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
    EXPECT_EQ(list.getMetadata().width, 8u);
    EXPECT_EQ(list.getMetadata().height, 4u);
    EXPECT_EQ(list.getMetadata().format, DxgiFormat::B8G8R8A8_UNORM);
}

TEST_F(ImageListTest, ActivatingAnUnregisteredListFails)
{
    addTaggedList({"a.png"});
    load({kList});
    EXPECT_EQ(manager.activate(kFolder + "other.list"), hr::E_FAIL);
    EXPECT_EQ(builds.count, 0u);
}

TEST_F(ImageListTest, ImageInfoGivesTheArraySizeAndEachSlice)
{
    addTaggedList({"a.png", "b.png", "c.png"}, 16, 8);
    load({kList});
    ASSERT_EQ(manager.activate(kList), hr::S_OK);
    const char* list = kList.c_str();

    struct Case {
        const char* name;
        bool failed;
        float slice;
    };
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
    EXPECT_FALSE(manager.getImageInfo(&width, &height, nullptr, list, "missing.png"));
    EXPECT_EQ(width, 16.0f);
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
    EXPECT_TRUE(getImageInfo(nullptr, nullptr, &slice, kList.c_str(), "b.png"));
    {
        ImageListManager other;
        ImageListManager::install(&other);
        EXPECT_TRUE(getImageInfo(nullptr, nullptr, &slice, kList.c_str(), "b.png"));
    }
    // A manager that goes uninstalls itself.
    EXPECT_EQ(ImageListManager::installed(), nullptr);
    ImageListManager::install(&manager);
    EXPECT_FALSE(getImageInfo(nullptr, nullptr, &slice, kList.c_str(), "b.png"));
    EXPECT_EQ(slice, 1.0f);
    ImageListManager::install(nullptr);
}

TEST_F(ImageListTest, ImagesOfDifferentSizesComeOutAtTheLastImagesSize)
{
    archive.addList(kFolder, "test.list", {"wide.png", "small.png", "last.png"});
    archive.addPng(kFolder + "wide.png", taggedCanvas(1, 12, 2));
    archive.addPng(kFolder + "small.png", taggedCanvas(2, 3, 3));
    archive.addPng(kFolder + "last.png", taggedCanvas(3, 6, 4));
    load({kList});
    ASSERT_EQ(manager.activate(kList), hr::S_OK);

    const ImageMetadata& metadata = manager.find(kList)->getMetadata();
    EXPECT_EQ(metadata.width, 6u);
    EXPECT_EQ(metadata.height, 4u);
    ASSERT_EQ(builds.slices.count(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(builds.slices.slices()[i].rowPitch, 6u * 4) << i;
        EXPECT_EQ(builds.slices.slices()[i].slicePitch, 6u * 4 * 4) << i;
    }
}

TEST_F(ImageListTest, ListsThatNameNoImagesFailAndAreLogged)
{
    archive.addList(kFolder, "test.list", {});
    archive.addFile(kFolder + "foreign.list", {'N', 'O', 'T', 'A', 'L', 'I', 'S', 'T'});
    const std::vector<std::string> paths = {kList, kFolder + "foreign.list", kFolder + "missing.list"};
    load(paths);

    for (const std::string& path : paths) {
        const ImageList& list = *manager.find(path);
        EXPECT_TRUE(list.anyFailed()) << path;
        EXPECT_EQ(list.getCount(), 0u) << path;
        EXPECT_EQ(list.getFolder(), "") << path;
        EXPECT_EQ(manager.activate(path), hr::E_FAIL) << path;
    }
    EXPECT_TRUE(manager.anyFailed());
    EXPECT_EQ(builds.count, 0u);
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

    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_TRUE(manager.anyFailed());
    }
    EXPECT_EQ(manager.activate(kList), hr::E_FAIL);
    EXPECT_EQ(builds.count, 0u);
    EXPECT_TRUE(manager.find(kList)->hasHandles());
    EXPECT_EQ(countOf(log(), L"Read file ERROR! : data/game/image/test/gone.png\n"), 1u);
    EXPECT_EQ(countOf(log(), L"ERROR!"), 1u);
}

TEST_F(ImageListTest, AnUndecodableImageFailsTheListAndIsLogged)
{
    archive.addList(kFolder, "test.list", {"a.png", "broken.png"});
    archive.addPng(kFolder + "a.png", taggedCanvas(1, 4, 4));
    archive.addFile(kFolder + "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    load({kList});
    EXPECT_FALSE(manager.anyFailed());

    EXPECT_TRUE(hr::failed(manager.activate(kList)));
    const ImageList& list = *manager.find(kList);
    EXPECT_FALSE(list.isBuilt());
    EXPECT_FALSE(list.hasHandles());
    EXPECT_TRUE(manager.anyFailed());
    EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
    EXPECT_EQ(countOf(log(), L"Decode image ERROR! : data/game/image/test/broken.png"), 1u);
    EXPECT_EQ(countOf(log(), L"Image list ERROR! : data/game/image/test/test.list (0x"), 1u);

    // Nothing is tried again.
    EXPECT_EQ(manager.activate(kList), hr::E_FAIL);
    EXPECT_EQ(builds.count, 1u);
}

TEST_F(ImageListTest, OnlyUnbuiltListsCountAsFailedOrPending)
{
    addTaggedList({"a.png"});
    archive.addList(kFolder + "empty/", "empty.list", {});
    load({kList});
    ASSERT_EQ(manager.activate(kList), hr::S_OK);
    EXPECT_FALSE(manager.anyFailed());

    manager.add(kFolder + "empty/empty.list");
    EXPECT_TRUE(manager.allLoaded());
    EXPECT_TRUE(manager.anyFailed());
    EXPECT_TRUE(ImageListManager().allLoaded());
    EXPECT_FALSE(ImageListManager().anyFailed());
}

TEST_F(ImageListTest, RemovingTheLoadListLeavesTheOthers)
{
    const std::string loadFolder = "data/game/image/scene/series/vantrisk/load/";
    addTaggedList({"a.png"});
    archive.addList(loadFolder, "load.list", {"load00.png"});
    archive.addPng(loadFolder + "load00.png", taggedCanvas(9, 4, 4));
    load({kList, ImageListManager::kLoadList});
    ASSERT_EQ(manager.activate(ImageListManager::kLoadList), hr::S_OK);

    manager.removeLoadList();
    EXPECT_EQ(manager.find(ImageListManager::kLoadList), nullptr);
    EXPECT_NE(manager.find(kList), nullptr);
    manager.removeLoadList();
    EXPECT_EQ(manager.size(), 1u);
}

TEST_F(ImageListTest, TheGamesCommonListStartsWithAnOpaqueWhiteTexel)
{
    // Untextured quads sample texel (0, 0) of slice 0 of the bound list.
    const std::string game = std::string(QD_BINARY_DIR) + "/data/game.dat";
    const std::string common = "data/game/image/common/common.list";
    ASSERT_NE(Loader::create({game}, Loader::Mode::ArchivesOnly), nullptr);
    manager.add(common);
    ASSERT_TRUE(ImageListArchive::waitFor([&] { return manager.allLoaded(); }));
    ASSERT_FALSE(manager.anyFailed());
    ASSERT_EQ(manager.activate(common), hr::S_OK);

    float width = 0, height = 0, slice = -1;
    EXPECT_FALSE(manager.getImageInfo(&width, &height, &slice, common.c_str(), "gamefont00.png"));
    EXPECT_EQ(slice, 0.0f);
    EXPECT_EQ(width, 512.0f);
    EXPECT_EQ(height, 512.0f);
    const uint8_t* texel = builds.slices.slices()[0].pixels;
    EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
}

} // namespace
