#include "tools/imagekit/FileListWriter.h"

#include "tools/imagekit/OutputFile.h"

namespace imagekit {
namespace {

void appendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void appendText(std::vector<uint8_t>& out, std::string_view text)
{
    appendU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

FileListWriter::FileListWriter(std::string_view folder) : folder_(folder)
{
    if (!folder_.empty() && folder_.back() != '/') {
        folder_.push_back('/');
    }
}

bool FileListWriter::add(std::string_view fileName)
{
    std::string name = folder_ + std::string(fileName);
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
    std::vector<uint8_t> out = {'F', 'I', 'L', 'E', 'L', 'I', 'S', 'T'};
    appendU32(out, static_cast<uint32_t>(names.size()));
    appendText(out, folder);
    for (const std::string& name : names) {
        if (name.size() > kMaxLength) {
            return {};
        }
        appendText(out, name);
    }
    return out;
}

} // namespace imagekit
