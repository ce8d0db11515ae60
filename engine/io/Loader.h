// Every file the game reads or writes goes through the Loader. The main
// thread queues a request and gets a handle at once; one job on the thread
// pool serves one read and one write per pass, finding each read in the
// sources in order (archives, loose files), and publishes the result in the
// handle. A budget caps the bytes held by live read handles.
#pragma once

#include "engine/io/Archive.h"
#include "engine/io/LoadHandle.h"
#include "engine/io/WriteHandle.h"
#include "engine/platform/Event.h"
#include "engine/platform/Semaphore.h"
#include "engine/platform/Thread.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AtomicFileWriter;

class Loader {
public:
    enum class Mode : uint32_t {
        ArchivesFirst = 0,  // the archives in order, then loose files
        LooseFirst = 1,     // loose files, then the archives
        ArchivesOnly = 2,
    };
    // The open mode every reader passes. Text and binary reads are the same
    // here, and a loose file is always opened read-only.
    static constexpr uint32_t kBinary = 32;
    static constexpr int64_t kLimit = 0x7FFFFFFF;
    static constexpr uint32_t kWriteChunk = 0x100000;

    // Creates the singleton and starts its job on the ThreadPool, which must
    // exist. A second call returns the existing loader.
    static Loader* create(const std::vector<std::string>& archivePaths, Mode mode);
    static Loader* getInstance();
    // Stops and joins the load thread, then frees every handle and request.
    static void destroy();

    // Queues a read and writes its new handle to `handle`. A name that already
    // has a live handle queues nothing and gets that same handle; each holder
    // gives it back with release, and it lives until the last one does.
    void requestRead(LoadHandle*& handle, const std::string& name, uint32_t openMode = kBinary);
    // Queues a write of a copy of the bytes. The file is replaced whole or not
    // at all: the bytes go to a temporary file beside it, renamed over it.
    void requestWrite(WriteHandle*& handle, const std::string& name, const void* data, int32_t size);
    // Give a handle back and clear the pointer; null is ignored. A read not yet
    // served is dropped; a write not yet finished stops and leaves the old file.
    void release(LoadHandle*& handle);
    void releaseWrite(WriteHandle*& handle);

    // Sum of the sizes of completed, unreleased reads.
    int64_t getBytesInUse() const;

private:
    class LoadThread final : public Thread {
    public:
        explicit LoadThread(Loader& loader) : loader_(loader) {}
        void run() override;

    private:
        Loader& loader_;
    };

    struct ReadRequest {
        std::string name;
        uint32_t openMode;
    };
    struct WriteRequest {
        std::string name;
        std::unique_ptr<uint8_t[]> data;
        int32_t size;
        uint32_t id;
    };
    // Where findFile found a name: an archive entry, or a loose file's stream.
    struct FoundFile {
        Archive* source = nullptr;
        const ArchiveEntry* entry = nullptr;
        std::unique_ptr<InputStream> looseStream;
    };

    Loader(const std::vector<std::string>& archivePaths, Mode mode);
    ~Loader();

    void processReadRequest();
    void processWriteRequest();
    bool findFile(const std::string& name, FoundFile& found);
    static std::unique_ptr<uint8_t[]> allocateReadBuffer(const FoundFile& found, uint64_t storedSize,
                                                         uint64_t& bufferSize);
    static bool readFile(FoundFile& found, uint8_t* buffer, uint64_t bufferSize, uint64_t storedSize,
                         uint32_t& size);
    static void closeLooseFile(FoundFile& found);
    bool writeChunks(const WriteRequest& request, AtomicFileWriter& file);
    bool isWriteLive(uint32_t id);

    std::vector<std::unique_ptr<Archive>> sources_;
    Mode mode_;
    std::map<std::string, LoadHandle*> handles_;
    std::map<uint32_t, WriteHandle*> writeHandles_;
    std::deque<ReadRequest> readQueue_;
    std::deque<WriteRequest> writeQueue_;
    std::atomic<size_t> readCount_{0};
    std::atomic<size_t> writeCount_{0};
    uint32_t nextWriteId_ = 0;
    std::unique_ptr<LoadThread> loadThread_;
    mutable Semaphore mutex_;
    Event stopEvent_{false};
    int64_t bytesInUse_ = 0;

    static Loader* instance_;
};
