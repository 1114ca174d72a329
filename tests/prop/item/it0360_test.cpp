// The worn accessories: the parent's activity, events, script control and
// costume 31 hide them and stop their cloth; the mesh sets of the display
// modes; the bone links follow the parent; it0369's effect once per
// appearance by the mode then, its scroll and its bank's name; ids outside
// the twelve and missing models fail.

#include "../scene/ScenePropFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/ClothWriter.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/node/cModelNode.h"
#include "obj/ObjEffectPort.h"
#include "obj/Player.h"
#include "prop/item/it0360.h"
#include "state/GameProgress.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using sceneprop_test::ScenePropFixture;

// The two arguments of an effect call that the tests compare; RecordEffect drops the rest.
struct EffectCall {
    std::uint32_t owner;
    int effect;
};
// Global because the recorders are free functions with no access to the fixture; SetUp empties
// both lists for each test.
std::vector<EffectCall> gEffectCalls;
std::vector<std::pair<std::uint32_t, std::string>> gBanks;

void RecordBank(std::uint32_t owner, const char* name, const void*, std::size_t)
{
    // The name is copied into a std::string, so the record does not depend on the caller's
    // pointer.
    gBanks.emplace_back(owner, name);
}

int RecordEffect(EspHandle*, std::uint32_t owner, int effect, TimeScaleHandle*, cObj*, const D3DXVECTOR3*,
                 const D3DXVECTOR3*, int, const void*, std::uint32_t, int, int, cObj*, int, float)
{
    gEffectCalls.push_back({owner, effect});
    // Reports success without touching the handle; the accessory then marks its effect as started.
    return 1;
}

// Dresses a wearer object with accessories loaded from packs built in memory. files keeps the pack
// bytes alive past the registry's destruction in TearDown, and the port is replaced by recorders.
struct AccessoryTest : ScenePropFixture {
    std::vector<fixtures::Bytes> files;
    cGameObj* wearer = nullptr;

    void SetUp() override
    {
        ScenePropFixture::SetUp();
        // (a registry an earlier test left behind goes first)
        FileRegistry::Destroy();
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        wearer = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ASSERT_NE(wearer, nullptr);
        // The wearer comes from ObjNew and not from the fixture's Make, so its build context is
        // set by hand before the model loads.
        wearer->buildContext = &ObjManager::BuildContext();
        fixtures::WmbModel body = fixtures::MotionTestModel(kBones);
        // Bones the links can aim at. The body has a bone 10 of its own, so a link that matched
        // equal ids would find 10 and not the intended 16.
        for (int id : {10, 16, 29, 31})
            AddBone(body, id, 0);
        models.push_back(fixtures::WriteWmb(body));
        ASSERT_EQ(wearer->LoadModel(models.back().bytes.data(), models.back().bytes.size(), bank.bytes.data(),
                                    bank.bytes.size()),
                  1);
        wearer->UpdateMatrices();
        // The flag words and the costume are global; a hide bit left set would keep the
        // accessories hidden from their first frame.
        GameFlags::ClearBits(2, it0360::kHideBits);
        GameFlags::ClearBits(6, it0360::kPauseBit);
        gGameProgress.variant = 0;
        gEffectCalls.clear();
        gBanks.clear();
        ObjEffectPort port;
        port.callEffect = RecordEffect;
        port.registerBank = RecordBank;
        SetObjEffectPort(port);
    }
    void TearDown() override
    {
        SetObjEffectPort(ObjEffectPort{});
        GameFlags::ClearBits(2, it0360::kHideBits);
        gGameProgress.variant = 0;
        // Accessories go before the wearer they are attached to, and the registry after both. The
        // wearer is not left to DestroyAll but destroyed by hand.
        DestroyAll();
        if (wearer != nullptr)
            wearer->Destroy(true);
        FileRegistry::Destroy();
        ScenePropFixture::TearDown();
    }
    static void AddBone(fixtures::WmbModel& m, int id, int parent)
    {
        fixtures::WmbBone b;
        b.id = id;
        // parent is a position in m.bones, not a bone id, as the chain in AddPack shows.
        b.parent = parent;
        m.bones.push_back(b);
    }
    // "<tag>.dat": a model of four meshes with the link bones 1, 2, 3, 4,
    // 10, 30, 31 and a chain 40-42 that each cloth hangs on.
    void AddPack(const std::string& tag, int cloths, bool withBank = false)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(kBones);
        for (int id : {4, 10, 30, 31})
            AddBone(m, id, 0);
        // Bone 40 hangs on the root. For 41 and 42 the size is read before the push, so size - 1
        // is the bone added just before.
        for (int id : {40, 41, 42})
            AddBone(m, id, id == 40 ? 0 : static_cast<int>(m.bones.size()) - 1);
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        for (int i = 0; i < 4; ++i) {
            m.meshes.push_back(mesh);
            m.meshes.back().name = "m" + std::to_string(i);
        }
        models.push_back(fixtures::WriteWmb(m));
        std::vector<fixtures::DatMember> members = {{tag + ".wmb", "wmb", models.back().bytes, false},
                                                    {tag + ".wtb", "wtb", bank.bytes, false}};
        // Names run from <tag>_0_0.clp upward, one per cloth; a count of 0 gives an accessory
        // without cloth.
        for (int i = 0; i < cloths; ++i)
            members.push_back({tag + "_0_" + std::to_string(i) + ".clp", "clp",
                               fixtures::WriteClp(fixtures::ChainCloth(1, 3, 40)), false});
        if (withBank)
            members.push_back({tag + ".eff", "eff", fixtures::Bytes(64, 0), false});
        files.push_back(fixtures::BuildDat(members));
        const std::string dat = tag + ".dat";
        ASSERT_EQ(FileRegistry::Add(files.back().data(), static_cast<std::uint32_t>(files.back().size()), dat.c_str()),
                  1);
    }
    // Needs the matching pack added first, since Init loads from it. Attaches to the wearer's bone
    // 0 only after Init has returned 1, and gives null otherwise.
    it0360* Wear(std::uint32_t id)
    {
        auto* a = Make<it0360>(id);
        if (a == nullptr || a->Init() != 1)
            return nullptr;
        a->AttachToBone(wearer, 0);
        return a;
    }
    static bool Shown(it0360& a, int mesh) { return (a.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; }
    // Indices come out in ascending order, so a result can be compared directly with a written
    // list.
    static std::vector<int> ShownMeshes(it0360& a)
    {
        std::vector<int> out;
        for (int m = 0; m < a.GetMeshCount(); ++m)
            if (Shown(a, m))
                out.push_back(m);
        return out;
    }
    // One frame: post-update, then the cloth step.
    static void Frame(it0360& a)
    {
        // Post-update settles whether the accessory is shown and where its bones are; the cloth
        // step after it relies on both. In the other order, the frame that hides it would still
        // step the cloth.
        a.PostUpdate();
        a.UpdateCloth();
    }
};

} // namespace

TEST_F(AccessoryTest, ItLoadsItsFourClothsAndFollowsThePlayersBonesThroughItsLinks)
{
    AddPack("it0360", 4);
    it0360* a = Wear(0x90360);
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(a->Cloth(i), nullptr);
        EXPECT_GT(a->Cloth(i)->GetPointCount(), 0) << "cloth " << i;
    }
    EXPECT_EQ(a->boneLinkCount, 4);
    EXPECT_EQ(a->GetLinkedParentBone(10), 16);
    EXPECT_EQ(a->GetLinkedParentBone(30), 29);
    EXPECT_EQ(a->GetDrawLayer(), 7);
    EXPECT_NE(a->flags.load() & it0360::kObjFlag80000, 0u);
    // Written straight into the world matrix with no matrix update afterwards, so the 7.5 can
    // reach the accessory only through its link.
    wearer->GetBone(16)->world._41 = 7.5f;
    Frame(*a);
    EXPECT_FLOAT_EQ(a->GetBone(10)->world._41, 7.5f) << "own bone 10 <- the wearer's 16";
    EXPECT_EQ(a->clothSteps, 1);
}

TEST_F(AccessoryTest, AHiddenParentEventsScriptControlAndCostume31HideItAndStopItsCloth)
{
    AddPack("it0360", 4);
    it0360* a = Wear(0x90360);
    ASSERT_NE(a, nullptr);
    struct Case {
        const char* what;
        bool parentOff;
        std::uint32_t word2;
        std::int32_t costume;
    };
    // One cause per row, so a failure names the condition that no longer hides the accessory.
    const Case cases[] = {
        {"parent inactive", true, 0, 0},
        {"event", false, 0x40000000u, 0},
        {"script control", false, 0x80000000u, 0},
        {"event bit 0x400000", false, 0x400000u, 0},
        {"costume 31", false, 0, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All causes are lifted and a visible frame is required first, which also shows that the
        // accessory recovers from the previous row.
        wearer->Activate();
        GameFlags::ClearBits(2, it0360::kHideBits);
        gGameProgress.variant = 0;
        Frame(*a);
        ASSERT_EQ(a->IsActive(), 1);
        // Taken after the visible frame; the hidden frame must leave the count as it is.
        const int steps = a->clothSteps;
        if (c.parentOff)
            wearer->Deactivate();
        // Rows with a zero word set nothing here and rely on their other column.
        GameFlags::SetBits(2, c.word2);
        gGameProgress.variant = c.costume;
        Frame(*a);
        EXPECT_EQ(a->IsActive(), 0);
        EXPECT_EQ(a->clothSteps, steps) << "no cloth step while hidden";
    }
    // Back once the cause is gone.
    wearer->Activate();
    GameFlags::ClearBits(2, it0360::kHideBits);
    gGameProgress.variant = 0;
    Frame(*a);
    EXPECT_EQ(a->IsActive(), 1);
}

TEST_F(AccessoryTest, TheDisplayModesShowTheirMeshesAndMode2ShowsThemAll)
{
    AddPack("it0360", 0);
    AddPack("it0369", 0);
    it0360* plain = Wear(0x90360);
    it0360* scroll = Wear(0x90369);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(scroll, nullptr);
    // it0369 shows its meshes in pairs, m with m + 2, where the plain accessory shows one. Mode 7,
    // outside the known modes, falls back to the sets of mode 0.
    const struct {
        int mode;
        std::vector<int> plain, scroll;
    } cases[] = {
        {0, {0}, {0, 2}},
        {1, {1}, {1, 3}},
        {2, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {7, {0}, {0, 2}},
    };
    for (const auto& c : cases) {
        plain->displayMode = scroll->displayMode = c.mode;
        Frame(*plain);
        Frame(*scroll);
        EXPECT_EQ(ShownMeshes(*plain), c.plain) << "mode " << c.mode;
        EXPECT_EQ(ShownMeshes(*scroll), c.scroll) << "mode " << c.mode;
    }
    // Meshes another writer switched are put back by the next frame.
    plain->displayMode = 0;
    // Hides the mesh that mode 0 shows and shows one it hides; displayMode itself does not change,
    // so the frame must restore the set without a mode switch to prompt it.
    plain->GetMesh(0)->SetFlags(cModelMesh::kShown, 0);
    plain->GetMesh(3)->SetFlags(cModelMesh::kShown, 1);
    Frame(*plain);
    EXPECT_EQ(ShownMeshes(*plain), std::vector<int>{0});
}

TEST_F(AccessoryTest, It0369sEffectStartsOncePerAppearanceByTheModeThen)
{
    AddPack("it0369", 0, true);
    it0360* a = Wear(0x90369);
    ASSERT_NE(a, nullptr);
    // Its bank keeps the name it has always been registered under.
    ASSERT_EQ(gBanks.size(), 1u);
    EXPECT_EQ(gBanks[0].first, 0x90369u);
    EXPECT_EQ(gBanks[0].second, "it0396");
    EXPECT_EQ(a->bankRegistered, 1);
    a->displayMode = 1;
    // Three visible frames give a single call, and its effect number is the mode, 1.
    for (int i = 0; i < 3; ++i)
        Frame(*a);
    ASSERT_EQ(gEffectCalls.size(), 1u);
    EXPECT_EQ(gEffectCalls[0].owner, 0x90369u);
    EXPECT_EQ(gEffectCalls[0].effect, 1);
    EXPECT_EQ(a->effectStarted, 1);
    // Hidden: the effect stops; shown again in mode 0: effect 0, once.
    GameFlags::SetBits(2, 0x40000000u);
    // Hiding clears effectStarted, and that is what lets the next appearance start the effect
    // again.
    Frame(*a);
    EXPECT_EQ(a->effectStarted, 0);
    GameFlags::ClearBits(2, it0360::kHideBits);
    a->displayMode = 0;
    // Two frames, one new call: the total goes from 1 to 2, with the number of the mode in force
    // at the reappearance.
    Frame(*a);
    Frame(*a);
    ASSERT_EQ(gEffectCalls.size(), 2u);
    EXPECT_EQ(gEffectCalls[1].effect, 0);
    // The scroll of meshes 2 and 3 runs hidden or shown and wraps into
    // [0, 1): eleven frames of (0.1, 0.02).
    for (int i = 0; i < 5; ++i)
        Frame(*a);
    // Frames so far: 3 shown, 1 hidden, 2 shown and these 5, making 11. u is 11 * 0.1 = 1.1,
    // wrapped to 0.1; v is 11 * 0.02 = 0.22. Had the hidden frame not counted, v would be 0.20.
    const float* uv = a->ScrollPair(0);
    ASSERT_NE(uv, nullptr);
    EXPECT_NEAR(uv[0], 0.1f, 1e-4f);
    EXPECT_NEAR(uv[1], 0.22f, 1e-4f);
    // The pause bit holds everything.
    GameFlags::SetBits(6, it0360::kPauseBit);
    // A frame that was not held would take v on to 0.24.
    Frame(*a);
    GameFlags::ClearBits(6, it0360::kPauseBit);
    EXPECT_NEAR(a->ScrollPair(0)[1], 0.22f, 1e-4f);
}

TEST_F(AccessoryTest, OtherIdsAndMissingModelsFail)
{
    AddPack("it0360", 0);
    auto* other = Make<it0360>(0x90360);
    ASSERT_NE(other, nullptr);
    // Changed after creation and before Init. The it0360 pack is registered, so it is the id that
    // makes Init fail.
    other->objId = 0x90370;
    EXPECT_EQ(other->Init(), 0);
    // The reverse case: the id is left alone, but the registry holds the it0360 pack and nothing
    // for this one.
    auto* missing = Make<it0360>(0x90361);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Init(), 0) << "no it0361.dat and no own pack";
}
