#include "characters/collision/CollisionHistory.h"

#include "world/WorldContext.h"

namespace {

// Walks the tree in key order, erasing each match and going on from its
// successor; after erasing the last entry the walk starts again from the
// first and ends when it runs off the end.
template <class Match>
void purge(RedBlackTree<HitKey>& tree, Match&& matches)
{
    Node<HitKey>* node = tree.begin();
    while (node) {
        if (!matches(static_cast<const CollisionHistory&>(*node))) {
            node = RedBlackTree<HitKey>::next(node);
            continue;
        }
        // Erasing relinks nodes but never moves one, so the successor stays.
        Node<HitKey>* successor = RedBlackTree<HitKey>::next(node);
        tree.erase(node);
        node = successor ? successor : tree.begin();
    }
}

RedBlackTree<HitKey>* worldHistory()
{
    WorldContext* context = WorldContext::instance;
    return context ? context->hitKeys.get() : nullptr;
}

}  // namespace

CollisionHistory::~CollisionHistory()
{
    attacker = nullptr;
    target = nullptr;
}

CollisionHistory* CollisionHistory::insert(RedBlackTree<HitKey>* tree, HitKey key)
{
    if (!tree || tree->find(key)) {
        return nullptr;
    }
    return tree->create<CollisionHistory>(key);
}

void CollisionHistory::purgeObject(const Object* object)
{
    if (RedBlackTree<HitKey>* tree = worldHistory()) {
        purgeObject(*tree, object);
    }
}

void CollisionHistory::purgeAttacker(const Object* object)
{
    if (RedBlackTree<HitKey>* tree = worldHistory()) {
        purgeAttacker(*tree, object);
    }
}

void CollisionHistory::purgeObject(RedBlackTree<HitKey>& tree, const Object* object)
{
    purge(tree, [object](const CollisionHistory& entry) { return entry.attacker == object || entry.target == object; });
}

void CollisionHistory::purgeAttacker(RedBlackTree<HitKey>& tree, const Object* object)
{
    purge(tree, [object](const CollisionHistory& entry) { return entry.attacker == object; });
}
