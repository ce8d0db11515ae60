// The run's log: one wide string, an entry per line, written to
// "save/log.txt" once at exit. Main thread only.
#pragma once

#include <string>
#include <string_view>

class Log {
public:
    static Log* create();
    static Log* getInstance();
    static void destroy();

    void write(std::wstring_view text);
    void writeLabeled(std::wstring_view label, std::wstring_view text);
    void readFileError(std::string_view fileName);
    void writeFileError(std::string_view fileName);

    // Code page 932 with CR LF line ends, replacing any earlier file.
    bool save() const;
    // The same, to any path (tests and tools).
    bool saveTo(const std::string& path) const;

    const std::wstring& text() const { return text_; }

private:
    Log() = default;

    std::wstring text_;
    static Log* instance_;
};
