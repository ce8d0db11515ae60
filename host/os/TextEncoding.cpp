/*
 * Converts wide text to CP932 through iconv, one 256-byte buffer at a time, and puts '?' for a
 * character that will not convert so the rest of the text still comes through.
 */
#include "host/os/TextEncoding.h"

#include <cerrno>
#include <iconv.h>

namespace host {

std::string encodeCp932(std::wstring_view text)
{
    std::string out;
    iconv_t cd = iconv_open("CP932", "WCHAR_T");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter: keep what ASCII there is rather than losing the log.
        for (wchar_t c : text) {
            out.push_back(c >= 0 && c < 0x80 ? static_cast<char>(c) : '?');
        }
        return out;
    }

    out.reserve(text.size() * 2);
    char buffer[256];
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    size_t inLeft = text.size() * sizeof(wchar_t);
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                // The buffer is full: its bytes are already appended and iconv has advanced the
                // input, so the next round resumes there with an empty buffer.
                continue;
            }
            // EILSEQ or EINVAL: one unmappable or broken character.
            out.push_back('?');
            // Steps over one whole wchar_t to stay aligned on characters; the cap keeps inLeft
            // from wrapping below zero.
            const size_t skip = inLeft < sizeof(wchar_t) ? inLeft : sizeof(wchar_t);
            in += skip;
            inLeft -= skip;
        }
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof(buffer);
    // Null input makes iconv write out whatever it still holds back, so this must precede
    // iconv_close().
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    iconv_close(cd);
    return out;
}

} // namespace host
