// The include rule of DEVELOPERS.md as code: which project folders, system
// headers and libraries each folder's sources may include. The table lives
// in IncludeRule.cpp; keep it and the one in DEVELOPERS.md the same.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct IncludeViolation {
    std::string file;     // path from the top, '/' separators
    int line = 0;         // 1-based
    std::string include;  // as written: <name> or "name"
    std::string reason;

    bool operator==(const IncludeViolation&) const = default;
};

struct IncludeScan {
    std::vector<std::string> files;  // every source and header read, sorted
    std::vector<IncludeViolation> violations;  // by file, then line
};

// Why a file (path from the top) may not include a header (the text between
// the quotes or brackets); empty when it may.
std::string checkInclude(std::string_view file, std::string_view header, bool angled);

// Reads every #include of every source and header under the project's
// folders of root. Includes inside comments do not count.
IncludeScan scanIncludes(const std::filesystem::path& root);

// "file:line: #include ...: reason", one per line.
std::string describe(const std::vector<IncludeViolation>& violations);
