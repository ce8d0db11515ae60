#include "host/os/OsVersion.h"

#include <sys/utsname.h>

#include <cstdio>
#include <optional>

namespace host {

namespace {

// A real os-release file is a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxNameBytes = 256;

constexpr std::string_view kKey = "PRETTY_NAME=";

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool isControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// The value of one assignment, shell style: one double-quoted string (with
// backslash escapes), one single-quoted string, or a bare word; nothing but
// blanks may follow it.
std::optional<std::string> parseValue(std::string_view value)
{
    std::string out;
    size_t i = 0;
    if (!value.empty() && (value[0] == '"' || value[0] == '\'')) {
        const char quote = value[0];
        bool closed = false;
        for (i = 1; i < value.size(); ++i) {
            char c = value[i];
            if (c == quote) {
                closed = true;
                ++i;
                break;
            }
            if (quote == '"' && c == '\\') {
                if (++i == value.size()) {
                    return std::nullopt;
                }
                c = value[i];
            } else if (quote == '"' && (c == '$' || c == '`')) {
                return std::nullopt;  // an unescaped expansion: not plain text
            }
            out += c;
        }
        if (!closed) {
            return std::nullopt;
        }
    } else {
        for (; i < value.size() && !isSpace(value[i]); ++i) {
            const char c = value[i];
            if (c == '"' || c == '\'' || c == '\\' || c == '$' || c == '`') {
                return std::nullopt;
            }
            out += value[i];
        }
    }
    for (; i < value.size(); ++i) {
        if (!isSpace(value[i])) {
            return std::nullopt;
        }
    }
    return out;
}

// The whole file when it can be read and is of a believable size.
std::optional<std::string> readSmallFile(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string text(kMaxFileBytes + 1, '\0');
    const size_t got = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || got > kMaxFileBytes) {
        return std::nullopt;
    }
    text.resize(got);
    return text;
}

std::string distributionName()
{
    // The distribution's file, else the vendor's copy it usually links to.
    std::optional<std::string> text = readSmallFile("/etc/os-release");
    if (!text) {
        text = readSmallFile("/usr/lib/os-release");
    }
    return text ? osReleasePrettyName(*text) : std::string();
}

} // namespace

std::string osReleasePrettyName(std::string_view text)
{
    std::optional<std::string> name;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with(kKey)) {
            name = parseValue(line.substr(kKey.size()));
        }
    }
    if (!name || name->size() > kMaxNameBytes) {
        return {};
    }
    for (const char c : *name) {
        if (isControl(c)) {
            return {};
        }
    }
    // Blank padding says nothing.
    const size_t first = name->find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return name->substr(first, name->find_last_not_of(" \t") - first + 1);
}

std::string osDescription(std::string_view kernel, std::string_view release, std::string_view prettyName)
{
    std::string out(kernel);
    if (!release.empty()) {
        out += ' ';
        out += release;
    }
    if (!prettyName.empty()) {
        out += " (";
        out += prettyName;
        out += ')';
    }
    return out;
}

std::string osVersionName()
{
    utsname names{};
    if (uname(&names) != 0 || names.sysname[0] == '\0') {
        return "Unknown";
    }
    return osDescription(names.sysname, names.release, distributionName());
}

} // namespace host
