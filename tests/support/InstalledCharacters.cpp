/*
 * Swaps the world's character rows for a test's text on construction and undoes it on destruction.
 * Both directions go through replace(), which clears the rows, loads the text and binds the action
 * lists again. What is put back depends on the start: the built table if there were rows,
 * otherwise an empty table.
 */
#include "support/InstalledCharacters.h"

#include "characters/action/ActionListSet.h"
#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"
#include "support/WaitFor.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

InstalledCharacters::InstalledCharacters(WorldContext& world, const std::string& text) : world_(world)
{
    // Has to be read before replace(), which clears the rows.
    hadRows_ = world.dataTables && world.dataTables->getCharacterCount() != 0;
    EXPECT_TRUE(replace(world, text)) << "the test's character table does not read";
}

InstalledCharacters::~InstalledCharacters()
{
    if (hadRows_) {
        EXPECT_TRUE(replace(world_, builtTable())) << "the built character table does not read again";
    } else if (world_.dataTables) {
        world_.dataTables->clearCharacters();
    }
}

bool InstalledCharacters::replace(WorldContext& world, const std::string& text)
{
    if (!world.dataTables) {
        return false;
    }
    world.dataTables->clearCharacters();
    // loadCharacters returns true on failure, whereas initialize() below returns true on success.
    if (world.dataTables->loadCharacters(text.data(), text.size())) {
        return false;
    }
    // The lists' actions point at rows of the table just freed.
    return !world.actionLists || world.actionLists->initialize();
}

std::string InstalledCharacters::builtTable()
{
    Loader* loader = Loader::getInstance();
    if (!loader) {
        ADD_FAILURE() << "no loader";
        return {};
    }
    LoadHandle* handle = nullptr;
    loader->requestRead(handle, "data/game/file/character.txt");
    // The wait ends on failure as well as on success, hence the second isFailed() test.
    if (!handle || !waitFor([&] { return handle->isDone() || handle->isFailed(); }) || handle->isFailed()) {
        ADD_FAILURE() << "the built character.txt did not arrive";
        if (handle) {
            loader->release(handle);
        }
        return {};
    }
    // The text is copied out while the handle is still held, since the data is reached through it.
    std::string text(reinterpret_cast<const char*>(handle->getData()), handle->getSize());
    loader->release(handle);
    return text;
}
