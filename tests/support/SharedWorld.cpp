#include "support/SharedWorld.h"

#include "engine/graphics/ImageListManager.h"
#include "support/ImageListArchive.h"

#include <filesystem>
#include <memory>

namespace {

std::unique_ptr<SharedWorld> shared;

// Deletes the world before the test program ends, while everything it
// reaches still exists.
class SharedWorldEnvironment : public ::testing::Environment {
public:
    void TearDown() override { SharedWorld::release(); }
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new SharedWorldEnvironment);

}  // namespace

SharedWorld::SharedWorld()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(headless.folder.path() / "data", ec);
    fs::copy_file(fs::path(QD_BINARY_DIR) / "data/game.dat", headless.folder.path() / "data/game.dat", ec);
    EXPECT_FALSE(ec) << "the built data/game.dat: " << ec.message();

    QDGame& started = headless.start();
    EXPECT_FALSE(started.errorFlag) << "the headless game did not start";
    if (started.errorFlag) {
        return;
    }
    started.createWorld();
    EXPECT_TRUE(loadImageList(WorldContext::kCommonList));
    world().initializeUiRects();
}

SharedWorld& SharedWorld::get()
{
    if (!shared) {
        shared.reset(new SharedWorld);
    }
    return *shared;
}

void SharedWorld::release()
{
    shared.reset();
}

bool SharedWorld::loadImageList(const std::string& path) const
{
    ImageListManager& lists = *game().imageLists;
    lists.add(path);
    if (!ImageListArchive::waitFor([&] { return lists.allLoaded(); }) || lists.anyFailed()) {
        return false;
    }
    return lists.activate(path) == host::S_OK;
}
