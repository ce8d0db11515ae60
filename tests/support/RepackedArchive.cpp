/*
 * Rebuilds the built archive in memory with a set of edits applied, and hands it back as bytes or
 * writes it to a path. Archive entries carry backslash names and edits carry slash names, so names
 * are converted before they are compared or written. A failed read or add is reported as a test
 * failure and the work goes on, so the caller still gets a result.
 */
#include "support/RepackedArchive.h"

#include "engine/io/Archive.h"
#include "support/ArchiveBytes.h"
#include "tools/qdarchive/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string kBuiltArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

// The archive's own spelling of a loader name.
std::string entryName(std::string name)
{
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

std::vector<uint8_t> readAll(Archive& archive, const ArchiveEntry& entry)
{
    std::vector<uint8_t> buffer(static_cast<size_t>(Archive::readBufferSize(entry)));
    uint32_t size = 0;
    if (!archive.readEntry(entry, buffer.data(), buffer.size(), size)) {
        ADD_FAILURE() << "the built archive's entry does not read";
        return {};
    }
    // The buffer was sized for the read itself; the entry's real length is known only now.
    buffer.resize(size);
    return buffer;
}

} // namespace

std::vector<uint8_t> repackBuiltArchive(const std::vector<ArchiveEdit>& edits)
{
    Archive archive(kBuiltArchive);
    EXPECT_TRUE(archive.isUsable()) << kBuiltArchive;
    ArchiveWriter writer;
    std::string error;
    auto editOf = [&](const std::string& name) -> const ArchiveEdit* {
        // The first edit for a name wins if the list holds two.
        for (const ArchiveEdit& edit : edits) {
            if (entryName(edit.name) == name) {
                return &edit;
            }
        }
        return nullptr;
    };
    for (const auto& [name, entry] : archive.getEntries()) {
        const ArchiveEdit* edit = editOf(name);
        if (edit && !edit->bytes) {
            continue;
        }
        const std::vector<uint8_t> bytes = edit ? *edit->bytes : readAll(archive, entry);
        EXPECT_TRUE(writer.add(name, bytes, error, ArchiveWriter::Storage::Plain)) << name << ": " << error;
    }
    // The loop above visits just the names the archive has, so edits that bring a new name are
    // added here.
    for (const ArchiveEdit& edit : edits) {
        if (edit.bytes && archive.find(edit.name) == nullptr) {
            EXPECT_TRUE(writer.add(entryName(edit.name), *edit.bytes, error, ArchiveWriter::Storage::Plain)) << error;
        }
    }
    return writer.finish();
}

void installRepackedArchive(const std::filesystem::path& to, const std::vector<ArchiveEdit>& edits)
{
    const std::vector<uint8_t> bytes = repackBuiltArchive(edits);
    std::error_code ignored;
    // Nothing to remove is normal on a first install, hence the ignored error.
    std::filesystem::remove(to, ignored);
    writeFileMakingFolders(to, bytes);
}

std::vector<uint8_t> builtEntry(const std::string& name)
{
    Archive archive(kBuiltArchive);
    const ArchiveEntry* entry = archive.find(name);
    return entry ? readAll(archive, *entry) : std::vector<uint8_t>{};
}
