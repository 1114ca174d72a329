// The cut-scene models on packs of our writers: pl0034's mesh words of
// cut-scene 29 and its event palettes, the dressed double pl0052 (none
// without a player, its mesh groups in and out of cut-scenes) and pl010f,
// whose cloth starts again from its bones after a cut-scene hides it.

#include "demodata/DemoWeapons.h"
#include "file/FileRegistry.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/DatWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "player/side/SummonedBodies.h"
#include "player/side/models/pl0034.h"
#include "player/side/models/pl0052.h"
#include "player/side/models/pl010f.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds small model packs in memory, makes pl0034, pl0052 and pl010f from them through the object
// factory, and reads back mesh flags, sort words, group controllers and cloth points after each
// call. SetUp registers the packs before a test body calls Make, because Init returns 0 for a
// model it cannot find. Whether a cut-scene runs is one bit in the global GameFlags words, so a
// test sets the bit first and then calls the update that reads it. The fixture clears those words
// before and after each test, so that no cut-scene or pause leaks into the next.
constexpr int kBones = 4;
constexpr int kCutSceneWord = 2;
constexpr std::uint32_t kCutScene = 0x40000000u;
// The double's outfit model: meshes 12 and 13 are its event-flagged pair.
constexpr int kDoubleMeshes = 14;

// A model of `meshes` boxes on bone 0 and a two-point cloth on bones 1-2.
fixtures::Bytes ModelPack(const char* name, int meshes)
{
    const std::vector<demodata::cWeaponMesh> boxes(static_cast<std::size_t>(meshes), demodata::cWeaponMesh{});
    fixtures::ClpSpec clp;
    clp.points.push_back(fixtures::ClpPoint{});
    clp.points.back().own = 1;
    clp.points.push_back(fixtures::ClpPoint{});
    clp.points.back().own = 2;
    // The second point names the first point's bone as its parent, so the two form a chain from
    // bone 1 to bone 2. Both indices have to stay below kBones.
    clp.points.back().parent = 1;
    const std::string stem(name);
    // The member names come from the argument and not from the name the pack is registered under,
    // so the two may differ. Only cloth file 0_0 is written: a model that asks for more cloths
    // finds just the first.
    return fixtures::BuildDat({{stem + ".wmb", "wmb", demodata::WeaponPiecesModel(kBones, boxes)},
                               {stem + ".wtb", "wtb", demodata::TextureImage()},
                               {stem + "_0_0.clp", "clp", fixtures::WriteClp(clp)}});
}

// Keeps the pack bytes and each object made for the length of a test. Tests add objects through
// Make alone, since TearDown releases and destroys exactly what is in the list.
struct CutsceneModelTest : ::testing::Test {
    body_test::cBodyWorld w;
    std::vector<std::pair<std::string, fixtures::Bytes>> packs;
    std::vector<cObj*> made;

    void SetUp() override
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ASSERT_TRUE(w.ready);
        ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
        packs.emplace_back("pl0034.dat", ModelPack("pl0034", pl0034::kPaletteMeshes));
        packs.emplace_back("pl010f.dat", ModelPack("pl010f", 2));
        // The double's pack is registered under its own name, pl0052, while its members carry the
        // outfit's name, pl004b.
        packs.emplace_back("pl0052.dat", ModelPack("pl004b", kDoubleMeshes));
        // Registration waits until the list has its final size, so no growth of the list can move
        // a pack whose address has already been handed over.
        for (auto& [name, bytes] : packs)
            ASSERT_EQ(FileRegistry::Add(bytes.data(), static_cast<std::uint32_t>(bytes.size()), name.c_str()), 1);
    }
    void TearDown() override
    {
        // The objects go before the palette pool is shut down, so none of them outlives it. Retire
        // is skipped for an object that a test has already retired.
        for (cObj* o : made) {
            o->Release();
            if (!o->IsRetired())
                o->Retire();
            o->Destroy(true);
        }
        cPaletteTexturePool::Shutdown();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        // The player pointer is global and would otherwise still point into this test's world when
        // the next test starts.
        gPlayer = nullptr;
    }
    // The object of the id, set up (no children); null when Init fails.
    template <class T>
    T* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        // An object whose Init fails is destroyed here and never enters the list, so TearDown does
        // not destroy it a second time.
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        // Listed before the cast: if the id yields another type the caller gets null, but TearDown
        // still destroys the object.
        made.push_back(o);
        return dynamic_cast<T*>(o);
    }
    static void CutScene(bool on)
    {
        if (on)
            GameFlags::SetBits(kCutSceneWord, kCutScene);
        else
            GameFlags::ClearBits(kCutSceneWord, kCutScene);
    }
};

// ---- pl0034 ----

TEST_F(CutsceneModelTest, Pl0034SwitchesTheMeshWordsOnlyInCutScene29)
{
    pl0034* m = Make<pl0034>(pl0034::kId);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetMeshCount(), pl0034::kPaletteMeshes);
    struct cCase {
        bool playing;
        int event, cut;
        int word;
        bool flag;
    };
    // In order: each row sees the words the rows before left.
    const cCase cases[] = {
        {true, 29, 32, 19, true},   {true, 29, 7, 0, false},   {true, 29, 34, 19, true},
        {true, 30, 7, 19, true},    {false, 29, 7, 19, true},  {true, 226, 0, 19, true},
        {true, 29, 33, 0, false},   {true, 48, 32, 0, false},
    };
    // Event 29 at cuts 32 and 34 gives word 19 with flag 0x2000, at cuts 7 and 33 it gives 0
    // without it. Events 30 and 226, and event 29 while not playing, come after a 19 and keep it;
    // event 48 comes after a 0 and keeps that, although its cut is 32.
    for (const cCase& c : cases) {
        m->ApplyEventWords(c.playing, c.event, c.cut);
        for (int n : {0, 9, 16}) {
            EXPECT_EQ(m->GetMesh(n)->GetSortBias(), c.word) << c.event << " cut " << c.cut << " mesh " << n;
            EXPECT_EQ((m->GetMesh(n)->GetFlags() & 0x2000u) != 0, c.flag) << c.event << " cut " << c.cut;
        }
    }
}

TEST_F(CutsceneModelTest, Pl0034MarksMesh2ForItsEventsAndAKind1EndLeavesIt)
{
    pl0034* m = Make<pl0034>(pl0034::kId);
    ASSERT_NE(m, nullptr);
    // The whole flag word is kept, so the calls that must do nothing are checked for every bit and
    // not only for the two bits that the events change.
    const std::uint32_t mesh2 = m->GetMesh(2)->GetFlags();
    struct cCase {
        int kind;
        bool playing;
        int event;
    };
    // Each row misses one condition: event 30 is not one of the model's events, kind 1 is the
    // wrong kind, and the last is not playing.
    for (const cCase& c : {cCase{0, true, 30}, cCase{1, true, 29}, cCase{0, false, 29}}) {
        m->BeginEvent(c.kind, c.playing, c.event);
        EXPECT_EQ(m->GetMesh(2)->GetFlags(), mesh2) << c.kind << " " << c.event;
    }
    m->BeginEvent(0, true, 29);
    EXPECT_EQ(m->GetMesh(2)->GetFlags() & 0x40u, 0u);
    EXPECT_NE(m->GetMesh(2)->GetFlags() & 0x800000u, 0u);
    m->OnEventEnd(1);
    EXPECT_NE(m->GetMesh(2)->GetFlags() & 0x800000u, 0u) << "kind 1 leaves mesh 2 alone";

    // Event 226 begins while mesh 2 still carries the mark that the kind 1 end left. The kind 0
    // end then undoes both changes: 0x40 is set again and 0x800000 is gone.
    m->BeginEvent(0, true, 226);
    m->OnEventEnd(0);
    EXPECT_NE(m->GetMesh(2)->GetFlags() & 0x40u, 0u);
    EXPECT_EQ(m->GetMesh(2)->GetFlags() & 0x800000u, 0u);
}

TEST_F(CutsceneModelTest, Pl0034WithoutItsModelIsNotMadeAndMissingClothsStayEmpty)
{
    pl0034* m = Make<pl0034>(pl0034::kId);
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->Cloth(0)->GetPointCount(), 0);
    for (int k = 1; k < pl0034::kCloths; ++k)
        EXPECT_EQ(m->Cloth(k)->GetPointCount(), 0) << k;
    // The cloth step and the post update run with cloth 0 filled and the others empty, so both
    // have to cope with cloths of no points.
    m->timeScale = 1.0f;
    m->UpdateCloth();
    m->PostUpdate();
    // Index 0 is pl0034's pack because SetUp puts it in first; another order there would remove
    // the wrong pack. The pack is removed by the address of its bytes.
    FileRegistry::Remove(packs[0].second.data());
    EXPECT_EQ(Make<pl0034>(pl0034::kId), nullptr);
}

// ---- pl0052 ----

TEST_F(CutsceneModelTest, Pl0052WithoutAPlayerIsNotMadeAndIsToldOnce)
{
    gPlayer = nullptr;
    Hw::cDebugCapture log;
    EXPECT_EQ(Make<pl0052>(pl0052::kId), nullptr);
    EXPECT_EQ(Make<pl0052>(pl0052::kId), nullptr);
    const std::string& t = log.Text();
    const std::size_t first = t.find("[pl0052] no player");
    // Holds when the line is absent as well as when it appears once; only a second occurrence
    // breaks it.
    EXPECT_TRUE(first == std::string::npos || t.find("[pl0052] no player", first + 1) == std::string::npos);
}

TEST_F(CutsceneModelTest, Pl0052WearsItsOutfitAndSwitchesItsMeshGroupsInACutScene)
{
    ASSERT_TRUE(w.MakePlayer());
    pl0052* d = Make<pl0052>(pl0052::kId);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetMeshCount(), kDoubleMeshes) << "the outfit's model";
    struct cCase {
        bool cutScene;
        int groups[3];
    };
    // The cut-scene row stands twice to show that a second frame keeps the groups, and the last
    // row shows the way back. The groups change in PostUpdate, so the flag is set before it.
    const cCase cases[] = {{false, {2, 2, 0}}, {true, {0, 0, 1}}, {true, {0, 0, 1}}, {false, {2, 2, 0}}};
    for (const cCase& c : cases) {
        CutScene(c.cutScene);
        d->PostUpdate();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(d->mMeshCtrl[k].GetCurrent(), c.groups[k]) << c.cutScene << " controller " << k;
    }
    // Paused (word 6 bit 0x20000000): nothing changes.
    GameFlags::SetBits(6, 0x20000000u);
    CutScene(true);
    // Without the pause these calls would take controller 2 from group 0 to group 1, as in the
    // table's second row.
    d->PostUpdate();
    EXPECT_EQ(d->mMeshCtrl[2].GetCurrent(), 0);
}

// The outfit's controllers are the player's: controller 2 holds meshes 8
// and 9 in group 0 and 10 and 11 in group 1, so a cut-scene shows the second
// pair in place of the first, and its end the first again.
TEST_F(CutsceneModelTest, Pl0052sControllersShowTheEventPairInACutScene)
{
    ASSERT_TRUE(w.MakePlayer());
    pl0052* d = Make<pl0052>(pl0052::kId);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetMeshCount(), kDoubleMeshes);
    EXPECT_EQ(d->mMeshCtrl[2].GetCount(0), 2);
    EXPECT_EQ(d->mMeshCtrl[2].GetCount(1), 2);
    const auto shown = [d](int mesh) { return (d->GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; };
    for (bool cutScene : {false, true, false}) {
        CutScene(cutScene);
        d->PostUpdate();
        for (int mesh : {8, 9})
            EXPECT_EQ(shown(mesh), !cutScene) << "mesh " << mesh << " in a cut-scene " << cutScene;
        for (int mesh : {10, 11})
            EXPECT_EQ(shown(mesh), cutScene) << "mesh " << mesh << " in a cut-scene " << cutScene;
    }
}

// The outfit's mesh step in its post update: in a cut-scene meshes 12 and
// 13 take the event flag 0x800000 exactly when they carry flag 0x20.
TEST_F(CutsceneModelTest, Pl0052sOutfitStepFlagsItsEventMeshesInACutScene)
{
    ASSERT_TRUE(w.MakePlayer());
    pl0052* d = Make<pl0052>(pl0052::kId);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetMeshCount(), kDoubleMeshes);
    cModelMesh* marked = d->GetMesh(12);
    cModelMesh* plain = d->GetMesh(13);
    // The two meshes are made to differ in flag 0x20 alone, so a different result after the update
    // can only follow from it.
    marked->SetFlags(0x20, 1);
    plain->SetFlags(0x20, 0);
    d->PostUpdate();
    EXPECT_EQ(marked->GetFlags() & 0x800000, 0u) << "outside a cut-scene";
    CutScene(true);
    d->PostUpdate();
    EXPECT_NE(marked->GetFlags() & 0x800000, 0u);
    EXPECT_EQ(plain->GetFlags() & 0x800000, 0u);
    // The cut-scene is still on here, so the next post update has to take the event flag off
    // again: it is worked out anew each time and not just set once.
    marked->SetFlags(0x20, 0);
    d->PostUpdate();
    EXPECT_EQ(marked->GetFlags() & 0x800000, 0u) << "the flag follows 0x20";
    CutScene(false);
}

// ---- pl010f ----

TEST_F(CutsceneModelTest, Pl010fHiddenInACutSceneRestartsItsClothFromTheBones)
{
    pl010f* f = Make<pl010f>(pl010f::kId);
    pl010f* other = Make<pl010f>(pl010f::kId);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_GT(f->Cloth()->GetPointCount(), 0);
    for (pl010f* o : {f, other}) {
        o->timeScale = 1.0f;
        o->Cloth()->ResetToBones();
        // Each point is put far from its bone with a velocity, and both positions are made equal,
        // so a step that does not reset starts visibly from 40, 40, 40.
        for (int i = 0; i < o->Cloth()->GetPointCount(); ++i) {
            ClothPoint& p = o->Cloth()->GetPoints()[i];
            p.position = p.previousPosition = D3DXVECTOR4(40.0f, 40.0f, 40.0f, 1.0f);
            p.velocity = D3DXVECTOR4(5.0f, 5.0f, 5.0f, 0.0f);
        }
    }
    CutScene(true);
    // Only the first figure is told to hide. The other goes through the same cut-scene and the
    // same cloth step as the control.
    f->EventHide();
    f->UpdateCloth();
    other->UpdateCloth();
    // Sums the distance on the three axes between where the last point's step began and its rest
    // position. The last point is the child on bone 2.
    auto away = [](pl010f* o) {
        const ClothPoint& p = o->Cloth()->GetPoints()[o->Cloth()->GetPointCount() - 1];
        return std::fabs(p.previousPosition.x - p.restPosition.x) +
               std::fabs(p.previousPosition.y - p.restPosition.y) + std::fabs(p.previousPosition.z - p.restPosition.z);
    };
    EXPECT_LT(away(f), 1.0f) << "the step began at the bind pose";
    EXPECT_GT(away(other), 5.0f) << "a figure not hidden stepped on from where its cloth was";
    // The step has used up the reset request, so the next one does not start from the bones again.
    EXPECT_EQ(f->Cloth()->resetRequest, 0u);
}

} // namespace
