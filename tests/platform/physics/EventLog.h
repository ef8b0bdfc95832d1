#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Writes every physics callback of its object to a shared journal as "object Kind other", and
// runs an optional reaction after an entry.
class EventLog : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(EventLog&, const std::string& kind, Collider& other)> react;
    std::vector<Collision> collisions;

    void OnVolumeEnter(Collider& other) override { Write("Enter", other); }
    void OnVolumeStay(Collider& other) override { Write("Stay", other); }
    void OnVolumeExit(Collider& other) override { Write("Exit", other); }
    void OnCollision(const Collision& c) override {
        collisions.push_back(c);
        Write("Collision", *c.collider);
    }

private:
    void Write(const std::string& kind, Collider& other) {
        if (journal)
            journal->push_back(GetObject().Name() + " " + kind + " " + other.GetObject().Name());
        if (react) react(*this, kind, other);
    }
};
