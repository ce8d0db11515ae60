/*
 * Hands out a stream only once its file is open, and null otherwise.
 */
#include "engine/io/FileInputStream.h"

std::unique_ptr<FileInputStream> FileInputStream::open(const std::string& path)
{
    std::unique_ptr<FileInputStream> stream(new FileInputStream());
    if (!stream->file_.openForReading(path)) {
        return nullptr;
    }
    return stream;
}
