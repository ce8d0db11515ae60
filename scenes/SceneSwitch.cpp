/*
 * Holds the untemplated helpers of the scene switches: freeing an unowned answer and logging an
 * empty level.
 */
#include "scenes/SceneSwitch.h"

#include "engine/io/Log.h"

void SceneSwitch::discard(SceneBase* scene, const SceneBase* keep, const SceneBase* alsoKeep)
{
    // A kept scene still has an owner, so deleting it here would free it twice.
    if (scene != nullptr && scene != keep && scene != alsoKeep) {
        delete scene;
    }
}

void SceneSwitch::logEmptyLevel()
{
    if (Log* log = Log::getInstance()) {
        log->write(L"Scene level ended : it had no current scene");
    }
}
