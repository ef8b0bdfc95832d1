#pragma once

#include "platform/graphics/Ray.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

template <class T>
class Reflector;

// A perspective view from its object along the object's forward axis (+Z), up along its up
// axis. It covers the whole screen; the field of view is vertical, in degrees. Points on the
// screen are pixels from the bottom-left corner.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool depthTexture = false;  // also render a depth texture, for effects that read it

    static void Reflect(Reflector<Camera>& r);

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // The ray from the near clipping plane through a screen point.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // The same through a point of the viewport, (0, 0) bottom-left to (1, 1) top-right.
    Ray ViewportPointToRay(Vector2 viewportPoint) const;
    // Where a world point shows on the screen, in pixels; z is its distance in front of the
    // camera along the view axis (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
