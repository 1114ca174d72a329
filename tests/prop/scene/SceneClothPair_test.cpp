// The cloth pair es0003/es000a: event 76's lit meshes by the cut, the
// child's cloths reset with the parent's by EventHide, the child disabled
// before its parent, and the parent's release retiring its child. The
// pairs es000d/es000e and es0000/es0002: their links, forwards and
// release; es000b on the event's es0003, and without one.

#include "ScenePropFixture.h"

#include "model/cCloth.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "prop/scene/SceneClothPair.h"

#include <iterator>

namespace sceneprop_test {

namespace {

// Gives each test an es0003 already linked to its es000a. Tests then call the parent alone and
// read the result on the child, which shows what the parent forwards.
struct ClothPairTest : ScenePropFixture {
    es0003* parent = nullptr;
    es000a* child = nullptr;
    void SetUp() override
    {
        ScenePropFixture::SetUp();
        parent = MakeReady<es0003>(es0003::kId, 10);
        child = MakeReady<es000a>(es000a::kId, 4);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(child, nullptr);
        parent->TakeChild(child);
    }
    bool Lit(int mesh) const { return (parent->GetMesh(mesh)->GetFlags() & 0x2000) != 0; }
};

} // namespace

TEST_F(ClothPairTest, EventSeventySixLightsMeshesSixAndSevenForCutsSeventyNineToEightyOne)
{
    EXPECT_EQ(parent->Child(), child);
    // Cases run in order on one parent. Cuts 78 and 82 are the first ones outside the lit range on
    // either side. Event 75 follows the lit cut 80 and stays lit, event 76 outside kind 0 does
    // too, and cut 0 of a kind-0 event 76 then clears the flag, which the last case leaves
    // cleared.
    const struct {
        bool kind0;
        int event, cut;
        bool lit;
    } cases[] = {{true, 76, 79, true}, {true, 76, 78, false}, {true, 76, 81, true}, {true, 76, 82, false},
                 {true, 76, 80, true}, {true, 75, 0, true},   {false, 76, 10, true}, {true, 76, 0, false},
                 {false, 0, 0, false}};
    // Another event and a frame outside kind-0 events leave the flags as
    // they were.
    for (const auto& c : cases) {
        parent->UpdateEventMeshes(c.kind0, c.event, c.cut);
        EXPECT_EQ(Lit(6), c.lit) << c.event << " " << c.cut;
        EXPECT_EQ(Lit(7), c.lit) << c.event << " " << c.cut;
        // Mesh 5 is the neighbour of the lit pair and stays dark in every case.
        EXPECT_FALSE(Lit(5));
    }
    // Flag 0x20 mirrored into 0x800000 during kind-0 events.
    parent->GetMesh(6)->SetFlags(0x20, 1);
    // Event 1 is not 76, so the mirroring does not hang on the event number that lights the
    // meshes.
    parent->UpdateEventMeshes(true, 1, 0);
    EXPECT_NE(parent->GetMesh(6)->GetFlags() & 0x800000, 0u);
    parent->GetMesh(6)->SetFlags(0x20, 0);
    parent->UpdateEventMeshes(true, 1, 0);
    EXPECT_EQ(parent->GetMesh(6)->GetFlags() & 0x800000, 0u);
}

TEST_F(ClothPairTest, EventHideResetsTheChildsClothsAndItsOwnAndDisableReachesTheChildFirst)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(parent->Cloth(i), nullptr);
        ASSERT_NE(child->Cloth(i), nullptr);
        // Cleared by hand, so a 1 read afterwards can only come from EventHide and not from
        // setting the cloths up.
        parent->Cloth(i)->resetRequest = 0;
        child->Cloth(i)->resetRequest = 0;
    }
    parent->EventHide();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parent->Cloth(i)->resetRequest, 1) << i;
        EXPECT_EQ(child->Cloth(i)->resetRequest, 1) << i;
    }
    parent->Disable();
    EXPECT_NE(child->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(parent->flags.load() & cObj::kFlagDisabled, 0u);
    parent->Enable();
    EXPECT_EQ(child->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(parent->flags.load() & cObj::kFlagDisabled, 0u);
    // The mesh switches reach the child.
    parent->SetMeshFlag20(0);
    EXPECT_EQ(child->GetMesh(0)->GetFlags() & 0x20, 0u);
    parent->SetMeshFlag20(1);
    EXPECT_NE(child->GetMesh(0)->GetFlags() & 0x20, 0u);
    parent->Release();
    EXPECT_TRUE(child->IsRetired());
    EXPECT_EQ(parent->Child(), nullptr);
    // The child link is null by now, so this checks that EventHide copes with a parent that has
    // lost its child.
    parent->EventHide();
}

TEST_F(ClothPairTest, EveryBeginGivesTheChildsWholeModelPalettesAndEveryEndTakesThemBack)
{
    // Counts the child's meshes that have palettes. Comparing with GetMeshCount below shows that
    // the whole model got them and not just a listed few.
    auto ready = [&] {
        int n = 0;
        for (int m = 0; m < child->GetMeshCount(); ++m)
            n += child->GetMesh(m)->PalettesReady() != 0 ? 1 : 0;
        return n;
    };
    parent->OnEventBegin(1);
    EXPECT_EQ(ready(), 0) << "mode 1 builds nothing";
    parent->OnEventBegin(0); // whatever the event's number
    EXPECT_EQ(ready(), child->GetMeshCount());
    // Mode 1 skips the building at a begin but not the return at an end. Otherwise palettes built
    // by a mode-0 begin would stay taken after a mode-1 end.
    parent->OnEventEnd(1);
    EXPECT_EQ(ready(), 0);
}

TEST_F(ClothPairTest, TheParentsReleaseRunsTheCommonReleaseAfterRetiringItsChild)
{
    // Gives the parent bone links of its own, as something only the common release frees. If the
    // parent's Release stopped after retiring the child, boneLinks would still be set.
    ASSERT_NE(parent->AllocBoneLinks(2, ObjManager::Heap().GetHeap()), 0);
    ASSERT_NE(parent->boneLinks, nullptr);
    parent->Release();
    EXPECT_TRUE(child->IsRetired());
    EXPECT_EQ(parent->boneLinks, nullptr) << "the common release frees the links";
}

// Kept apart from ClothPairTest so that its es0003 and es000a are not made here, and each test can
// set extraBones before it makes a prop.
struct PairTable : ScenePropFixture {};

// es000d/es000e link the child's bone 3 to the parent's and reset both
// sets of cloths on EventHide; es0000/es0002 link bones 196-199 to 3-6
// and have no cloths. Each parent reaches its child first and its release
// retires it.
TEST_F(PairTable, EachParentLinksItsChildForwardsToItAndRetiresIt)
{
    // Set before any prop is made, because es0002 links these four bones of its own and needs them
    // in its model.
    extraBones = {196, 197, 198, 199};
    auto* d = MakeReady<es000d>(es000d::kId, 4);
    auto* e = MakeReady<es000e>(es000e::kId, 4);
    auto* p = MakeReady<es0000>(es0000::kId, 4);
    auto* c = MakeReady<es0002>(es0002::kId, 4);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(d->TakeChild(e), 1);
    ASSERT_EQ(p->TakeChild(c), 1);
    // A null child is refused with 0 and leaves the link to c alone, as the attach parent checked
    // below and the retirement at the end show.
    EXPECT_EQ(p->TakeChild(nullptr), 0);
    EXPECT_EQ(e->GetAttachParent(), d);
    EXPECT_EQ(c->GetAttachParent(), p);
    ASSERT_EQ(e->boneLinkCount, 1);
    EXPECT_EQ(e->GetLinkedParentBone(3), 3);
    ASSERT_EQ(c->boneLinkCount, es0002::kLinks);
    // Own and parent bones advance together: i = 0 links 196 to 3 and i = 3 links 199 to 6.
    for (int i = 0; i < es0002::kLinks; ++i)
        EXPECT_EQ(c->GetLinkedParentBone(es0002::kFirstOwnBone + i), es0002::kFirstParentBone + i) << i;
    EXPECT_NE(e->GetMesh(0)->GetFlags() & 0x20, 0u);
    EXPECT_NE(c->GetMesh(0)->GetFlags() & 0x20, 0u);
    EXPECT_EQ(d->ClothCount(), 3);
    EXPECT_EQ(e->ClothCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Both sets are cleared so that the requests read after EventHide are its own.
        d->Cloth(i)->resetRequest = 0;
        e->Cloth(i)->resetRequest = 0;
    }
    d->EventHide();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d->Cloth(i)->resetRequest, 1) << i;
        EXPECT_EQ(e->Cloth(i)->resetRequest, 1) << "the child's too " << i;
    }
    for (cGameObj* parent : {static_cast<cGameObj*>(d), static_cast<cGameObj*>(p)}) {
        // The child is picked by hand because the loop sees both parents as plain cGameObj. The
        // pointer is also still needed after Release, when the parent's Child() is null.
        cGameObj* child = parent == d ? static_cast<cGameObj*>(e) : static_cast<cGameObj*>(c);
        parent->Disable();
        EXPECT_NE(child->flags.load() & cObj::kFlagDisabled, 0u);
        EXPECT_NE(parent->flags.load() & cObj::kFlagDisabled, 0u);
        parent->Enable();
        EXPECT_EQ(child->flags.load() & cObj::kFlagDisabled, 0u);
        parent->Release();
        EXPECT_TRUE(child->IsRetired());
    }
    EXPECT_EQ(d->Child(), nullptr);
    EXPECT_EQ(p->Child(), nullptr);
    // Runs with the child link already dropped, so only the parent's own cloths are left to reset.
    d->EventHide();
}

// es000b's owner lookup answers what the test gives it.
class cTestEs000b : public es000b {
public:
    using es000b::es000b;
    // Static because the answer has to be in place before make() runs Init, when the test has no
    // object to set it on. Set it before each make().
    static inline cGameObj* owner = nullptr;

protected:
    cGameObj* FindOwner() const override { return owner; }
};

TEST_F(PairTable, Es000bRidesTheEventsEs0003AndWithoutOneStaysUnattached)
{
    // The two linked bones beyond 0-7. They must be set before the owner is made, as the links run
    // between bones of the same number on both models.
    extraBones = {13, 19};
    auto* owner = MakeReady<es0003>(es0003::kId, 4);
    ASSERT_NE(owner, nullptr);
    // Does by hand what MakeReady does for the other props, so that the object can be the test's
    // subclass while keeping the class entry of es000b. The id, the build context and the meshes
    // have to be in place before Init.
    const auto make = [&]() -> cTestEs000b* {
        cObj* o = ObjClassMakeAs<cTestEs000b>(&ObjManager::Heap(), ObjClasses::es000b, nullptr);
        if (o == nullptr)
            return nullptr;
        o->objId = es000b::kId;
        o->buildContext = &ObjManager::BuildContext();
        // Recorded before Init, so an object whose Init fails is still in the fixture's list and
        // not lost when null is returned.
        objects.push_back(o);
        GiveMeshes(*o, 4);
        return o->Init() == 1 ? static_cast<cTestEs000b*>(o) : nullptr;
    };
    cTestEs000b::owner = nullptr;
    cTestEs000b* alone = make();
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->GetAttachParent(), nullptr) << "no es0003 in the event";
    cTestEs000b::owner = owner;
    cTestEs000b* riding = make();
    ASSERT_NE(riding, nullptr);
    EXPECT_EQ(riding->GetAttachParent(), owner);
    // Ten links, each from a bone to the owner's bone of the same number. The count is checked as
    // well, so an extra link would fail too.
    const int linked[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 19};
    ASSERT_EQ(riding->boneLinkCount, static_cast<int>(std::size(linked)));
    for (int b : linked)
        EXPECT_EQ(riding->GetLinkedParentBone(b), b) << b;
    EXPECT_EQ(riding->ClothCount(), es000b::kCloths);
    // The static outlives this test while the owner does not, so the pointer is dropped here.
    cTestEs000b::owner = nullptr;
}

} // namespace sceneprop_test
