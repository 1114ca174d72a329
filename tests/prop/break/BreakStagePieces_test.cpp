// bm0500's ids and variants (bank, room cue, texture bank, capsule, the
// collision groups before and after the break, the unbreakable placements)
// and the twenty-part breakables bm0510 and bm0511 (volumes, mesh names,
// break effect by part, no drops).

#include "BreakFixture.h"

#include "effectobj/SoundLog.h"
#include "hit/cDmgWk.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/memory/HwHeapOs.h"
#include "model/node/cModelNode.h"
#include "prop/break/BreakStagePieces.h"

namespace {

using namespace break_test;

struct StagePieces : BreakFixture {
    void SetUp() override
    {
        BreakFixture::SetUp();
        ASSERT_EQ(colHeap.Create(4u << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
    }
    // Objects go before the manager that holds their collision meshes; colHeap, a member, is
    // released after both.
    void TearDown() override
    {
        BreakFixture::TearDown();
        ColMeshManager::Shutdown();
    }
    Hw::cHeapSystem colHeap;
    // The break-mesh model with a collision file, an "eff" file and a second
    // texture bank, so variant 1 has a bank of its own.
    template <class T>
    T* MakePiece(std::uint32_t id, int variant, const std::vector<std::string>& meshes = kBreakMeshes, int bones = 3)
    {
        // Builds the pack by hand because bm0500 looks for files in it: the second texture bank,
        // the collision and the effect file. As in the other fixtures, variant and pack must be
        // set before Init, and null means the object or its Init failed.
        T* b = Make<T>(id);
        if (b == nullptr)
            return nullptr;
        fixtures::WmbModel m = fixtures::MotionTestModel(bones);
        // A copy, as the list it comes from is emptied on the next line. The copy then serves for
        // each name, so the meshes differ in name only.
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        for (const std::string& n : meshes) {
            m.meshes.push_back(mesh);
            m.meshes.back().name = n;
        }
        models.push_back(fixtures::WriteWmb(m));
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-1.0f, 0.0f, -1.0f), 2.0f, 2.0f);
        packs.push_back(fixtures::BuildDat({{"m", "wmb", models.back().bytes, false},
                                            {"m", "wtb", bank.bytes, false},
                                            {"n", "wtb", second.bytes, false},
                                            {"m", "col", fixtures::BuildColContainer({fixtures::BuildColBlock(spec)}), false},
                                            {"m", "eff", fixtures::Bytes(16, 0), false}}));
        // ownPack is given a pointer and a size, so the bytes are held in the fixture's packs and
        // not in a local that would end with this call.
        b->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        b->variant = variant;
        b->spawnFlags = 0;
        if (b->Init() != 1)
            return nullptr;
        b->timeScale = 1.0f;
        Frames(*b, 3);
        return b;
    }
    // Lists the enabled groups from 0 to 7 in rising order, so it can be compared with the table
    // directly. The object must have a hit mesh; callers check that first.
    static std::vector<int> Groups(const cRoomObj& o)
    {
        std::vector<int> on;
        for (int g = 0; g < 8; ++g)
            if (o.GetHitMesh()->GroupSet().OwnEnabled(g))
                on.push_back(g);
        return on;
    }
    fixtures::WtbWriter second = model_test::TextureBank({0, 1});
};

TEST_F(StagePieces, Bm0500IdsTakeTheirBankCueCapsuleAndGroups)
{
    // For breakable 0xc0500 placements the break leaves one group, variant + 1: variant 0 leaves
    // 1, variant 3 leaves 4. Variant 99 would need group 100, so nothing stays on. The broken
    // column is compared for ids up to 0xc0506 only; the empty lists of the last three rows are
    // not tested.
    const struct Case {
        std::uint32_t id;
        int variant;
        bool bank;
        int cue;
        bool breakable;
        float cx, cy, cz;
        std::vector<int> intact, broken;
    } cases[] = {
        {0xc0500, 0, true, 601, true, -10.0f, 0.5f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}, {1}},
        {0xc0500, 1, true, 601, true, -4.0f, 0.5f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}, {2}},
        {0xc0500, 2, true, 601, false, 0.0f, 0.0f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
        {0xc0500, 3, true, 601, true, 0.0f, 0.5f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}, {4}},
        {0xc0500, 99, true, 601, true, 0.0f, 0.5f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
        {0xc0503, 0, true, 601, true, 0.0f, 0.5f, 0.0f, {0}, {1}},
        {0xc0503, 1, true, 601, false, 0.0f, 0.0f, 0.0f, {0}, {}},
        {0xc0506, 0, true, 601, true, 2.0f, 0.5f, -3.0f, {0}, {1}},
        {0xc0507, 0, false, 601, true, 0.0f, 0.5f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
        {0xc0508, 0, false, 601, true, 0.0f, 0.5f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
        {0xc0527, 0, true, 602, true, 0.0f, -3.0f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
    };
    effectobj_test::cSoundLog sounds;
    for (const Case& c : cases) {
        auto* b = MakePiece<bm0500>(c.id, c.variant);
        ASSERT_NE(b, nullptr) << std::hex << c.id;
        // Each pack holds an effect file, so a missing bank for 0xc0507 and 0xc0508 comes from the
        // id.
        EXPECT_EQ(b->effectBank != 0, c.bank) << std::hex << c.id;
        EXPECT_EQ(b->breakCue, c.cue) << std::hex << c.id;
        ASSERT_NE(b->GetHitMesh(), nullptr);
        EXPECT_EQ(Groups(*b), c.intact) << std::hex << c.id << " variant " << c.variant;
        const BreakObjData& p = *b->GetPart(0);
        // Unbreakable placements have no volume at all, so the checks on volumes[0] below must be
        // skipped for them.
        if (!c.breakable) {
            EXPECT_EQ(p.volumeCount, 0) << std::hex << c.id;
            Hit(*b, PlainType(), 1000);
            Frames(*b, 4);
            EXPECT_EQ(b->IsBroken(-1), 0) << std::hex << c.id;
            continue;
        }
        ASSERT_EQ(p.volumeCount, 1) << std::hex << c.id;
        EXPECT_EQ(b->CanPartDrop(-1), 0) << std::hex << c.id;
        EXPECT_EQ(p.volumes->side, 0);
        EXPECT_FLOAT_EQ(p.volumes->baseRadius, 3.0f);
        EXPECT_FLOAT_EQ(p.volumes->localA.x, c.cx) << std::hex << c.id << " variant " << c.variant;
        EXPECT_FLOAT_EQ(p.volumes->localA.y, c.cy) << std::hex << c.id;
        EXPECT_FLOAT_EQ(p.volumes->localA.z, c.cz) << std::hex << c.id;
        EXPECT_EQ(p.maxHp, 150);
        // Emptied so that the single play counted below is the one from PlayBreakSe.
        sounds.plays.clear();
        // The break is taken apart into stage, collision and sound, each called directly, so no
        // frame can add sounds or switch groups in between.
        b->SetBreakStage(1, -1);
        b->DisablePartCollision(b->GetPart(0));
        b->PlayBreakSe(b->GetPart(0));
        ASSERT_EQ(sounds.plays.size(), 1u);
        EXPECT_EQ(sounds.plays[0].bank, "room");
        EXPECT_EQ(sounds.plays[0].cue, c.cue);
        if (c.id == 0xc0500 || (c.id >= 0xc0501 && c.id <= 0xc0506)) {
            EXPECT_EQ(Groups(*b), c.broken) << std::hex << c.id << " variant " << c.variant;
        }
    }
}

TEST_F(StagePieces, Bm0500VariantPicksItsTextureBankAndShowsItsStageMeshes)
{
    auto* own = MakePiece<bm0500>(0xc0501, 0);
    auto* one = MakePiece<bm0500>(0xc0501, 1);
    auto* missing = MakePiece<bm0500>(0xc0501, 5);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(missing, nullptr);
    // Index 1 is the second texture bank of the pack, so variant 1 is bound to that one.
    EXPECT_EQ(one->GetAltTextureBankBinding().GetData(), one->ownPack.FindByExt("wtb", 1));
    EXPECT_FALSE(own->GetAltTextureBankBinding().IsBound());
    // The pack has two banks, so variant 5 finds none and must stay unbound, like variant 0.
    EXPECT_FALSE(missing->GetAltTextureBankBinding().IsBound());
    EXPECT_EQ(own->UseOwnTextureBank(-3), 0);
    // Cut to 32 bits this number would become 0, so it has to be tested at its full width.
    EXPECT_EQ(own->UseOwnTextureBank(0x100000000LL), 0);
    auto* first = MakePiece<bm0500>(0xc0500, 3, {"a_NOTBREAK_", "x_BREAK01_T03_y", "x_BREAK01_T02_y", "x_BREAK00_T03"});
    ASSERT_NE(first, nullptr);
    first->SetBreakStage(1, -1);
    // Each of the other three names fails in one way: NOTBREAK is not kept here, T02 is another
    // variant and BREAK00 another stage. Text after the variant's digits does not matter.
    EXPECT_EQ(Shown(*first), (std::vector<std::string>{"x_BREAK01_T03_y"}));
}

// Both strengths fall in a straight line, low by 0.02 and high by 0.01 a unit: at 10 units 0.65 -
// 0.2 = 0.45 and 0.3 - 0.1 = 0.2.
TEST_F(StagePieces, Bm0500PadFollowsTheDistance)
{
    float low = 0.0f, high = 0.0f;
    bm0500::PadStrength(0.0f, &low, &high);
    EXPECT_FLOAT_EQ(low, 0.65f);
    EXPECT_FLOAT_EQ(high, 0.3f);
    bm0500::PadStrength(10.0f, &low, &high);
    EXPECT_FLOAT_EQ(low, 0.45f);
    EXPECT_FLOAT_EQ(high, 0.2f);
    bm0500::PadStrength(20.0f, &low, &high);
    EXPECT_FLOAT_EQ(low, 0.25f);
    EXPECT_FLOAT_EQ(high, 0.1f);
}

// Adds the effect numbers to what cRecorder counts and then calls the class's own
// StartBreakEffect, so the effect itself still runs.
template <class T>
class cEffectRecorder : public cRecorder<T> {
public:
    using cRecorder<T>::cRecorder;
    std::vector<int> numbers;

protected:
    int StartBreakEffect(int number, const D3DXMATRIX& m) override
    {
        numbers.push_back(number);
        return T::StartBreakEffect(number, m);
    }
};

// Makes one kept mesh and twenty for each of two stages, 41 names. The start number shifts the
// names against the parts: from 1, part 4 is called T05.
std::vector<std::string> TwentyMeshes(bool trailing, int from)
{
    std::vector<std::string> names = {"k_NOTBREAK_"};
    for (int stage = 0; stage < 2; ++stage)
        for (int i = 0; i < 20; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, trailing ? "m_BREAK%02d_T%02d_" : "m_BREAK%02d_T%02d", stage, i + from);
            names.push_back(text);
        }
    return names;
}

TEST_F(StagePieces, TwentyPartsTakeTheirVolumesNamesAndEffectsAndNeverDrop)
{
    using R10 = cEffectRecorder<bm0510>;
    using R11 = cEffectRecorder<bm0511>;
    MakeClassAs<R10>(ObjClasses::bm0510);
    MakeClassAs<R11>(ObjClasses::bm0511);
    // Part i hangs on bone i + 1, so twenty parts need 21 bones.
    auto* a = MakePiece<R10>(0xc0510, 0, TwentyMeshes(false, 0), 21);
    auto* b = MakePiece<R11>(0xc0511, 0, TwentyMeshes(true, 1), 21);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 20; ++i) {
        const BreakObjData& pa = *a->GetPart(i);
        const BreakObjData& pb = *b->GetPart(i);
        ASSERT_EQ(pa.volumeCount, 1);
        ASSERT_EQ(pb.volumeCount, 1);
        EXPECT_EQ(pa.node, a->GetBone(i + 1)) << i;
        EXPECT_EQ(pa.volumes->kind, kDmgWkSphere);
        EXPECT_EQ(pa.maxHp, bm0510::kHp);
        EXPECT_EQ(pb.maxHp, bm0511::kHp);
        EXPECT_EQ(pb.volumes->kind, kDmgWkCapsule);
        // The capsule of a part lies either along z or along y, never both, and the effect number
        // below goes with it: 50 along z, 51 along y.
        const bool z = bm0511::AlongZ(i);
        EXPECT_FLOAT_EQ(pb.volumes->localA.z, z ? 1.0f : 0.0f) << i;
        EXPECT_FLOAT_EQ(pb.volumes->localA.y, z ? 0.0f : 1.0f) << i;
    }
    EXPECT_FALSE(bm0511::AlongZ(4));
    EXPECT_EQ(bm0511::EffectOf(4), 51);
    EXPECT_TRUE(bm0511::AlongZ(5));
    EXPECT_EQ(bm0511::EffectOf(5), 50);
    EXPECT_EQ(bm0511::EffectOf(19), 50);
    EXPECT_EQ(bm0511::EffectOf(10), 51);
    EXPECT_EQ(a->flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_NE(b->flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_EQ(b->fadeMode, cRoomObj::kFadePerMesh);
    // Intact: the kept mesh and every stage-0 mesh.
    EXPECT_EQ(Shown(*a).size(), 21u);
    // One kept mesh and twenty parts make 21.
    EXPECT_EQ(Shown(*b).size(), 21u);
    effectobj_test::cSoundLog sounds;
    for (cBreakObj* o : {static_cast<cBreakObj*>(a), static_cast<cBreakObj*>(b)}) {
        // The last argument picks the part; hits on two neighbours show that each breaks by
        // itself.
        Hit(*o, PlainType(), 1000, 4);
        Hit(*o, PlainType(), 1000, 5);
        Frames(*o, 3);
        EXPECT_EQ(o->IsBroken(4), 1);
        EXPECT_EQ(o->IsBroken(5), 1);
        EXPECT_EQ(o->currencyDropped, 1u);
        EXPECT_EQ(o->noCurrencyDrop, 1u);
        EXPECT_NE(o->GetModelFlags() & 0x80000000u, 0u);
    }
    EXPECT_EQ(a->calls.drops, 0);
    EXPECT_EQ(b->calls.drops, 0);
    // The effect number passed on is the part's index, in the order of the hits.
    EXPECT_EQ(a->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(b->numbers, (std::vector<int>{4, 5}));
    const std::vector<std::string> shownA = Shown(*a), shownB = Shown(*b);
    EXPECT_NE(std::find(shownA.begin(), shownA.end(), "m_BREAK01_T04"), shownA.end());
    EXPECT_EQ(std::find(shownA.begin(), shownA.end(), "m_BREAK00_T04"), shownA.end());
    // bm0511's names start at 1, so its broken parts 4 and 5 show T05 and T06.
    EXPECT_NE(std::find(shownB.begin(), shownB.end(), "m_BREAK01_T05_"), shownB.end());
    EXPECT_NE(std::find(shownB.begin(), shownB.end(), "m_BREAK01_T06_"), shownB.end());
    // The count stays at 21, because each broken part swaps one mesh for another.
    EXPECT_EQ(shownB.size(), 21u);
    // Cue 0 of the class's bank at bone number + 1.
    ASSERT_EQ(sounds.plays.size(), 4u);
    EXPECT_EQ(sounds.plays[0].bank, "bm0510");
    EXPECT_EQ(sounds.plays[2].bank, "bm0511");
    EXPECT_EQ(sounds.plays[0].cue, 0);
}

TEST_F(StagePieces, APartWithoutItsBoneSkipsItsEffectAndCue)
{
    using R10 = cEffectRecorder<bm0510>;
    MakeClassAs<R10>(ObjClasses::bm0510);
    // Three bones, 0 to 2: part 1 has its bone 2, while part 5 would need bone 6 and gets a null
    // node.
    auto* a = MakePiece<R10>(0xc0510, 0, kBreakMeshes, 3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetPart(5)->node, nullptr);
    effectobj_test::cSoundLog sounds;
    // Must return before reading the null node; only the call for part 1 leaves an effect and a
    // sound.
    a->PlayBreakEffect(a->GetPart(5));
    a->PlayBreakEffect(a->GetPart(1));
    EXPECT_EQ(a->numbers, (std::vector<int>{1}));
    EXPECT_EQ(sounds.plays.size(), 1u);
    // The facing turn: a bone on +x turns its forward axis toward the origin.
    D3DXMATRIX bone;
    D3DXMatrixTranslation(&bone, 5.0f, 0.0f, 0.0f);
    const D3DXMATRIX m = cBreak20Obj::FacingMatrix(bone);
    // The third row is the forward axis. From (5, 0, 0) the way to the origin is -x, so _31 is -1,
    // while _41 keeps the bone's place at 5.
    EXPECT_NEAR(m._31, -1.0f, 1e-5f);
    EXPECT_NEAR(m._41, 5.0f, 1e-5f);
}

} // namespace
