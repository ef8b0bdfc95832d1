/*
 * Steps the enabled effects, then tells both sides of each hit about it. Update first simulates
 * every effect and gathers the struck objects, and calls Deliver only when that walk is over, so
 * OnParticleHit callbacks never run while effects are being stepped. Between the two phases
 * effects and objects are held as Ref, since a callback may destroy either.
 */
#include "platform/particles/ParticleSystem.h"

#include <utility>
#include <vector>

#include "platform/particles/ParticleEffect.h"
#include "platform/scene/CachedSubsystem.h"
#include "platform/scene/World.h"

namespace {

void Deliver(SceneObject& to, SceneObject& other) {
    // A callback may add or destroy components; walk references taken before the first call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : to.Components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->OnParticleHit(other);
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    CachedSubsystem<ParticleSystem>::Forget(this);
}

ParticleSystem* ParticleSystem::Current() {
    return CachedSubsystem<ParticleSystem>::Find();
}

void ParticleSystem::Update(double deltaTime) {
    std::vector<std::pair<Ref<ParticleEffect>, std::vector<Ref<SceneObject>>>> hitsByEffect;
    std::vector<Ref<SceneObject>> hits;
    effects.ForEach([&](ParticleEffect* effect) {
        if (!effect->IsActiveAndEnabled()) return;
        hits.clear();
        effect->Simulate(deltaTime, gravity, query, hits);
        // The list is copied, because `hits` is cleared and reused for the next effect.
        if (!hits.empty()) hitsByEffect.emplace_back(effect, hits);
    });
    for (const auto& [effectRef, objects] : hitsByEffect)
        for (const Ref<SceneObject>& objectRef : objects) {
            // Looked up anew for each pair, as an earlier callback may have destroyed it.
            ParticleEffect* effect = effectRef.Get();
            SceneObject* hit = objectRef.Get();
            if (!effect || !hit) continue;
            SceneObject& source = effect->GetObject();
            Deliver(*hit, source);
            if (hit != &source) Deliver(source, *hit);
        }
}
