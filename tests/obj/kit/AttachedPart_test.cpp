// A part on its parent: it copies the parent's state while the parent
// stands; a retired parent is let go and never read again (the parent is
// deleted while the part still runs).

#include "obj/ObjTestSupport.h"

#include "fixtures/wmb/WmbWriter.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using objtest::kProbeBase;

// Builds a model whose bones carry just the given ids, in list order. An id is not a position: {0,
// 1, 5} puts bone 5 third, {2, 5} puts it second, so a position kept from the first skeleton is
// wrong in the second.
fixtures::WmbImage Skeleton(std::initializer_list<int> ids)
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    m.meshes[0].boundsKind = 1;
    m.meshes[0].radius = 1.0f;
    for (int id : ids) {
        fixtures::WmbBone b;
        b.id = id;
        m.bones.push_back(b);
    }
    return fixtures::WriteWmb(m);
}

TEST(AttachedPartTest, APartCopiesItsParentAndLetsARetiredParentGoForGood)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    cGameObj* parent = objtest::Probe(ObjManager::Create(kProbeBase, nullptr, -1));
    cGameObj* part = objtest::Probe(ObjManager::Create(kProbeBase + 1, nullptr, -1));
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(part, nullptr);
    AttachedPart link;
    link.Attach(parent, 0);
    // The parent's state is changed after Attach, so the values checked below have to be fetched
    // by Follow and cannot be left over from the moment of attaching.
    parent->timeScale = 0.5f;
    parent->SetMeshFlag2(1);
    parent->Deactivate();
    EXPECT_EQ(link.Follow(*part), 1);
    EXPECT_EQ(part->timeScale, 0.5f);
    EXPECT_EQ(part->GetFlag2Switch(), 1);
    EXPECT_EQ(part->IsActive(), 0) << "inactive with its parent";
    parent->Activate();
    EXPECT_EQ(link.Follow(*part), 1);
    EXPECT_EQ(part->IsActive(), 1);

    // The counter is shared by the whole program and may already have counted other objects, so
    // only its rise from here on means anything.
    const int destroyed = objtest::gDestroyed.load();
    parent->Retire();
    // Follow comes before UpdateFrame in each pass: the first pass meets the parent just after
    // Retire, the next two after one and two updates. The test itself does not touch parent again,
    // since an update may delete it.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(link.Follow(*part), 0) << frame;
        EXPECT_EQ(part->IsActive(), 0) << frame;
        EXPECT_EQ(link.Parent(), nullptr) << frame;
        ObjManager::UpdateFrame();
    }
    EXPECT_GT(objtest::gDestroyed.load(), destroyed) << "the parent was deleted while the part ran";
}

// The attached object keeps the node it found: it must hang on the
// parent's current node once the parent's bones are built again.
TEST(AttachedPartTest, AnObjectOnABoneHangsOnTheParentsBonesAsTheyAreRebuilt)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    const fixtures::WmbImage first = Skeleton({0, 1, 5});
    const fixtures::WmbImage second = Skeleton({2, 5});
    cGameObj* parent = objtest::Probe(ObjManager::Create(kProbeBase, nullptr, -1));
    cGameObj* child = objtest::Probe(ObjManager::Create(kProbeBase + 1, nullptr, -1));
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(parent->SetupSkeleton(first.bytes.data(), first.bytes.size(), ObjManager::BuildContext()), 1);
    ASSERT_EQ(child->AttachToBone(parent, 5), 1);
    // The second pass repeats the call with nothing changed, so the node kept from the first pass
    // has to give the same answer.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(child->UpdateAttach(), 1);
        EXPECT_EQ(child->Root().parent, parent->GetBone(5)) << frame;
    }

    // Losing the bones does not end the attachment: UpdateAttach still returns 1, and only the
    // root's parent becomes null until a bone 5 exists again.
    parent->ReleaseBones();
    EXPECT_EQ(child->UpdateAttach(), 1);
    EXPECT_EQ(child->Root().parent, nullptr) << "no bone 5: hangs on nothing";

    ASSERT_EQ(parent->SetupSkeleton(second.bytes.data(), second.bytes.size(), ObjManager::BuildContext()), 1);
    // Without this check the comparison below could pass with null on both sides.
    ASSERT_NE(parent->GetBone(5), nullptr);
    EXPECT_EQ(child->UpdateAttach(), 1);
    EXPECT_EQ(child->Root().parent, parent->GetBone(5)) << "the new bone 5";

    ASSERT_EQ(child->AttachToBone(parent, 2), 1);
    EXPECT_EQ(child->UpdateAttach(), 1);
    EXPECT_EQ(child->Root().parent, parent->GetBone(2)) << "attached to another bone";

    // Built from the same image as parent, so bone 2 has the same id and position in both. Only
    // the change of parent object tells the child that its kept node is out of date.
    cGameObj* other = objtest::Probe(ObjManager::Create(kProbeBase, nullptr, -1));
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->SetupSkeleton(second.bytes.data(), second.bytes.size(), ObjManager::BuildContext()), 1);
    ASSERT_EQ(child->AttachToBone(other, 2), 1);
    EXPECT_EQ(child->UpdateAttach(), 1);
    EXPECT_EQ(child->Root().parent, other->GetBone(2)) << "another parent";
    child->Detach(0);
}

} // namespace
