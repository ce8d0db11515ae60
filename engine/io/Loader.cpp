/*
 * Moves file work off the main thread: requests enter a handle map and a queue under one lock, and
 * the load thread pops them and does the slow disk work unlocked. Since a release may delete a
 * handle meanwhile, queued requests carry a name or an id instead of a pointer, and the thread
 * looks the handle up again under the lock before publishing. Results are stored first and the
 * done flag last, so pollers need no lock. The sources are fixed once the thread starts and are
 * searched without locking.
 */
#include "engine/io/Loader.h"

#include "engine/io/AtomicFileWriter.h"

#include <algorithm>
#include <new>

Loader* Loader::instance_ = nullptr;

namespace {

// Files of 2^31 bytes or more are refused, which keeps a loaded size within the handle's 32-bit
// field.
constexpr uint64_t kLargestFile = uint64_t{1} << 31;
constexpr uint32_t kIdleMilliseconds = 10;

// Holds the loader's one lock for a scope.
class Locked {
public:
    // No method here takes the lock while already holding it; helpers that lock, such as
    // isWriteLive, are called only outside a Locked scope.
    explicit Locked(Semaphore& mutex) : mutex_(mutex) { mutex_.wait(); }
    ~Locked() { mutex_.release(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    Semaphore& mutex_;
};

// Takes the oldest request off a queue, keeping the lock-free count in step.
// False when the queue is empty.
template <class Request>
bool takeFirst(Semaphore& mutex, std::deque<Request>& queue, std::atomic<size_t>& count, Request& request)
{
    const Locked lock(mutex);
    if (queue.empty()) {
        return false;
    }
    request = std::move(queue.front());
    queue.pop_front();
    // Stored before the lock is given up, so a request queued right after cannot have its higher
    // count overwritten by this older one.
    count.store(queue.size(), std::memory_order_release);
    return true;
}

} // namespace

Loader* Loader::create(const std::vector<std::string>& archivePaths, Mode mode)
{
    if (instance_ == nullptr) {
        instance_ = new Loader(archivePaths, mode);
    }
    return instance_;
}

Loader* Loader::getInstance()
{
    return instance_;
}

void Loader::destroy()
{
    delete instance_;
    instance_ = nullptr;
}

Loader::Loader(const std::vector<std::string>& archivePaths, Mode mode) : mode_(mode)
{
    // Position in sources_ is search priority: the first hit wins, so in this mode a loose file
    // hides an archive entry of the same name. ArchivesOnly matches neither test and gets no loose
    // source.
    if (mode_ == Mode::LooseFirst) {
        sources_.push_back(std::make_unique<Archive>());
    }
    for (const std::string& path : archivePaths) {
        sources_.push_back(std::make_unique<Archive>(path));
    }
    if (mode_ == Mode::ArchivesFirst) {
        sources_.push_back(std::make_unique<Archive>());
    }
    // Started last, because run may search the sources as soon as it begins.
    loadThread_ = std::make_unique<LoadThread>(*this);
    loadThread_->start();
}

Loader::~Loader()
{
    // The order matters: the event ends the loop at its next check, and the join waits for the
    // request in progress. Only then can the handles be deleted without the lock. Requests still
    // queued are not served.
    stopEvent_.set();
    loadThread_->join();
    loadThread_.reset();
    stopEvent_.close();
    for (auto& [name, handle] : handles_) {
        delete handle;
    }
    for (auto& [id, handle] : writeHandles_) {
        delete handle;
    }
}

void Loader::requestRead(LoadHandle*& handle, const std::string& name, uint32_t openMode)
{
    const Locked lock(mutex_);
    // The shared handle may already be done, even failed; a failed name is tried again only after
    // its last holder has released it.
    if (const auto it = handles_.find(name); it != handles_.end()) {
        ++it->second->references_;
        handle = it->second;
        return;
    }
    auto* created = new LoadHandle(name);
    handles_.emplace(name, created);
    readQueue_.push_back({name, openMode});
    readCount_.store(readQueue_.size(), std::memory_order_release);
    handle = created;
}

void Loader::requestWrite(WriteHandle*& handle, const std::string& name, const void* data, int32_t size)
{
    const Locked lock(mutex_);
    auto* created = new WriteHandle(nextWriteId_);
    writeHandles_.emplace(created->id_, created);
    WriteRequest request{name, nullptr, size, created->id_};
    // Null data, a size below 1 or a failed allocation leaves request.data null. The request is
    // queued all the same, so that processWriteRequest marks the handle failed and done and its
    // holder does not poll forever.
    if (data != nullptr && size > 0) {
        request.data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
        if (request.data != nullptr) {
            std::copy_n(static_cast<const uint8_t*>(data), size, request.data.get());
        }
    }
    writeQueue_.push_back(std::move(request));
    writeCount_.store(writeQueue_.size(), std::memory_order_release);
    ++nextWriteId_;
    handle = created;
}

void Loader::release(LoadHandle*& handle)
{
    if (handle == nullptr) {
        return;
    }
    {
        const Locked lock(mutex_);
        if (--handle->references_ == 0) {
            // A read that is unserved or failed still has size 0, so this subtracts exactly what
            // processReadRequest added.
            bytesInUse_ -= handle->size_;
            handles_.erase(handle->name_);
            delete handle;
        }
    }
    handle = nullptr;
}

void Loader::releaseWrite(WriteHandle*& handle)
{
    if (handle == nullptr) {
        return;
    }
    {
        const Locked lock(mutex_);
        writeHandles_.erase(handle->id_);
        delete handle;
    }
    handle = nullptr;
}

int64_t Loader::getBytesInUse() const
{
    const Locked lock(mutex_);
    return bytesInUse_;
}

void Loader::LoadThread::run()
{
    Loader& l = loader_;
    while (!l.stopEvent_.isSet()) {
        // The counts are only a hint read without the lock; takeFirst checks the queue itself.
        // Serving one of each per pass keeps a long run of reads from holding up the writes.
        if (l.readCount_.load(std::memory_order_acquire) > 0 ||
            l.writeCount_.load(std::memory_order_acquire) > 0) {
            l.processReadRequest();
            l.processWriteRequest();
        } else {
            // Waiting on the stop event instead of sleeping lets a shutdown cut the idle time
            // short.
            l.stopEvent_.waitFor(kIdleMilliseconds);
        }
    }
}

bool Loader::findFile(const std::string& name, FoundFile& found)
{
    for (const auto& source : sources_) {
        if (source->isLoose()) {
            // The stream opened by the search is the one later read, so the file is not looked up
            // twice. On an early return found closes it.
            found.looseStream = Archive::openLooseFile(name);
            if (found.looseStream != nullptr) {
                return true;
            }
        } else if (const ArchiveEntry* entry = source->find(name)) {
            found.source = source.get();
            found.entry = entry;
            return true;
        }
    }
    return false;
}

std::unique_ptr<uint8_t[]> Loader::allocateReadBuffer(const FoundFile& found, uint64_t storedSize,
                                                      uint64_t& bufferSize)
{
    // A loose file needs one byte more than its size for the closing zero: 100 stored bytes take a
    // buffer of 101. A failed allocation gives null, which the caller treats as a failed read.
    bufferSize = found.entry != nullptr ? Archive::readBufferSize(*found.entry) : storedSize + 1;
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bufferSize]);
}

bool Loader::readFile(FoundFile& found, uint8_t* buffer, uint64_t bufferSize, uint64_t storedSize,
                      uint32_t& size)
{
    if (found.entry != nullptr) {
        return found.source->readEntry(*found.entry, buffer, bufferSize, size);
    }
    if (!found.looseStream->seek(0) || !found.looseStream->readExactly(buffer, storedSize)) {
        return false;
    }
    size = static_cast<uint32_t>(storedSize);
    return true;
}

void Loader::closeLooseFile(FoundFile& found)
{
    found.looseStream.reset();
}

void Loader::processReadRequest()
{
    ReadRequest request;
    if (!takeFirst(mutex_, readQueue_, readCount_, request)) {
        return;
    }

    FoundFile found;
    uint64_t storedSize = 0;
    uint64_t unpackedSize = 0;
    bool failed = !findFile(request.name, found);
    if (!failed) {
        Archive::getEntrySizes(found.looseStream.get(), found.entry, storedSize, unpackedSize);
        // Checked before the buffer is allocated, so an oversized or rejected entry costs no
        // memory.
        failed = unpackedSize >= kLargestFile ||
                 (found.entry != nullptr && !found.source->checkEntry(*found.entry));
    }
    {
        const Locked lock(mutex_);
        const auto it = handles_.find(request.name);
        // Released meanwhile, or served by an older request for the name.
        if (it == handles_.end() || it->second->isDone()) {
            return;
        }
        // The budget counts unpacked bytes and may be filled exactly. With 2,000,000,000 in use, a
        // file of 200,000,000 exceeds 2,147,483,647 and fails at once; it is not retried when
        // memory is freed.
        if (failed || bytesInUse_ + static_cast<int64_t>(unpackedSize) > kLimit) {
            it->second->failed_.store(true, std::memory_order_release);
            it->second->done_.store(true, std::memory_order_release);
            return;
        }
    }

    uint64_t bufferSize = 0;
    std::unique_ptr<uint8_t[]> buffer = allocateReadBuffer(found, storedSize, bufferSize);
    uint32_t size = 0;
    const bool read = buffer != nullptr && readFile(found, buffer.get(), bufferSize, storedSize, size);
    if (read) {
        buffer[size] = 0;
    }
    // Closed before done is set, so a holder that sees done no longer finds this stream open on
    // the file.
    closeLooseFile(found);

    const Locked lock(mutex_);
    // The handle may have been released during the read; the buffer is then freed on return. The
    // budget needs no second check, since only this thread adds to bytesInUse_ and releases only
    // lower it.
    const auto it = handles_.find(request.name);
    if (it == handles_.end() || it->second->isDone()) {
        return;
    }
    LoadHandle* handle = it->second;
    if (read) {
        handle->data_ = std::move(buffer);
        handle->size_ = size;
        bytesInUse_ += size;
    } else {
        handle->failed_.store(true, std::memory_order_release);
    }
    // Set after data, size and failed, because a poller that sees done reads them without the
    // lock.
    handle->done_.store(true, std::memory_order_release);
}

bool Loader::isWriteLive(uint32_t id)
{
    const Locked lock(mutex_);
    return writeHandles_.count(id) != 0;
}

bool Loader::writeChunks(const WriteRequest& request, AtomicFileWriter& file)
{
    const auto total = static_cast<size_t>(request.size);
    for (size_t done = 0; done < total;) {
        const size_t chunk = std::min<size_t>(kWriteChunk, total - done);
        if (!file.write(request.data.get() + done, chunk)) {
            return false;
        }
        done += chunk;
        // Checks for a release between chunks. A write of 2,500,000 bytes goes out as 1,048,576,
        // 1,048,576 and 402,848, with a check after the first two; the caller checks after the
        // last.
        if (done < total && !isWriteLive(request.id)) {
            return false;  // released: stop, the old file stays
        }
    }
    return true;
}

void Loader::processWriteRequest()
{
    WriteRequest request;
    if (!takeFirst(mutex_, writeQueue_, writeCount_, request)) {
        return;
    }

    // A failure at any point, or a release before the end, keeps the old file.
    bool ok = !request.name.empty() && request.data != nullptr && request.size >= 1 &&
              isWriteLive(request.id);
    if (ok) {
        AtomicFileWriter file(request.name);
        // The last check stands right before commit, the step that replaces the old file.
        ok = file.open() && writeChunks(request, file) && isWriteLive(request.id) && file.commit();
    }

    const Locked lock(mutex_);
    // A released write has no handle left to report to, so its outcome is dropped.
    if (const auto it = writeHandles_.find(request.id); it != writeHandles_.end()) {
        if (!ok) {
            it->second->failed_.store(true, std::memory_order_release);
        }
        it->second->done_.store(true, std::memory_order_release);
    }
}
