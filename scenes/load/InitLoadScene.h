// The start-up loading step, run under the loading screen: it queues every
// image list, the sound effects, the save file and the four data tables, and
// polls them once per step. When everything has arrived it either reports
// what failed (each kind's line, once) or builds the game's data from it in
// a fixed order: the image lists' texture arrays, the volumes, the save
// record, the tables, the action lists and the interface sprites.
//
// It is no scene of any level: the loading screen owns it, polls it and
// reads its two flags.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class ImageListManager;
class LoadHandle;
class MusicList;
class QDGame;
class SoundEffectTable;

namespace SceneCommon {

class InitLoadScene {
public:
    // Registered, and later activated, in this order.
    static constexpr std::array<const char*, 11> kImageLists = {
        "data/game/image/scene/series/vantrisk/title/title.list",
        "data/game/image/common/demoplay/demoplay.list",
        "data/game/image/front.list",
        "data/game/image/common/common.list",
        "data/game/image/scene/common/common.list",
        "data/game/image/entity/tile/tile.list",
        "data/game/image/entity/backgroundeffectalpha/backgroundeffectalpha.list",
        "data/game/image/entity/object/object.list",
        "data/game/image/entity/effectalpha/effectalpha.list",
        "data/game/image/entity/effectadd/effectadd.list",
        "data/game/image/entity/debug/debug.list",
    };
    // The files read with the lists, in the order of the handles.
    static constexpr std::array<const char*, 5> kFiles = {
        "save/save.dat",
        "data/game/file/character.txt",
        "data/game/file/block.txt",
        "data/game/file/item.txt",
        "data/game/file/drop.txt",
    };

    // What failed, one line each, in the order they are reported.
    static constexpr std::wstring_view kImageError =
        L"Initialize Image ERROR! : Failed to initialize image. イメージデータの初期化に失敗しました";
    static constexpr std::wstring_view kSoundError =
        L"Initialize Sound effect ERROR! : Failed to initialize sound effect. "
        L"サウンドエフェクトの初期化に失敗しました";
    static constexpr std::wstring_view kMusicError =
        L"Initialize Music ERROR! : Failed to initialize music. ＢＧＭの初期化に失敗しました";
    static constexpr std::wstring_view kCharacterError =
        L"Initialize Character data ERROR! : Failed to initialize character data. "
        L"キャラクターデータの初期化に失敗しました";
    static constexpr std::wstring_view kBlockError =
        L"Initialize Block data ERROR! : Failed to initialize block data. ブロックデータの初期化に失敗しました";
    static constexpr std::wstring_view kItemError =
        L"Initialize Item data ERROR! : Failed to initialize item data. アイテムデータの初期化に失敗しました";
    // Also what a failed binding of the action lists reports.
    static constexpr std::wstring_view kDropError =
        L"Initialize Drop data ERROR! : Failed to initialize drop data. ドロップデータの初期化に失敗しました";

    // Queues everything, with the game's image lists, sound effects and
    // music. Without a game or a loader nothing is queued and the first
    // poll ends with an error.
    InitLoadScene();
    virtual ~InitLoadScene();
    InitLoadScene(const InitLoadScene&) = delete;
    InitLoadScene& operator=(const InitLoadScene&) = delete;

    // One poll; nothing once done.
    void update();

    // Every queued load has finished, whether it was read or failed.
    bool finished();
    bool isDone() const { return done_; }
    bool hasError() const { return error_; }

private:
    enum Handle : uint32_t { kSave, kCharacters, kBlocks, kItems, kDrops, kHandleCount };

    bool anyFailed() const;
    // The lines of every kind that failed.
    void reportFailures();
    // Turns the files into the game's data; false at the first part that
    // does not take, its line written.
    bool build();
    static void logLine(std::wstring_view line);

    QDGame* game_;
    ImageListManager* imageLists_;
    SoundEffectTable* soundEffects_;
    MusicList* music_;
    std::array<LoadHandle*, kHandleCount> handles_{};
    bool queued_ = false;
    bool done_ = false;
    bool error_ = false;
};

} // namespace SceneCommon
