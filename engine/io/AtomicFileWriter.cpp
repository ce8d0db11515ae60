/*
 * Writes a file under a temporary name, then moves it into place. Callers go through open, write
 * and commit; open and the destructor run abort, which acts only while file_ is open.
 */
#include "engine/io/AtomicFileWriter.h"

#include <utility>

AtomicFileWriter::AtomicFileWriter(std::string target)
    : target_(std::move(target)), temporary_(target_ + ".tmp")
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    abort();
}

bool AtomicFileWriter::open()
{
    abort();
    return file_.createForWriting(temporary_);
}

bool AtomicFileWriter::write(const uint8_t* data, size_t size)
{
    return file_.write(data, size);
}

bool AtomicFileWriter::commit()
{
    if (!file_.isOpen()) {
        return false;
    }
    // Synced before the rename, so the target's name does not pass to unflushed bytes.
    if (!file_.syncAndClose() || !host::renameFile(temporary_, target_)) {
        host::removeFile(temporary_);
        return false;
    }
    return true;
}

void AtomicFileWriter::abort()
{
    if (file_.isOpen()) {
        file_.close();
        host::removeFile(temporary_);
    }
}
