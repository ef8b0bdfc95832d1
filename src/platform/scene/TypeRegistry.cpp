/*
 * Keeps the component type records in registration order and by name. Register in the header calls
 * Add for a new type and fills in the rest through the returned reference. Registration mistakes
 * end in RegistrationError, which prints and aborts.
 */
#include "platform/scene/TypeRegistry.h"

#include <cxxabi.h>
#include <cstdio>
#include <memory>

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

ComponentType& TypeRegistry::Add(std::string_view name, const ComponentType* base) {
    if (Find(name))
        ProgrammingError("component type name '" + std::string(name) + "' registered twice");
    auto type = std::make_unique<ComponentType>();
    type->name = std::string(name);
    type->index = static_cast<uint32_t>(types.size());
    type->base = base;
    if (base) {
        // Copied, not linked: fields or methods the base gains later do not reach this type.
        type->fields = base->fields;
        type->methods = base->methods;
    }
    byName.emplace(type->name, type.get());
    // The records live on the heap, so pointers in byName and references handed out survive the
    // vector's growth.
    types.push_back(std::move(type));
    return *types.back();
}

void RegistrationError(const std::string& message) {
    std::fprintf(stderr, "programming error: %s\n", message.c_str());
    std::abort();
}

void TypeRegistry::ProgrammingError(const std::string& message) {
    RegistrationError(message);
}

void TypeRegistry::Unregistered(const char* mangledName) {
    int status = 0;
    // The demangler allocates with malloc, hence free; on failure the mangled name is printed.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    ProgrammingError(std::string("component type ") + (status == 0 ? readable.get() : mangledName) +
                     " used before it was registered; its folder's Register<Folder>Types() "
                     "must register it");
}

void detail::ReflectionError(const std::string& message) {
    TypeRegistry::ProgrammingError(message);
}
