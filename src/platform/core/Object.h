#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A handle to an engine object: a slot in the object table and the generation that slot had when
// the object was registered. Slot 0 is never used, so a default handle is null.
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

class Object;

// Every live scene object, transform and component has one entry. Destroying an object bumps its
// slot's generation, so every handle to it tests false from then on; the slot is reused later
// with the new generation.
class ObjectTable {
public:
    static Handle Add(Object* object);
    static void Remove(Handle handle);
    // The handle of the object living in `slot` now.
    static Handle Current(uint32_t slot) { return Handle{slot, entries[slot].generation}; }
    static Object* Get(Handle handle) {
        if (handle.slot >= entries.size()) return nullptr;
        const Entry& e = entries[handle.slot];
        return e.generation == handle.generation ? e.object : nullptr;
    }

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    static std::vector<Entry> entries;
    static std::vector<uint32_t> freeSlots;
};

// The base of everything a Ref can point at. Not copyable: identity matters.
//
// It keeps only its slot (the table holds the generation, which is current while the object
// lives), so a derived type's first fields share its second eight bytes: a small component is
// sixteen bytes, and a phase walking one type's components reads a quarter of a cache line each.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return ObjectTable::Current(slot); }

protected:
    Object() : slot(ObjectTable::Add(this).slot) {}
    virtual ~Object() { ObjectTable::Remove(GetHandle()); }
    // Never 0, and the object's own while it lives: an index for tables kept beside objects.
    uint32_t Slot() const { return slot; }

private:
    uint32_t slot;
};
