/*
 * Packs the source tree's shader files into a temporary archive and starts a Loader that serves
 * them. File maps are keyed by loader path with slashes, and names turn to backslashes on the way
 * into the archive. The two flags record which singletons were made here, so that the destructor
 * leaves others alone.
 */
#include "support/ShaderFiles.h"

#include "engine/graphics/VertexFormats.h"
#include "engine/io/Loader.h"
#include "engine/platform/ThreadPool.h"
#include "support/ArchiveBytes.h"
#include "tools/qdarchive/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

std::map<std::string, std::vector<uint8_t>> sourceShaderFiles()
{
    std::map<std::string, std::vector<uint8_t>> files;
    // Both path tables have kVertexTypeCount entries, one per vertex type.
    for (const char* const* paths : {kVertexShaderFiles, kPixelShaderFiles}) {
        for (uint32_t i = 0; i < kVertexTypeCount; ++i) {
            files[paths[i]] = readFileVector(std::string(QD_SOURCE_DIR) + "/" + paths[i]);
            EXPECT_FALSE(files[paths[i]].empty()) << paths[i];
        }
    }
    return files;
}

void writeArchive(const std::string& path, const std::map<std::string, std::vector<uint8_t>>& files)
{
    ArchiveWriter writer;
    std::string error;
    for (const auto& [loaderPath, bytes] : files) {
        std::string name = loaderPath;
        std::replace(name.begin(), name.end(), '/', '\\');
        EXPECT_TRUE(writer.add(name, bytes, error)) << error;
    }
    writeFileMakingFolders(path, writer.finish());
}

ShaderLoader::ShaderLoader(const std::set<std::string>& leftOut)
{
    std::map<std::string, std::vector<uint8_t>> files = sourceShaderFiles();
    for (const std::string& name : leftOut) {
        files.erase(name);
    }
    const std::string archive = folder_.file("shaders.dat");
    writeArchive(archive, files);
    if (ThreadPool::getInstance() == nullptr) {
        ThreadPool::create(1);
        madePool_ = true;
    }
    // A Loader that already runs is kept as it is, so leftOut shapes just one made here.
    if (Loader::getInstance() == nullptr) {
        Loader::create({archive}, Loader::Mode::ArchivesOnly);
        madeLoader_ = true;
    }
}

ShaderLoader::~ShaderLoader()
{
    // Taken down in the reverse order of making, loader before pool. The folder is a member and
    // goes after this body, so the archive file outlasts the loader.
    if (madeLoader_) {
        Loader::destroy();
    }
    if (madePool_) {
        ThreadPool::destroy();
    }
}
