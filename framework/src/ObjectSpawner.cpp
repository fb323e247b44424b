/*
 * Spawns pooled objects at an interval, and gives them fades and a way back to the pool. Start
 * builds the pool; without a template there is none and Update does nothing.
 */
#include "framework/ObjectSpawner.h"

#include "engine/Time.h"
#include "framework/UIAnimation.h"

namespace Hollowpine {

Engine::RectTransform* SpawnObject::ParentRectT() {
    return rectTransform().parent();
}

void SpawnObject::FadeIn(float duration) {
    Engine::CanvasGroup& group = CG();
    // Transparent before the fade starts, so the object does not flash at full opacity.
    group.alpha = 0.0f;
    UIAnimation& fade = UIAnimation::Alpha(group, 0.0f, 1.0f, duration);
    // Ensures no finish callback, such as FadeOut's return to the pool, follows a fade-in.
    fade.OnAnimationFinished = nullptr;
    fade.Play();
}

void SpawnObject::FadeOut(float duration) {
    UIAnimation& fade = UIAnimation::Alpha(CG(), 1.0f, 0.0f, duration);
    fade.OnAnimationFinished = [](Engine::GameObject& object) {
        ObjectPool::ReturnObjectToPool(object);
    };
    fade.Play();
}

void SpawnObject::Die() {
    ObjectPool::ReturnObjectToPool(gameObject());
}

void ObjectSpawner::Start() {
    if (!spawnObjectTemplate) return;
    pool_ = std::make_unique<ObjectPool>(spawnObjectTemplate, 0, &gameObject(),
                                         PoolBehaviour::CanvasGroup);
}

void ObjectSpawner::Update() {
    if (!pool_) return;
    timer -= Engine::Time::deltaTime();
    if (timer > 0.0f) return;
    if (SpawnObject* spawned = pool_->GetObject<SpawnObject>()) spawned->Spawned();
    // Restarts from the full rate, so a long frame spawns one object, not several.
    timer = spawnRate;
}

}  // namespace Hollowpine
