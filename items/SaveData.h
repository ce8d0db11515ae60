// The player's progress from one run to the next: HP, MP, experience and the
// bag's 50 item entries, kept in "save/save.dat". Read once at start-up,
// filled whenever a game ends, and written back when the program exits,
// provided the start-up reached the record (read or reset) in this run.
//
// The file is 1001 bytes of little-endian 32-bit words: the version (35),
// HP, MP, experience, the pair count n and n pairs (item id, count), then
// zeros; version 30 holds only HP, MP and experience. Whatever the file
// says, nothing past its end is read and the record never holds more than
// the 50 pairs the image has room for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class BitStream;
class CharacterStatus;

class SaveData {
public:
    static constexpr const char* kFileName = "save/save.dat";
    static constexpr const char* kFolder = "save";
    static constexpr uint32_t kVersion = 35;
    // The older layout, without the bag.
    static constexpr uint32_t kVersionNoBag = 30;
    static constexpr size_t kFileSize = 1001;
    static constexpr uint32_t kMaxPairs = 50;
    // Bytes before the pairs of a version-35 file, and the whole of a
    // version-30 one.
    static constexpr size_t kHeaderSize = 20;
    static constexpr size_t kHeaderSizeNoBag = 16;
    static constexpr size_t kPairSize = 8;

    // The start-up step's lines: no file at all, or a file it could not use.
    static constexpr std::wstring_view kCreatedLine =
        L"Create save data : We created because there is no save data. セーブデータが見つからないので作成しました";
    static constexpr std::wstring_view kBrokenLine =
        L"Default save data : Initialization for the save data was broken. セーブデータが壊れていたので初期化しました";

    struct Pair {
        uint32_t id = 0;
        uint32_t count = 0;
        bool operator==(const Pair&) const = default;
    };

    // All zero, not yet read.
    SaveData() = default;
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    // Fills the record from a file's bytes, reading only the `size` given.
    // True when the record must be reset instead: no data, a version other
    // than 30 and 35, a file shorter than its version's fields or its pairs,
    // or more than 50 pairs. A file that is refused leaves the record as it
    // was; one that is taken marks the record read (a version-30 file leaves
    // no pairs).
    bool read(const uint8_t* data, size_t size);
    // The version-35 body after the version word: HP, MP, experience, the
    // pair count and the pairs, from a stream with `size` bytes left. True
    // (record untouched) when those do not fit or there are too many pairs.
    bool readV35(BitStream& stream, size_t size);
    // The start-up step's use of the file: read, and when that says so the
    // matching line (kCreatedLine without data, kBrokenLine otherwise) and
    // a reset. Null data is a missing or unreadable file.
    void readAtStartUp(const uint8_t* data, size_t size);

    // The 1001-byte file image of the record, in a new write buffer: at most
    // 50 pairs, their count, zeros after them.
    const uint8_t* serialize();
    const uint8_t* getWriteBuffer() const { return writeBuffer_.get(); }
    // Writes the image through the loader and waits for it: the file is
    // replaced whole or not at all. A failure writes "Write file ERROR! :
    // save/save.dat" to the log and asks the main window to close; the
    // result is then true and the game sets its error flag.
    bool save();
    // HP, MP, experience and the pairs cleared, and the record marked read.
    void reset();

    // The player's start from the record: the saved experience always; the
    // saved HP and MP, each also as its maximum, unless the saved HP is 0
    // (the last game ended at 0 HP), which keeps the counters' own start.
    void applyStartValues(CharacterStatus& status) const;

    // Whether the start-up reached the record in this run (read or reset):
    // only then is it written at exit.
    bool wasRead() const { return wasRead_; }

    // The version word of the file last taken.
    uint32_t versionRead = 0;
    uint32_t hp = 0;
    uint32_t mp = 0;
    uint32_t experience = 0;
    // The bag's entries 10-59, in order; at most kMaxPairs when read.
    std::vector<Pair> pairs;

private:
    std::unique_ptr<uint8_t[]> writeBuffer_;
    bool wasRead_ = false;
};
