/*
 * Splits the running Log's text at its newlines into copied lines, which the counter then compares
 * whole with the wanted one.
 */
#include "support/LogLines.h"

#include "engine/io/Log.h"

#include <algorithm>

std::vector<std::wstring> logLines()
{
    std::vector<std::wstring> lines;
    const Log* log = Log::getInstance();
    if (log == nullptr) {
        return lines;
    }
    // The last line's "\n" ends it: no empty line after.
    const std::wstring& text = log->text();
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find(L'\n', begin);
        // Text without a closing newline still yields its last piece. "a\n\nb" gives "a", "" and
        // "b".
        if (end == std::wstring::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

size_t countLogLines(const std::wstring& line)
{
    const std::vector<std::wstring> lines = logLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}
