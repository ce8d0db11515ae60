// The scene switches without a game: the root and a keep-or-end level share
// their rules and are tested together; the pass-up level runs below the root.
#include "support/SceneChain.h"
#include "support/TestScenes.h"

#include "engine/io/Log.h"
#include "scenes/MainSceneChild.h"
#include "scenes/SceneParent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// The two levels whose switch keeps or ends: one step and a look at the slot.
struct RootLevel {
    using Family = MainSceneChild;
    using OtherFamily = TestChild;
    SceneParent parent;
    void install(std::unique_ptr<Family> scene) { parent.setCurrent(std::move(scene)); }
    // The root's updateChild is not asked for a result; whether the level goes on is read from the
    // slot, which is empty once the scene has ended.
    bool step()
    {
        parent.updateChild();
        return parent.current() != nullptr;
    }
    Family* current() const { return parent.current(); }
};

// Offers the same names as RootLevel, so the typed tests can use either one. Here the slot is a
// plain member and the switch itself says whether the level goes on.
struct KeepOrEndLevel {
    using Family = TestChild;
    using OtherFamily = MainSceneChild;
    TestParent parent;
    void install(std::unique_ptr<Family> scene) { parent.child = std::move(scene); }
    bool step() { return parent.updateChild(); }
    Family* current() const { return parent.child.get(); }
};

// Runs one set of tests against both levels. Scene is a journal scene of the level's own family,
// so the level can install it, while OtherFamily gives a scene it has to refuse.
template <class Level>
class KeepOrEndSwitchTest : public ::testing::Test {
protected:
    using Family = typename Level::Family;
    using Scene = JournalScene<Family>;

    // The level owns the scene; the reference is good until the level replaces or ends it. An
    // empty answer makes a scene that stays. Installing over an earlier scene deletes that one,
    // which adds to the journal.
    Scene& install(const std::string& name, typename Scene::Answer answer = {})
    {
        auto scene = std::make_unique<Scene>(journal, name, std::move(answer));
        Scene& ref = *scene;
        level.install(std::move(scene));
        return ref;
    }
    // An answer that is a new scene once, then the scene itself.
    typename Scene::Answer replaceOnceWith(const std::string& name, typename Scene::Answer itsAnswer = {})
    {
        // The flag is kept inside the lambda and so belongs to the scene that holds it, which is
        // why the lambda is mutable. The new scene is handed over as a bare pointer, and the
        // switch that receives it takes ownership.
        return [this, name, itsAnswer, done = false](Scene& self) mutable -> SceneBase* {
            if (done) {
                return &self;
            }
            done = true;
            return new Scene(journal, name, itsAnswer);
        };
    }

    // Stands before level so that it outlives the scenes in it, which record their deletion.
    SceneJournal journal;
    Level level;
};

using Levels = ::testing::Types<RootLevel, KeepOrEndLevel>;
// Instantiates every test below once per level. The tests reach fixture members through this->,
// because the base class depends on the type parameter.
TYPED_TEST_SUITE(KeepOrEndSwitchTest, Levels);

TYPED_TEST(KeepOrEndSwitchTest, ASceneThatStaysKeepsCountingUpToTheTop)
{
    auto& a = this->install("A");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(this->level.step());
    }
    EXPECT_EQ(this->journal.take(), (Events{"A update 0", "A update 1", "A update 2"}));
    EXPECT_EQ(a.lastParent, &this->level.parent);

    // Starts two below 2^32. The first step logs 4294967294 and counts up to 4294967295; the
    // second logs that and leaves it there. A counter that wrapped would read 0 again, as a scene
    // does before its first update.
    a.frameCounter().setCount(4294967294u);
    EXPECT_TRUE(this->level.step());
    EXPECT_TRUE(this->level.step());
    EXPECT_EQ(this->journal.take(), (Events{"A update 4294967294", "A update 4294967295"}));
    EXPECT_EQ(a.frameCounter().count(), 4294967295u);
    EXPECT_EQ(this->level.current(), &a);
}

TYPED_TEST(KeepOrEndSwitchTest, ANewSceneReplacesTheOldAndRunsItsFirstUpdateAtOnce)
{
    this->install("A", this->replaceOnceWith("B"));
    EXPECT_TRUE(this->level.step());
    // The old scene goes before the new one runs.
    EXPECT_EQ(this->journal.take(), (Events{"A update 0", "A deleted", "B update 0"}));
    ASSERT_NE(this->level.current(), nullptr);
    // The level's step does not draw, so the test does. The counter reads 1 because B's first
    // update already ran in the step that installed it.
    this->level.current()->onDraw(&this->level.parent);
    EXPECT_EQ(this->journal.take(), (Events{"B draw 1"})) << "the first drawn frame reads 1";

    EXPECT_TRUE(this->level.step());
    EXPECT_EQ(this->journal.take(), (Events{"B update 1"}));
}

// A scene's first update runs inside the switch that installs it, and its answer is dropped: null
// does not end the level, and a new scene is deleted without having run. B therefore stays
// installed in both cases.
TYPED_TEST(KeepOrEndSwitchTest, TheAnswerOfTheFirstUpdateIsNotActedOn)
{
    using S = typename TestFixture::Scene;
    struct Case {
        const char* what;
        typename S::Answer answerOfB;
        Events events;
    };
    const Case cases[] = {
        {"null", [](S&) -> SceneBase* { return nullptr; }, {"A update 0", "A deleted", "B update 0"}},
        {"a new scene",
         [this](S& self) -> SceneBase* {
             // True in B's first update only, so C is made just where its answer is ignored.
             if (self.frameCounter().count() == 1) {
                 return new S(this->journal, "C");
             }
             return &self;
         },
         {"A update 0", "A deleted", "B update 0", "C deleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->install("A", this->replaceOnceWith("B", c.answerOfB));
        // Drops what the installation logged: in the second round it deletes the B left over from
        // the first.
        this->journal.take();
        EXPECT_TRUE(this->level.step());
        EXPECT_EQ(this->journal.take(), c.events);
        ASSERT_NE(this->level.current(), nullptr);
        this->level.current()->onDraw(&this->level.parent);
        EXPECT_EQ(this->journal.take(), (Events{"B draw 1"})) << "B is the installed scene";
    }
}

TYPED_TEST(KeepOrEndSwitchTest, NullEndsTheLevel)
{
    // The scene is deleted and the slot emptied within the same step, and no further scene runs.
    this->install("A", [](auto&) -> SceneBase* { return nullptr; });
    EXPECT_FALSE(this->level.step());
    EXPECT_EQ(this->level.current(), nullptr);
    EXPECT_EQ(this->journal.take(), (Events{"A update 0", "A deleted"}));
}

TYPED_TEST(KeepOrEndSwitchTest, AnswersThatCannotBeInstalledEndTheLevel)
{
    using Made = typename TestFixture::Family;
    using Other = typename TypeParam::OtherFamily;
    struct Case {
        const char* what;
        std::function<SceneBase*(SceneJournal&)> answer;
        Events events;
    };
    // Both end the level just as null does. The scene of the other family did get made, so the
    // switch has to delete it: X is logged as deleted, after A and without an update.
    const Case cases[] = {
        {"a scene that cannot be allocated",
         [](SceneJournal&) -> SceneBase* { return makeScene<UnmakeableScene<Made>>(); },
         {"A update 0", "A deleted"}},
        {"a scene of another family",
         [](SceneJournal& j) -> SceneBase* { return new JournalScene<Other>(j, "X"); },
         {"A update 0", "A deleted", "X deleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Capturing c by reference is fine here, as the scene is stepped and gone before the loop
        // moves on.
        this->install("A", [&](auto&) { return c.answer(this->journal); });
        EXPECT_FALSE(this->level.step());
        EXPECT_EQ(this->level.current(), nullptr);
        EXPECT_EQ(this->journal.take(), c.events);
    }
}

class SceneSwitchTest : public ::testing::Test {
protected:
    // The log is a single shared instance. Making and destroying it around each test means that
    // the text a test reads was written by that test.
    void SetUp() override { Log::create(); }
    void TearDown() override { Log::destroy(); }

    SceneJournal journal;
};

// Compared with the whole text of the log, so a second line or a missing line end fails the test.
constexpr const wchar_t* kEmptyLevelLine = L"Scene level ended : it had no current scene\n";

TEST_F(SceneSwitchTest, KeepOrEndWithoutAParentOrAChildEndsTheLevel)
{
    TestParent parent;
    parent.child = std::make_unique<JournalScene<TestChild>>(journal, "A");
    // The types are spelled out because a bare nullptr gives none to deduce, and the extra
    // parentheses keep the comma between them from splitting the macro's argument.
    EXPECT_FALSE((SceneSwitch::keepOrEnd<TestChild, TestParent>(nullptr, &parent.child)));
    EXPECT_FALSE(SceneSwitch::keepOrEnd<TestChild>(&parent, nullptr));
    EXPECT_TRUE(journal.events.empty()) << "nothing ran";
    EXPECT_NE(parent.child, nullptr) << "and nothing was taken from the slot";
    EXPECT_EQ(Log::getInstance()->text(), L"");

    // A different case from the missing slot above: the slot is there but holds nothing. That ends
    // the level as well, but leaves a line in the log.
    parent.child.reset();
    journal.take();
    EXPECT_FALSE(parent.updateChild());
    EXPECT_EQ(Log::getInstance()->text(), kEmptyLevelLine);
}

TEST_F(SceneSwitchTest, PassUpWithoutAnOwnerOrAChildAnswersNull)
{
    TestOwner owner(journal, "owner");
    owner.child = std::make_unique<JournalScene<OwnedChild>>(journal, "c");
    // Null is what passUp answers when it has nothing to keep, and a level above takes that as the
    // end of the owner. As with keepOrEnd, a missing argument is not logged and the child is not
    // run.
    EXPECT_EQ((SceneSwitch::passUp<OwnedChild, TestOwner>(nullptr, &owner.child)), nullptr);
    EXPECT_EQ(SceneSwitch::passUp<OwnedChild>(&owner, nullptr), nullptr);
    EXPECT_TRUE(journal.events.empty());
    EXPECT_EQ(Log::getInstance()->text(), L"");

    owner.child.reset();
    journal.take();
    // Goes through the owner's own update, where owner and slot both exist and only the child is
    // missing, so this time the line is logged.
    EXPECT_EQ(owner.onUpdate(nullptr), nullptr);
    EXPECT_EQ(Log::getInstance()->text(), kEmptyLevelLine);
}

TEST_F(SceneSwitchTest, TheForwardersRunOnlyUnderAParentOfTheFamily)
{
    TestParent parent;
    SceneParent root;
    JournalScene<TestChild> scene(journal, "A");

    // With a parent of its own family, update answers what the scene answers, here the scene
    // itself.
    EXPECT_EQ(scene.update(&parent), &scene);
    scene.draw(&parent);
    EXPECT_EQ(scene.lastParent, &parent);
    EXPECT_EQ(journal.take(), (Events{"A update 0", "A draw 1"}));

    // SceneParent is not the parent class this family expects, so the scene is not run and the
    // answer is null, the same answer that ends a level. A null parent gets the same treatment.
    EXPECT_EQ(scene.update(&root), nullptr);
    scene.draw(&root);
    EXPECT_EQ(scene.update(nullptr), nullptr);
    EXPECT_TRUE(journal.take().empty()) << "a parent of another class runs nothing";
}

// The root with a pass-up owner below it: root > owner > child.
class PassUpSwitchTest : public SceneSwitchTest {
protected:
    using Child = JournalScene<OwnedChild>;
    using RootScene = JournalScene<MainSceneChild>;

    // Builds the chain from the bottom up and hands it to the root. owner_ and the returned
    // reference only point into it, so they go stale once the root drops the owner. Starting again
    // deletes the previous owner and child.
    Child& start(Child::Answer answer)
    {
        auto owner = std::make_unique<TestOwner>(journal, "owner");
        owner_ = owner.get();
        auto child = std::make_unique<Child>(journal, "c", std::move(answer));
        Child& ref = *child;
        owner->child = std::move(child);
        root.setCurrent(std::move(owner));
        return ref;
    }

    // The journal is a member of the base class, so it is still there when this root deletes its
    // scenes.
    SceneParent root;
    TestOwner* owner_ = nullptr;
};

TEST_F(PassUpSwitchTest, AChildThatStaysKeepsItsOwner)
{
    Child& c = start({});
    root.updateChild();
    root.updateChild();
    EXPECT_EQ(journal.take(), (Events{"c update 0", "c update 1"}));
    EXPECT_EQ(root.current(), owner_);
    EXPECT_EQ(c.lastParent, owner_);
    EXPECT_EQ(sceneChain(&root), (Events{"SceneParent", "TestOwner", "JournalScene<OwnedChild>"}));
}

// Unlike the keep-or-end switch, this one leaves the child in its slot on null and lets the owner
// answer null in turn. The root then deletes the owner, and the child goes with it.
TEST_F(PassUpSwitchTest, AChildAnsweringNullEndsItsOwnerAndGoesWithIt)
{
    start([](Child&) -> SceneBase* { return nullptr; });
    root.updateChild();
    // The owner answered null; deleting it deletes the child still installed.
    EXPECT_EQ(journal.take(), (Events{"c update 0", "owner deleted", "c deleted"}));
    EXPECT_EQ(root.current(), nullptr);
}

TEST_F(PassUpSwitchTest, ASceneOfTheFamilyReplacesTheChildBelowTheOwner)
{
    struct Case {
        const char* what;
        Child::Answer answerOfD;
        Events events;
    };
    // What d answers from its first update is dropped, whichever family it belongs to. Even T,
    // which the root could install, is deleted instead of climbing, because it came from the
    // update that runs during the switch.
    const Case cases[] = {
        {"its first update stays", {}, {"c update 0", "c deleted", "d update 0"}},
        {"its first update makes a scene",
         [this](Child& self) -> SceneBase* {
             if (self.frameCounter().count() == 1) {
                 return new Child(journal, "e");
             }
             return &self;
         },
         {"c update 0", "c deleted", "d update 0", "e deleted"}},
        {"its first update hands a scene up",
         [this](Child& self) -> SceneBase* {
             if (self.frameCounter().count() == 1) {
                 return new RootScene(journal, "T");
             }
             return &self;
         },
         {"c update 0", "c deleted", "d update 0", "T deleted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Answers by reference to the current case, while done starts out false for each new
        // lambda, so c makes d once per round.
        start([&, done = false](Child& self) mutable -> SceneBase* {
            if (done) {
                return &self;
            }
            done = true;
            return new Child(journal, "d", c.answerOfD);
        });
        // From the second round on, start() has just deleted the owner and child of the round
        // before, and those events do not belong to this case.
        journal.take();
        root.updateChild();
        EXPECT_EQ(journal.take(), c.events);
        ASSERT_EQ(root.current(), owner_) << "the owner stays";
        ASSERT_NE(owner_->child, nullptr);
        // Drawing through the owner shows that it passes the draw on to the installed child, whose
        // counter reads 1 after its single update.
        owner_->onDraw(&root);
        EXPECT_EQ(journal.take(), (Events{"d draw 1"}));
    }
}

TEST_F(PassUpSwitchTest, ASceneOfAnotherFamilyClimbsInTheSameStep)
{
    // T comes from an ordinary update here, so it is passed on: the owner cannot hold it and
    // answers it to the root within the same updateChild call.
    start([this](Child&) -> SceneBase* { return new RootScene(journal, "T"); });
    root.updateChild();
    // The root installs it in the owner's place and runs it at once.
    EXPECT_EQ(journal.take(), (Events{"c update 0", "owner deleted", "c deleted", "T update 0"}));
    EXPECT_EQ(sceneChain(&root), (Events{"SceneParent", "JournalScene<MainSceneChild>"}));
}

TEST_F(PassUpSwitchTest, AChildAnsweringItsOwnerKeepsBoth)
{
    // The owner answers itself to the root in turn, and the root reads that as a scene that stays.
    // Taken for a new scene, the owner would be deleted and then installed again.
    Child& c = start([this](Child&) -> SceneBase* { return owner_; });
    root.updateChild();
    EXPECT_EQ(journal.take(), (Events{"c update 0"}));
    EXPECT_EQ(root.current(), owner_);
    EXPECT_EQ(owner_->child.get(), &c);
}

TEST_F(SceneSwitchTest, TheRootWithoutAWindowDoesNothingWhenEmpty)
{
    SceneParent root;
    // With no game running there is no window to close, so an empty root must get through its
    // update without one and stay empty.
    root.updateChild();
    EXPECT_EQ(root.current(), nullptr);
    EXPECT_EQ(Log::getInstance()->text(), L"") << "the root closes the window rather than logging";
}

} // namespace
