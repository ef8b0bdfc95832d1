#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/math/Quaternions.h"
#include "platform/scene/World.h"

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
};

}  // namespace

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.Position(), {12, 0, 0});  // +Z turned 90 degrees about Y is +X, scaled by 2
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    c.SetPosition({10, 5, 0});
    ExpectNear(c.LocalPosition(), {0, 2.5f, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentKeepsOrDropsTheWorldPose) {
    p.SetLocalPosition({5, 0, 0});
    c.SetLocalPosition({1, 0, 0});
    SceneObject& other = world.CreateObject("other");
    other.GetTransform().SetLocalPosition({0, 3, 0});
    other.GetTransform().SetLocalEulerAngles({0, 180, 0});
    c.SetParent(&other.GetTransform(), true);
    ExpectNear(c.Position(), {6, 0, 0});
    EXPECT_EQ(child.Parent(), &other);
    EXPECT_EQ(p.ChildCount(), 0);
    c.SetParent(&p, false);
    ExpectNear(c.Position(), {5 + c.LocalPosition().x, c.LocalPosition().y, c.LocalPosition().z});
    c.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_NE(
        std::find(world.ActiveScene().Roots().begin(), world.ActiveScene().Roots().end(), &child),
        world.ActiveScene().Roots().end());
    // A parent may not become its own descendant's child.
    c.SetParent(&p);
    p.SetParent(&c);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformTest, ReparentUnderInactiveParentDeactivates) {
    SceneObject& shelf = world.CreateObject("shelf");
    shelf.SetActive(false);
    c.SetParent(&shelf.GetTransform());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(TransformTest, TranslateInOwnFrameAndLookAt) {
    p.SetLocalEulerAngles({0, 90, 0});
    p.Translate({0, 0, 2});
    ExpectNear(p.Position(), {2, 0, 0});
    p.Translate({0, 0, 2}, Space::World);
    ExpectNear(p.Position(), {2, 0, 2});
    p.LookAt({2, 0, 10});
    ExpectNear(p.Forward(), {0, 0, 1});
    p.LookAt({2, -8, 2});  // straight down: the forward axis follows, nothing degenerates
    ExpectNear(p.Forward(), {0, -1, 0});
    ExpectNear(p.Up(), glm::normalize(p.Up()));
}

TEST_F(TransformTest, VersionChangesWithAnyAncestor) {
    const uint32_t before = c.Version();
    p.SetLocalPosition({1, 2, 3});
    EXPECT_NE(c.Version(), before);
    const uint32_t after = c.Version();
    (void)c.Position();
    EXPECT_EQ(c.Version(), after);
}

// Roots keep the order they became roots in as others come and go (destroyed, made children,
// kept across scenes), which finding by path and the scene's listing read.
TEST_F(TransformTest, RootsKeepTheirOrderAsOthersComeAndGo) {
    std::vector<SceneObject*> made;
    for (const char* name : {"a", "b", "c", "d", "e"}) made.push_back(&world.CreateObject(name));
    auto roots = [&] { return world.ActiveScene().Roots(); };
    Destroy(*made[1]);
    Destroy(*made[3]);
    world.Frame(1.0 / 60);
    EXPECT_EQ(roots(), (std::vector<SceneObject*>{&parent, made[0], made[2], made[4]}));
    made[2]->GetTransform().SetParent(&made[0]->GetTransform());
    KeepAcrossScenes(*made[4]);
    SceneObject& f = world.CreateObject("f");
    EXPECT_EQ(roots(), (std::vector<SceneObject*>{&parent, made[0], &f}));
    made[2]->GetTransform().SetParent(nullptr);
    EXPECT_EQ(roots(), (std::vector<SceneObject*>{&parent, made[0], &f, made[2]}));
    EXPECT_EQ(world.KeptScene().Roots(), (std::vector<SceneObject*>{made[4]}));
    EXPECT_EQ(world.Find("c"), made[2]);
    Destroy(parent);
    Destroy(f);
    world.Frame(1.0 / 60);
    EXPECT_EQ(roots(), (std::vector<SceneObject*>{made[0], made[2]}));
}

// A child asked only where it is after its parent moved gets it without its whole matrix; the
// answer is the last column of that matrix bit for bit, for a grandchild too, and the matrix
// worked out afterwards is the one it would have been.
TEST_F(TransformTest, APositionReadAloneIsTheWholeMatrixsLastColumn) {
    SceneObject& grandchild = world.CreateObject("grandchild", &child);
    Transform& g = grandchild.GetTransform();
    c.SetLocalPosition({0.6f, -0.25f, 1.2f});
    c.SetLocalEulerAngles({10, 20, 30});
    c.SetLocalScale({1, 0.5f, 2});
    g.SetLocalPosition({-0.4f, 0, 0.4f});
    std::mt19937 random(11);
    std::uniform_real_distribution<float> any(-300.0f, 300.0f);
    auto same = [](glm::vec3 a, glm::vec3 b) {
        for (int k = 0; k < 3; ++k)
            if (std::bit_cast<std::uint32_t>(a[k]) != std::bit_cast<std::uint32_t>(b[k]))
                return false;
        return true;
    };
    for (int i = 0; i < 200; ++i) {
        p.SetLocalPosition({any(random), any(random), any(random)});
        p.SetLocalEulerAngles({any(random), any(random), any(random)});
        if (i % 50 == 0) p.SetLocalScale(glm::vec3(1.0f + static_cast<float>(i) / 100.0f));
        const glm::vec3 alone = c.Position(), grand = g.Position();
        ASSERT_TRUE(same(alone, glm::vec3(c.LocalToWorld()[3]))) << i;
        ASSERT_TRUE(same(grand, glm::vec3(g.LocalToWorld()[3]))) << i;
        ASSERT_TRUE(same(c.Position(), alone)) << i;
    }
    ExpectNear(c.TransformPoint({0, 0, 0}), c.Position());
}

TEST_F(TransformTest, PositionAndRotationAtOnceStoreWhatTheTwoSettersWouldAndMoveOnce) {
    SceneObject& other = world.CreateObject("other", &parent);
    Transform& o = other.GetTransform();
    p.SetLocalPosition({3, -1, 2});
    p.SetLocalEulerAngles({15, 70, -20});
    p.SetLocalScale({1, 2, 0.5f});
    const glm::vec3 where{4.5f, 1.25f, -7};
    const glm::quat turn = glm::normalize(glm::quat(0.3f, 0.5f, -0.2f, 0.8f));
    c.SetPosition(where);
    c.SetRotation(turn);
    const uint32_t before = o.Version();
    o.SetPositionAndRotation(where, turn);
    EXPECT_EQ(o.Version(), before + 1);
    EXPECT_EQ(o.LocalPosition(), c.LocalPosition());
    EXPECT_EQ(o.LocalRotation(), c.LocalRotation());
    ExpectNear(o.Position(), where);
}

// Children leave holes that close in order when next read: destroyed ones (the last of them
// too), ones moved to another parent or made roots, and ones that come back to the end.
TEST_F(TransformTest, ChildrenKeepTheirOrderAsSiblingsLeave) {
    std::vector<Transform*> t;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        t.push_back(&world.CreateObject(name, &parent).GetTransform());
    auto children = [&] { return p.Children(); };
    Destroy(t[1]->GetObject());
    Destroy(t[3]->GetObject());
    Destroy(t[5]->GetObject());
    world.Frame(1.0 / 60);
    EXPECT_EQ(children(), (std::vector<Transform*>{&c, t[0], t[2], t[4]}));
    EXPECT_EQ(p.ChildCount(), 4);
    EXPECT_EQ(p.GetChild(2), t[2]);
    t[2]->SetParent(nullptr);
    t[0]->SetParent(&c);
    EXPECT_EQ(p.Find("e"), t[4]);
    EXPECT_EQ(p.Find("child/a"), t[0]);
    Transform& g = world.CreateObject("g", &parent).GetTransform();
    t[2]->SetParent(&p);
    EXPECT_EQ(children(), (std::vector<Transform*>{&c, t[4], &g, t[2]}));
    EXPECT_EQ(c.Children(), (std::vector<Transform*>{t[0]}));
    // A child taken out after the holes closed is found at its new place.
    t[4]->SetParent(&c);
    EXPECT_EQ(children(), (std::vector<Transform*>{&c, &g, t[2]}));
    EXPECT_EQ(c.Children(), (std::vector<Transform*>{t[0], t[4]}));
    // Destroying a parent whose children left holes frees them all.
    Destroy(parent);
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.Find("g"), nullptr);
    EXPECT_EQ(world.Find("e"), nullptr);
}

// Objects destroyed a few a frame leave holes in the scene's list, which keeps its order and
// count, and which closes them in one go once they are many.
TEST_F(TransformTest, SceneObjectsKeepTheirOrderWhileHolesGather) {
    std::vector<SceneObject*> made(40);
    for (size_t i = 0; i < made.size(); ++i) made[i] = &world.CreateObject("o" + std::to_string(i));
    made[7]->SetTag("Player");
    const Scene& scene = world.ActiveScene();
    auto live = [&] {
        std::vector<SceneObject*> out;
        for (const auto& o : scene.Objects())
            if (o) out.push_back(o.get());
        return out;
    };
    std::vector<SceneObject*> expected = {&parent, &child};
    for (int i = 0; i < 40; ++i)
        if (i % 10 != 3) expected.push_back(made[static_cast<size_t>(i)]);
    for (int i = 3; i < 40; i += 10) {
        Destroy(*made[static_cast<size_t>(i)]);
        world.Frame(1.0 / 60);
    }
    EXPECT_EQ(live(), expected);
    EXPECT_EQ(scene.ObjectCount(), expected.size());
    EXPECT_EQ(world.FindWithTag("Player"), made[7]);
    EXPECT_EQ(world.Find("o39"), made[39]);
    for (int i = 0; i < 20; ++i)
        if (i % 10 != 3) Destroy(*made[static_cast<size_t>(i)]);
    world.Frame(1.0 / 60);
    expected.erase(expected.begin() + 2, expected.begin() + 20);
    EXPECT_EQ(live(), expected);
    EXPECT_EQ(scene.Objects().size(), scene.ObjectCount()) << "many holes are closed";
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_EQ(world.Find("o39"), made[39]);
}
