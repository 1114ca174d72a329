// The companion models on packs of our writers, attached to the player of
// our own packs: companion A (pl0021/pl004d) with its bank, its bone link
// to the parent's bone 6 and its scene; companion B (pl0022) whose bones
// copy the parent's; both reading carrier bones of the parent for their
// meshes' scroll, alpha and visibility, and following the parent's activity.

#include "demodata/DemoData.h"
#include "demodata/DemoWeapons.h"
#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "player/pl0021.h"
#include "player/side/SummonedBodies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bone count of each generated companion model, and the loop bound of the bone link test. It must
// stay above 3, because that test also reads companion bone 3.
constexpr int kCompanionBones = 8;

// Builds an in-memory pack whose members all carry the pack's stem. The effect bank is optional so
// that one pack can lack it and drive the refused-bank path.
fixtures::Bytes CompanionPack(const char* name, int meshes, bool bank)
{
    // One default box per mesh, so the model has exactly as many meshes as the tests index: 0 to 3
    // on companion A, 0 and 1 on companion B.
    const std::vector<demodata::cWeaponMesh> boxes(static_cast<std::size_t>(meshes), demodata::cWeaponMesh{});
    const std::string stem(name);
    std::vector<fixtures::DatMember> members = {
        {stem + ".wmb", "wmb", demodata::WeaponPiecesModel(kCompanionBones, boxes)},
        {stem + ".wtb", "wtb", demodata::TextureImage()}};
    if (bank)
        members.push_back({stem + ".eff", "eff", demodata::WeaponBank({0})});
    return fixtures::BuildDat(members);
}

struct CompanionModelTest : ::testing::Test {
    body_test::cBodyWorld w;
    // Owns the registered bytes. Their data pointers are also the keys for removal, so the entries
    // must stay alive and unmoved until TearDown. Entry 0 is pl0021.dat, which one test removes by
    // index.
    std::vector<std::pair<std::string, fixtures::Bytes>> packs;
    fixtures::Bytes motionPack;
    // Set only when this fixture started the effect manager, so TearDown leaves a manager started
    // elsewhere running.
    bool espStarted = false;

    void SetUp() override
    {
        // The flag words are global, so they are cleared on both sides of a test. Otherwise the
        // hold bit set by the activity test would reach the next one.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ASSERT_TRUE(w.ready);
        ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
        if (EspManager::IsInitialised() == 0) {
            EspManager::Init();
            espStarted = true;
        }
        packs.emplace_back("pl0021.dat", CompanionPack("pl0021", 4, true));
        packs.emplace_back("pl004d.dat", CompanionPack("pl004d", 4, false));
        packs.emplace_back("pl0022.dat", CompanionPack("pl0022", 2, false));
        // Registration waits until the vector has its final size, since a later emplace_back could
        // move the entries.
        for (auto& [name, bytes] : packs)
            ASSERT_EQ(FileRegistry::Add(bytes.data(), static_cast<std::uint32_t>(bytes.size()), name.c_str()), 1);
        // The only motion in the packs. Its curve is constant because the scene test checks just
        // the speed and the frame counter, not a pose.
        fixtures::MotSpec spec;
        spec.frameCount = 40;
        spec.curves.push_back(fixtures::MotConstCurve(0, 0, 0.0f));
        motionPack = fixtures::BuildDat({{"pl0021_660.mot", "mot", fixtures::WriteMot(spec)}});
        ASSERT_EQ(FileRegistry::Add(motionPack.data(), static_cast<std::uint32_t>(motionPack.size()), "em002f.dat"),
                  1);
        ASSERT_TRUE(w.MakePlayer());
        // Companions follow the parent's activity, so the player starts active.
        w.p->Activate();
    }
    void TearDown() override
    {
        FileRegistry::Remove(motionPack.data());
        for (auto& [name, bytes] : packs)
            FileRegistry::Remove(bytes.data());
        cPaletteTexturePool::Shutdown();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        if (espStarted)
            EspManager::Shutdown();
    }
    // Creates a companion and attaches it to the player at bone 0. A failed creation comes back as
    // null for the test to assert on.
    template <class T>
    T* Attached(std::uint32_t id)
    {
        T* o = w.Make<T>(id);
        if (o != nullptr)
            o->AttachToBone(w.p, 0);
        return o;
    }
    void Carrier(int bone, float x, float y, float z)
    {
        // The carrier bone's translation serves as a data channel: x and y feed the scroll, z the
        // alpha, and x also decides visibility.
        w.p->GetBone(bone)->translation = D3DXVECTOR4(x, y, z, 1.0f);
    }
};

TEST_F(CompanionModelTest, CarrierBonesGiveTheMeshesScrollAlphaAndVisibility)
{
    pl0021* a = Attached<pl0021>(pl0021::kId);
    ASSERT_NE(a, nullptr);
    struct cCase {
        float x, y, z;
        bool shown;
        float alpha;
    };
    // The rows sit around the thresholds. Meshes hide once x reaches 1, so 0.999 still shows.
    // Alpha 0.995 snaps to 1 and 0.005 to 0, while 0.99 is kept; those snaps are 0.005 wide, more
    // than the 1/255 tolerance, so an unsnapped value would fail. A z of 2 is clamped to 1.
    const cCase cases[] = {
        {0.0f, 0.0f, 1.0f, true, 1.0f},      {0.25f, 0.5f, 0.5f, true, 0.5f},   {0.0f, 0.0f, 0.995f, true, 1.0f},
        {0.0f, 0.0f, 0.005f, true, 0.0f},    {0.0f, 0.0f, 0.99f, true, 0.99f},  {0.999f, 0.0f, 0.3f, true, 0.3f},
        {1.0f, 0.0f, 1.0f, false, 1.0f},     {1.5f, 0.2f, 1.0f, false, 1.0f},   {-0.5f, 0.0f, 2.0f, true, 1.0f},
    };
    // Cleared first, so the check after the loop proves that PostUpdate set the flag.
    w.p->GetBone(149)->flags &= ~companion_carrier::kCarrierBoneFlag;
    for (const cCase& c : cases) {
        Carrier(149, c.x, c.y, c.z);
        a->PostUpdate();
        for (int n = 0; n < 4; ++n) {
            const cModelMesh* m = a->GetMesh(n);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ((m->GetFlags() & cModelMesh::kShown) != 0, c.shown) << "x " << c.x << " mesh " << n;
            // The colour is kept as bytes.
            EXPECT_NEAR(m->GetAlpha(), c.alpha, 1.0f / 255.0f) << "z " << c.z;
            ASSERT_NE(m->GetUvScroll(), nullptr);
            // The scroll is one minus the carrier value and is not clamped: x 0.25 gives 0.75, and
            // x -0.5 gives 1.5.
            EXPECT_NEAR(m->GetUvScroll()[0], 1.0f - c.x, 1e-5f);
            EXPECT_NEAR(m->GetUvScroll()[1], 1.0f - c.y, 1e-5f);
        }
    }
    EXPECT_NE(w.p->GetBone(149)->flags & companion_carrier::kCarrierBoneFlag, 0u) << "the carrier bone is marked";
}

TEST_F(CompanionModelTest, CompanionBReadsBone146AndWithoutAParentNoCarrierIsRead)
{
    pl0022* b = Attached<pl0022>(pl0022::kId);
    ASSERT_NE(b, nullptr);
    // The two carriers disagree: bone 146 says hidden and bone 149 says shown. Hidden meshes
    // therefore prove which one companion B reads.
    Carrier(146, 1.0f, 0.0f, 1.0f);
    Carrier(149, 0.0f, 0.0f, 1.0f);
    b->PostUpdate();
    EXPECT_EQ(b->GetMesh(0)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_EQ(b->GetMesh(1)->GetFlags() & cModelMesh::kShown, 0u);

    // Never attached, so PostUpdate has no parent to read and must leave the mesh flags as they
    // were.
    pl0022* loose = w.Make<pl0022>(pl0022::kId);
    ASSERT_NE(loose, nullptr);
    const std::uint32_t before = loose->GetMesh(0)->GetFlags();
    loose->PostUpdate();
    EXPECT_EQ(loose->GetMesh(0)->GetFlags(), before);
}

TEST_F(CompanionModelTest, InitSetsTheWordsTheBankAndTheBoneLinksForEachId)
{
    pl0021* a = Attached<pl0021>(pl0021::kId);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->showWord, 1);
    EXPECT_EQ(a->bankOwner, static_cast<std::int32_t>(pl0021::kId));
    EXPECT_EQ(EspManager::HasBank(pl0021::kId), 1);
    EXPECT_EQ(a->GetDrawLayer(), pl0021::kDrawLayer);
    // Companion A links only its root among the two bones checked here, while companion B below
    // links every bone to the parent bone of the same number.
    EXPECT_EQ(a->GetLinkedParentBone(0), pl0021::kParentBone);
    EXPECT_EQ(a->GetLinkedParentBone(1), cGameObj::kNoBone);

    pl0022* b = Attached<pl0022>(pl0022::kId);
    ASSERT_NE(b, nullptr);
    for (int id = 0; id < kCompanionBones; ++id)
        EXPECT_EQ(b->GetLinkedParentBone(id), id) << id;
    // _41 is the x translation in a Direct3D matrix. Writing it straight into the parent's world
    // matrix gives the copy a recognisable value.
    w.p->GetBone(3)->world._41 = 7.5f;
    b->PostUpdate();
    EXPECT_FLOAT_EQ(b->GetBone(3)->world._41, w.p->GetBone(3)->world._41) << "B's bone copies the parent's";

    a->Release();
    EXPECT_EQ(EspManager::HasBank(pl0021::kId), 0) << "the bank goes with the companion";
}

TEST_F(CompanionModelTest, ARefusedBankIsToldOnceAndOtherIdsOrAMissingModelFailInit)
{
    // The capture has to exist before the first creation, or the message would be missed.
    Hw::cDebugCapture log;
    pl0021* a = w.Make<pl0021>(pl0021::kAltId);
    // This pack was built without a bank member. Creation still succeeds and bankOwner still takes
    // the id, although no bank is registered.
    ASSERT_NE(a, nullptr) << "pl004d goes on without its bank";
    EXPECT_EQ(EspManager::HasBank(pl0021::kAltId), 0);
    EXPECT_EQ(a->bankOwner, static_cast<std::int32_t>(pl0021::kAltId));
    EXPECT_NE(w.Make<pl0021>(pl0021::kAltId), nullptr);
    // Told once in the program's run (an earlier test may have been told).
    const std::string& t = log.Text();
    const std::size_t first = t.find("[pl0021] pl004d: effect bank");
    EXPECT_TRUE(first == std::string::npos || t.find("[pl0021]", first + 1) == std::string::npos) << t;

    EXPECT_EQ(w.Make<pl0022>(pl0022::kAltId), nullptr) << "no pl004e pack";
    // The model pack goes only now, and TearDown will call Remove for the same pointer again.
    FileRegistry::Remove(packs[0].second.data());
    EXPECT_EQ(w.Make<pl0021>(pl0021::kId), nullptr) << "no model";
}

TEST_F(CompanionModelTest, TheParentsActivityAndTheShowWordDecideTheCompanionsActivity)
{
    pl0021* a = Attached<pl0021>(pl0021::kId);
    ASSERT_NE(a, nullptr);
    struct cCase {
        bool parentActive;
        std::int32_t show;
        int active;
    };
    // The companion is active only when the parent is active and the show word is set. The last
    // row returns to that state, which the held-update check below starts from.
    const cCase cases[] = {{true, 1, 1}, {false, 1, 0}, {true, 0, 0}, {true, 1, 1}};
    for (const cCase& c : cases) {
        if (c.parentActive)
            w.p->Activate();
        else
            w.p->Deactivate();
        a->showWord = c.show;
        a->PostUpdate();
        EXPECT_EQ(a->IsActive(), c.active) << c.parentActive << " " << c.show;
    }
    // While the game's update is held nothing changes.
    GameFlags::SetBits(6, 0x40000000u);
    // An inactive parent switched the companion off in the second row above, so staying active
    // here shows that the hold bit stops the follow.
    w.p->Deactivate();
    a->PostUpdate();
    EXPECT_EQ(a->IsActive(), 1);
}

TEST_F(CompanionModelTest, TheSceneIsKeptAndASlowedParentSlowsTheMotion)
{
    pl0021* a = Attached<pl0021>(pl0021::kId);
    ASSERT_NE(a, nullptr);
    // A non-zero marker, so the later zero shows that PlayScene resets the result.
    a->motionResult = 5;
    // Set before PlayScene, which takes the parent's scale as the starting speed. The change to
    // 0.5 further down is picked up by Update instead.
    w.p->timeScale = 0.25f;
    a->PlayScene(14);
    EXPECT_EQ(a->scene, 14);
    EXPECT_EQ(a->motionResult, 0);
    EXPECT_FLOAT_EQ(a->motion.GetSpeed(), 0.25f);
    w.p->timeScale = 0.5f;
    // Measuring from the current frame keeps the check independent of where the scene starts. One
    // Update at speed 0.5 advances half a frame.
    const float start = a->motion.GetFrame();
    a->Update();
    EXPECT_FLOAT_EQ(a->timeScale, 0.5f) << "the parent's scale";
    EXPECT_FLOAT_EQ(a->motion.GetSpeed(), 0.5f);
    EXPECT_NEAR(a->motion.GetFrame() - start, 0.5f, 1e-4f);
    a->PlayScene(3);
    EXPECT_EQ(a->scene, 14) << "scene 3's motion is not in the packs: nothing plays";
}

TEST_F(CompanionModelTest, CompanionBAsksForItsPalettesOnlyInEvent227)
{
    pl0022* b = Attached<pl0022>(pl0022::kId);
    ASSERT_NE(b, nullptr);
    struct cCase {
        bool playing;
        int event;
        bool asked;
    };
    // Without a device the build fails and says so: the message shows the
    // build was asked for.
    for (const cCase& c : {cCase{true, 226, false}, cCase{false, 227, false}, cCase{true, 227, true}}) {
        // A new capture for each case keeps one case's message from counting for the next. The
        // asking case comes last, so a palette it builds cannot affect the others.
        Hw::cDebugCapture log;
        b->BeginEvent(c.playing, c.event);
        // Either outcome counts as asked: a texture when the build works, or the failure message
        // when it does not.
        const bool asked = b->GetMesh(0)->PaletteTexture(0) != nullptr ||
                           log.Text().find("[cModelMesh] no bone palettes") != std::string::npos;
        EXPECT_EQ(asked, c.asked) << c.playing << " " << c.event;
    }
    b->OnEventEnd(0);
    EXPECT_EQ(b->GetMesh(0)->PaletteTexture(0), nullptr);
}

} // namespace

// While companion A is out the player hides it for every costume but the
// three that keep its look beside their costume part (the queued request
// lands as the companion's Update starts).
TEST_F(CompanionModelTest, ThePlayerHidesCompanionAForTheCostumesThatDoNotKeepIt)
{
    struct cCase {
        std::int32_t costume;
        std::int32_t show;
    };
    const cCase cases[] = {{0x10000, 1}, {0x1004b, 1}, {0x10064, 1}, {0x10030, 0}, {0x10020, 0}};
    for (const cCase& c : cases) {
        // A new companion for each costume starts with its show word at 1, so a 0 can only come
        // from this pass.
        pl0021* a = Attached<pl0021>(pl0021::kId);
        ASSERT_NE(a, nullptr);
        w.p->mCostumeId = c.costume;
        // The player must hold the companion before UpdateCostumePart, which queues the show
        // request that the companion's Update then applies.
        w.p->companionModelA.Set(a);
        w.p->UpdateCostumePart();
        a->Update();
        EXPECT_EQ(a->showWord, c.show) << std::hex << c.costume;
        // The player's reference is dropped before the companion is retired, so the next pass
        // starts without the old one.
        w.p->companionModelA.Clear();
        a->Deactivate();
        a->Retire();
    }
}
