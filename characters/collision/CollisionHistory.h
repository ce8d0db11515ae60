// One remembered hit in the world's hit history, keyed by its HitKey. The
// history makes one swing or one shot strike each target once; it is purged
// per owner when the owner's action changes, a projectile dies or a
// character goes.
#pragma once

#include "characters/collision/HitKey.h"
#include "engine/task/Node.h"
#include "engine/task/RedBlackTree.h"

class Object;

class CollisionHistory final : public Node<HitKey> {
public:
    CollisionHistory() = default;
    // Clears both pointers; the node base clears the key and colour.
    ~CollisionHistory() override;

    // A new entry for the key, linked into the tree; the caller stores the
    // attacker and target. Null for no tree, a full node pool, or a key the
    // tree holds already.
    static CollisionHistory* insert(RedBlackTree<HitKey>* tree, HitKey key);
    // Every entry of the world's history whose attacker or target is the
    // object goes.
    static void purgeObject(const Object* object);
    // Every entry of the world's history whose attacker is the object goes.
    static void purgeAttacker(const Object* object);
    // The same on a given tree.
    static void purgeObject(RedBlackTree<HitKey>& tree, const Object* object);
    static void purgeAttacker(RedBlackTree<HitKey>& tree, const Object* object);

    Object* attacker = nullptr;  // not owned
    Object* target = nullptr;    // not owned
};

static_assert(RedBlackTree<HitKey>::holds<CollisionHistory>());
