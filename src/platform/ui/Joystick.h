#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/PointerHandler.h"

class RectTransform;
template <class T>
class Reflector;

enum class JoystickAxes { Both, Horizontal, Vertical };
// Fixed stays where it is; Floating moves its background to where a press begins; Dynamic also
// follows a finger that drags past the edge.
enum class JoystickMode { Fixed, Floating, Dynamic };

template <>
struct EnumNames<JoystickAxes> {
    static constexpr std::array names{"Both", "Horizontal", "Vertical"};
};
template <>
struct EnumNames<JoystickMode> {
    static constexpr std::array names{"Fixed", "Floating", "Dynamic"};
};

// The on-screen stick. A press in its area and the drag after it give a deflection: the
// finger's offset from the centre of the background circle over the circle's radius, on the
// axes it uses, held within the unit circle. A deflection no longer than the dead zone counts
// as none. Snapping turns an axis into -1, 0 or 1: with both axes in use by which of eight
// directions the deflection is nearest, so that a diagonal drives both axes and a nearly
// straight push only one. The handle is drawn at the deflection times radius times
// handleRange. Releasing the press, or disabling the stick, brings it back to the centre.
// While no finger holds it, the movement keys and a gamepad's left stick push it
// (`followsDevices`), so everything that reads the stick works with every device.
class Joystick : public Component, public PointerHandler {
public:
    JoystickMode mode = JoystickMode::Fixed;
    JoystickAxes axisOptions = JoystickAxes::Both;
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    float moveThreshold = 1.0f;  // Dynamic: how far past the edge the finger pulls the stick
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> background;  // the circle; the stick's own rectangle when unset
    Ref<RectTransform> handle;
    bool followsDevices = true;

    static void Reflect(Reflector<Joystick>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return Vector2(Horizontal(), Vertical()); }
    // The deflection before snapping.
    Vector2 RawInput() const { return input; }
    bool IsHeld() const { return held; }

    // Holds the stick at (x, y) as a finger there would (input scripts); (0, 0) lets go.
    void SetScriptedInput(Vector2 deflection);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnDisable() override;

private:
    RectTransform* Background() const;
    Vector2 Radius() const;
    void Deflect(Vector2 offsetInRadii);
    void MoveHandle();
    float Snap(float value, bool horizontal) const;

    Vector2 input{0.0f};
    bool held = false;
    bool pushedByDevice = false;
};
