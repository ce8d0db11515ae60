// InputStream over a regular file opened for reading.
#pragma once

#include "engine/io/InputStream.h"
#include "host/os/File.h"

#include <memory>
#include <string>

class FileInputStream final : public InputStream {
public:
    // Null when the file cannot be opened or its size cannot be found.
    static std::unique_ptr<FileInputStream> open(const std::string& path);

    uint64_t size() const override { return file_.size(); }
    bool seek(uint64_t position) override { return file_.seek(position); }
    size_t read(void* destination, size_t n) override { return file_.read(destination, n); }

private:
    FileInputStream() = default;

    host::File file_;
};
