// The scene's frame: the order in which steps, delayed calls, routines and destruction happen.
#include "engine/Scene.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/Log.h"

namespace eng {

#ifdef QUIBB_CHECK_STEP_LISTS
bool Scene::checkStepLists = true;
#else
bool Scene::checkStepLists = false;
#endif

Scene::Scene(Services& services, std::string name) : services_(services), name_(std::move(name)) {}

Scene::~Scene() {
    routines_.clear();
    invokes_.clear();
    // Children before parents is not needed: destructors only unhook links.
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.index_ = static_cast<uint32_t>(objects_.size() - 1);
    if (parent) o.transform().SetParent(&parent->transform(), false);
    return o;
}

GameObject& Scene::Instantiate(const Template& t, Vec3 position, GameObject* parent) {
    GameObject& o = CreateObject(t.name, parent);
    // Hold creation steps back until the template has wired its components together.
    const bool wasBegun = begun_;
    begun_ = false;
    if (t.build) t.build(o);
    begun_ = wasBegun;
    o.transform().SetPosition(position);
    if (begun_) UpdateShown(o);
    return o;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    Changed(object);
    toDestroy_.push_back(&object);
    for (Transform* child : object.transform().children()) Destroy(child->gameObject());
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

void Scene::Create(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.OnCreate();
}

void Scene::UpdateShown(GameObject& object) {
    if (!begun_) return;
    const bool active = object.activeInHierarchy() && !object.destroyed_;
    // Index loop: a creation step may add components.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active) Create(c);
        const bool shown = active && c.enabled_;
        if (shown != c.shown_) {
            c.shown_ = shown;
            if (shown)
                c.OnShown();
            else
                c.OnHidden();
        }
    }
    for (size_t i = 0; i < object.transform().children().size(); ++i)
        UpdateShown(object.transform().children()[i]->gameObject());
}

void Scene::ActivationChanged(GameObject& object) {
    Changed(object);
    UpdateShown(object);
}

void Scene::ComponentAdded(Component& c) {
    ++changes_;
    startsDue_ = true;
    // A new component may want every walk: it joins each list's candidates before the list's
    // next walk.
    const GameObject& o = *c.owner_;
    const StepEntry e{&c, o.index_, static_cast<uint32_t>(o.components_.size() - 1)};
    for (StepList* list : {&starts_, &frames_, &ends_}) {
        if (!list->gathered) continue;
        list->added.push_back(e);
        Touch(*list, o);
    }
    if (begun_ && c.owner_->activeInHierarchy()) UpdateShown(*c.owner_);
}

// `keep` says whether a component may yet want this walk (once it may not, it never will again:
// its step has been found to be the default, or its scene-start step is done); `due` whether it
// wants it as it stands.
template <class Keep>
void Scene::GatherCandidates(StepList& list, Keep&& keep) {
    list.candidates.clear();
    for (size_t i = 0; i < objects_.size(); ++i) {
        const GameObject& o = *objects_[i];
        for (size_t j = 0; j < o.components_.size(); ++j)
            if (keep(*o.components_[j]))
                list.candidates.push_back(
                    {o.components_[j].get(), static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
    }
    list.gathered = true;
    list.added.clear();
}

template <class Keep, class Due>
void Scene::RefreshStepList(StepList& list, Keep&& keep, Due&& due) {
    if (!list.gathered) {
        GatherCandidates(list, keep);
        DrawStepList(list, keep, due);
    } else if (!list.added.empty()) {
        MergeAdded(list);
    }
    if (list.whole) {
        DrawStepList(list, keep, due);
    } else if (!list.dirty.empty()) {
        PatchStepList(list, keep, due);
    }
    if (checkStepLists) CheckStepList(list, keep, due);
}

template <class Keep, class Due>
void Scene::DrawStepList(StepList& list, Keep&& keep, Due&& due) {
    list.entries.clear();
    // A component that can no longer want this walk leaves its candidates as they are looked over.
    size_t kept = 0;
    for (const StepEntry& e : list.candidates) {
        const Component& c = *e.component;
        if (!keep(c)) continue;
        list.candidates[kept++] = e;
        const GameObject& o = *objects_[e.object];
        if (o.destroyed_ || !o.activeInHierarchy_ || !c.enabled_) continue;
        if (due(c)) list.entries.push_back(e);
    }
    list.candidates.resize(kept);
    list.whole = false;
    list.dirty.clear();
}

// Only the changed objects' entries are drawn again from their candidates; the others stay as
// they are.
template <class Keep, class Due>
void Scene::PatchStepList(StepList& list, Keep&& keep, Due&& due) {
    std::vector<uint32_t>& dirty = list.dirty;
    std::sort(dirty.begin(), dirty.end());
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    if (dirty.size() > list.candidates.size() / 8 + 8) {
        DrawStepList(list, keep, due);
        return;
    }
    const std::vector<StepEntry>& old = list.entries;
    std::vector<StepEntry>& out = list.spare;
    out.clear();
    size_t k = 0;
    auto from = list.candidates.begin();
    for (const uint32_t d : dirty) {
        for (; k < old.size() && old[k].object < d; ++k) out.push_back(old[k]);
        while (k < old.size() && old[k].object == d) ++k;
        from = std::lower_bound(from, list.candidates.end(), d,
                                [](const StepEntry& e, uint32_t at) { return e.object < at; });
        const GameObject& o = *objects_[d];
        if (o.destroyed_ || !o.activeInHierarchy_) continue;
        for (auto it = from; it != list.candidates.end() && it->object == d; ++it) {
            const Component& c = *it->component;
            if (keep(c) && c.enabled_ && due(c)) out.push_back(*it);
        }
    }
    out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(k), old.end());
    list.entries.swap(out);
    dirty.clear();
}

template <class Keep, class Due>
void Scene::CheckStepList(const StepList& list, Keep&& keep, Due&& due) const {
    std::vector<StepEntry> want;
    for (size_t i = 0; i < objects_.size(); ++i) {
        const GameObject& o = *objects_[i];
        for (size_t j = 0; j < o.components_.size(); ++j) {
            const Component& c = *o.components_[j];
            if (keep(c) && !o.destroyed_ && o.activeInHierarchy_ && c.enabled_ && due(c))
                want.push_back(
                    {o.components_[j].get(), static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
        }
    }
    const auto same = [](const StepEntry& a, const StepEntry& b) {
        return a.component == b.component && a.object == b.object && a.slot == b.slot;
    };
    const bool entriesRight =
        std::equal(want.begin(), want.end(), list.entries.begin(), list.entries.end(), same);
    const bool candidatesRight =
        std::is_sorted(list.candidates.begin(), list.candidates.end(), Before) &&
        std::all_of(list.candidates.begin(), list.candidates.end(), [&](const StepEntry& e) {
            return e.object < objects_.size() && e.slot < objects_[e.object]->components_.size() &&
                   objects_[e.object]->components_[e.slot].get() == e.component;
        });
    if (!entriesRight || !candidatesRight) {
        Log("Scene " + name_ + ": a patched step list holds " +
            std::to_string(list.entries.size()) + " entries where drawing it again gives " +
            std::to_string(want.size()) + (candidatesRight ? "" : ", and its candidates are off"));
        std::abort();
    }
}

void Scene::Touch(StepList& list, const GameObject& object) {
    if (list.whole) return;
    if (!list.dirty.empty() && list.dirty.back() == object.index_) return;
    if (list.dirty.size() >= 512) {
        list.whole = true;
        list.dirty.clear();
        return;
    }
    list.dirty.push_back(object.index_);
}

void Scene::MergeAdded(StepList& list) {
    std::vector<StepEntry>& added = list.added;
    std::vector<StepEntry>& candidates = list.candidates;
    std::sort(added.begin(), added.end(), Before);
    // Mostly components of objects made since, after every candidate.
    const auto at = std::upper_bound(candidates.begin(), candidates.end(), added.front(), Before);
    if (at == candidates.end()) {
        candidates.insert(candidates.end(), added.begin(), added.end());
    } else {
        list.spare.assign(candidates.begin(), at);
        std::merge(at, candidates.end(), added.begin(), added.end(), std::back_inserter(list.spare),
                   Before);
        candidates.swap(list.spare);
    }
    added.clear();
}

// Only entries from the first destroyed object on change: the ones before keep their indices.
void Scene::Renumber(StepList& list, const std::vector<uint32_t>& to, uint32_t first) {
    for (std::vector<StepEntry>* entries : {&list.candidates, &list.entries, &list.added}) {
        auto from =
            entries == &list.added
                ? entries->begin()
                : std::lower_bound(entries->begin(), entries->end(), first,
                                   [](const StepEntry& e, uint32_t i) { return e.object < i; });
        auto out = from;
        for (auto it = from; it != entries->end(); ++it) {
            if (to[it->object] == kGone) continue;
            *out = *it;
            out->object = to[it->object];
            ++out;
        }
        entries->erase(out, entries->end());
    }
    std::erase_if(list.dirty, [&](uint32_t d) { return to[d] == kGone; });
    for (uint32_t& d : list.dirty) d = to[d];
}

bool Scene::MayStart(const Component& c) {
    return !c.started_;
}
bool Scene::MayStepFrames(const Component& c) {
    return !c.started_ || !c.noFrameStep_;
}
bool Scene::MayStepEnds(const Component& c) {
    return !c.started_ || !c.noEndOfFrameStep_;
}
bool Scene::Always(const Component&) {
    return true;
}

void Scene::RefreshStartList() {
    RefreshStepList(starts_, MayStart, Always);
}

void Scene::RefreshFrameList() {
    RefreshStepList(frames_, MayStepFrames, [](const Component& c) {
        return !c.started_ || (!c.noFrameStep_ && !c.frameStepAsleep_);
    });
}

void Scene::RefreshEndList() {
    RefreshStepList(ends_, MayStepEnds, Always);
}

// Where the entries after `at` (in step order) begin.
bool Scene::Before(const StepEntry& a, const StepEntry& b) {
    return a.object < b.object || (a.object == b.object && a.slot < b.slot);
}

size_t Scene::After(const std::vector<StepEntry>& entries, const StepEntry& at) {
    return static_cast<size_t>(std::upper_bound(entries.begin(), entries.end(), at, Before) -
                               entries.begin());
}

// Every enabled component of every shown object, in creation order, each looked at when the
// walk reaches it: a step that shows, hides, adds or destroys something later is seen by the
// same walk; objects created meanwhile wait for the next one. `wants` says whether this walk
// has anything to do for a component; `list` holds, in order, every component it may want.
template <class Wants, class Step>
void Scene::ForEachActive(StepList& list, void (Scene::*refresh)(), Wants&& wants, Step&& step) {
    if (Stale(list) || checkStepLists) (this->*refresh)();
    const size_t n = objects_.size();
    // Until a step changes what is shown, the walk goes over the list as it was drawn.
    uint64_t seen = changes_;
    size_t k = 0;
    StepEntry last{};
    while (k < list.entries.size() && changes_ == seen) {
        last = list.entries[k++];
        if (wants(*last.component)) step(*last.component);
    }
    if (changes_ == seen) return;
    // From then on, the list is patched after each step that changes something (or wakes a
    // step), and the walk goes on just after the one that was stepped, over the rest as they
    // stand now.
    uint64_t sleeps = ~sleeps_;
    while (true) {
        if (changes_ != seen || sleeps_ != sleeps) {
            seen = changes_;
            sleeps = sleeps_;
            (this->*refresh)();
            k = After(list.entries, last);
        }
        if (k >= list.entries.size() || list.entries[k].object >= n) return;
        last = list.entries[k++];
        if (wants(*last.component)) step(*last.component);
    }
}

void Scene::StartDueComponents() {
    if (!startsDue_) return;
    startsDue_ = false;
    ForEachActive(
        starts_, &Scene::RefreshStartList, [](const Component& c) { return !c.started_; },
        [this](Component& c) {
            c.started_ = true;
            // Started, it leaves the list of scene-start steps and may leave the others; the walks
            // under way go on as they are.
            Touch(starts_, *c.owner_);
            Touch(frames_, *c.owner_);
            Touch(ends_, *c.owner_);
            c.OnSceneStart();
        });
}

void Scene::Begin() {
    if (begun_) return;
    begun_ = true;
    // Creation steps for every shown object (objects created meanwhile included) ...
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->transform().parent()) UpdateShown(*objects_[i]);
    // ... then every scene-start step.
    StartDueComponents();
}

void Scene::Frame(float dt) {
    if (!begun_) Begin();
    inFrame_ = true;
    StartDueComponents();
    ForEachActive(
        frames_, &Scene::RefreshFrameList,
        [](const Component& c) { return !c.noFrameStep_ && !c.frameStepAsleep_; },
        [this](Component& c) {
            c.OnFrame();
            if (c.noFrameStep_) Touch(frames_, *c.owner_);
        });

    // Delayed calls due this frame (calls added meanwhile wait for the next frame).
    const size_t invokeCount = invokes_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        if (invokes_[i].cancelled) continue;
        invokes_[i].remaining -= dt;
        if (invokes_[i].remaining > 1e-5f) continue;
        invokes_[i].cancelled = true;
        Component* owner = invokes_[i].owner;
        std::string name = invokes_[i].name;
        if (!owner->gameObject().destroyed_) owner->CallMethod(name);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });

    // Routines: they pause while their object is hidden.
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        if (!routines_[i].owner) continue;
        GameObject& o = routines_[i].owner->gameObject();
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        routines_[i].routine.Tick(dt);
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.owner || e.routine.Done(); });

    ForEachActive(
        ends_, &Scene::RefreshEndList, [](const Component& c) { return !c.noEndOfFrameStep_; },
        [this](Component& c) {
            c.OnEndOfFrame();
            if (c.noEndOfFrameStep_) Touch(ends_, *c.owner_);
        });
    inFrame_ = false;

    // Destruction at the end of the frame, including what the last steps of the destroyed
    // destroy in turn: nothing may stay listed once it is freed below.
    std::vector<GameObject*> doomed;
    while (!toDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(toDestroy_);
        for (GameObject* o : batch) DestroyNow(*o);
        doomed.insert(doomed.end(), batch.begin(), batch.end());
    }
    if (!doomed.empty()) {
        // The step lists keep their entries, numbered again for the objects that are left.
        std::vector<uint32_t> to(objects_.size());
        uint32_t next = 0, first = kGone;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i]->destroyed_ && first == kGone) first = static_cast<uint32_t>(i);
            to[i] = objects_[i]->destroyed_ ? kGone : next++;
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
        for (size_t i = first; i < objects_.size(); ++i)
            objects_[i]->index_ = static_cast<uint32_t>(i);
        for (StepList* list : {&starts_, &frames_, &ends_}) Renumber(*list, to, first);
        ++changes_;
        startsDue_ = true;
    }
}

void Scene::DestroyNow(GameObject& object) {
    for (auto& c : object.components_) {
        if (c->shown_) {
            c->shown_ = false;
            c->OnHidden();
        }
        c->OnDestroyed();
        for (auto& r : routines_)
            if (r.owner == c.get()) r.owner = nullptr;
        for (auto& inv : invokes_)
            if (inv.owner == c.get()) inv.cancelled = true;
    }
    if (object.transform().parent()) object.transform().parent()->DetachChild(&object.transform());
    object.transform().parent_ = nullptr;
    object.RefreshHierarchy();
}

RoutineId Scene::StartRoutine(Component& owner, Routine routine) {
    const RoutineId id = nextRoutine_++;
    routine.Begin();  // runs up to its first wait, as a call would
    if (!routine.Done()) routines_.push_back({id, &owner, std::move(routine)});
    return id;
}

void Scene::StopRoutine(RoutineId id) {
    // Only marked: the routine may be the one that is running now.
    for (auto& r : routines_)
        if (r.id == id) r.owner = nullptr;
}

void Scene::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.owner = nullptr;
}

void Scene::Invoke(Component& owner, std::string name, float delay) {
    invokes_.push_back({&owner, std::move(name), delay});
}

void Scene::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& e : invokes_)
        if (e.owner == &owner && (name.empty() || e.name == name)) e.cancelled = true;
}

bool Scene::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == &owner && (name.empty() || e.name == name);
    });
}

void Scene::RegisterCamera(Camera* c) {
    cameras_.push_back(c);
}
void Scene::UnregisterCamera(Camera* c) {
    std::erase(cameras_, c);
}

}  // namespace eng
