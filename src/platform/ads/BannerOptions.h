#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

// Callbacks of a banner load. When `owner` was given and is gone by the time the service
// answers, nothing is called.
struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
    Ref<Component> owner;
};

// Callbacks of a banner show, with the same rule for `owner`.
struct BannerShowOptions {
    std::function<void()> clickCallback;
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
    Ref<Component> owner;
};
