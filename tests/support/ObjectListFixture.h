// The object image list the data tables look their image names up in,
// served by a running Loader from a test archive and registered with an
// installed ImageListManager, plus an installed NameDictionary: what the
// table readers need at the loading step.
#pragma once

#include "engine/graphics/ImageListManager.h"
#include "support/ImageListArchive.h"
#include "world/tables/NameDictionary.h"

#include <string>
#include <vector>

class ObjectListFixture {
public:
    // The images, in list order, are 8 x 8 tagged canvases.
    explicit ObjectListFixture(const std::vector<std::string>& images = {"obj00.png", "obj01.png", "obj02.png"});
    ~ObjectListFixture();
    ObjectListFixture(const ObjectListFixture&) = delete;
    ObjectListFixture& operator=(const ObjectListFixture&) = delete;

    // Drops the list from the manager, as when it was never registered.
    void unregisterList() { manager_.clear(); }
    const NameDictionary& names() const { return names_; }

private:
    ImageListArchive archive_;
    ImageListManager manager_;
    NameDictionary names_;
};
