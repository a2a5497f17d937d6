#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LoadSingletonOnCreate.h"
#include "app/PersistentObjectsManager.h"
#include "app/SetPersistent.h"
#include "app/Singleton.h"
#include "app/SingletonPersistent.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;

class AudioManager : public Singleton<AudioManager> {};

// Records whether work after the base creation step ran, as a subclass that
// does its own setup there would.
class CountingManager : public Singleton<CountingManager> {
public:
    static inline int afterBase = 0;
    void Awake() override {
        Singleton<CountingManager>::Awake();
        ++afterBase;
    }
};

class SessionHolder : public SingletonPersistent<SessionHolder> {};

class QuietManager : public Singleton<QuietManager, SingletonRule::FirstWinsSilent> {};
class LatestManager : public Singleton<LatestManager, SingletonRule::LastWins> {};
class FoundManager : public Singleton<FoundManager, SingletonRule::CachedOrFound> {};

// A plain object made on first use; its first-use work reaches Instance()
// again, as a fetch started there would.
class Settings : public Singleton<Settings, SingletonRule::MadeOnFirstUse> {
public:
    static inline int made = 0;
    int firstUses = 0;
    Settings* seenAtFirstUse = nullptr;

private:
    friend Singleton;
    Settings() { ++made; }
    void OnFirstUse() {
        ++firstUses;
        seenAtFirstUse = &Instance();
    }
};

// What two objects of one class, made in turn, end up as.
struct Pair {
    bool firstIsInstance = false;
    bool firstIsDuplicate = false;
    bool secondIsDuplicate = false;
    bool secondKept = false;  // after the frame has ended
};

template <typename T>
Pair MakeTwo(const std::function<void()>& endFrame) {
    auto& first = GameObject::Create("First").AddComponent<T>();
    auto& second = GameObject::Create("Second").AddComponent<T>();
    Pair made;
    made.firstIsDuplicate = first.IsDuplicate();
    made.secondIsDuplicate = second.IsDuplicate();
    made.firstIsInstance = T::Instance() == &first;
    Ref<GameObject> secondObject(&second.gameObject());
    endFrame();
    made.secondKept = static_cast<bool>(secondObject);
    return made;
}

class SingletonTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CountingManager::afterBase = 0;
        engine::SceneManager::Register("First", [](engine::Scene&) {});
        engine::SceneManager::Register("Second", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("First");
        RunFrames(1);
    }

    void ChangeScene(const char* name) {
        engine::SceneManager::LoadScene(name);
        RunFrames(1);
    }
};

TEST_F(SingletonTest, FirstBecomesInstanceAndDuplicateDestroysItsObjectAtEndOfFrame) {
    auto& first = GameObject::Create("Audio A").AddComponent<AudioManager>();
    GameObject& second = GameObject::Create("Audio B");
    second.AddComponent<AudioManager>();

    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_TRUE(log->Has(LogLevel::Info, "Audio B: singleton already exists. Destroying"));
    EXPECT_FALSE(log->Has("Audio A: singleton already exists. Destroying"));

    // The duplicate's destruction is only requested: it is still there this frame.
    Ref<GameObject> duplicate(&second);
    EXPECT_TRUE(duplicate);
    EXPECT_TRUE(second.IsDestroyRequested());

    RunFrames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(SingletonTest, EachRuleChoosesItsInstanceAndMarksTheLoser) {
    struct Case {
        const char* rule;
        Pair (*make)(const std::function<void()>&);
        Pair want;
        bool logged;
    };
    const Case cases[] = {
        {"first wins, logged", &MakeTwo<AudioManager>, {true, false, true, false}, true},
        {"first wins, silent", &MakeTwo<QuietManager>, {true, false, true, false}, false},
        {"last wins", &MakeTwo<LatestManager>, {false, false, false, true}, false},
        {"cached or found", &MakeTwo<FoundManager>, {true, false, false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        log->Clear();
        const Pair got = c.make([this] { RunFrames(1); });
        EXPECT_EQ(got.firstIsInstance, c.want.firstIsInstance);
        EXPECT_EQ(got.firstIsDuplicate, c.want.firstIsDuplicate);
        EXPECT_EQ(got.secondIsDuplicate, c.want.secondIsDuplicate);
        EXPECT_EQ(got.secondKept, c.want.secondKept);
        EXPECT_EQ(log->Has(LogLevel::Info, "Second: singleton already exists. Destroying"), c.logged);
    }
}

// Once the cached one is gone, the instance is whichever the loaded scenes
// hold, and that one is cached in turn.
TEST_F(SingletonTest, ACachedInstanceThatIsGoneIsReplacedByOneFoundInTheScene) {
    GameObject& first = GameObject::Create("First");
    first.AddComponent<FoundManager>();
    auto& second = GameObject::Create("Second").AddComponent<FoundManager>();
    engine::Destroy(&first);
    RunFrames(1);
    EXPECT_EQ(FoundManager::Instance(), &second);

    GameObject::Create("Third").AddComponent<FoundManager>();
    EXPECT_EQ(FoundManager::Instance(), &second);
    ChangeScene("Second");
    EXPECT_EQ(FoundManager::Instance(), nullptr);
    auto& fourth = GameObject::Create("Fourth").AddComponent<FoundManager>();
    EXPECT_EQ(FoundManager::Instance(), &fourth);
}

TEST_F(SingletonTest, APlainSingletonIsMadeOnceOnFirstUse) {
    Settings::made = 0;
    Settings& settings = Settings::Instance();
    EXPECT_EQ(&Settings::Instance(), &settings);
    EXPECT_EQ(Settings::made, 1);
    EXPECT_EQ(settings.firstUses, 1);
    EXPECT_EQ(settings.seenAtFirstUse, &settings) << "first-use work finds the object in its slot";
}

TEST_F(SingletonTest, SubclassWorkAfterTheBaseStepAlsoRunsOnTheDuplicate) {
    GameObject::Create("One").AddComponent<CountingManager>();
    GameObject::Create("Two").AddComponent<CountingManager>();
    EXPECT_EQ(CountingManager::afterBase, 2);
}

TEST_F(SingletonTest, DestroyedInstanceReadsAbsentAndTheNextTakesTheSlotSilently) {
    GameObject& first = GameObject::Create("Audio A");
    first.AddComponent<AudioManager>();
    engine::Destroy(&first);
    EXPECT_NE(AudioManager::Instance(), nullptr) << "absent only once the frame has ended";
    RunFrames(1);
    EXPECT_EQ(AudioManager::Instance(), nullptr);

    log->Clear();
    auto& next = GameObject::Create("Audio C").AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), &next);
    EXPECT_EQ(log->Count(LogLevel::Info), 0);
}

TEST_F(SingletonTest, InstanceOfASceneSingletonGoesWithItsScene) {
    GameObject::Create("Audio").AddComponent<AudioManager>();
    ChangeScene("Second");
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

TEST_F(SingletonTest, PersistentRootIsKeptAndListed) {
    GameObject& holder = GameObject::Create("Session");
    auto& session = holder.AddComponent<SessionHolder>();

    auto& listed = PersistentObjectsManager::GetPersistentObjects();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].Is(&holder));

    ChangeScene("Second");
    EXPECT_EQ(SessionHolder::Instance(), &session);
    EXPECT_TRUE(engine::IsKeptAcrossScenes(holder));
}

TEST_F(SingletonTest, PersistentBelowAParentIsNotListedAndDiesWithItsScene) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Session", &root.transform());
    auto& session = child.AddComponent<SessionHolder>();

    EXPECT_EQ(SessionHolder::Instance(), &session);
    EXPECT_TRUE(PersistentObjectsManager::GetPersistentObjects().empty());

    ChangeScene("Second");
    EXPECT_EQ(SessionHolder::Instance(), nullptr);
}

TEST_F(SingletonTest, PersistentDuplicateIsListedAndDestroyAllSkipsIt) {
    GameObject& first = GameObject::Create("Session A");
    first.AddComponent<SessionHolder>();
    GameObject& second = GameObject::Create("Session B");
    second.AddComponent<SessionHolder>();

    auto& listed = PersistentObjectsManager::GetPersistentObjects();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[1].Is(&second));

    RunFrames(1);  // the duplicate is gone
    Ref<GameObject> firstRef(&first);
    PersistentObjectsManager::DestroyAll();
    EXPECT_TRUE(PersistentObjectsManager::GetPersistentObjects().empty());
    EXPECT_TRUE(firstRef) << "destroyed at the end of the frame, not at once";
    RunFrames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(SessionHolder::Instance(), nullptr);
}

TEST_F(SingletonTest, DestroyAllSkipsDeadEntriesAndASecondCallDoesNothing) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    PersistentObjectsManager::KeepAcrossScenes(a);
    PersistentObjectsManager::KeepAcrossScenes(b);
    PersistentObjectsManager::KeepAcrossScenes(b);  // listed twice: no check for an entry already there
    ASSERT_EQ(PersistentObjectsManager::GetPersistentObjects().size(), 3u);

    engine::Destroy(&a);
    RunFrames(1);

    Ref<GameObject> bRef(&b);
    PersistentObjectsManager::DestroyAll();
    EXPECT_TRUE(PersistentObjectsManager::GetPersistentObjects().empty());
    RunFrames(1);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(log->Count(LogLevel::Exception) + log->Count(LogLevel::Error), 0);

    PersistentObjectsManager::DestroyAll();
    RunFrames(1);
    EXPECT_TRUE(PersistentObjectsManager::GetPersistentObjects().empty());
}

TEST_F(SingletonTest, SetPersistentUnparentsWithoutKeepingTheWorldPlacement) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 20, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    // Built inside a template so the setting is in place before the creation step.
    auto templ = engine::Templates::Register("Kept", [](GameObject& root) {
        GameObject& child = GameObject::Create("Child", &root.transform());
        child.transform().SetLocalPosition({1, 2, 3});
        child.AddComponent<SetPersistent>(true);
    });
    GameObject& made = engine::Instantiate(templ, &parent.transform());
    EXPECT_EQ(made.transform().childCount(), 0);
    GameObject* childObject = GameObject::Find("Child");
    ASSERT_NE(childObject, nullptr);
    engine::Transform* child = &childObject->transform();

    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->position(), (engine::Vector3{1, 2, 3}));
    ASSERT_EQ(PersistentObjectsManager::GetPersistentObjects().size(), 1u);
    EXPECT_TRUE(PersistentObjectsManager::GetPersistentObjects()[0].Is(&child->gameObject()));

    Ref<GameObject> kept(&child->gameObject());
    ChangeScene("Second");
    EXPECT_TRUE(kept);
}

TEST_F(SingletonTest, SetPersistentWithoutUnparentOnlyKeepsARoot) {
    GameObject& object = GameObject::Create("Loose");
    object.AddComponent<SetPersistent>();
    Ref<GameObject> kept(&object);
    ChangeScene("Second");
    EXPECT_TRUE(kept);
}

class LoaderTest : public SingletonTest {
protected:
    engine::TemplatePtr MakeTemplate(const char* name) {
        return engine::Templates::Register(name, [](GameObject& root) { root.AddComponent<SessionHolder>(); });
    }
};

TEST_F(LoaderTest, LoadersMakeOneObjectPerTemplateName) {
    auto templ = MakeTemplate("Managers");
    // A second template of the same name counts as the same.
    auto sameName = MakeTemplate("Managers");
    GameObject::Create("Loader 1").AddComponent<LoadSingletonOnCreate>(templ);
    GameObject::Create("Loader 2").AddComponent<LoadSingletonOnCreate>(sameName);

    auto made = engine::FindObjectsOfType<SessionHolder>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->gameObject().name(), "Managers");
    EXPECT_EQ(made[0]->transform().parent(), nullptr);
    EXPECT_TRUE(LoadSingletonOnCreate::singletonsWeMade().contains("Managers"));
    // The loaders stay where they are.
    EXPECT_NE(GameObject::Find("Loader 1"), nullptr);
    EXPECT_NE(GameObject::Find("Loader 2"), nullptr);
}

TEST_F(LoaderTest, ADestroyedObjectIsMadeAgainByTheNextLoader) {
    auto templ = MakeTemplate("Managers");
    GameObject::Create("Loader").AddComponent<LoadSingletonOnCreate>(templ);
    SessionHolder* first = SessionHolder::Instance();
    ASSERT_NE(first, nullptr);

    engine::Destroy(&first->gameObject());
    RunFrames(1);
    GameObject::Create("Loader again").AddComponent<LoadSingletonOnCreate>(templ);

    SessionHolder* second = SessionHolder::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(LoadSingletonOnCreate::singletonsWeMade().size(), 1u);
}

// Logout destroys the persistent objects and returns to the start scene,
// whose loaders make the managers again.
TEST_F(LoaderTest, ManagersAreMadeAgainAfterLogout) {
    auto templ = MakeTemplate("Managers");
    engine::SceneManager::Register(
        "Start", [templ](engine::Scene&) { GameObject::Create("Loaders").AddComponent<LoadSingletonOnCreate>(templ); });
    ChangeScene("Start");
    SessionHolder* before = SessionHolder::Instance();
    ASSERT_NE(before, nullptr);
    Ref<SessionHolder> beforeRef(before);

    // Visiting another scene and coming back makes no second manager.
    ChangeScene("Second");
    ChangeScene("Start");
    EXPECT_EQ(SessionHolder::Instance(), before);
    EXPECT_EQ(engine::FindObjectsOfType<SessionHolder>().size(), 1u);

    PersistentObjectsManager::DestroyAll();
    engine::SceneManager::LoadScene("Start");
    RunFrames(1);

    EXPECT_FALSE(beforeRef);
    ASSERT_NE(SessionHolder::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<SessionHolder>().size(), 1u);
    ASSERT_EQ(PersistentObjectsManager::GetPersistentObjects().size(), 1u);
    EXPECT_TRUE(PersistentObjectsManager::GetPersistentObjects()[0].Is(&SessionHolder::Instance()->gameObject()));
}

}  // namespace
