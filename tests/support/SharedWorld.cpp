#include "support/SharedWorld.h"

#include "engine/graphics/ImageListManager.h"
#include "support/WaitFor.h"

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
    // A case that starts a game of its own ends this one first.
    HeadlessGame::setKeptGameEnd(&SharedWorld::release);
    // The run's set-up makes the world; the loading step cuts the sprites.
    harness.start();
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
    if (!waitFor([&] { return lists.allLoaded(); }) || lists.anyFailed()) {
        return false;
    }
    return lists.activate(path) == host::S_OK;
}
