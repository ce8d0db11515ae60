// Arbitrary bytes as a "FILELIST" file: whatever is kept fits the data and
// the 260-byte limits, and no name is handed out past the count.
#include "engine/io/FileList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FileList list(data, size);
    check(list.getDirectory().size() <= FileList::kMaxLength);
    size_t total = 16 + list.getDirectory().size();
    for (uint32_t i = 0; i < list.getCount(); ++i) {
        const char* name = list.getName(i);
        check(name != nullptr);
        const size_t length = std::strlen(name);
        check(length <= FileList::kMaxLength);
        total += 4 + length;
    }
    check(list.getCount() == 0 || total <= size);
    check(list.getName(list.getCount()) == nullptr);
    return 0;
}
