// The render thread's uploads follow who still holds their sources: the rule that lets the game
// drop a mesh while a packet in flight still draws it.
#include <gtest/gtest.h>

#include "frontend/GpuMeshes.h"
#include "frontend/Window.h"
#include "support/DriverLeaks.h"

namespace {

MeshData Triangle(float size) {
    MeshData mesh;
    mesh.positions = {{0, 0, 0}, {size, 0, 0}, {0, size, 0}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

}  // namespace

TEST(GpuMeshesTest, AnUploadLastsWhileAnyoneElseHoldsItsSourceAndASlotKeepsItsBuffers) {
    [[maybe_unused]] const DriverLeaksIgnored driverLeaks;
    std::unique_ptr<Window> window = Window::Open("meshes", 32, 32, false, true);
    if (!window) GTEST_SKIP() << "no window on this machine";
    {
        GpuMeshes uploads;
        const std::uint64_t slot = MeshSource::NewSlot();
        std::shared_ptr<const MeshSource> first = MeshSource::Make(Triangle(1), slot, true);
        const GpuMesh* drawn = uploads.Get(first);
        ASSERT_NE(drawn, nullptr);
        // The next version of the same mesh goes into the same buffers.
        std::shared_ptr<const MeshSource> second = MeshSource::Make(Triangle(2), slot, true);
        EXPECT_EQ(uploads.Get(second), drawn);
        EXPECT_EQ(uploads.Count(), 1u);
        // A mesh of its own slot is an upload of its own; an empty one is none.
        std::shared_ptr<const MeshSource> other =
            MeshSource::Make(Triangle(3), MeshSource::NewSlot());
        EXPECT_NE(uploads.Get(other), drawn);
        EXPECT_EQ(uploads.Get(MeshSource::Make(MeshData(), MeshSource::NewSlot())), nullptr);
        EXPECT_EQ(uploads.Count(), 2u);
        // Held elsewhere (by the game's cache or a packet in flight), an upload stays.
        first.reset();
        uploads.Sweep();
        EXPECT_EQ(uploads.Count(), 2u);
        // Dropped by everyone else, it goes.
        second.reset();
        uploads.Sweep();
        EXPECT_EQ(uploads.Count(), 1u);
        other.reset();
        uploads.Sweep();
        EXPECT_EQ(uploads.Count(), 0u);
    }
    window.reset();
}
