/*
 * Builds a list of names from a file read through the Loader or from bytes in memory; both ways
 * end in parse. It copies the folder and names into strings, so they do not depend on the source
 * bytes. The load handle is kept until the destructor releases it.
 */
#include "engine/io/FileList.h"

#include "engine/io/BitStream.h"
#include "engine/io/Loader.h"

#include <cstring>
#include <thread>

namespace {

constexpr char kMagic[8] = {'F', 'I', 'L', 'E', 'L', 'I', 'S', 'T'};
constexpr size_t kHeaderSize = 16;
constexpr size_t kLengthSize = 4;

} // namespace

FileList::FileList(const char* path)
{
    Loader* loader = Loader::getInstance();
    if (path == nullptr || loader == nullptr) {
        return;
    }
    loader->requestRead(handle_, path, Loader::kBinary);
    // Gives up the time slice between tests; the data may be parsed only once the handle is done.
    while (!handle_->isDone()) {
        std::this_thread::yield();
    }
    if (!handle_->isFailed()) {
        parse(handle_->getData(), handle_->getSize());
    }
}

FileList::FileList(const uint8_t* data, size_t size)
{
    if (data != nullptr) {
        parse(data, size);
    }
}

FileList::~FileList()
{
    if (handle_ != nullptr && Loader::getInstance() != nullptr) {
        Loader::getInstance()->release(handle_);
    }
}

const char* FileList::getName(uint32_t i) const
{
    return i < names_.size() ? names_[i].c_str() : nullptr;
}

// Every length is checked against the bytes that remain before it is used.
void FileList::parse(const uint8_t* data, size_t size)
{
    // The size test comes first, so that the comparison and the two header reads stay inside the
    // data.
    if (size < kHeaderSize || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        return;
    }
    const uint32_t count = readUInt32LE(data + 8);
    const uint32_t folderLength = readUInt32LE(data + 12);
    if (folderLength > kMaxLength || folderLength > size - kHeaderSize) {
        return;
    }
    size_t at = kHeaderSize + folderLength;
    // Each record takes at least its length field.
    if (count > (size - at) / kLengthSize) {
        return;
    }
    directory_.assign(reinterpret_cast<const char*>(data + kHeaderSize), folderLength);

    std::vector<std::string> names;
    // The count check bounds this reservation: with 24 bytes left, a count above 6 has already
    // been refused.
    names.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (size - at < kLengthSize) {
            return;  // a record past the end: no names, count 0
        }
        const uint32_t length = readUInt32LE(data + at);
        at += kLengthSize;
        if (length > kMaxLength || length > size - at) {
            return;
        }
        names.emplace_back(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    // Assigned only after the last record has passed, so an early return leaves names_ empty.
    names_ = std::move(names);
}
