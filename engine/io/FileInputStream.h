// InputStream over a file opened read-only with C stdio.
#pragma once

#include "engine/io/InputStream.h"

#include <cstdio>
#include <memory>
#include <string>

class FileInputStream final : public InputStream {
public:
    // Null when the file cannot be opened or its size cannot be found.
    static std::unique_ptr<FileInputStream> open(const std::string& path);
    ~FileInputStream() override;

    FileInputStream(const FileInputStream&) = delete;
    FileInputStream& operator=(const FileInputStream&) = delete;

    uint64_t size() const override { return size_; }
    bool seek(uint64_t position) override;
    size_t read(void* destination, size_t n) override;

private:
    FileInputStream(std::FILE* file, uint64_t size) : file_(file), size_(size) {}

    std::FILE* file_;
    uint64_t size_;
};
