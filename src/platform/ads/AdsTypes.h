/*
 * Defines the vocabulary of the advertising code: banner positions, error codes and show results,
 * each with a table of names. AdsName uses a value as an index into its table, so every table must
 * list the names in the order of the enumerators.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/scene/FieldCodec.h"

// Where the banner sits on the screen.
enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    // Stands on no edge, so BannerArea::Band has no strip to give for it.
    Center
};

template <>
struct EnumNames<BannerPosition> {
    // The size is written by hand: a name too many fails to compile, but a name too few leaves an
    // empty one at the end.
    static constexpr std::array<std::string_view, 7> names{
        "TopLeft", "TopCenter", "TopRight", "BottomLeft", "BottomCenter", "BottomRight", "Center"};
};

enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdsLoadError {
    Unknown,
    InitializeFailed,
    InternalError,
    InvalidArgument,
    NoFill,
    Timeout
};
enum class AdsShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class AdsShowCompletion { Completed, Skipped, Unknown };

template <>
struct EnumNames<AdsInitializationError> {
    static constexpr std::array<std::string_view, 4> names{"Unknown", "InternalError",
                                                           "InvalidArgument", "AdBlockerDetected"};
};
template <>
struct EnumNames<AdsLoadError> {
    static constexpr std::array<std::string_view, 6> names{
        "Unknown", "InitializeFailed", "InternalError", "InvalidArgument", "NoFill", "Timeout"};
};
template <>
struct EnumNames<AdsShowError> {
    static constexpr std::array<std::string_view, 8> names{
        "Unknown",         "NotInitialized", "NotReady",       "VideoPlayerError",
        "InvalidArgument", "NoConnection",   "AlreadyShowing", "InternalError"};
};
template <>
struct EnumNames<AdsShowCompletion> {
    static constexpr std::array<std::string_view, 3> names{"Completed", "Skipped", "Unknown"};
};

// The name of an enum value, for log lines ("NoFill").
template <class E>
std::string_view AdsName(E value) {
    // There is no range check, so the value must be a declared enumerator. NoFill has the value 4,
    // and names[4] is "NoFill".
    return EnumNames<E>::names[static_cast<size_t>(value)];
}
