/*
 * Order matters here: the archive is filled before its loader starts, and the loader runs before
 * the manager adds the list. Destruction uninstalls the dictionary and the manager before the list
 * is cleared.
 */
#include "support/ObjectListFixture.h"

#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

namespace {

const std::string kFolder = "data/game/image/entity/object/";

} // namespace

ObjectListFixture::ObjectListFixture(const std::vector<std::string>& images)
{
    archive_.addList(kFolder, "object.list", images);
    for (size_t i = 0; i < images.size(); ++i) {
        // Tags start at 1: the first image carries tag 1.
        archive_.addPng(kFolder + images[i], taggedCanvas(static_cast<uint8_t>(i + 1), 8, 8));
    }
    archive_.startLoader();
    manager_.add(DataTables::kObjectList);
    EXPECT_NE(manager_.find(DataTables::kObjectList), nullptr);
    ImageListManager::install(&manager_);
    NameDictionary::install(&names_);
}

ObjectListFixture::~ObjectListFixture()
{
    NameDictionary::install(nullptr);
    ImageListManager::install(nullptr);
    manager_.clear();
}
