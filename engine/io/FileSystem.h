// Folder helpers. Never changes the working folder: the load thread opens
// relative paths at the same time.
#pragma once

#include <string>
#include <string_view>

// Creates the folder and any missing parents. True when it exists afterwards.
bool createDirectories(std::string_view path);

// Cuts the text at its last path separator ("\" or "/"), keeping the
// separator when asked. False (text unchanged) when there is none.
bool getDirectoryOfPath(std::wstring& text, bool keepSeparator);
