/*
 * Swaps two scene objects so that one light goes off as the other comes on, on a scroll in either
 * direction or on Q. The oil lamp is tested first, and when neither is active a press changes
 * nothing.
 */
#include "player/LightSwitcher.h"

#include "platform/input/Input.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"

void LightSwitcher::Reflect(Reflector<LightSwitcher>& r) {
    r.Field("flashlight", &LightSwitcher::flashlight)
        .Field("oilLamp", &LightSwitcher::oilLamp)
        .Method("SwitchLight", &LightSwitcher::SwitchLight);
}

void LightSwitcher::Tick() {
    if (Input::GetAxis("Mouse ScrollWheel") != 0 || Input::GetKeyDown(Key::Q)) SwitchLight();
}

void LightSwitcher::SwitchLight() {
    if (oilLamp && oilLamp->ActiveInHierarchy()) {
        oilLamp->SetActive(false);
        if (flashlight) flashlight->SetActive(true);
    } else if (flashlight && flashlight->ActiveInHierarchy()) {
        flashlight->SetActive(false);
        if (oilLamp) oilLamp->SetActive(true);
    }
}
