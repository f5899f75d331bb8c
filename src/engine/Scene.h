// A scene: owns its objects, runs their steps each frame, and keeps routines and delayed calls.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {

class Camera;
struct Services;

// An authored template: builds one object (with its children and components) when copied.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
};

class Scene {
  public:
    Scene(Services& services, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Services& services() const { return services_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of an authored template, placed at a world position under a parent. Its creation
    // steps run at once (if it is shown), its scene-start steps before its first frame.
    GameObject& Instantiate(const Template& t, Vec3 position, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame, children included.
    void Destroy(GameObject& object);

    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Runs every creation step, then every scene-start step: the moment the scene starts.
    void Begin();
    bool begun() const { return begun_; }
    // One frame: scene-start steps still due, per-frame steps, delayed calls, routines,
    // end-of-frame steps, then destruction.
    void Frame(float dt);

    // Cameras register themselves; the first one is the main camera.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

    // Routines and delayed calls (Component forwards here).
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    void Invoke(Component& owner, std::string name, float delay);
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Called by objects and components when shown, hidden or enabled changes.
    void ActivationChanged(GameObject& object);
    // Called when an object's activeInHierarchy flips.
    void HierarchyChanged(GameObject& object) { Changed(object); }
    void ComponentAdded(Component& c);
    // A component's step went to sleep or woke: its object's entries of the per-frame list are
    // drawn again before the next walk; the walk under way goes on as it is.
    void StepListStale(GameObject& object) {
        ++sleeps_;
        Touch(frames_, object);
    }
    // Before each walk, checks its step list (patched for the objects that changed) against one
    // drawn from scratch, and aborts on a difference: for tests, off unless the engine is built
    // with QUIBB_CHECK_STEP_LISTS.
    static bool checkStepLists;
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);

  private:
    void Create(Component& c);
    void UpdateShown(GameObject& object);
    void DestroyNow(GameObject& object);
    struct StepEntry;
    struct StepList;
    template <class Wants, class Step>
    void ForEachActive(StepList& list, void (Scene::*refresh)(), Wants&& wants, Step&& step);
    template <class Keep>
    void GatherCandidates(StepList& list, Keep&& keep);
    template <class Keep, class Due>
    void RefreshStepList(StepList& list, Keep&& keep, Due&& due);
    template <class Keep, class Due>
    void DrawStepList(StepList& list, Keep&& keep, Due&& due);
    template <class Keep, class Due>
    void PatchStepList(StepList& list, Keep&& keep, Due&& due);
    template <class Keep, class Due>
    void CheckStepList(const StepList& list, Keep&& keep, Due&& due) const;
    bool Stale(const StepList& list) const {
        return !list.gathered || list.whole || !list.dirty.empty() || !list.added.empty();
    }
    static size_t After(const std::vector<StepEntry>& entries, const StepEntry& at);
    void RefreshStartList();
    void RefreshFrameList();
    void RefreshEndList();
    // Whether a component may yet want each walk: once it may not, it never will again.
    static bool MayStart(const Component& c);
    static bool MayStepFrames(const Component& c);
    static bool MayStepEnds(const Component& c);
    static bool Always(const Component& c);
    void StartDueComponents();
    // Anything that can change which of an object's components the frame steps: shown, hidden,
    // enabled, disabled, destroyed.
    void Changed(GameObject& object) {
        ++changes_;
        startsDue_ = true;
        Touch(starts_, object);
        Touch(frames_, object);
        Touch(ends_, object);
    }
    // The object's entries of the list are drawn again before the list's next walk.
    void Touch(StepList& list, const GameObject& object);
    // Components added since a list was last drawn join its candidates, in step order.
    void MergeAdded(StepList& list);
    // Objects were destroyed, the first at index `first`: `to` gives each object's new index, or
    // kGone.
    static constexpr uint32_t kGone = UINT32_MAX;
    static void Renumber(StepList& list, const std::vector<uint32_t>& to, uint32_t first);
    static bool Before(const StepEntry& a, const StepEntry& b);

    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        Routine routine;
    };
    struct InvokeEntry {
        Component* owner;
        std::string name;
        float remaining;
        bool cancelled = false;
    };

    Services& services_;
    std::string name_;
    bool begun_ = false;
    bool inFrame_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> toDestroy_;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<Camera*> cameras_;
    RoutineId nextRoutine_ = 1;
    // The components each walk of the frame may step, in step order: on shown objects, enabled,
    // and with a scene-start step still due (starts_), a per-frame step of their own (frames_)
    // or an end-of-frame step of their own (ends_). While nothing changes, a walk visits only
    // its list's entries. Each list keeps the objects changed since it was drawn (dirty), and
    // when its own walk comes only their entries are drawn again; after too many changes the
    // whole list is (whole). A list's candidates hold every component, shown or not, that may
    // yet want that walk: the entries are drawn from them. They are gathered once, before the
    // list's first walk, and kept up to date after: components added join them (added) and
    // those of destroyed objects leave, the rest numbered again.
    struct StepEntry {
        Component* component;
        uint32_t object;  // index into objects_
        uint32_t slot;    // index into the object's components
    };
    struct StepList {
        std::vector<StepEntry> candidates, entries, spare;
        std::vector<uint32_t> dirty;   // indices into objects_, unsorted, maybe repeated
        std::vector<StepEntry> added;  // components added since, in any order
        bool gathered = false;         // the candidates are gathered once, then kept up to date
        bool whole = true;
    };
    StepList starts_, frames_, ends_;
    uint64_t changes_ = 1;  // counts changes, so a walk sees one made by a step
    uint64_t sleeps_ = 0;   // counts steps gone to sleep or woken
    // Set by every change that can make a component due its scene-start step; while it is
    // clear, every shown component has had it.
    bool startsDue_ = true;
};

}  // namespace eng
