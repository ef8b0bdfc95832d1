#pragma once

#include <string>
#include <variant>

#include "platform/core/Ref.h"

class SceneObject;

// The optional argument of a method called by name (scene-wired events, buttons).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

const char* ArgKindName(ArgKind kind);
