// Scenes and parents for testing the scene switches. Each journal scene
// writes what happens to it into a shared journal ("A update 0", "A draw 1",
// "A deleted"; the number is the frame count before the update's advance, and
// the count at the draw) and answers what its test tells it: itself by
// default.
//
// Two test levels beside the root: TestParent runs TestChild scenes with the
// keep-or-end switch; TestOwner, a root-level scene, runs OwnedChild scenes
// with the pass-up switch.
#pragma once

#include "scenes/MainSceneChild.h"
#include "scenes/SceneChild.h"
#include "scenes/SceneSwitch.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

// A root-level scene that stays and draws nothing: the stand-in a test puts
// at the root so the run's set-up keeps it instead of starting the loading
// screen, which needs the packed data.
class IdleScene final : public MainSceneChild {
public:
    SceneBase* onUpdate(SceneParent*) override { return this; }
    void onDraw(SceneParent*) override {}
};

struct SceneJournal {
    void add(std::string event) { events.push_back(std::move(event)); }
    // The events so far, leaving the journal empty.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

template <class Family>
class JournalScene : public Family {
public:
    using Parent = typename Family::ParentType;
    // What the scene answers to an update; empty answers the scene itself.
    using Answer = std::function<SceneBase*(JournalScene&)>;

    JournalScene(SceneJournal& journal, std::string name, Answer answerWith = {})
        : answer(std::move(answerWith)), journal_(journal), name_(std::move(name))
    {
    }
    ~JournalScene() override { journal_.add(name_ + " deleted"); }

    SceneBase* onUpdate(Parent* parent) override
    {
        const uint32_t frame = this->advanceFrame();
        journal_.add(name_ + " update " + std::to_string(frame));
        lastParent = parent;
        return answer ? answer(*this) : this;
    }
    void onDraw(Parent*) override { journal_.add(name_ + " draw " + std::to_string(this->frameCounter().count())); }

    SceneJournal& journal() const { return journal_; }

    Answer answer;
    Parent* lastParent = nullptr;

private:
    SceneJournal& journal_;
    std::string name_;
};

// A scene whose allocation always fails, as when memory runs out.
template <class Family>
class UnmakeableScene : public Family {
public:
    static void* operator new(std::size_t, const std::nothrow_t&) noexcept { return nullptr; }
    static void operator delete(void* p) noexcept { ::operator delete(p); }

    SceneBase* onUpdate(typename Family::ParentType*) override { return this; }
    void onDraw(typename Family::ParentType*) override {}
};

class TestChild;

// A keep-or-end parent that is no scene of any level.
class TestParent : public SceneBase {
public:
    ~TestParent() override;
    SceneBase* update(SceneBase*) override { return nullptr; }
    void draw(SceneBase*) override {}
    SceneBase* chainChild() const override;

    bool updateChild() { return SceneSwitch::keepOrEnd(this, &child); }

    std::unique_ptr<TestChild> child;
};

class TestChild : public SceneChild<TestParent> {};

inline TestParent::~TestParent() = default;
inline SceneBase* TestParent::chainChild() const
{
    return child.get();
}

class OwnedChild;

// A root-level scene that owns a pass-up level below it.
class TestOwner : public MainSceneChild {
public:
    TestOwner(SceneJournal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~TestOwner() override;
    SceneBase* onUpdate(SceneParent*) override { return SceneSwitch::passUp(this, &child); }
    void onDraw(SceneParent*) override;
    SceneBase* chainChild() const override;

    std::unique_ptr<OwnedChild> child;

private:
    SceneJournal& journal_;
    std::string name_;
};

class OwnedChild : public SceneChild<TestOwner> {};

inline TestOwner::~TestOwner()
{
    journal_.add(name_ + " deleted");
    child.reset();
}
inline void TestOwner::onDraw(SceneParent*)
{
    if (child) {
        child->onDraw(this);
    }
}
inline SceneBase* TestOwner::chainChild() const
{
    return child.get();
}
