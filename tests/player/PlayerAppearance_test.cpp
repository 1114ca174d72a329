// The player's appearance: the companion costume part by costume, mode and
// accessory, the accessory and overlay layers' state rules, and the meshes
// companion model B replaces.

#include "PlayerFixture.h"
#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "prop/paired/et0062.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

const int kPartIds[] = {0x10011, 0x10012, 0x10013, 0x10031, 0x1004c, 0x10053, 0x10054, 0x60062, -1};

// A companion part that needs no files (the costume part's own class loads them).
class cTestPart : public cGameObj {
public:
    int Init() override { return 1; }
};
cObj* CreateTestPart(cObjHeap& heap)
{
    return ObjNew<cTestPart>(heap.GetHeap());
}
const ObjFactoryRow kPartRows[] = {{0x10011, CreateTestPart, 3}, {0x10012, CreateTestPart, 3},
                                   {0x10013, CreateTestPart, 4}, {0x10031, CreateTestPart, 4},
                                   {0x1004c, CreateTestPart, 4}, {0x10053, CreateTestPart, 4},
                                   {0x10054, CreateTestPart, 4}};

struct PlayerAppearanceTest : ::testing::Test {
    player_test::cPlayerWorld world;
    cObjPackTables tables = ObjPackTables::Get();
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        tables.noPackIds = kPartIds;
        ObjPackTables::Set(&tables);
        ObjFactorySetExtraRows(kPartRows, std::size(kPartRows));
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->timeScale = 1.0f;
        gGameProgress.weaponSets.Reset();
    }
    void TearDown() override
    {
        ObjFactorySetExtraRows(nullptr, 0);
        ObjPackTables::Set(nullptr);
    }
    std::uint32_t PartId() const { return p->mCompanionPart != nullptr ? p->mCompanionPart->objId : 0; }
};

TEST_F(PlayerAppearanceTest, CompanionPartByCostumeModeAndAccessory)
{
    struct Case {
        std::uint32_t costume;
        int mode;
        bool accessory;
        std::uint32_t part;
    };
    const Case cases[] = {
        {0x10000, 1, false, 0x10011}, {0x10000, 0, false, 0x10012}, {0x10000, 0, true, 0x10013},
        {0x10020, 1, false, 0x10053}, {0x10020, 0, true, 0x10054},  {0x10020, 0, false, 0},
        {0x10026, 1, false, 0x10011}, {0x1008a, 0, true, 0x10013},  {0x10085, 0, false, 0},
        {0x10030, 0, false, 0x10031}, {0x10064, 1, false, 0x10053}, {0x1004b, 0, true, 0x10054},
        {0x10052, 0, false, 0x1004c}, {0x10099, 1, true, 0},        {0x10023, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.costume << " mode " << c.mode);
        cObj* previous = p->mCompanionPart;
        p->mCostumeId = static_cast<std::int32_t>(c.costume);
        gGameProgress.weaponSets.ClearAccessorySlot(0);
        if (c.accessory)
            gGameProgress.weaponSets.EquipAccessory(0, 11);
        p->AttachCostumePart(c.mode, 1);
        EXPECT_EQ(PartId(), c.part);
        EXPECT_EQ(p->mCompanionMode, c.mode);
        if (previous != nullptr) {
            EXPECT_TRUE(previous->IsRetired()) << "the previous part goes first";
        }
        if (auto* part = dynamic_cast<cGameObj*>(p->mCompanionPart)) {
            EXPECT_EQ(part->GetAttachParent(), p);
        }
    }
}

TEST_F(PlayerAppearanceTest, ModeOneStaysUntilForcedOrChanged)
{
    p->mCostumeId = 0x10000;
    p->AttachCostumePart(1, 0);
    cObj* first = p->mCompanionPart;
    ASSERT_NE(first, nullptr);
    p->AttachCostumePart(0, 0);
    EXPECT_EQ(p->mCompanionPart, first);
    EXPECT_EQ(p->mCompanionMode, 1);
    p->AttachCostumePart(0, 1);
    EXPECT_EQ(PartId(), 0x10012u);
    EXPECT_TRUE(first->IsRetired());
}

TEST_F(PlayerAppearanceTest, CostumesOutsideTheListsGetNoPartAndNoTint)
{
    p->mCostumeId = 0x10099;
    p->mCostumeTint[0] = 0.25f;
    const std::uint32_t before = p->GetMesh(0)->GetColorPacked();
    p->AttachCostumePart(0, 1);
    p->TintCostumeMeshes();
    EXPECT_EQ(p->mCompanionPart, nullptr);
    EXPECT_EQ(p->GetMesh(0)->GetColorPacked(), before);
}

TEST_F(PlayerAppearanceTest, AccessoryLayerHoldsItsRaisedPose)
{
    p->layerState[pl0000::kLayerA] = 4;
    p->costumeRaise = 1;
    for (int i = 0; i < 40; ++i)
        p->StepAccessoryLayer();
    EXPECT_EQ(p->layerState[pl0000::kLayerA], 5) << "the hold timer ran out, the flag is raised";
    p->costumeRaise = 0;
    p->StepAccessoryLayer();
    EXPECT_EQ(p->layerState[pl0000::kLayerA], 6);

    // A busy paired prop raises the flag too.
    p->layerState[pl0000::kLayerA] = 1;
    p->CreateChildren();
    et0062* paired = AsEt0062(p->mPairedProp[0]);
    ASSERT_NE(paired, nullptr);
    paired->linkMode[2] = 1;
    p->StepAccessoryLayer();
    EXPECT_EQ(p->mAccessoryRaised, 1);
    EXPECT_EQ(p->layerState[pl0000::kLayerA], 2);
    p->ResetAccessoryPose();
    EXPECT_EQ(paired->refreshes, 1);
    EXPECT_EQ(p->layerState[pl0000::kLayerA], 0);
}

// A placement refreshes both paired props and asks the spring bone to jump
// to its bone.
TEST_F(PlayerAppearanceTest, APlacementRefreshesThePairedPropsAndTheSpringBone)
{
    p->CreateChildren();
    et0062* paired[2] = {AsEt0062(p->mPairedProp[0]), AsEt0062(p->mPairedProp[1])};
    ASSERT_NE(paired[0], nullptr);
    ASSERT_NE(paired[1], nullptr);
    p->spring.reset = 0;
    p->PlacePlayer(D3DXVECTOR4(1.0f, 0.0f, 2.0f, 1.0f), p->Angles(), 0, 0, 0, 0);
    EXPECT_EQ(paired[0]->refreshes, 1);
    EXPECT_EQ(paired[1]->refreshes, 1);
    EXPECT_NE(p->spring.reset, 0);
}

TEST_F(PlayerAppearanceTest, OverlayRequestsWaitBelowStateSix)
{
    for (int state : {6, 7}) {
        p->layerState[pl0000::kLayerB] = state;
        p->StartOverlayA();
        EXPECT_EQ(p->layerState[pl0000::kLayerB], state);
        p->StartOverlayB();
        EXPECT_EQ(p->layerState[pl0000::kLayerB], state);
    }
    p->layerState[pl0000::kLayerB] = 1;
    p->StartOverlayB();
    EXPECT_EQ(p->layerState[pl0000::kLayerB], 4);
}

// A model of the fixture skeleton whose meshes carry the names given (the
// player's with its carrier bones).
fixtures::WmbImage NamedMeshModel(int bones, std::initializer_list<const char*> names)
{
    fixtures::WmbModel m =
        bones == player_test::kFixtureBones ? player_test::PlayerModel() : fixtures::MotionTestModel(bones);
    const fixtures::WmbMesh mesh = m.meshes.front();
    m.meshes.clear();
    for (const char* name : names) {
        m.meshes.push_back(mesh);
        m.meshes.back().name = name;
    }
    return fixtures::WriteWmb(m);
}

fixtures::Bytes& TextureBytes()
{
    static fixtures::Bytes bytes = model_test::TextureBank({0}).bytes;
    return bytes;
}

// Companion B with a model of a coat and a hood; the player has no cape.
struct cTestCompanionB : cGameObj {
    int Init() override
    {
        static const fixtures::WmbImage model = NamedMeshModel(4, {"coat", "cape", "hood"});
        if (buildContext == nullptr)
            buildContext = &ObjManager::BuildContext();
        return cObjMot::LoadModel(model.bytes.data(), model.bytes.size(), TextureBytes().data(),
                                  TextureBytes().size());
    }
};
cObj* MakeCompanionB(cObjHeap& heap) { return ObjNew<cTestCompanionB>(heap.GetHeap()); }
const ObjFactoryRow kCompanionBRows[] = {{0x10022, MakeCompanionB, 4}};
const int kCompanionIds[] = {0x10021, 0x10022, -1};

fixtures::Bytes BodyCoatHoodCostume()
{
    const fixtures::WmbImage wmb = NamedMeshModel(player_test::kFixtureBones, {"body", "coat", "hood"});
    return fixtures::BuildDat({{"pl0010.wmb", "wmb", wmb.bytes}, {"pl0010.wtb", "wtb", TextureBytes()}});
}

struct CompanionMeshesTest : ::testing::Test {
    player_test::cPlayerWorld world{BodyCoatHoodCostume(), player_test::cPlayerPacks().motions};
    cObjPackTables tables = ObjPackTables::Get();
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        tables.noPackIds = kCompanionIds;
        ObjPackTables::Set(&tables);
        ObjFactorySetExtraRows(kCompanionBRows, std::size(kCompanionBRows));
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->GetMeshCount(), 3);
    }
    void TearDown() override
    {
        if (p != nullptr)
            p->ReleaseCompanionModels();
        ObjFactorySetExtraRows(nullptr, 0);
        ObjPackTables::Set(nullptr);
    }
    // "body coat hood" shown as 1, hidden as 0.
    std::string Shown() const
    {
        std::string out;
        for (int n = 0; n < p->GetMeshCount(); ++n)
            out += (p->GetMesh(n)->GetFlags() & cModelMesh::kShown) != 0 ? '1' : '0';
        return out;
    }
};

// B replaces the player's meshes it carries by name: they hide while B is
// there and show again when it goes, whichever way it goes; a mesh another
// rule hid stays hidden.
TEST_F(CompanionMeshesTest, CompanionBHidesTheMeshesItReplacesWhileItIsThere)
{
    p->ShowMesh(2);
    ASSERT_EQ(Shown(), "111");
    p->CreateCompanionModels(0, 0);
    ASSERT_NE(p->companionModelB.Get(), nullptr);
    EXPECT_EQ(Shown(), "100") << "coat and hood replaced";
    p->ReleaseCompanionModels();
    EXPECT_EQ(Shown(), "111");

    p->HideMesh(2);
    p->CreateCompanionModels(1, 0);
    EXPECT_EQ(Shown(), "100");
    p->ReleaseCompanionModels();
    EXPECT_EQ(Shown(), "110") << "the hood was hidden before B came";
    p->ShowMesh(2);

    // Lent by an event and taken back.
    cObj* lent = ObjManager::Create(0x10022, nullptr, ObjManager::kCategoryAsTable);
    ASSERT_NE(lent, nullptr);
    p->SetCompanionModels(nullptr, lent);
    EXPECT_EQ(Shown().substr(0, 2), "10");
    p->ClearCompanionModels();
    EXPECT_EQ(Shown().substr(0, 2), "11");
    lent->Retire();

    // Retired by someone else: the next frame shows the coat again.
    p->CreateCompanionModels(1, 0);
    EXPECT_EQ(Shown().substr(0, 2), "10");
    p->companionModelB.Get()->Retire();
    world.Frame();
    EXPECT_EQ(Shown().substr(0, 2), "11");
}

} // namespace

namespace {

// The costume's fifteen meshes on the player's skeleton, with its texA set.
fixtures::Bytes CarrierCostume()
{
    fixtures::WmbModel m = player_test::PlayerModel();
    m.meshes.resize(15, m.meshes.front());
    const fixtures::WmbImage wmb = fixtures::WriteWmb(m);
    return fixtures::BuildDat({{"pl0010.wmb", "wmb", wmb.bytes},
                               {"pl0010.wtb", "wtb", TextureBytes()},
                               {"pl0010texA.wtb", "wtb", TextureBytes()}});
}

struct CarrierMeshesTest : ::testing::Test {
    player_test::cPlayerWorld world{CarrierCostume(), player_test::cPlayerPacks().motions};
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->GetMeshCount(), 15);
        ASSERT_TRUE(p->mTexBankA.IsBound());
        for (int n = 0; n < 15; ++n)
            p->ShowMesh(n);
    }
    void Carry(int bone, float x, float y, float z) { p->GetBone(bone)->translation = D3DXVECTOR4(x, y, z, 1.0f); }
    bool Shown(int n) const { return (p->GetMesh(n)->GetFlags() & cModelMesh::kShown) != 0; }
    const cTextureBank* Bank0() const { return p->GetMesh(0)->DrawState()->alternateTextures; }
    float Alpha(int n) const { return p->GetMesh(n)->DrawState()->colour[3]; }
};

// Bones 145-147 carry meshes 0 and 3: a depth of 0 on 145 swaps mesh 0 to
// texA (its alpha then from 146) and turns the swap meshes round; in an
// event 146's mesh and mesh 5 hide and meshes 4 and 14 show.
TEST_F(CarrierMeshesTest, TheControlBonesCarryTheMeshesAndTheTextureSwap)
{
    struct Case {
        const char* what;
        float z145, z146, fade;
        int event;
        float alpha0;
        bool shown0, swapped;
        const char* swapMeshes;  // 4, 5, 7, 12, 14 shown as 1
    };
    const Case cases[] = {
        {"own texture", 1.0f, 0.6f, 1.0f, 0, 1.0f, true, false, "10111"},
        {"faded by the wearer", 1.0f, 0.6f, 0.5f, 0, 0.5f, true, false, "10111"},
        {"near 1 is 1", 0.995f, 0.0f, 1.0f, 0, 1.0f, true, false, "10111"},
        {"swapped, 146's alpha", 0.0f, 0.6f, 1.0f, 0, 0.6f, true, true, "01000"},
        {"near 0 is 0", 0.005f, 0.3f, 1.0f, 0, 0.3f, true, true, "01000"},
        {"swapped in an event", 0.0f, 0.6f, 1.0f, 1, 0.0f, false, true, "10001"},
        {"own texture in an event", 1.0f, 0.6f, 1.0f, 1, 1.0f, true, false, "10111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->GetMesh(0)->SetAlpha(0.0f);
        Carry(145, 0.3f, 0.3f, c.z145);
        Carry(146, 0.0f, 0.0f, c.z146);
        Carry(147, 0.25f, 0.5f, 0.5f);
        pl0000::UpdateCostumeMeshes(*p, 0x10000, c.event, c.fade);
        EXPECT_EQ(Shown(0), c.shown0);
        if (c.shown0) {
            EXPECT_FLOAT_EQ(Alpha(0), c.alpha0);
        }
        EXPECT_EQ(Bank0(), c.swapped ? &p->mTexBankA : nullptr);
        std::string swapMeshes;
        for (int n : {4, 5, 7, 12, 14})
            swapMeshes += Shown(n) ? '1' : '0';
        EXPECT_EQ(swapMeshes, c.swapMeshes);
        // Mesh 0 keeps its scroll; mesh 3 takes (1 - x, 1 - y) and z times the fade.
        EXPECT_FLOAT_EQ(p->GetMesh(0)->GetUvScroll()[0], 0.0f);
        EXPECT_FLOAT_EQ(p->GetMesh(3)->GetUvScroll()[0], 0.75f);
        EXPECT_FLOAT_EQ(p->GetMesh(3)->GetUvScroll()[1], 0.5f);
        EXPECT_FLOAT_EQ(Alpha(3), 0.5f * c.fade);
        EXPECT_NE(p->GetBone(145)->flags & 0x10000u, 0u);
    }
}

// After a load outside play the carrier costumes hide meshes 3 and 5 and
// put control bone 149 back to (0, 0, 0, 1); other costumes keep their
// meshes.
TEST_F(CarrierMeshesTest, TheEventResetHidesTheCarrierMeshesOfTheCarrierCostumesOnly)
{
    struct Case {
        std::int32_t costume;
        bool hidden;
    };
    for (const Case c : {Case{0x10000, true}, Case{0x1004b, true}, Case{0x10064, true}, Case{0x10052, false},
                         Case{0x10020, false}}) {
        for (int n = 0; n < 15; ++n)
            p->ShowMesh(n);
        if (cModelNode* b = p->GetBone(149))
            b->translation = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 0.0f);
        pl0000::ResetCostumeForEvent(*p, c.costume);
        EXPECT_EQ(Shown(3), !c.hidden) << std::hex << c.costume;
        EXPECT_EQ(Shown(5), !c.hidden) << std::hex << c.costume;
        EXPECT_TRUE(Shown(4)) << std::hex << c.costume;
        if (const cModelNode* b = p->GetBone(149)) {
            EXPECT_EQ(b->translation.x, 0.0f) << std::hex << c.costume;
            EXPECT_EQ(b->translation.w, 1.0f) << std::hex << c.costume;
        }
    }
}

// Only the costumes with control bones are carried; 0x10023 scrolls mesh 1
// instead, wrapping below 0.
TEST_F(CarrierMeshesTest, OtherCostumesKeepTheirMeshesAndTheOwnMotionCostumeScrolls)
{
    Carry(145, 0.0f, 0.0f, 0.0f);
    pl0000::UpdateCostumeMeshes(*p, 0x10020, 0, 1.0f);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Bank0(), nullptr);
    p->GetMesh(1)->SetUvScroll(0.001f, 0.25f);
    pl0000::UpdateCostumeMeshes(*p, 0x10023, 0, 1.0f);
    EXPECT_NEAR(p->GetMesh(1)->GetUvScroll()[0], 0.999f, 1e-6f);
    EXPECT_FLOAT_EQ(p->GetMesh(1)->GetUvScroll()[1], 0.25f);
    EXPECT_TRUE(Shown(0));
}

// The player's fade update ends with the step: its camera fade times the
// bone's depth on mesh 0, the tint times the form colour on the listed
// meshes (their alpha the fade's); the second pair prop is the event case;
// the hide-all word skips it.
TEST_F(CarrierMeshesTest, ThePlayersFadeUpdateRunsItWithItsFadeAndTint)
{
    Carry(145, 0.0f, 0.0f, 1.0f);
    p->defaultTint[0] = p->mCostumeTint[0] = 2.0f;
    p->UpdateFade();
    const float alpha = p->playerAlpha;
    EXPECT_FLOAT_EQ(Alpha(0), alpha);
    const cMeshDrawState* tinted = p->GetMesh(1)->DrawState();
    EXPECT_FLOAT_EQ(tinted->colour[0], 2.0f);
    EXPECT_FLOAT_EQ(tinted->colour[1], 1.0f);
    EXPECT_FLOAT_EQ(tinted->colour[3], alpha) << "the tint leaves the fade's alpha";
    p->formColourWord[0] = 1;  // the form colour (4, 4, 8)
    p->UpdateFade();
    EXPECT_FLOAT_EQ(tinted->colour[0], 8.0f);
    EXPECT_FLOAT_EQ(tinted->colour[1], 4.0f);
    EXPECT_FLOAT_EQ(tinted->colour[2], 8.0f);
    EXPECT_FLOAT_EQ(p->GetMesh(2)->DrawState()->colour[0], 4.0f) << "an unlisted mesh keeps the form colour";
    p->formColourWord[0] = 0;

    Carry(145, 0.0f, 0.0f, 0.0f);
    Carry(146, 0.0f, 0.0f, 1.0f);
    p->mPairedProp[1] = p;  // only its presence counts
    p->UpdateFade();
    p->mPairedProp[1] = nullptr;
    EXPECT_FALSE(Shown(0)) << "the event hides 146's mesh";
    EXPECT_FALSE(Shown(5));

    p->ShowMesh(0);
    p->hideAllMeshes = 1;
    p->UpdateFade();
    EXPECT_EQ(Bank0(), &p->mTexBankA) << "left as the last step made it";
    EXPECT_TRUE(Shown(0));
    p->hideAllMeshes = 0;
}

} // namespace
