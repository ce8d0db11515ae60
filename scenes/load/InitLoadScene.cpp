#include "scenes/load/InitLoadScene.h"

#include "characters/action/ActionListSet.h"
#include "engine/app/ConfigData.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/sound/MusicList.h"
#include "engine/sound/SoundEffectTable.h"
#include "host/HResult.h"
#include "items/SaveData.h"
#include "scenes/QDGame.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

namespace SceneCommon {

InitLoadScene::InitLoadScene()
    : game_(QDGame::instance),
      imageLists_(game_ ? game_->imageLists.get() : nullptr),
      soundEffects_(game_ ? game_->soundEffects.get() : nullptr),
      music_(game_ ? game_->music.get() : nullptr)
{
    Loader* loader = Loader::getInstance();
    if (!imageLists_ || !soundEffects_ || !music_ || !loader) {
        return;
    }
    for (const char* list : kImageLists) {
        imageLists_->add(list);
    }
    soundEffects_->loadAll();
    // Nothing asks for the music's file, so its poll passes at once.
    for (uint32_t i = 0; i < kHandleCount; ++i) {
        loader->requestRead(handles_[i], kFiles[i], Loader::kBinary);
    }
    queued_ = true;
}

InitLoadScene::~InitLoadScene()
{
    if (Loader* loader = Loader::getInstance()) {
        for (LoadHandle*& handle : handles_) {
            loader->release(handle);
        }
    }
}

bool InitLoadScene::finished()
{
    if (!queued_) {
        return true;
    }
    // Each poll is made every time: the sound polls finish their entries.
    const bool images = imageLists_->allLoaded();
    const bool sounds = soundEffects_->poll();
    const bool music = music_->poll();
    bool files = true;
    for (const LoadHandle* handle : handles_) {
        files = files && handle != nullptr && handle->isDone();
    }
    return images && sounds && music && files;
}

bool InitLoadScene::anyFailed() const
{
    if (!queued_) {
        return true;
    }
    if (imageLists_->anyFailed() || soundEffects_->anyFailed() || music_->anyFailed()) {
        return true;
    }
    // The save file may be missing: that is no failure.
    for (uint32_t i = kCharacters; i < kHandleCount; ++i) {
        if (handles_[i] == nullptr || handles_[i]->isFailed()) {
            return true;
        }
    }
    return false;
}

void InitLoadScene::update()
{
    if (done_) {
        return;
    }
    const bool ready = finished();
    // Asked every step, but acted on (and reported) only once all is in.
    const bool failed = anyFailed();
    if (!ready) {
        return;
    }
    done_ = true;
    if (failed) {
        reportFailures();
        error_ = true;
        return;
    }
    if (!build()) {
        error_ = true;
    }
}

void InitLoadScene::logLine(std::wstring_view line)
{
    if (Log* log = Log::getInstance()) {
        log->write(line);
    }
}

void InitLoadScene::reportFailures()
{
    if (!queued_) {
        // Nothing could be queued: the lists are the first thing missing.
        logLine(kImageError);
        return;
    }
    if (imageLists_->anyFailed()) {
        logLine(kImageError);
    }
    // The two sound lists write their first failed file's line themselves,
    // once here, before their own.
    if (soundEffects_->reportError()) {
        logLine(kSoundError);
    }
    if (music_->logLoadError()) {
        logLine(kMusicError);
    }
    const std::wstring_view tableErrors[] = {kCharacterError, kBlockError, kItemError, kDropError};
    for (uint32_t i = kCharacters; i < kHandleCount; ++i) {
        if (handles_[i] == nullptr || handles_[i]->isFailed()) {
            logLine(tableErrors[i - kCharacters]);
        }
    }
}

bool InitLoadScene::build()
{
    for (const char* list : kImageLists) {
        // A file that arrived but is no image fails here, as an image error.
        if (host::failed(imageLists_->activate(list))) {
            logLine(kImageError);
            return false;
        }
    }
    if (const ConfigData* config = game_->config) {
        soundEffects_->setVolume(config->effectVolume);
        music_->setVolume(config->musicVolume);
    }
    if (game_->saveData) {
        const LoadHandle* save = handles_[kSave];
        const bool read = !save->isFailed() && save->getData() != nullptr;
        game_->saveData->readAtStartUp(read ? save->getData() : nullptr, read ? save->getSize() : 0);
    }

    WorldContext* world = WorldContext::instance;
    DataTables* tables = world ? world->dataTables.get() : nullptr;
    using Reader = bool (DataTables::*)(const void*, size_t);
    const Reader readers[] = {&DataTables::loadCharacters, &DataTables::loadBlocks, &DataTables::loadItems,
                              &DataTables::loadDrops};
    const std::wstring_view errors[] = {kCharacterError, kBlockError, kItemError, kDropError};
    for (uint32_t i = kCharacters; i < kHandleCount; ++i) {
        const LoadHandle* file = handles_[i];
        if (!tables || (tables->*readers[i - kCharacters])(file->getData(), file->getSize())) {
            logLine(errors[i - kCharacters]);
            return false;
        }
    }
    // The states bind to the rows just read.
    if (!world->actionLists || !world->actionLists->initialize()) {
        logLine(kDropError);
        return false;
    }
    world->initializeUiRects();
    return true;
}

} // namespace SceneCommon
