/*
 * Hands out slots in the object table and takes them back. Add reuses the most recently freed slot
 * before it grows the table; Remove empties a slot and moves its generation on, so handles given
 * out earlier stop matching.
 */
#include "platform/core/Object.h"

// Starts with one empty entry, which keeps slot 0 out of use: the first object gets slot 1.
std::vector<ObjectTable::Entry> ObjectTable::entries(1);
std::vector<uint32_t> ObjectTable::freeSlots;

Handle ObjectTable::Add(Object* object) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.push_back(Entry{nullptr, 0});
    }
    Entry& e = entries[slot];
    e.object = object;
    // A slot's first object gets generation 1; its removal makes that 2, and the next object there
    // gets 3.
    ++e.generation;
    // Generation 0 is reserved for "never valid"; skip it when the counter wraps.
    if (e.generation == 0) e.generation = 1;
    return Handle{slot, e.generation};
}

void ObjectTable::Remove(Handle handle) {
    if (handle.slot == 0 || handle.slot >= entries.size()) return;
    Entry& e = entries[handle.slot];
    // A second Remove with the same handle stops here. Otherwise the slot would be listed as free
    // twice and handed to two objects.
    if (e.generation != handle.generation) return;
    e.object = nullptr;
    ++e.generation;
    if (e.generation == 0) e.generation = 1;
    freeSlots.push_back(handle.slot);
}
