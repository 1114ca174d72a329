// A part on its parent: it copies the parent's state while the parent
// stands; a retired parent is let go and never read again (the parent is
// deleted while the part still runs).

#include "obj/ObjTestSupport.h"

#include "obj/ChildFanOut.h"

#include <gtest/gtest.h>

namespace {

using objtest::kProbeBase;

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

    const int destroyed = objtest::gDestroyed.load();
    parent->Retire();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(link.Follow(*part), 0) << frame;
        EXPECT_EQ(part->IsActive(), 0) << frame;
        EXPECT_EQ(link.Parent(), nullptr) << frame;
        ObjManager::UpdateFrame();
    }
    EXPECT_GT(objtest::gDestroyed.load(), destroyed) << "the parent was deleted while the part ran";
}

} // namespace
