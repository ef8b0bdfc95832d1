#include "platform/particles/ParticleSystem.h"

#include <utility>
#include <vector>

#include "platform/particles/ParticleEffect.h"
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

void ParticleSystem::Update(double deltaTime) {
    std::vector<std::pair<Ref<ParticleEffect>, std::vector<Ref<SceneObject>>>> hitsByEffect;
    std::vector<Ref<SceneObject>> hits;
    for (ParticleEffect* effect : World::Current().FindObjectsOfType<ParticleEffect>()) {
        if (!effect->IsActiveAndEnabled()) continue;
        hits.clear();
        effect->Simulate(deltaTime, gravity, query, hits);
        if (!hits.empty()) hitsByEffect.emplace_back(effect, hits);
    }
    for (const auto& [effectRef, objects] : hitsByEffect)
        for (const Ref<SceneObject>& objectRef : objects) {
            ParticleEffect* effect = effectRef.Get();
            SceneObject* hit = objectRef.Get();
            if (!effect || !hit) continue;
            SceneObject& source = effect->GetObject();
            Deliver(*hit, source);
            if (hit != &source) Deliver(source, *hit);
        }
}
