#pragma once

// The frame loop's state, shared by the engine's own sources. Not for game code.

#include <atomic>
#include <coroutine>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/WorkerPool.h"

namespace engine::detail {

struct InvokeEntry {
    Component* owner = nullptr;
    std::string name;
    std::function<void()> call;
    double due = 0;
    double repeat = 0;
    bool repeating = false;
    bool cancelled = false;
};

struct SceneEntry {
    std::string name;
    SceneBuilder builder;
};

struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
};

struct WorldState {
    WorldState();
    // Destroys the task frames still suspended (awaiting a delay or a reply
    // that will never come), as a reset does, so that none outlives the
    // world in a cycle with the tasks it awaits.
    ~WorldState();

    // Scenes.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> kept;
    Scene* active = nullptr;
    Scene* buildTarget = nullptr;
    std::vector<SceneEntry> registry;
    std::vector<PendingLoad> pendingLoads;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> sceneLoadedListeners;
    int nextListenerId = 1;
    std::map<std::string, TemplatePtr, std::less<>> templates;

    // Components whose class has the step, in update order; new ones wait in
    // `added` until the next step begins. Each entry carries what the walk
    // needs, its class's callback and the slot of its flag in `runnable`, so
    // that the walk reads this list and the flags, and a component's own
    // memory only where its callback does.
    struct StepEntry {
        Component* component;
        StepCall call;
        unsigned slot;
    };
    struct StepList {
        std::vector<StepEntry> list;
        std::vector<StepEntry> added;
    };
    StepList fixedUpdates, updates, lateUpdates;
    // By slot: whether the walks call the component (see Component::slot_).
    std::vector<unsigned char> runnable;
    std::vector<unsigned> freeSlots;
    std::vector<Component*> startQueue;
    int buildDepth = 0;
    std::vector<Component*> pendingAwake;

    // Assets the engine owns until they are destroyed.
    std::vector<std::shared_ptr<Asset>> assets;
    // Render textures handed back for RenderTexture::GetTemporary.
    std::vector<Ref<RenderTexture>> temporaryRenderTextures;

    // Deferred destruction.
    std::vector<std::shared_ptr<Object>> destroyQueue;

    // Routines and invokes.
    // Routine records live in a pool with stable addresses; the wait lists
    // name them with their id, so an entry for a record reused since is skipped.
    using WaitList = std::vector<std::pair<RoutineState*, unsigned long>>;
    std::deque<RoutineState> routinePool;
    std::vector<RoutineState*> freeRoutines;
    WaitList frameWaits, endOfFrameWaits, fixedStepWaits;
    WaitList waitScratch;  // reused each pass, so a pass allocates nothing
    unsigned long nextRoutineId = 1;
    std::vector<std::unique_ptr<InvokeEntry>> invokes;

    std::vector<std::pair<int, std::function<void()>>> fixedHooks;
    std::vector<std::pair<int, std::function<void()>>> frameHooks;
    int nextHookId = 1;

    // Filled from any thread.
    std::mutex queueMutex;
    std::vector<std::function<void()>> betweenFrames;
    std::vector<std::function<void()>> mainQueue;
    std::multimap<double, std::function<void()>> delays;

    std::mutex framesMutex;
    std::unordered_set<void*> taskFrames;

    WorkerPool pool;
};

extern std::unique_ptr<WorldState> gState;
WorldState& CreateState();
inline WorldState& State() {
    return gState ? *gState : CreateState();
}
unsigned long Generation();

// Shows the frame what the input device was told since the last frame
// (Input.cpp).
void RefreshInput();

// Calls a component callback inside the catch that keeps the loop going.
void Guarded(const char* what, const std::function<void()>& call);

// The frame loop's work on objects, components, scenes and assets: the engine's
// way into their lifecycle state, which those classes keep private and open to
// this class.
class FrameLoop {
public:
    // Lifecycle steps used by GameObject, Component, assets and templates.
    static void RegisterComponent(Component& component);
    static void ComponentBecameActive(Component& component);
    static void ComponentBecameInactive(Component& component);
    static void RequestDestroy(std::shared_ptr<Object> object);
    static void StopRoutinesOf(Component& component);
    static void CancelInvokesOf(Component& component, const std::string* name);
    static Scene& SceneForNewObjects();
    static void BeginBuild();
    static void EndBuild();
    static RoutineHandle StartRoutineFor(Component& owner, Routine routine);
    static void StopRoutine(RoutineHandle handle);
    static void AddInvoke(Component& owner, std::function<void()> call, double delay, double repeat, bool repeating,
                          std::string name);
    static bool HasInvoke(const Component& owner, const std::string* name);

    // The steps of a frame and of a world reset.
    static void RequestDestroyRoots(Scene& scene);
    static void ProcessDestroyQueue();
    static void DestroyRoutine(RoutineState& routine);
    static void RunInvokes();
    static void RunPendingStarts();
    static void RunScenesLoads();
    static void CallEach(WorldState::StepList& steps, const char* what);

private:
    static void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    static void Retire(Component& component);
    static void FreeSlot(Component& component);
    static std::vector<std::shared_ptr<GameObject>>* OwnerOf(GameObject& object);
    static void MergeAdded(WorldState::StepList& steps);
    static void MergeAdded();
};

}  // namespace engine::detail
