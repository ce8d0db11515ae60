// Arbitrary bytes as an archive file: the table parses or the archive is
// unusable, every entry found by its name, and reading any entry stays
// inside the buffer the archive itself sizes.
#include "engine/io/Archive.h"
#include "engine/io/MemoryInputStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

constexpr uint64_t kLargestRead = 1u << 24;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Archive archive(std::make_unique<MemoryInputStream>(data, size));
    if (!archive.isUsable()) {
        check(archive.getEntries().empty() && archive.find("") == nullptr);
        return 0;
    }
    check(archive.getEntries().size() <= archive.getCount());
    check(static_cast<uint64_t>(archive.getCount()) * Archive::kRecordSize <= size);

    std::vector<uint8_t> buffer;
    for (const auto& [name, entry] : archive.getEntries()) {
        check(name.size() <= Archive::kMaxNameLength);
        std::string asked = name;
        std::replace(asked.begin(), asked.end(), '\\', '/');
        if (name.find('/') == std::string::npos) {
            check(archive.find(asked) == &entry);
        }
        if (!archive.checkEntry(entry)) {
            continue;
        }
        check(uint64_t{entry.offset} + entry.storedSize <= size);
        const uint64_t bufferSize = Archive::readBufferSize(entry);
        if (bufferSize > kLargestRead) {
            continue;
        }
        buffer.assign(bufferSize, 0);
        uint32_t read = 0;
        if (archive.readEntry(entry, buffer.data(), buffer.size(), read)) {
            check(read == entry.unpackedSize);
        }
    }
    return 0;
}
