// A seekable source of bytes. The archive reads its table and entries only
// through this, so the same parsing runs over a file on disk and over memory
// (tests and fuzzing).
#pragma once

#include <cstddef>
#include <cstdint>

class InputStream {
public:
    virtual ~InputStream() = default;

    // Total size in bytes.
    virtual uint64_t size() const = 0;
    // False when the position lies beyond the end.
    virtual bool seek(uint64_t position) = 0;
    // Reads up to n bytes at the position and advances; returns the count read.
    virtual size_t read(void* destination, size_t n) = 0;

    // True only when exactly n bytes arrived.
    bool readExactly(void* destination, size_t n) { return read(destination, n) == n; }
};
