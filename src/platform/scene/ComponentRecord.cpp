/*
 * Finds a component's record from its slot, creating pages of 1024 records on first use: slot 2050
 * is record 2 of page 2.
 */
#include "platform/scene/ComponentRecord.h"

#include "platform/core/Assert.h"

#include <cstdlib>

#include "platform/core/Log.h"

ComponentRecord::Page* ComponentRecord::pages[kMaxPages];

ComponentRecord& ComponentRecord::Claim(uint32_t slot) {
    const uint32_t page = slot >> kPageBits;
    if (page >= kMaxPages) {
        Log::Error("more objects alive at once than component records can follow");
        std::abort();
    }
    if (!pages[page]) pages[page] = new Page();
    ComponentRecord& r = At(slot);
    // The slot's last component stopped its routines when it was released.
    ISLE_ASSERT(r.routines.Empty(), "a component record reused with routines still listed");
    // Resets every field, so no flag or owner of the slot's previous component survives.
    r = ComponentRecord{};
    return r;
}
