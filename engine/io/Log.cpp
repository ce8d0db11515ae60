/*
 * Collects log lines in memory and converts them only when saved. Entries are kept with bare line
 * feeds; saveTo expands these, encodes the whole text and writes it in one go, leaving the log
 * itself unchanged, so it can be saved more than once.
 */
#include "engine/io/Log.h"

#include "engine/io/FileSystem.h"
#include "engine/util/WideText.h"
#include "host/os/TextEncoding.h"

#include <cstdio>

Log* Log::instance_ = nullptr;

Log* Log::create()
{
    if (!instance_) {
        instance_ = new Log();
    }
    return instance_;
}

Log* Log::getInstance()
{
    return instance_;
}

void Log::destroy()
{
    delete instance_;
    instance_ = nullptr;
}

void Log::write(std::wstring_view text)
{
    text_.append(text);
    text_.push_back(L'\n');
}

void Log::writeLabeled(std::wstring_view label, std::wstring_view text)
{
    // No line end here: write adds it after the text.
    text_.append(label);
    write(text);
}

void Log::readFileError(std::string_view fileName)
{
    writeLabeled(L"Read file ERROR! : ", widen(fileName));
}

void Log::writeFileError(std::string_view fileName)
{
    writeLabeled(L"Write file ERROR! : ", widen(fileName));
}

bool Log::save() const
{
    // The result is not needed, because without the folder the open in saveTo fails.
    createDirectories("save");
    return saveTo("save/log.txt");
}

bool Log::saveTo(const std::string& path) const
{
    std::wstring crlf;
    crlf.reserve(text_.size() + text_.size() / 16);
    for (wchar_t c : text_) {
        if (c == L'\n') {
            crlf.push_back(L'\r');
        }
        crlf.push_back(c);
    }
    const std::string bytes = host::encodeCp932(crlf);

    // Binary mode keeps the C library from expanding the line ends a second time.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
