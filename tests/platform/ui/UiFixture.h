#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

// A world with the UI system, a 1920 × 1080 screen and helpers to build widgets in code.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : ui(&world.AddSubsystem(std::make_unique<UiSystem>())) {}
    ~UiFixture() override {
        Input::SetCurrent(nullptr);
        InputField::ClearFocus();
    }

    SceneObject& MakeCanvas(const std::string& name = "Canvas") {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<Canvas>();
        return o;
    }

    // A rectangle anchored at its parent's bottom-left corner, at `min` with `size`.
    static RectTransform& Place(SceneObject& o, Vector2 min, Vector2 size) {
        auto* rect = o.GetComponent<RectTransform>();
        if (!rect) rect = &o.AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = Vector2(0.0f);
        rect->pivot = Vector2(0.0f);
        rect->anchoredPosition = min;
        rect->sizeDelta = size;
        return *rect;
    }

    SceneObject& MakeRect(SceneObject& parent, const std::string& name, Vector2 min, Vector2 size) {
        SceneObject& o = world.CreateObject(name, &parent);
        Place(o, min, size);
        return o;
    }

    // A widget W with an image behind it, so that presses find it.
    template <class W>
    W& MakeWidget(SceneObject& parent, const std::string& name, Vector2 min, Vector2 size) {
        SceneObject& o = MakeRect(parent, name, min, size);
        o.AddComponent<Image>();
        return o.AddComponent<W>();
    }

    void Frame() { world.Frame(1.0 / 60); }

    // Feeds raw input through a snapshot and runs a frame.
    void InputFrame() {
        input.BeginFrame(1.0f / 60);
        Frame();
    }

    void UseInput() { Input::SetCurrent(&input); }

    World world;
    UiSystem* ui;
    InputState input;
};
