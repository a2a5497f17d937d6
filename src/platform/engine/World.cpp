/*
 * Drives the engine's frame. World::Step advances the clock, then takes messages, starts, fixed
 * steps, task continuations, updates, invokes, routines and late updates in a set order, and ends
 * with destruction, scene loads and saving. All of it works on one WorldState, which Reset tears
 * down and replaces. Components come in through ComponentBecameActive, wait in a start queue and
 * are stepped once started; objects leave through a destroy queue, so a callback can ask for
 * destruction while lists are being walked. Exceptions from callbacks are logged, so that one
 * failing object does not stop the frame.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Statics.h"
#include "platform/engine/WorldState.h"

namespace engine {

namespace detail {

// Replaced whole by Reset; null until a first state is made, which UntrackTaskFrame allows for.
std::unique_ptr<WorldState> gState;

namespace {
// Tells which world a posted call belongs to. Reset raises it, and RunOnMain then drops posts that
// carry an older number. Atomic, so that other threads can read it.
std::atomic<unsigned long> gGeneration{1};

constexpr unsigned kWorkerThreads = 4;
}  // namespace

void FrameLoop::CallEach(WorldState::StepList& steps, const char* what) {
    // New components join the list only between steps, so an index walk
    // over the current size sees each existing component once.
    std::vector<WorldState::StepEntry>& list = steps.list;
    // A reference to the vector, not to its data: a call may add components, and RegisterComponent
    // may then grow the array.
    const std::vector<unsigned char>& runnable = State().runnable;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const WorldState::StepEntry& entry = list[i];
        // Read at the moment of the call, so a flag changed by an earlier component in this walk
        // already counts.
        if (runnable[entry.slot] == 0) continue;
        StepCall call = entry.call;
        Component& component = *entry.component;
        try {
            call(component);
        } catch (const std::exception& e) {
            Log::Exception(std::string(what) + ": " + e.what());
        } catch (...) {
            Log::Exception(std::string(what) + ": unknown exception");
        }
    }
}

WorldState::WorldState() : pool(kWorkerThreads) {
    auto first = std::make_unique<Scene>("Untitled", -1);
    active = first.get();
    scenes.push_back(std::move(first));
    // Kept outside the scenes list, so a single-mode load, which destroys the roots of the listed
    // scenes, passes it by.
    kept = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

WorldState::~WorldState() {
    std::vector<void*> frames;
    {
        std::lock_guard lock(framesMutex);
        frames.assign(taskFrames.begin(), taskFrames.end());
        // Emptied, and the lock released, before the frames are destroyed, so that an
        // UntrackTaskFrame call made by a dying frame meets neither a held lock nor a set being
        // walked.
        taskFrames.clear();
    }
    for (void* frame : frames) std::coroutine_handle<>::from_address(frame).destroy();
}

WorldState& CreateState() {
    gState = std::make_unique<WorldState>();
    return *gState;
}

unsigned long Generation() {
    return gGeneration.load();
}

// Runs one callback and turns an exception into a log entry headed by what, so that the caller's
// loop goes on.
void Guarded(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(what) + ": unknown exception");
    }
}

// ---- Component lifecycle -------------------------------------------------

void FrameLoop::RegisterComponent(Component& component) {
    WorldState& s = State();
    // Asked once and kept, so the sorting of the step lists cannot be upset by an answer that
    // changes later.
    component.order_ = component.ExecutionOrder();
    const StepCalls* calls = component.stepCalls_;
    if (calls == nullptr ||
        (calls->fixedUpdate == nullptr && calls->update == nullptr && calls->lateUpdate == nullptr)) {
        return;
    }
    // A slot is the component's index into the runnable flags and is shared by its step entries.
    // Freed slots are used up before the array grows.
    unsigned slot = 0;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<unsigned>(s.runnable.size());
        s.runnable.push_back(0);
    }
    s.runnable[slot] = 0;  // not started yet
    component.slot_ = slot;
    for (auto [steps, call] : {std::pair{&s.fixedUpdates, calls->fixedUpdate}, std::pair{&s.updates, calls->update},
                               std::pair{&s.lateUpdates, calls->lateUpdate}}) {
        // Goes to the added list because the main list may be under way in CallEach; MergeAdded
        // brings it over at the next sync point.
        if (call != nullptr) steps->added.push_back({&component, call, slot});
    }
}

// Once the component has left the step lists its slot may serve another.
void FrameLoop::FreeSlot(Component& component) {
    // A component with several step methods has several entries, and the destroy pass calls this
    // for each. Without the test the slot would be handed out more than once.
    if (component.slot_ == Component::kNoSlot) return;
    State().freeSlots.push_back(component.slot_);
    component.slot_ = Component::kNoSlot;
}

// Brings a component up as far as it can go now: Awake once, then OnEnable if it is enabled on an
// active object and has not been told yet. Each flag is set before its callback, so a callback
// that leads back here does not run a second time.
void FrameLoop::ComponentBecameActive(Component& c) {
    WorldState& s = State();
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // During a build Awake is put off until the hierarchy is complete; EndBuild comes back for
        // the components gathered here.
        if (s.buildDepth > 0) {
            if (std::find(s.pendingAwake.begin(), s.pendingAwake.end(), &c) == s.pendingAwake.end()) {
                s.pendingAwake.push_back(&c);
            }
            return;
        }
        c.awoken_ = true;
        s.startQueue.push_back(&c);
        Guarded("Awake", [&] { c.Awake(); });
    }
    // Awake may have disabled, deactivated or destroyed the component, so its state is looked at
    // afresh.
    if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_) {
        c.enableCalled_ = true;
        // RunPendingStarts had set it aside for being off; now it queues for Start again.
        if (c.startWaiting_) {
            c.startWaiting_ = false;
            s.startQueue.push_back(&c);
        }
        Guarded("OnEnable", [&] { c.OnEnable(); });
    }
}

void FrameLoop::ComponentBecameInactive(Component& c) {
    // OnDisable only answers an earlier OnEnable, so a component that was never enabled hears
    // nothing.
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Guarded("OnDisable", [&] { c.OnDisable(); });
    }
}

void FrameLoop::BeginBuild() {
    ++State().buildDepth;
}

void FrameLoop::EndBuild() {
    WorldState& s = State();
    // Builds nest, and the outermost end releases the Awake calls: at a depth of 2 the inner end
    // leaves 1 and returns.
    if (--s.buildDepth > 0) return;
    // Components added by Awake calls below are awoken as they are added.
    std::vector<Component*> pending;
    pending.swap(s.pendingAwake);
    for (Component* c : pending) {
        // An Awake earlier in this walk may have destroyed or deactivated this one.
        if (!c->destroyed_ && c->gameObject_->activeInHierarchy_) ComponentBecameActive(*c);
    }
}

Scene& FrameLoop::SceneForNewObjects() {
    WorldState& s = State();
    // While a scene is being built, new objects go to it even if another scene is the active one.
    return s.buildTarget != nullptr ? *s.buildTarget : *s.active;
}

void ForEachRoot(const std::function<void(GameObject&)>& visit) {
    WorldState& s = State();
    // Holds shares of the roots, so a visit may add or destroy objects without upsetting the walk.
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& scene : s.scenes) roots.insert(roots.end(), scene->roots_.begin(), scene->roots_.end());
    roots.insert(roots.end(), s.kept->roots_.begin(), s.kept->roots_.end());
    for (auto& root : roots) {
        if (root->IsAlive()) visit(*root);
    }
}

// ---- Destruction ---------------------------------------------------------

void FrameLoop::RequestDestroy(std::shared_ptr<Object> object) {
    State().destroyQueue.push_back(std::move(object));
}

void FrameLoop::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    // Parents come before their children, which also sets the order in which the goodbye callbacks
    // run.
    out.push_back(&o);
    for (auto& child : o.transform().children_) CollectSubtree(*child, out);
}

// Runs the goodbye callbacks of one component and marks it destroyed.
void FrameLoop::Retire(Component& c) {
    if (c.destroyed_) return;
    ComponentBecameInactive(c);
    StopRoutinesOf(c);
    CancelInvokesOf(c, nullptr);
    // A component that was never awoken gets no OnDestroy.
    if (c.awoken_) Guarded("OnDestroy", [&] { c.OnDestroy(); });
    // Set before the second round of stopping, since StartRoutineFor turns a destroyed component
    // away from here on.
    c.destroyed_ = true;
    c.RefreshRunnable();
    // OnDestroy runs on a still-active object and may start routines or
    // invokes; they must not outlive the component.
    StopRoutinesOf(c);
    CancelInvokesOf(c, nullptr);
}

namespace {
using Container = std::vector<std::shared_ptr<GameObject>>;
}  // namespace

// The list that owns the object: its parent's children or its scene's roots.
Container* FrameLoop::OwnerOf(GameObject& o) {
    if (Transform* parent = o.transform().parent()) return &parent->children_;
    if (o.scene_ != nullptr) return &o.scene_->roots_;
    return nullptr;
}

// Works in three phases: retire and mark what was queued, sweep it out of the lists that refer to
// it, then free it. freeLater holds a share of what was removed until the end, so the raw pointers
// compared in the sweeps stay valid.
void FrameLoop::ProcessDestroyQueue() {
    WorldState& s = State();
    if (s.destroyQueue.empty()) return;
    std::vector<std::shared_ptr<Object>> freeLater;
    std::vector<Container*> touched;
    // OnDestroy may ask for more destruction; it is carried out in this pass.
    while (!s.destroyQueue.empty()) {
        // Taken out whole, because callbacks below may add to the queue while this batch is
        // walked.
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& entry : queue) {
            freeLater.push_back(entry);
            if (auto* object = dynamic_cast<GameObject*>(entry.get())) {
                // Queued twice, or already gone with a parent's subtree.
                if (object->destroyed_) continue;
                std::vector<GameObject*> subtree;
                CollectSubtree(*object, subtree);
                for (GameObject* o : subtree) {
                    // Walks a copy, as a goodbye callback may change the object's component list.
                    for (auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) Retire(*c);
                }
                // Marked after the whole subtree has been retired, so an OnDestroy still finds the
                // objects around it unmarked.
                for (GameObject* o : subtree) o->destroyed_ = true;
                // Only the top object has to leave its owner; the rest of the subtree goes with
                // it.
                if (Container* owner = OwnerOf(*object)) touched.push_back(owner);
            } else if (auto* asset = dynamic_cast<Asset*>(entry.get())) {
                if (asset->destroyed_) continue;
                asset->destroyed_ = true;
                std::erase_if(s.assets, [&](const std::shared_ptr<Asset>& a) {
                    if (a.get() != asset) return false;
                    freeLater.push_back(a);
                    return true;
                });
            } else if (auto* component = dynamic_cast<Component*>(entry.get())) {
                if (component->destroyed_) continue;
                Retire(*component);
                auto& list = component->gameObject_->components_;
                std::erase_if(list, [&](auto& p) { return p.get() == component; });
            }
        }
    }
    // Destroyed objects leave their owners' lists in one sweep per list, so
    // unloading a scene of many roots stays linear.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (Container* owner : touched) {
        std::erase_if(*owner, [&](const std::shared_ptr<GameObject>& o) {
            if (!o->destroyed_) return false;
            // An object can be swept here without having been queued itself: with child A and then
            // its parent queued in one pass, the sweep of the parent's children also removes A's
            // sibling B. This share keeps B and its components alive for the clean-up below.
            freeLater.push_back(o);
            return true;
        });
    }
    // Nothing may point at a destroyed component once it is freed.
    auto dead = [](Component* c) { return c->destroyed_; };
    auto deadEntry = [](const WorldState::StepEntry& e) {
        if (!e.component->destroyed_) return false;
        FreeSlot(*e.component);
        return true;
    };
    for (auto* steps : {&s.fixedUpdates, &s.updates, &s.lateUpdates}) {
        std::erase_if(steps->list, deadEntry);
        std::erase_if(steps->added, deadEntry);
    }
    std::erase_if(s.startQueue, dead);
    std::erase_if(s.pendingAwake, dead);
    // Last shares go here, once the lists above have let go of the components.
    freeLater.clear();
}

// ---- Routines ------------------------------------------------------------

void FrameLoop::DestroyRoutine(RoutineState& r) {
    // A record with id 0 is free, so destroying it again does nothing.
    if (r.id == 0) return;
    if (r.root) r.root.destroy();
    if (r.owner != nullptr) std::erase(r.owner->routines_, &r);
    // Wipes the id, so handles and wait entries that still hold the old one no longer match, even
    // after the record is reused under a new id.
    r = RoutineState{};
    State().freeRoutines.push_back(&r);
}

namespace {

WorldState::WaitList& ListFor(WorldState& s, RoutineWait::Kind kind) {
    switch (kind) {
        case RoutineWait::Kind::EndOfFrame:
            return s.endOfFrameWaits;
        case RoutineWait::Kind::FixedStep:
            return s.fixedStepWaits;
        default:
            // Next-frame, timed and condition waits share one list, worked once per frame after
            // the updates.
            return s.frameWaits;
    }
}

// A routine that has ended or was stopped: reports how it ended, frees it.
[[gnu::noinline]] void FinishRoutine(RoutineState& r) {
    auto rootHandle = Routine::Handle::from_address(r.root.address());
    // Only a root that ran to its end is asked for an error; a stopped one is freed without a
    // report. The error has to be read before DestroyRoutine takes the frame that holds it.
    if (rootHandle.done()) {
        if (auto error = rootHandle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Exception(std::string("Routine: ") + e.what());
            } catch (...) {
                Log::Exception("Routine: unknown exception");
            }
        }
    }
    FrameLoop::DestroyRoutine(r);
}

// Resumes the innermost routine of the chain. Returns true when the chain is
// waiting again; false when it has ended or was stopped (and is freed).
bool ResumeRoutine(RoutineState& r) {
    // While this is set, a stop only marks the routine, because destroying a coroutine that is
    // executing is undefined behaviour. The mark is acted on below, when control is back.
    r.running = true;
    r.current.resume();
    r.running = false;
    if (Routine::Handle::from_address(r.root.address()).done() || r.stopped) [[unlikely]] {
        FinishRoutine(r);
        return false;
    }
    return true;
}

bool WaitIsOver(const RoutineState& r) {
    const RoutineWait& w = r.wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            // Strictly greater, so a wait stamped with frame 7 is over in frame 8 at the earliest.
            return gClock.frame > w.frame;
        case RoutineWait::Kind::Seconds:
            // Counts on the scaled clock, which stands still at a time scale of 0; RealSeconds
            // below runs on.
            return gClock.frame > w.frame && gClock.time >= w.due;
        case RoutineWait::Kind::RealSeconds:
            return gClock.frame > w.frame && gClock.realtime >= w.due;
        case RoutineWait::Kind::Until:
            // The frame is tested first, so the condition is not called in the frame the wait is
            // stamped with.
            return gClock.frame > w.frame && r.until && (*r.until)();
        case RoutineWait::Kind::EndOfFrame:
        case RoutineWait::Kind::FixedStep:
            // These lists are worked only at their own moment of the frame, so being reached is
            // enough.
            return true;
    }
    return false;
}

// Resumes every routine of one wait list whose wait is over, in the order
// they began waiting. A routine that waits again for the same kind of thing
// keeps its place; routines started during the pass follow the others.
void RunRoutines(WorldState::WaitList WorldState::*which) {
    WorldState& s = State();
    WorldState::WaitList& arrivals = s.*which;
    WorldState::WaitList waiting;
    // Moves the list aside, so that routines which begin waiting during the pass land in arrivals
    // and are left for the next one.
    waiting.swap(arrivals);
    arrivals.swap(s.waitScratch);  // reuse the scratch's room for arrivals
    arrivals.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const auto entry = waiting[i];
        RoutineState* r = entry.first;
        // The routine was stopped, or its record was freed and perhaps reused under another id,
        // after this entry was made.
        if (r->id != entry.second || r->stopped) continue;
        bool due = false;
        try {
            due = WaitIsOver(*r);
        } catch (const std::exception& e) {
            Log::Exception(std::string("WaitUntil: ") + e.what());
            // A condition that throws ends its routine; kept waiting, it could throw again in
            // every frame.
            FrameLoop::DestroyRoutine(*r);
            continue;
        }
        if (!due) {
            // Packs the survivors in place. kept is never ahead of i, so no unread entry is
            // overwritten: if A of A, B, C leaves, B and C move to places 0 and 1.
            waiting[kept++] = entry;
            continue;
        }
        if (!ResumeRoutine(*r)) continue;
        WorldState::WaitList& next = ListFor(s, r->wait.kind);
        if (&next == &arrivals) {
            waiting[kept++] = entry;
        } else {
            next.push_back(entry);
        }
    }
    waiting.resize(kept);
    // Kept entries first, then the newcomers. The swaps below put the result in the world's list
    // and hand the emptied vector back as scratch, so its room is reused.
    waiting.insert(waiting.end(), arrivals.begin(), arrivals.end());
    arrivals.clear();
    arrivals.swap(waiting);
    s.waitScratch.swap(waiting);
}

}  // namespace

// ---- Invokes -------------------------------------------------------------

void FrameLoop::RunInvokes() {
    WorldState& s = State();
    // Counted up front, so an invoke added by one of these calls waits for the next frame even
    // with no delay.
    const std::size_t count = s.invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list holds pointers to the entries, so this reference survives growth of the list
        // during the call.
        InvokeEntry& entry = *s.invokes[i];
        if (entry.cancelled || gClock.time < entry.due) continue;
        if (entry.repeating) {
            // Counts from the due time, not from now, so a late call does not shift the ones after
            // it: due at 1.0 with an interval of 0.5 and run at 1.03, it is next due at 1.5. A
            // backlog is worked off at one call per frame.
            entry.due += entry.repeat;
        } else {
            // Marked before the call, so HasInvoke no longer finds it and a cancel from within
            // does not lower the count twice.
            entry.cancelled = true;
            --entry.owner->liveInvokes_;
        }
        std::function<void()> call = entry.call;
        Guarded("Invoke", call);
    }
    std::erase_if(s.invokes, [](auto& e) { return e->cancelled; });
}

// ---- Queues --------------------------------------------------------------

namespace {

void DrainBetweenFrames() {
    WorldState& s = State();
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(s.queueMutex);
        // Swapped out under the lock and run without it, so a message may post another without a
        // deadlock; that one runs in the next frame.
        calls.swap(s.betweenFrames);
    }
    for (auto& call : calls) Guarded("Message", call);
}

void DrainMainQueue() {
    WorldState& s = State();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(s.queueMutex);
        // The earliest timer stands first, so the loop can stop at one that is not due.
        while (!s.delays.empty() && s.delays.begin()->first <= gClock.realtime) {
            due.push_back(std::move(s.delays.begin()->second));
            s.delays.erase(s.delays.begin());
        }
    }
    // Fired before the queue below is drained, so continuations that the timers post still run in
    // this frame.
    for (auto& fire : due) Guarded("Delay", fire);
    // Continuations queued while draining (a task completing another) run in
    // this same step, so an await chain does not lose a frame per link.
    for (int rounds = 0; rounds < 1000; ++rounds) {
        // The limit on rounds keeps calls that post one another without end from holding the
        // frame; what is left stays queued for the next.
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard lock(s.queueMutex);
            calls.swap(s.mainQueue);
        }
        if (calls.empty()) break;
        for (auto& call : calls) Guarded("Task continuation", call);
    }
}

}  // namespace

// ---- Steps ---------------------------------------------------------------

void FrameLoop::MergeAdded(WorldState::StepList& steps) {
    if (steps.added.empty()) return;
    bool ordered = true;
    for (const WorldState::StepEntry& e : steps.added) {
        // A new entry that sorts at or after the last one needs no sort: after orders 0, 0, 5
        // another 5 fits, while a 3 asks for one.
        if (!steps.list.empty() && e.component->order_ < steps.list.back().component->order_) ordered = false;
        steps.list.push_back(e);
    }
    steps.added.clear();
    if (!ordered) {
        // Stable, so components of equal order keep the order in which they were added.
        std::stable_sort(steps.list.begin(), steps.list.end(),
                         [](const WorldState::StepEntry& a, const WorldState::StepEntry& b) {
                             return a.component->order_ < b.component->order_;
                         });
    }
}

void FrameLoop::MergeAdded() {
    WorldState& s = State();
    MergeAdded(s.fixedUpdates);
    MergeAdded(s.updates);
    MergeAdded(s.lateUpdates);
}

void FrameLoop::RunPendingStarts() {
    WorldState& s = State();
    MergeAdded();
    if (s.startQueue.empty()) return;
    // Start calls may add components; those start at the next sync point.
    std::vector<Component*> queue;
    queue.swap(s.startQueue);
    // By execution order, and among equals in the order they were queued.
    std::stable_sort(queue.begin(), queue.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (Component* c : queue) {
        if (c->destroyed_ || c->started_) continue;
        // A component disabled or inactive here (also by an earlier Start of
        // this round) waits outside the queue, so that the ones that stay off
        // for long cost the steps nothing.
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_) {
            c->startWaiting_ = true;
            continue;
        }
        // Set before the call, so the component already counts as started within its own Start and
        // is not started again if that throws.
        c->started_ = true;
        c->RefreshRunnable();
        Guarded("Start", [c] { c->Start(); });
    }
    // Components added by the Start calls join the step lists now, but their flag keeps CallEach
    // off them until their own Start.
    MergeAdded();
}

namespace {
void RunFixedStep() {
    WorldState& s = State();
    gClock.inFixedStep = true;
    gClock.fixedTime += gClock.fixedDelta;
    // Run in each fixed step, so a component added by one step has its Start before its first
    // FixedUpdate in the next.
    FrameLoop::RunPendingStarts();
    FrameLoop::CallEach(s.fixedUpdates, "FixedUpdate");
    // Walks a copy, so a hook may add or remove hooks; the change counts from the next step.
    auto hooks = s.fixedHooks;
    for (auto& [id, hook] : hooks) Guarded("Fixed step", hook);
    RunRoutines(&WorldState::fixedStepWaits);
    gClock.inFixedStep = false;
}
}  // namespace

void FrameLoop::RequestDestroyRoots(Scene& scene) {
    for (auto& root : scene.roots_) RequestDestroy(root);
}

void FrameLoop::RunScenesLoads() {
    WorldState& s = State();
    while (!s.pendingLoads.empty()) {
        PendingLoad load = s.pendingLoads.front();
        // Taken out before the work begins, as the builder or a listener may ask for another load,
        // which this loop then carries out in turn.
        s.pendingLoads.erase(s.pendingLoads.begin());
        // The request must carry an index that lies within the registry.
        const SceneEntry& entry = s.registry[static_cast<std::size_t>(load.buildIndex)];
        if (load.mode == LoadSceneMode::Single) {
            for (auto& scene : s.scenes) RequestDestroyRoots(*scene);
            // Carried out at once, so the old objects have had their goodbye callbacks before the
            // new scene is built.
            ProcessDestroyQueue();
            for (auto& scene : s.scenes) scene->loaded_ = false;
            s.scenes.clear();
            s.active = nullptr;
            gClock.sceneLoadTime = gClock.time;
        }
        auto scene = std::make_unique<Scene>(entry.name, load.buildIndex);
        Scene* raw = scene.get();
        s.scenes.push_back(std::move(scene));
        // An additive load leaves the active scene alone; after a single load there is none, and
        // the new scene takes over.
        if (s.active == nullptr) s.active = raw;
        Scene* previousTarget = s.buildTarget;
        s.buildTarget = raw;
        // Holds back Awake while the builder works, so that the first one can already find the
        // whole scene.
        BeginBuild();
        Guarded("Scene build", [&] { entry.builder(*raw); });
        // Put back before EndBuild, so objects made by the Awake calls go to the earlier target or
        // the active scene, not automatically to the scene just built.
        s.buildTarget = previousTarget;
        EndBuild();
        // Listeners hear after Awake and OnEnable but before Start, which waits for the next
        // RunPendingStarts.
        auto listeners = s.sceneLoadedListeners;
        for (auto& registered : listeners) Guarded("sceneLoaded", [&] { registered.second(*raw, load.mode); });
    }
}

namespace {
void EndOfFrame() {
    // Comes before destruction, so these routines still run for objects queued to be destroyed in
    // this frame.
    RunRoutines(&WorldState::endOfFrameWaits);
    FrameLoop::ProcessDestroyQueue();
    FrameLoop::RunScenesLoads();
    // Last, so that changes made by the callbacks above are saved in the same frame.
    Preferences::SaveIfChanged();
}

}  // namespace

void FrameLoop::StopRoutinesOf(Component& component) {
    // Walks a copy, because DestroyRoutine removes the routine from this very list.
    for (RoutineState* r : std::vector<RoutineState*>(component.routines_)) {
        r->stopped = true;
        // A routine that is running led here itself; ResumeRoutine frees it once it gives control
        // back.
        if (!r->running) DestroyRoutine(*r);
    }
}

void FrameLoop::CancelInvokesOf(Component& component, const std::string* name) {
    // Spares components without invokes the walk over everyone's entries.
    if (component.liveInvokes_ == 0) return;
    for (auto& e : State().invokes) {
        if (!e->cancelled && e->owner == &component && (name == nullptr || e->name == *name)) {
            // Only marked, since RunInvokes may be walking the list; it erases marked entries when
            // it is done.
            e->cancelled = true;
            --component.liveInvokes_;
        }
    }
}

void ReportWaitOutsideRoutine() {
    Log::Error("A routine wait was awaited outside a started routine");
}

void BeginWaitUntil(RoutineState* state, std::function<bool()> test) {
    BeginWait(state, RoutineWait::Kind::Until, 0);
    if (state != nullptr) state->until = std::make_unique<std::function<bool()>>(std::move(test));
}

RoutineHandle FrameLoop::StartRoutineFor(Component& owner, Routine routine) {
    WorldState& s = State();
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
        Log::Error("Routine couldn't be started because the game object '" + owner.gameObject().name() +
                   "' is inactive");
        return {};
    }
    // From here on the record owns the coroutine's frame, and DestroyRoutine destroys it.
    auto handle = routine.Release();
    if (!handle) return {};
    RoutineState* r = nullptr;
    if (!s.freeRoutines.empty()) {
        r = s.freeRoutines.back();
        s.freeRoutines.pop_back();
    } else {
        // Handles, owners and wait lists keep pointers to pool records, so a record must stay
        // where it is.
        r = &s.routinePool.emplace_back();
    }
    r->id = s.nextRoutineId++;
    r->owner = &owner;
    r->root = handle;
    r->current = handle;
    handle.promise().state = r;
    owner.routines_.push_back(r);
    // Made before the first resume: the routine may end within it and free its record, and the
    // handle then simply no longer matches.
    RoutineHandle result{r, r->id};
    // Runs the routine at once, inside this call, up to its first wait; it joins a wait list only
    // if it is still alive then.
    if (ResumeRoutine(*r)) ListFor(s, r->wait.kind).emplace_back(r, r->id);
    return result;
}

void FrameLoop::StopRoutine(RoutineHandle handle) {
    RoutineState* r = handle.slot;
    if (r == nullptr || r->id != handle.id || r->stopped) return;
    r->stopped = true;
    if (!r->running) DestroyRoutine(*r);
}

void FrameLoop::AddInvoke(Component& owner, std::function<void()> call, double delay, double repeat, bool repeating,
                          std::string name) {
    auto entry = std::make_unique<InvokeEntry>();
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->call = std::move(call);
    // Due on the scaled clock, so a time scale of 0 holds invokes back.
    entry->due = gClock.time + delay;
    entry->repeat = repeat;
    entry->repeating = repeating;
    ++owner.liveInvokes_;
    State().invokes.push_back(std::move(entry));
}

bool FrameLoop::HasInvoke(const Component& owner, const std::string* name) {
    for (auto& e : State().invokes) {
        if (!e->cancelled && e->owner == &owner && (name == nullptr || e->name == *name)) return true;
    }
    return false;
}

// ---- Tasks ---------------------------------------------------------------

void PostResume(std::coroutine_handle<> handle, unsigned long generation) {
    RunOnMain([handle] { handle.resume(); }, generation);
}

void RunOnMain(std::function<void()> call, unsigned long generation) {
    if (generation != Generation()) return;  // posted by a world that is gone
    WorldState& s = State();
    std::lock_guard lock(s.queueMutex);
    s.mainQueue.push_back(std::move(call));
}

unsigned long CurrentGeneration() {
    return Generation();
}

void TrackTaskFrame(std::coroutine_handle<> handle) {
    WorldState& s = State();
    std::lock_guard lock(s.framesMutex);
    // Lists the frame, so that Reset or the state's destructor can destroy it if its task has not
    // finished by then.
    s.taskFrames.insert(handle.address());
}

void UntrackTaskFrame(std::coroutine_handle<> handle) {
    if (!gState) return;
    std::lock_guard lock(gState->framesMutex);
    gState->taskFrames.erase(handle.address());
}

void RunOnWorker(std::function<void()> work) {
    State().pool.Post(std::move(work));
}

void AddDelayTimer(double seconds, std::function<void()> fire) {
    WorldState& s = State();
    std::lock_guard lock(s.queueMutex);
    // Due on the unscaled clock, so a paused world does not hold the timer back. A negative delay
    // counts as 0.
    s.delays.emplace(gClock.realtime + std::max(0.0, seconds), std::move(fire));
}

}  // namespace detail

using detail::FrameLoop;
using detail::gClock;
using detail::State;
using detail::WorldState;

bool World::WaitForWorkers(std::chrono::steady_clock::duration timeout) {
    return State().pool.WaitIdle(timeout);
}

void World::Reset() {
    if (detail::gState) {
        WorldState& s = *detail::gState;
        // Joined first, so that no worker job runs while the world is taken apart.
        s.pool.Shutdown();
        // Let every object say goodbye, as at the end of a run.
        for (auto& scene : s.scenes) FrameLoop::RequestDestroyRoots(*scene);
        FrameLoop::RequestDestroyRoots(*s.kept);
        FrameLoop::ProcessDestroyQueue();
        // Catches routines that the destruction above left over; free records return at once.
        for (auto& r : s.routinePool) FrameLoop::DestroyRoutine(r);
        {
            std::lock_guard lock(s.queueMutex);
            s.betweenFrames.clear();
            // Dropped without running: a queued resume would touch a task frame that is destroyed
            // below.
            s.mainQueue.clear();
            s.delays.clear();
        }
        ++detail::gGeneration;
        std::vector<void*> frames;
        {
            std::lock_guard lock(s.framesMutex);
            frames.assign(s.taskFrames.begin(), s.taskFrames.end());
            s.taskFrames.clear();
        }
        // Done while gState still holds this world, so a frame that untracks itself finds the set
        // it was listed in.
        for (void* frame : frames) std::coroutine_handle<>::from_address(frame).destroy();
    }
    // Statics go after the objects, whose goodbye callbacks still use them, as
    // VirtualCamera::OnDisable does.
    Statics::ResetAll();
    detail::gState = std::make_unique<WorldState>();
    detail::gClock = detail::Clock{};
}

void World::Step(float unscaledSeconds) {
    WorldState& s = State();
    gClock.frame += 1;
    gClock.unscaledDelta = unscaledSeconds;
    // At a time scale of 0.5 a frame of 0.02 seconds adds 0.01 to time and 0.02 to realtime.
    gClock.delta = unscaledSeconds * gClock.timeScale;
    gClock.realtime += unscaledSeconds;
    gClock.time += gClock.delta;

    detail::DrainBetweenFrames();
    detail::RefreshInput();
    FrameLoop::RunPendingStarts();

    // Fixed steps are paid from saved-up scaled time: with a step of 0.02 and frames of 0.05, the
    // first frame runs 2 steps and keeps 0.01, the second runs 3 and keeps nothing.
    gClock.fixedAccumulator += gClock.delta;
    int steps = 0;
    // A small tolerance keeps float rounding from dropping a due step.
    while (gClock.fixedAccumulator + 1e-7 >= gClock.fixedDelta && steps < kMaxFixedStepsPerFrame) {
        gClock.fixedAccumulator -= gClock.fixedDelta;
        ++steps;
        detail::RunFixedStep();
    }
    // When the limit is hit, a debt of more than one step is dropped; otherwise slow frames would
    // leave ever more steps to catch up on.
    if (steps == kMaxFixedStepsPerFrame && gClock.fixedAccumulator > gClock.fixedDelta) gClock.fixedAccumulator = 0;

    detail::DrainMainQueue();

    // Again, for components added by fixed steps or continuations, so that Start comes before
    // their first Update.
    FrameLoop::RunPendingStarts();
    FrameLoop::CallEach(s.updates, "Update");

    if (!s.frameHooks.empty()) {
        auto hooks = s.frameHooks;
        for (auto& [id, hook] : hooks) detail::Guarded("Frame hook", hook);
    }
    FrameLoop::RunInvokes();
    detail::RunRoutines(&WorldState::frameWaits);

    // A component added during the updates starts here and gets LateUpdate in this frame, its
    // first Update in the next.
    FrameLoop::RunPendingStarts();
    FrameLoop::CallEach(s.lateUpdates, "LateUpdate");

    detail::EndOfFrame();
}

void World::RunFor(double seconds) {
    int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    float dt = 1.0f / static_cast<float>(rate);
    // Runs whole frames and may pass the end: at 60 frames per second, 0.02 seconds take 2 steps.
    double end = gClock.realtime + seconds - 1e-9;
    while (gClock.realtime < end) Step(dt);
}

void World::RunRealTime(double seconds) {
    using Clock = std::chrono::steady_clock;
    int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    auto frameLength = std::chrono::duration<double>(1.0 / rate);
    auto start = Clock::now();
    auto last = start;
    while (!Application::isQuitRequested()) {
        auto now = Clock::now();
        // A negative length runs until quitting is requested.
        if (seconds >= 0 && std::chrono::duration<double>(now - start).count() >= seconds) break;
        // Measured from the start of the previous frame, so the time slept counts too; the first
        // frame gets almost nothing.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(dt);
        // The executable paces itself to the frame rate; nothing else sleeps.
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(frameLength));
    }
}

void World::PostBetweenFrames(std::function<void()> call) {
    WorldState& s = State();
    std::lock_guard lock(s.queueMutex);
    // Runs at the start of the next Step, before input and starts; calls from PostToMainThread
    // wait until the fixed steps are done.
    s.betweenFrames.push_back(std::move(call));
}

void World::PostToMainThread(std::function<void()> call) {
    WorldState& s = State();
    std::lock_guard lock(s.queueMutex);
    s.mainQueue.push_back(std::move(call));
}

namespace {
using HookList = std::vector<std::pair<int, std::function<void()>>>;

int AddHook(HookList WorldState::*list, std::function<void()> hook) {
    WorldState& s = State();
    // One counter serves both hook lists, but an id can be removed only through the list it was
    // added to.
    int id = s.nextHookId++;
    (s.*list).emplace_back(id, std::move(hook));
    return id;
}

void RemoveHook(HookList WorldState::*list, int id) {
    std::erase_if(State().*list, [id](auto& h) { return h.first == id; });
}
}  // namespace

int World::AddFixedStepHook(std::function<void()> hook) {
    return AddHook(&WorldState::fixedHooks, std::move(hook));
}
void World::RemoveFixedStepHook(int id) {
    RemoveHook(&WorldState::fixedHooks, id);
}
int World::AddFrameHook(std::function<void()> hook) {
    return AddHook(&WorldState::frameHooks, std::move(hook));
}
void World::RemoveFrameHook(int id) {
    RemoveHook(&WorldState::frameHooks, id);
}

namespace {
void ForEveryComponent(const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> all;
    detail::ForEachRoot([&](GameObject& root) {
        for (Component* c : root.GetComponentsInChildren<Component>(true)) all.emplace_back(c);
    });
    for (auto& ref : all) {
        // Looked up just before the call, so a component destroyed by an earlier callback is
        // passed over.
        if (Component* c = ref.Get()) call(*c);
    }
}
}  // namespace

void World::SetApplicationPaused(bool paused) {
    Application::SetPaused(paused);
    ForEveryComponent(
        [paused](Component& c) { detail::Guarded("OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void World::SetApplicationFocused(bool focused) {
    ForEveryComponent(
        [focused](Component& c) { detail::Guarded("OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void World::SendApplicationQuit() {
    ForEveryComponent([](Component& c) { detail::Guarded("OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    // Saved after the callbacks, so that what they changed is included.
    Preferences::Save();
}

}  // namespace engine
