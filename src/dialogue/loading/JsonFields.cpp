/*
 * Checks a JSON object as a whole: that it is an object, that its asset type is the expected one
 * and that it has no unknown keys. Finish compares the keys with `known`, which grows with each
 * field asked for, so it has to be called after the last of them.
 */
#include "dialogue/loading/JsonFields.h"

#include <algorithm>

namespace COLLOQUY {

JsonFields::JsonFields(const nlohmann::json& o, LoadContext& c, std::string w)
    : object(o), ctx(c), what(std::move(w)) {
    if (!object.is_object()) ctx.Fail("expected a " + what + " object");
}

std::string JsonFields::Type() {
    std::string type;
    With("type", false, [&](const nlohmann::json& j) {
        if (!j.is_string()) ctx.Fail("expected the name of an asset type");
        type = j.get<std::string>();
    });
    return type;
}

void JsonFields::RequireType(std::string_view expected) {
    const std::string want = "\"type\": \"" + std::string(expected) + "\"";
    const auto it = object.find("type");
    if (it == object.end()) {
        known.emplace_back("type");
        ctx.Guard([&] { ctx.Fail("the file names no asset type; expected " + want); });
        return;
    }
    const std::string type = Type();
    // Type has already reported a "type" that is no string, so returning here avoids a second
    // error for it.
    if (!it->is_string() || type == expected) return;
    LoadContext::Scope scope(ctx, "type");
    ctx.Guard([&] { ctx.Fail("the file holds a " + type + "; expected " + want); });
}

void JsonFields::Finish() {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        LoadContext::Scope scope(ctx, it.key());
        ctx.Guard([&] { ctx.Fail(what + " has no field '" + it.key() + "'"); });
    }
}

}  // namespace COLLOQUY
