// Component services: enabling, routines and methods called by name.
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

Transform& Component::transform() const {
    // The owner starts out null and is not checked here, so transform(), scene() and services()
    // cannot be used from a component's constructor.
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Services& Component::services() const {
    return owner_->scene().services();
}

void Component::SetEnabled(bool on) {
    // Setting the same state again must not report a change to the scene.
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->scene().ActivationChanged(*owner_);
}

void Component::SleepFrameStep(bool asleep) {
    if (frameStepAsleep_ == asleep) return;
    frameStepAsleep_ = asleep;
    // May be called before the component has an owner: the flag is kept and there is no scene to
    // tell yet.
    if (owner_) owner_->scene().StepListStale(*owner_);
}

bool Component::isActiveAndEnabled() const {
    // The order matters: the owner is tested for null before it is asked anything.
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->isDestroyed();
}

RoutineId Component::StartRoutine(Routine routine) {
    return scene().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    scene().StopRoutine(id);
}
void Component::StopAllRoutines() {
    scene().StopRoutines(*this);
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    // Registering a name again replaces the earlier method. The function is stored in the
    // component, so whatever it captures by reference must live as long as the component does.
    methods_[std::move(name)] = std::move(method);
}

bool Component::CallMethod(std::string_view name) {
    // The map is keyed by std::string, so the view is copied for the lookup; an unknown name is
    // logged and reported as false, not treated as fatal.
    auto it = methods_.find(std::string(name));
    if (it == methods_.end()) {
        Log("No method named " + std::string(name) + " on " + owner_->name + " to call");
        return false;
    }
    it->second();
    return true;
}

void Component::Invoke(std::string_view name, float delaySeconds) {
    scene().Invoke(*this, std::string(name), delaySeconds);
}
void Component::CancelInvoke(std::string_view name) {
    scene().CancelInvoke(*this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return scene().IsInvoking(*this, name);
}

}  // namespace eng
