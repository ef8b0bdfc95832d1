#include "platform/ui/Selectable.h"

#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

void Selectable::Reflect(Reflector<Selectable>& r) {
    r.Field("interactable", &Selectable::interactable);
}

RectTransform* Selectable::GetRectTransform() const {
    return GetObject().GetComponent<RectTransform>();
}
