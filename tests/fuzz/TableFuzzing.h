// What the table fuzz targets share: the object image list served from a
// small archive and registered, the name dictionary installed, and the
// checks every successfully read table must pass.
#pragma once

#include "engine/graphics/ImageListManager.h"
#include "engine/io/Loader.h"
#include "engine/platform/ThreadPool.h"
#include "tools/imagekit/Canvas.h"
#include "tools/imagekit/FileListWriter.h"
#include "tools/imagekit/PngWriter.h"
#include "tools/qdarchive/ArchiveWriter.h"
#include "world/tables/DataTables.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace tablefuzz {

inline void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Once per process: the images the seeds name, obj00.png to obj02.png.
inline void setUp()
{
    static const bool ready = [] {
        const std::string folder = "data/game/image/entity/object/";
        imagekit::FileListWriter list(folder);
        ArchiveWriter archive;
        std::string error;
        for (const char* name : {"obj00.png", "obj01.png", "obj02.png"}) {
            check(list.add(name));
            check(archive.add("data\\game\\image\\entity\\object\\" + std::string(name),
                              imagekit::encodePng(imagekit::Canvas(8, 8)), error));
        }
        check(archive.add("data\\game\\image\\entity\\object\\object.list", list.encode(), error));
        const std::string file = "qd-fuzz-tables-" + std::to_string(std::random_device()()) + ".dat";
        const std::filesystem::path path = std::filesystem::temp_directory_path() / file;
        {
            const std::vector<uint8_t> bytes = archive.finish();
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            check(out.good());
        }
        ThreadPool::create(1);
        Loader::create({path.string()}, Loader::Mode::ArchivesOnly);
        static ImageListManager manager;
        manager.add(DataTables::kObjectList);
        check(manager.find(DataTables::kObjectList) != nullptr &&
              manager.find(DataTables::kObjectList)->getCount() == 3);
        ImageListManager::install(&manager);
        static const NameDictionary names;
        NameDictionary::install(&names);
        // The list was read on the spot; the loader keeps its archive open.
        std::filesystem::remove(path);
        return true;
    }();
    check(ready);
}

// Every frame of every step of every entry can be looked up.
inline void checkRow(const AnimatedRow& row)
{
    check(row.entryCount == 0 || row.entries != nullptr);
    for (uint32_t e = 0; e < row.entryCount; ++e) {
        const AnimationEntry& entry = row.entries[e];
        check(entry.frameCount >= 1 && entry.seqLen >= 1 && !entry.isEmpty());
        for (uint32_t step = 0; step < entry.seqLen; ++step) {
            const float* rect = nullptr;
            const float* offset = nullptr;
            float slot = -1;
            check(!row.getFrame(e, step, &rect, &offset, &slot));
            check(rect == entry.rects[entry.sequence[step]] && slot >= 0 && slot < 3);
        }
        check(row.getFrame(e, entry.seqLen, nullptr, nullptr, nullptr));
    }
    check(row.getFrame(row.entryCount, 0, nullptr, nullptr, nullptr));
}

} // namespace tablefuzz
