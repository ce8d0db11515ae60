/*
 * Turns the player's progress into a fixed-size file image and back. At start-up readAtStartUp
 * passes the bytes to read, which checks the version and hands the newer layout to readV35; bytes
 * that are refused lead to reset. On the way out save builds the image with serialize, gives it to
 * the loader and waits for the result. In the reading functions and save, a result of true means
 * failure.
 */
#include "items/SaveData.h"

#include "characters/CharacterStatus.h"
#include "engine/io/BitStream.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/platform/Window.h"

#include <algorithm>
#include <thread>

bool SaveData::read(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < sizeof(uint32_t)) {
        return true;
    }
    BitStream stream(data);
    const uint32_t version = stream.readU32();
    const size_t left = size - sizeof(uint32_t);
    if (version == kVersionNoBag) {
        if (size < kHeaderSizeNoBag) {
            return true;
        }
        hp = stream.readU32();
        mp = stream.readU32();
        experience = stream.readU32();
        // A file from before the bag: the bag starts empty.
        pairs.clear();
    } else if (version != kVersion || readV35(stream, left)) {
        return true;
    }
    versionRead = version;
    wasRead_ = true;
    return false;
}

// Everything is read into locals and stored only after the last check, so a refused body cannot
// leave a half-filled record.
bool SaveData::readV35(BitStream& stream, size_t size)
{
    // The version word is already consumed, so 20 - 4 = 16 bytes must remain before the pairs.
    // Checking that first also keeps the later size - kBody from wrapping below zero.
    constexpr size_t kBody = kHeaderSize - sizeof(uint32_t);
    if (size < kBody) {
        return true;
    }
    const uint32_t newHp = stream.readU32();
    const uint32_t newMp = stream.readU32();
    const uint32_t newExperience = stream.readU32();
    const uint32_t count = stream.readU32();
    // The count is checked against the cap and the bytes there are before
    // anything is made for it.
    if (count > kMaxPairs || size - kBody < static_cast<size_t>(count) * kPairSize) {
        return true;
    }
    std::vector<Pair> read(count);
    for (Pair& pair : read) {
        pair.id = stream.readU32();
        pair.count = stream.readU32();
    }
    hp = newHp;
    mp = newMp;
    experience = newExperience;
    pairs = std::move(read);
    return false;
}

void SaveData::readAtStartUp(const uint8_t* data, size_t size)
{
    if (!read(data, size)) {
        return;
    }
    if (Log* log = Log::getInstance()) {
        log->write(data == nullptr ? kCreatedLine : kBrokenLine);
    }
    // The reset also marks the record as read, so a missing or broken file does not stop the
    // record from being written at exit.
    reset();
}

const uint8_t* SaveData::serialize()
{
    // Full use takes 20 + 50 * 8 = 420 of the 1001 bytes; the rest keeps the zeros from this
    // allocation. The previous buffer is freed here, so pointers from earlier calls end with it.
    writeBuffer_ = std::make_unique<uint8_t[]>(kFileSize);  // zeroed
    // The written count and the loop share this capped value, so a longer list loses its tail
    // instead of overrunning the image.
    const uint32_t count = static_cast<uint32_t>(std::min<size_t>(pairs.size(), kMaxPairs));
    BitStream stream(writeBuffer_.get());
    stream.writeU32(kVersion);
    stream.writeU32(hp);
    stream.writeU32(mp);
    stream.writeU32(experience);
    stream.writeU32(count);
    for (uint32_t i = 0; i < count; ++i) {
        stream.writeU32(pairs[i].id);
        stream.writeU32(pairs[i].count);
    }
    return writeBuffer_.get();
}

bool SaveData::save()
{
    // The image stays owned by the record, which keeps it alive while the load thread writes it.
    const uint8_t* image = serialize();
    createDirectories(kFolder);
    Loader* loader = Loader::getInstance();
    // A missing loader counts as a failed write and takes the same path to the log and the window.
    bool failed = loader == nullptr;
    if (loader != nullptr) {
        WriteHandle* handle = nullptr;
        loader->requestWrite(handle, kFileName, image, static_cast<int32_t>(kFileSize));
        // The exit waits on the spot for the load thread to finish it.
        while (!handle->isDone()) {
            std::this_thread::yield();
        }
        // The outcome must be read before the handle is released.
        failed = handle->isFailed();
        loader->releaseWrite(handle);
    }
    if (failed) {
        if (Log* log = Log::getInstance()) {
            log->writeFileError(kFileName);
        }
        if (Window* window = Window::getInstance()) {
            window->close();
        }
    }
    return failed;
}

void SaveData::applyStartValues(CharacterStatus& status) const
{
    status.experience = experience;
    // A saved HP of 0 skips the saved MP too: hp 0, mp 40 and experience 300 restore only the 300.
    if (hp != 0) {
        status.hp = hp;
        status.hpMax = hp;
        status.mp = mp;
        status.mpMax = mp;
    }
}

void SaveData::reset()
{
    hp = 0;
    mp = 0;
    experience = 0;
    pairs.clear();
    // Clearing alone keeps the vector's capacity; this asks for the memory back as well.
    pairs.shrink_to_fit();
    wasRead_ = true;
}
