/*
 * Collects names already joined to their folder and encodes them as a tag, a count and
 * length-prefixed texts. An empty byte vector signals failure, and save() then writes nothing. A
 * list without names still encodes to its tag, count and folder, so it is not mistaken for a
 * failure.
 */
#include "tools/imagekit/FileListWriter.h"

#include "tools/bytes/ByteWriter.h"
#include "tools/imagekit/OutputFile.h"

namespace imagekit {
namespace {

// A 32-bit length, then the text.
void appendText(ByteWriter& out, std::string_view text)
{
    out.u32(static_cast<uint32_t>(text.size())).raw(text);
}

} // namespace

FileListWriter::FileListWriter(std::string_view folder) : folder_(folder)
{
    // An empty folder stays empty, so its names get no leading slash.
    if (!folder_.empty() && folder_.back() != '/') {
        folder_.push_back('/');
    }
}

bool FileListWriter::add(std::string_view fileName)
{
    std::string name = folder_ + std::string(fileName);
    // The limit is on the joined name, and exactly 260 characters still pass.
    if (fileName.empty() || name.size() > kMaxLength) {
        return false;
    }
    names_.push_back(std::move(name));
    return true;
}

std::vector<uint8_t> FileListWriter::encode() const
{
    return encode(folder_, names_);
}

bool FileListWriter::save(const std::string& path) const
{
    const std::vector<uint8_t> bytes = encode();
    return !bytes.empty() && writeOutputFile(path, bytes);
}

std::vector<uint8_t> FileListWriter::encode(std::string_view folder, const std::vector<std::string>& names)
{
    if (folder.size() > kMaxLength || names.size() > UINT32_MAX) {
        return {};
    }
    ByteWriter out;
    out.raw("FILELIST").u32(static_cast<uint32_t>(names.size()));
    appendText(out, folder);
    for (const std::string& name : names) {
        // Names from add() already fit; this check serves lists handed straight to the static
        // encode().
        if (name.size() > kMaxLength) {
            return {};
        }
        appendText(out, name);
    }
    return out.take();
}

} // namespace imagekit
