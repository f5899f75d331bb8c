// The base of every behaviour: the steps the engine runs, routines and delayed calls by name.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Routine.h"

namespace eng {

class GameObject;
class Scene;
class Transform;
struct Services;

using RoutineId = uint64_t;

class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Services& services() const;

    // A disabled component skips its per-frame and end-of-frame steps (and, for displays,
    // is not drawn); its object still exists.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is shown, with all its parents shown.
    bool isActiveAndEnabled() const;

    // The steps, in the order the engine calls them. The defaults of the two per-frame steps do
    // nothing and note so, and the frame passes such components by from then on: an override
    // never calls them.
    virtual void OnCreate() {}      // once, when the object is first active in the scene
    virtual void OnSceneStart() {}  // once, before the component's first per-frame step
    // Every frame while active and enabled.
    virtual void OnFrame() { noFrameStep_ = true; }
    // Every frame, after all per-frame steps and routines.
    virtual void OnEndOfFrame() { noEndOfFrameStep_ = true; }
    // A component with nothing to do in its per-frame step for a while leaves the frame's walk
    // until it is woken (by itself, when whatever it follows changes): the walk passes it by.
    void SleepFrameStep(bool asleep);
    bool frameStepAsleep() const { return frameStepAsleep_; }
    virtual void OnShown() {}      // each time the component becomes active and enabled
    virtual void OnHidden() {}     // each time it stops being active and enabled
    virtual void OnDestroyed() {}  // when its object is destroyed at the end of a frame

    // Timed routines belong to the component: they pause while it is inactive and die with it.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Methods callable by name after a delay (the scene's authored events use them too).
    void RegisterMethod(std::string name, std::function<void()> method);
    bool CallMethod(std::string_view name);  // false (and a log line) if there is none
    bool HasMethod(std::string_view name) const { return methods_.count(std::string(name)) != 0; }
    void Invoke(std::string_view name, float delaySeconds);
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name) const;

    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool shown_ = false;             // last reported to OnShown/OnHidden
    bool noFrameStep_ = false;       // OnFrame is the default
    bool noEndOfFrameStep_ = false;  // OnEndOfFrame is the default
    bool frameStepAsleep_ = false;
    std::unordered_map<std::string, std::function<void()>> methods_;
};

}  // namespace eng
