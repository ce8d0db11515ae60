// The two ways a level's parent turns its child's answer into what happens,
// written once for every level. Each takes the parent (or owner) and its child
// slot; the family is the slot's scene class.
//
// keepOrEnd, for a parent that is not itself a scene of the level above:
// true while the level goes on, false once it has ended and its slot is empty.
//
// passUp, for an owner that is at the same time a scene of the level above:
// the scene the owner answers from its own update. A scene of another family
// climbs unchanged, and the level above installs it in the owner's place,
// which deletes the owner together with its child.
//
// After a switch the new scene runs its first update in the same step. That
// answer is not acted on; a scene it hands back is freed.
#pragma once

#include "scenes/SceneBase.h"

#include <memory>

class SceneSwitch {
public:
    template <class Family, class Parent>
    static bool keepOrEnd(Parent* parent, std::unique_ptr<Family>* slot)
    {
        if (parent == nullptr || slot == nullptr) {
            return false;
        }
        if (!*slot) {
            logEmptyLevel();
            return false;
        }
        SceneBase* next = (*slot)->onUpdate(parent);
        if (next == slot->get()) {
            return true;
        }
        Family* installed = dynamic_cast<Family*>(next);
        slot->reset();
        if (installed == nullptr) {
            // Null ends the level. A scene of another family cannot be run
            // here either, so it goes and the level ends.
            discard(next, parent);
            return false;
        }
        slot->reset(installed);
        discard(installed->onUpdate(parent), installed, parent);
        return true;
    }

    template <class Family, class Owner>
    static SceneBase* passUp(Owner* owner, std::unique_ptr<Family>* slot)
    {
        if (owner == nullptr || slot == nullptr) {
            return nullptr;
        }
        if (!*slot) {
            logEmptyLevel();
            return nullptr;
        }
        SceneBase* next = (*slot)->onUpdate(owner);
        if (next == slot->get()) {
            return owner;
        }
        if (next == nullptr) {
            // The child stays installed and goes with the owner.
            return nullptr;
        }
        Family* installed = dynamic_cast<Family*>(next);
        if (installed == nullptr) {
            return next;
        }
        slot->reset();
        slot->reset(installed);
        discard(installed->onUpdate(owner), installed, owner);
        return owner;
    }

private:
    // Deletes a scene nobody will own: neither null nor one of the two kept.
    static void discard(SceneBase* scene, const SceneBase* keep, const SceneBase* alsoKeep = nullptr);
    // A level asked to step with no scene ends; the log says so.
    static void logEmptyLevel();
};
