// Graphics made on a given backend, with the run log and the shader files of
// the source tree. Header-only: the source path is known to test binaries.
#pragma once

#include "engine/app/Log.h"
#include "engine/graphics/Graphics.h"
#include "host/gpu/recording/RecordingBackend.h"

#include "support/SourceFile.h"

#include <sstream>
#include <string>
#include <vector>

// Shader files are read from the source tree rather than the archive.
inline void readShadersFromSourceTree()
{
    Graphics::setShaderFileReader([](std::span<const char* const> paths, std::vector<std::vector<uint8_t>>& files) {
        for (size_t i = 0; i < paths.size(); ++i) {
            files[i] = readSourceFile(paths[i]);
            if (files[i].empty()) return false;
        }
        return true;
    });
}

// The log's lines, without their line ends.
inline std::vector<std::wstring> logLines()
{
    std::vector<std::wstring> lines;
    if (Log* log = Log::getInstance()) {
        std::wistringstream in(log->text());
        for (std::wstring line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
}

class GraphicsFixture {
public:
    GraphicsFixture()
    {
        Log::create();
        readShadersFromSourceTree();
    }
    ~GraphicsFixture()
    {
        Graphics::destroy();
        Graphics::setShaderFileReader(nullptr);
        Log::destroy();
    }
    GraphicsFixture(const GraphicsFixture&) = delete;
    GraphicsFixture& operator=(const GraphicsFixture&) = delete;

    // Destroy Graphics before the backend or window it was made on goes.
    host::HResult create(host::GpuBackend& backend, void* window = nullptr, uint32_t width = 800,
                         uint32_t height = 600, bool fullscreen = false, bool vsync = false)
    {
        return Graphics::create(&backend, window, width, height, fullscreen, vsync, 60);
    }
    Graphics& graphics() const { return *Graphics::getInstance(); }
};

// The usual headless case: Graphics on a recording backend.
class RecordingGraphics : public GraphicsFixture {
public:
    ~RecordingGraphics() { Graphics::destroy(); }  // while the backend lives
    host::RecordingBackend backend;
};
