/*
 * Turns changes of a component's own flag, its object's activity and its destruction into matching
 * OnEnable and OnDisable calls, and passes geometry, name and routine requests on to the owning
 * object and its scene. Those forwarding methods need owner_, which GameObject::Attach sets before
 * Awake runs.
 */
#include "engine/Component.h"

#include "detail/SafeCall.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Engine {

Component::~Component() = default;

RectTransform& Component::rectTransform() const {
    return owner_->rectTransform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::RefreshEnabledState() {
    bool want = awake_ && isActiveAndEnabled();
    if (want == enabledDelivered_) return;
    // Recorded before the callback, so a SetEnabled call made inside it compares against the new
    // state and does not repeat this delivery.
    enabledDelivered_ = want;
    if (want)
        detail::SafeCall(owner_->name(), "OnEnable", [this] { OnEnable(); });
    else
        detail::SafeCall(owner_->name(), "OnDisable", [this] { OnDisable(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->scene().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    owner_->scene().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    owner_->scene().StopAllRoutines(*this);
}

}  // namespace Engine
