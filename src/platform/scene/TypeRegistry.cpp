#include "platform/scene/TypeRegistry.h"

#include <cstdio>
#include <cxxabi.h>
#include <memory>

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types)
        if (t->name == name) return t.get();
    return nullptr;
}

ComponentType& TypeRegistry::Add(std::string_view name, const ComponentType* base) {
    if (Find(name))
        ProgrammingError("component type name '" + std::string(name) + "' registered twice");
    auto type = std::make_unique<ComponentType>();
    type->name = std::string(name);
    type->index = static_cast<uint32_t>(types.size());
    type->base = base;
    if (base) {
        type->fields = base->fields;
        type->methods = base->methods;
    }
    types.push_back(std::move(type));
    return *types.back();
}

void TypeRegistry::ProgrammingError(const std::string& message) {
    std::fprintf(stderr, "programming error: %s\n", message.c_str());
    std::abort();
}

void TypeRegistry::Unregistered(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    ProgrammingError(std::string("component type ") + (status == 0 ? readable.get() : mangledName) +
                     " used before it was registered; its folder's Register<Folder>Types() "
                     "must register it");
}
