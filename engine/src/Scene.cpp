/*
 * Owns the object tree, a flat registry of components and the running routines, and takes them
 * through each frame. UpdateComponents calls Start and Update, RunRoutines resumes what is due,
 * and EndFrame runs the late steps, the end-of-frame routines and the queued destructions in that
 * order. Destroy only marks and queues, so objects stay in memory until EndFrame or DestroyAll.
 * Callbacks may change these lists while they are being walked, which is why the loops use copies,
 * fixed counts or lists moved aside.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "detail/SafeCall.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {
namespace {
Scene* currentScene = nullptr;
}

// Remembers the scene that was current, so that scenes can nest and the destructor can give the
// place back.
Scene::Scene() : previous_(currentScene) {
    currentScene = this;
}

Scene::~Scene() {
    DestroyAll();
    if (currentScene == this) currentScene = previous_;
}

Scene* Scene::Current() {
    return currentScene;
}

Scene& Scene::Require() {
    if (!currentScene) throw std::logic_error("no scene is current");
    return *currentScene;
}

GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(name, *this));
    GameObject& ref = *object;
    ref.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return ref;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& root : roots_)
        if (GameObject* found = root->Find(name)) return found;
    return nullptr;
}

void Scene::Register(Component& component) {
    // The stored index lets Unregister find the slot without a search, so it must be kept up to
    // date whenever slots move.
    component.registryIndex_ = registry_.size();
    registry_.push_back(&component);
}

// A constant-time mark: the slot is emptied now and the registry closes its gaps once at the end
// of the frame, so destroying a whole board of cells costs no more than creating it.
void Scene::Unregister(Component& component) {
    const size_t index = component.registryIndex_;
    // Fails when the slot was already emptied or the registry has been cleared, so a repeated call
    // changes nothing.
    if (index < registry_.size() && registry_[index] == &component) {
        registry_[index] = nullptr;
        registryDirty_ = true;
    }
}

// Closes the gaps left by unregistered components, keeping creation order.
void Scene::CompactRegistry() {
    // Slots A, null, C become A, C, and C's index goes from 2 to 1. Writing in place works because
    // kept never runs ahead of the slot being read.
    size_t kept = 0;
    for (Component* c : registry_) {
        if (!c) continue;
        c->registryIndex_ = kept;
        registry_[kept++] = c;
    }
    registry_.resize(kept);
    registryDirty_ = false;
}

size_t Scene::componentCount() const {
    return static_cast<size_t>(std::count_if(registry_.begin(), registry_.end(),
                                             [](Component* c) { return c != nullptr; }));
}

// ---- destruction ----

void Scene::MarkDestroyed(GameObject& object) {
    // The whole subtree is marked, so a later Destroy on a child or one of its components returns
    // early and only the top object is queued.
    object.destroyPending_ = true;
    for (auto& c : object.components_)
        c->destroyPending_ = true;
    for (auto& child : object.children_)
        MarkDestroyed(*child);
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    MarkDestroyed(object);
    pendingObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingComponents_.emplace_back(&component);
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // Stopped before the callbacks, so no suspended routine of this component resumes after
    // OnDestroy.
    StopAllRoutines(c);
    // OnDisable is paired with a delivered OnEnable; a component that never got the one does not
    // get the other. The flag is cleared first so that a nested call cannot deliver it twice.
    if (c.enabledDelivered_) {
        c.enabledDelivered_ = false;
        detail::SafeCall(c.owner_->name(), "OnDisable", [&c] { c.OnDisable(); });
    }
    c.destroyed_ = true;
    detail::SafeCall(c.owner_->name(), "OnDestroy", [&c] { c.OnDestroy(); });
    Unregister(c);
}

// Runs the callbacks for a subtree but frees nothing; the caller removes the object from its list.
// The loops go by index and read the size each time, because a callback may append to the same
// list.
void Scene::DestroyNow(GameObject& object) {
    object.destroyed_ = true;
    // Components first, then the children, while the tree is still whole.
    for (size_t i = 0; i < object.components_.size(); ++i)
        DestroyComponentNow(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i)
        DestroyNow(*object.children_[i]);
}

void Scene::DestroyAll() {
    // Callbacks may create objects while everything goes; repeat until the scene is empty.
    for (int guard = 0; guard < 8 && !roots_.empty(); ++guard) {
        // Moved aside so that roots created by a callback land in a fresh list for the next pass
        // and do not disturb these loops. Memory is freed only after all the callbacks of the pass
        // have run.
        std::vector<std::unique_ptr<GameObject>> doomed = std::move(roots_);
        roots_.clear();
        for (auto& root : doomed)
            MarkDestroyed(*root);
        for (auto& root : doomed)
            DestroyNow(*root);
        doomed.clear();
    }
    routines_.clear();
    pendingObjects_.clear();
    pendingComponents_.clear();
    registry_.clear();
    registryDirty_ = false;
}

// ---- frame phases ----

void Scene::UpdateComponents() {
    // Components registered during this phase lie beyond the count and wait for the next frame.
    // Unregistering only empties a slot, so the positions hold while both loops run.
    const size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = registry_[i];
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so Start is not repeated when it throws.
        c->started_ = true;
        detail::SafeCall(c->owner_->name(), "Start", [c] { c->Start(); });
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = registry_[i];
        // A component enabled by a Start that ran after its own turn has not started yet, so it
        // gets no Update before the next frame.
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        detail::SafeCall(c->owner_->name(), "Update", [c] { c->Update(); });
    }
}

void Scene::RunRoutines() {
    const std::int64_t frame = Time::frameCount();
    // Resuming may start or stop routines. The copy keeps the loop valid and the states alive, and
    // leaves routines started now out of this pass.
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->finished || s->stopped || frame <= s->waitFrame) continue;
        bool due = false;
        switch (s->wait) {
            case RoutineWait::NextFrame:
                due = true;
                break;
            case RoutineWait::Seconds:
                // The tolerance absorbs rounding in the summed time: ten steps of 0.1 add up to
                // slightly less than 1.0, yet a wait of one second still ends on the tenth.
                due = Time::time() >= s->waitUntil - 1e-6;
                break;
            case RoutineWait::SecondsRealtime:
                due = Time::unscaledTime() >= s->waitUntil - 1e-6;
                break;
            // An empty condition counts as met. If the condition throws, due stays false and it is
            // asked again next frame.
            case RoutineWait::Until: {
                detail::SafeCall({}, "routine condition",
                                 [&] { due = !s->condition || s->condition(); });
                break;
            }
            // Neither is due in this phase; EndOfFrame routines are resumed by EndFrame after the
            // late steps.
            case RoutineWait::None:
            case RoutineWait::EndOfFrame:
                break;
        }
        if (due) Resume(s);
    }
    PurgeRoutines();
}

int Scene::AddLateStep(std::function<void()> step) {
    int token = nextLateStepToken_++;
    lateSteps_.emplace_back(token, std::move(step));
    return token;
}

void Scene::RemoveLateStep(int token) {
    lateSteps_.erase(std::remove_if(lateSteps_.begin(), lateSteps_.end(),
                                    [token](auto& e) { return e.first == token; }),
                     lateSteps_.end());
}

void Scene::EndFrame() {
    // A step added while the copy is being run has its first turn next frame.
    auto steps = lateSteps_;
    for (auto& step : steps) {
        // A step removed by an earlier one this frame no longer runs.
        int token = step.first;
        if (std::none_of(lateSteps_.begin(), lateSteps_.end(),
                         [token](auto& e) { return e.first == token; }))
            continue;
        detail::SafeCall({}, "late step", step.second);
    }

    // Collected before any is resumed, so a routine that waits for the end of the frame again runs
    // once per frame and does not loop here.
    std::vector<std::shared_ptr<RoutineState>> waiting;
    for (auto& s : routines_)
        if (s->wait == RoutineWait::EndOfFrame && !s->finished && !s->stopped) waiting.push_back(s);
    // Tested again because a routine resumed earlier in this loop may have stopped this one.
    for (auto& s : waiting)
        if (s->wait == RoutineWait::EndOfFrame && !s->stopped) Resume(s);

    // Deferred destruction; destroying may queue more, which also goes this frame.
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->destroyed_) continue;
            DestroyComponentNow(*c);
            auto& list = c->owner_->components_;
            list.erase(
                std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }
        // Taken after the components, so objects queued by their OnDisable or OnDestroy go in this
        // same pass.
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        // Each sibling list loses its destroyed objects in one pass, however many there are. The
        // lists are emptied in the order they were met: an object whose ancestor went before it
        // is already destroyed and skipped, so no list is visited after its owner has gone.
        std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
        std::unordered_set<const void*> listed;
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o || o->destroyed_) continue;
            DestroyNow(*o);
            auto* list = o->parent_ ? &o->parent_->children_ : &roots_;
            if (listed.insert(list).second) lists.push_back(list);
        }
        for (auto* list : lists)
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [](const auto& p) { return p->destroyed_; }),
                        list->end());
    }
    PurgeRoutines();
    if (registryDirty_) CompactRegistry();
}

void Scene::BroadcastApplicationPause(bool paused) {
    // A copy, so components registered by a callback do not disturb the loop. Destroy only queues,
    // so a pointer stays valid after a callback destroys its component.
    auto snapshot = registry_;
    for (Component* c : snapshot)
        if (c && !c->destroyed_)
            detail::SafeCall(c->owner_->name(), "OnApplicationPause",
                             [c, paused] { c->OnApplicationPause(paused); });
}

void Scene::BroadcastApplicationFocus(bool focused) {
    auto snapshot = registry_;
    for (Component* c : snapshot)
        if (c && !c->destroyed_)
            detail::SafeCall(c->owner_->name(), "OnApplicationFocus",
                             [c, focused] { c->OnApplicationFocus(focused); });
}

// ---- routines ----

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
        Log::Warning("[Routine] Cannot start a routine on '" + owner.name() +
                     "': the object is inactive");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->root = std::move(routine);
    // The promise holds a plain pointer, and nested routines take it over when awaited; the shared
    // pointers in routines_ and in the loops' copies keep the state alive.
    state->root.handle().promise().state = state.get();
    state->resumePoint = state->root.handle();
    routines_.push_back(state);
    // The body runs up to its first wait inside this call. One that never waits is finished on
    // return, and its handle reports that it is not running.
    Resume(state);
    if (state->finished) PurgeRoutines();
    return RoutineHandle(state);
}

void Scene::Resume(const std::shared_ptr<RoutineState>& state) {
    // Cleared before resuming, so that whatever wait the routine begins next is the one left in
    // the state.
    state->wait = RoutineWait::None;
    state->running = true;
    state->resumePoint.resume();
    state->running = false;
    // The root is asked, not resumePoint: a nested routine may end while its parent still has work
    // to do.
    if (state->root.done()) state->finished = true;
    // A routine stopped during its own run could not have its frame destroyed while executing, so
    // the frame is freed here, once control is back.
    if (state->stopped) state->root = Routine{};
}

void Scene::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.Lock();
    if (!state || state->finished) return;
    state->stopped = true;
    // A suspended routine is freed at once; a running one is left for Resume.
    if (!state->running) state->root = Routine{};
}

void Scene::StopAllRoutines(const Component& owner) {
    auto snapshot = routines_;
    for (auto& s : snapshot)
        if (s->owner == &owner && !s->stopped) {
            s->stopped = true;
            if (!s->running) s->root = Routine{};
        }
}

void Scene::PurgeRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& s) {
                                       // A running routine may reach this through StartRoutine,
                                       // and its entry must stay until Resume has returned.
                                       if (s->running) return false;
                                       return s->finished || s->stopped;
                                   }),
                    routines_.end());
}

void Destroy(GameObject& object) {
    object.scene().Destroy(object);
}
void Destroy(Component& component) {
    component.gameObject().scene().Destroy(component);
}

}  // namespace Engine
