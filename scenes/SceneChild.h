// The base of one family of child scenes: those that a parent of class
// Parent runs. It adds the update and draw typed on that parent; the plain
// ones forward to them after a run-time test of the parent's class.
#pragma once

#include "scenes/SceneBase.h"

template <class Parent>
class SceneChild : public SceneBase {
public:
    using ParentType = Parent;

    // A parent of another class runs nothing: the answer is null and
    // nothing is drawn. The switches never take this way.
    SceneBase* update(SceneBase* parent) override
    {
        Parent* typed = dynamic_cast<Parent*>(parent);
        return typed != nullptr ? onUpdate(typed) : nullptr;
    }
    void draw(SceneBase* parent) override
    {
        if (Parent* typed = dynamic_cast<Parent*>(parent)) {
            onDraw(typed);
        }
    }

    // The scene to run next.
    virtual SceneBase* onUpdate(Parent* parent) = 0;
    virtual void onDraw(Parent* parent) = 0;
};
