#pragma once

#include "platform/scene/FieldCodec.h"

class Animator;
class AnimatorController;

// The `controller` field of an Animator. It knows its animator, so that reading it from a scene
// file can bind the controller and, once every object of the file exists, check that each
// animation event names a method the animator's object has and each track a child it has.
struct AnimatorControllerField {
    const AnimatorController* asset = nullptr;
    Animator* owner = nullptr;
};

// In scene files the controller's asset path ("animators/door.json") or null.
template <>
struct FieldCodec<AnimatorControllerField> {
    static void Read(const nlohmann::json& j, AnimatorControllerField& out, LoadContext& ctx);
};
