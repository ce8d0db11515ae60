#include "host/os/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace host {

namespace {

MessageBoxSink& sink()
{
    static MessageBoxSink instance;
    return instance;
}

} // namespace

void showErrorMessageBox(std::string_view caption, std::string_view utf8Text)
{
    if (sink()) {
        sink()(caption, utf8Text);
        return;
    }
    const std::string title(caption);
    const std::string text(utf8Text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) {
        return;
    }
    std::fprintf(stderr, "%s\n%s", title.c_str(), text.c_str());
    if (text.empty() || text.back() != '\n') {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

void setMessageBoxSink(MessageBoxSink sinkFunction)
{
    sink() = std::move(sinkFunction);
}

} // namespace host
