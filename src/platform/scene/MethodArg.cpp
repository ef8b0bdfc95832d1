/*
 * Gives each argument kind a phrase with its article, such as "an int", for use inside a message;
 * a value outside the enum yields "?".
 */
#include "platform/scene/MethodArg.h"

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object reference";
    }
    return "?";
}
