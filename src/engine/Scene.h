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
    void HierarchyChanged() { Changed(); }
    void ComponentAdded(Component& c);
    // A component's step went to sleep or woke: the step lists are drawn again before the next
    // walk; the walk under way goes on as it is.
    void StepListStale() { stepListPadded_ = true; }
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);

  private:
    void Create(Component& c);
    void UpdateShown(GameObject& object);
    void DestroyNow(GameObject& object);
    struct StepEntry;
    template <class Wants, class Step>
    void ForEachActive(std::vector<StepEntry> Scene::*list, Wants&& wants, Step&& step);
    void RefreshStepList();
    void StartDueComponents();
    // Anything that can change which components the frame steps: shown, hidden, enabled,
    // disabled, added, destroyed.
    void Changed() {
        ++changes_;
        startsDue_ = true;
    }
    // Objects or components added or removed: which components may ever step is looked at again.
    void Restructured() {
        ++structure_;
        Changed();
    }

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
    // The components the frame may step, in step order: on shown objects, enabled, and with a
    // scene-start step still due (startList_), a per-frame step of their own (frameList_) or an
    // end-of-frame step of their own (endList_). While nothing changes, the walks visit only
    // these; changes_ says when the lists are out of date. candidates_ holds every component,
    // shown or not, that has a step left or may have: the lists are drawn from it, and it is
    // built again only when objects or components come or go (structure_).
    struct StepEntry {
        Component* component;
        uint32_t object;  // index into objects_
        uint32_t slot;    // index into the object's components
    };
    std::vector<StepEntry> candidates_, startList_, frameList_, endList_;
    uint64_t structure_ = 1, candidatesStructure_ = 0;
    uint64_t changes_ = 1;
    uint64_t stepListChanges_ = 0;
    bool stepListPadded_ = false;  // holds components found to have no step of their own
    // Set by every change that can make a component due its scene-start step; while it is
    // clear, every shown component has had it.
    bool startsDue_ = true;
};

}  // namespace eng
