/*
 * Packs a folder into an archive, lists one, or extracts one to disk. Packing collects and sorts
 * the file names first, feeds the contents to one ArchiveWriter and writes the archive only at the
 * end, so it stops at the first problem. Extraction treats entries separately: a bad one is
 * reported and skipped, the rest still come out, and the exit status becomes 1. Entry names pass
 * through entryPathInside, and the resolved parent folder is then compared with the root before a
 * file is written.
 */
#include "tools/qdarchive/ArchiveTool.h"

#include "engine/io/Archive.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/FileInputStream.h"
#include "tools/qdarchive/ArchiveWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes a new file without following a symbolic link at its name.
bool writeNewFile(const fs::path& path, const uint8_t* data, size_t size)
{
    // O_NOFOLLOW covers only the last component of the path; links among the folders are the
    // caller's concern. An existing regular file is truncated and rewritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool written = true;
    while (written && size > 0) {
        // write may take fewer bytes than asked, so the loop moves on by n and tries again; 0 or
        // an error ends it. Empty data skips the loop and leaves an empty file.
        const ssize_t n = ::write(fd, data, size);
        written = n > 0;
        data += written ? n : 0;
        size -= written ? static_cast<size_t>(n) : 0;
    }
    return (::close(fd) == 0) && written;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    AtomicFileWriter file(path);
    return file.open() && file.write(bytes.data(), bytes.size()) && file.commit();
}

// Compares the text of the paths without touching the disk, so links must be resolved beforehand.
// Working by component matters: against "/a/b", the path "/a/bc" gives "../bc" and is refused,
// where a plain prefix test would accept it.
bool isInside(const fs::path& root, const fs::path& path)
{
    const auto rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

} // namespace

// Splits the name at "\" and joins the parts with the platform's separator, so "data\a.png"
// becomes data/a.png. On failure relative is left empty, even if earlier parts were accepted.
bool entryPathInside(std::string_view name, fs::path& relative)
{
    relative.clear();
    if (name.empty() || name.find('\0') != std::string_view::npos ||
        name.find('/') != std::string_view::npos || name.find(':') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (true) {
        const size_t stop = name.find('\\', start);
        const std::string_view part =
            name.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
        // An empty part also catches a leading "\", which would make the name absolute, as well as
        // a doubled or trailing one.
        if (part.empty() || part == "." || part == "..") {
            relative.clear();
            return false;
        }
        relative /= fs::path(std::string(part));
        if (stop == std::string_view::npos) {
            return true;
        }
        start = stop + 1;
    }
}

int packFolder(const std::string& folder, const std::string& archivePath, std::ostream& err)
{
    std::error_code ec;
    // Made absolute so that even "." has a real folder name, which becomes the first component of
    // the entry names.
    fs::path root = fs::absolute(folder, ec).lexically_normal();
    if (!root.has_filename()) {
        root = root.parent_path();  // a trailing "/"
    }
    if (ec || !fs::is_directory(root, ec) || root.filename().empty()) {
        err << "qdarchive: not a folder: " << folder << "\n";
        return 1;
    }
    // Names start with the folder itself: packing /x/game stores /x/game/a/b.png as
    // "game\a\b.png".
    const fs::path parent = root.parent_path();

    std::vector<std::pair<std::string, fs::path>> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // The iterator does not descend into linked folders by default, but a link to a regular
        // file passes this test.
        if (!it->is_regular_file(ec)) {
            continue;
        }
        const std::string relative = it->path().lexically_relative(parent).generic_string();
        // Such a name would look like a folder separator in the archive and extract to a different
        // path.
        if (relative.find('\\') != std::string::npos) {
            err << "qdarchive: a name with \"\\\" cannot be packed: " << relative << "\n";
            return 1;
        }
        std::string name = relative;
        std::replace(name.begin(), name.end(), '/', '\\');
        files.emplace_back(std::move(name), it->path());
    }
    if (ec) {
        err << "qdarchive: cannot walk " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    // Directory order is unspecified, so sorting makes the entry order repeatable. It runs after
    // the separators are replaced because that changes the order: "a\b" follows "a0", while "a/b"
    // would precede it.
    std::sort(files.begin(), files.end());

    ArchiveWriter writer;
    std::vector<uint8_t> bytes;
    for (const auto& [name, path] : files) {
        const auto file = FileInputStream::open(path.string());
        // A file that failed to open counts as size 0 here, passes the size limit and is reported
        // by the read check below.
        const uint64_t size = file != nullptr ? file->size() : 0;
        if (size >= (uint64_t{1} << 31)) {
            err << "qdarchive: file of 2 GiB or more: " << path.string() << "\n";
            return 1;
        }
        bytes.resize(static_cast<size_t>(size));
        if (file == nullptr || !file->readExactly(bytes.data(), bytes.size())) {
            err << "qdarchive: cannot read " << path.string() << "\n";
            return 1;
        }
        std::string error;
        if (!writer.add(name, bytes, error)) {
            err << "qdarchive: " << error << "\n";
            return 1;
        }
    }
    // Reached only when every collected file was added, so an earlier failure leaves archivePath
    // untouched.
    if (!writeFileAtomically(archivePath, writer.finish())) {
        err << "qdarchive: cannot write " << archivePath << "\n";
        return 1;
    }
    return 0;
}

int listArchive(const std::string& archivePath, std::ostream& out, std::ostream& err)
{
    const Archive archive(archivePath);
    if (!archive.isUsable()) {
        err << "qdarchive: not a usable archive: " << archivePath << "\n";
        return 1;
    }
    for (const auto& [name, entry] : archive.getEntries()) {
        out << name << '\t' << entry.storedSize << '\t' << entry.unpackedSize << '\t' << entry.workSize
            << '\t' << (entry.isCompressed() ? "compressed" : "plain") << '\n';
    }
    return 0;
}

int extractArchive(const std::string& archivePath, const std::string& folder, std::ostream& err)
{
    Archive archive(archivePath);
    if (!archive.isUsable()) {
        err << "qdarchive: not a usable archive: " << archivePath << "\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // canonical needs an existing folder, hence the creation first. It also resolves links in the
    // given path, so root and the entries' parents can be compared in the same form.
    const fs::path root = fs::canonical(folder, ec);
    if (ec) {
        err << "qdarchive: cannot use folder " << folder << "\n";
        return 1;
    }

    int status = 0;
    std::vector<uint8_t> buffer;
    for (const auto& [name, entry] : archive.getEntries()) {
        fs::path relative;
        if (!entryPathInside(name, relative)) {
            err << "qdarchive: refused entry name outside the folder: " << name << "\n";
            status = 1;
            continue;
        }
        const fs::path target = root / relative;
        // A failure here needs no test of its own: canonical then fails on the missing folder and
        // sets ec.
        fs::create_directories(target.parent_path(), ec);
        // A link planted in the folder must not carry the write elsewhere.
        const fs::path realParent = fs::canonical(target.parent_path(), ec);
        // An entry without folders, such as "a.png", has root itself as its parent.
        if (ec || !(realParent == root || isInside(root, realParent))) {
            err << "qdarchive: cannot create the folder for " << name << "\n";
            status = 1;
            continue;
        }
        uint32_t size = 0;
        // Comes before the buffer is sized from the entry's own fields, so an entry that fails
        // causes no allocation.
        if (!archive.checkEntry(entry)) {
            err << "qdarchive: damaged entry: " << name << "\n";
            status = 1;
            continue;
        }
        buffer.assign(static_cast<size_t>(Archive::readBufferSize(entry)), 0);
        if (!archive.readEntry(entry, buffer.data(), buffer.size(), size)) {
            err << "qdarchive: damaged entry: " << name << "\n";
            status = 1;
            continue;
        }
        // The buffer can be larger than the content, so the count from readEntry decides how much
        // is written.
        if (!writeNewFile(target, buffer.data(), size)) {
            err << "qdarchive: cannot write " << target.string() << "\n";
            status = 1;
        }
    }
    return status;
}
