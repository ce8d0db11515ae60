// Writes "FILELIST" files: a folder and the full loader paths of the files
// in it. Image lists name each image as the folder followed by its file
// name, which is what the writer builds from the names it is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace imagekit {

class FileListWriter {
public:
    static constexpr size_t kMaxLength = 260;  // the reader refuses longer texts

    // The folder gets a trailing "/" when it has none.
    explicit FileListWriter(std::string_view folder);

    // Adds folder + fileName; false (and nothing added) past kMaxLength.
    bool add(std::string_view fileName);

    const std::string& folder() const { return folder_; }
    const std::vector<std::string>& names() const { return names_; }

    // Empty when the folder itself is too long.
    std::vector<uint8_t> encode() const;
    bool save(const std::string& path) const;

    // The bytes of a list with exactly these texts; empty when one is too long.
    static std::vector<uint8_t> encode(std::string_view folder, const std::vector<std::string>& names);

private:
    std::string folder_;
    std::vector<std::string> names_;
};

} // namespace imagekit
