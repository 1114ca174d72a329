// The stage object base: its model, effect bank, collision mesh switches,
// fade, room-intro flag, cues and staggered motion.

#include "obj/room/RoomFixture.h"

#include "camera/CameraManager.h"
#include "esp/EspBankTable.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/motion/MotWriter.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjFlags.h"
#include "obj/cRoomObj.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Bytes;

// Drives a cRoomObj through its public calls and checks the results in its fields, its model and
// collision meshes, the effect manager and an observed list of sound calls. Tests obtain objects
// from Make, which fills a pack in memory, points the object at it and normally runs Init. The
// fixture owns both sides: packs holds the bytes and made holds the objects, so TearDown can
// release and destroy the objects while the bytes and managers still exist. Effect banks, cameras
// and game flags are static state shared between tests, hence the setup and cleanup around each
// one.
struct RoomObjTest : ::testing::Test {
    roomtest::cRoomEnv env;
    // ownPack is given the raw address of a buffer held here, so a pack has to stay until TearDown
    // has destroyed its object.
    std::vector<std::unique_ptr<Bytes>> packs;
    std::vector<cRoomObj*> made;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        EspManager::Init();
        CameraManager::Init();
    }
    void TearDown() override
    {
        // Release comes before EspManager::Shutdown so that an object still holding an effect bank
        // can give it up while the manager is running. Tests may already have called Release
        // themselves, so it has to tolerate a second call.
        for (cRoomObj* o : made) {
            o->Release();
            o->Destroy(true);
        }
        EspManager::Shutdown();
        // The flag words outlive the fixture; zeroing these keeps bits set in one test from
        // reaching the next.
        for (int w : {2, 3, 6})
            GameFlags::Store(w, 0);
    }

    // A gm0110 with its own pack of these members; Init run unless asked.
    cRoomObj* Make(std::vector<fixtures::DatMember> members, bool init = true)
    {
        packs.push_back(std::make_unique<Bytes>(fixtures::BuildDat(members)));
        cRoomObj* o = ObjNew<cRoomObj>(&env.models.heap);
        if (o == nullptr)
            return nullptr;
        // Recorded before Init runs, so an object whose Init fails is still destroyed by TearDown
        // even though the caller gets null.
        made.push_back(o);
        o->objId = 0x50110;
        o->ownPack.Set(packs.back()->data(), static_cast<std::uint32_t>(packs.back()->size()));
        o->buildContext = &ObjManager::BuildContext();
        if (init && o->Init() != 1)
            return nullptr;
        return o;
    }
    static std::vector<fixtures::DatMember> ModelMembers()
    {
        return {{"gm0110", "wmb", roomtest::PieceWmb()}, {"gm0110", "wtb", roomtest::PieceWtb()}};
    }
};

TEST_F(RoomObjTest, InitLoadsTheOwnModelAndNamesTheObject)
{
    cRoomObj* o = Make(ModelMembers());
    ASSERT_NE(o, nullptr);
    EXPECT_STREQ(o->GetName(), "gm0110");
    EXPECT_NE(o->flags.load() & cRoomObj::kFlagStageObject, 0u);
    EXPECT_EQ(o->effectBank, 0u);
    EXPECT_EQ(o->fadeMode, cRoomObj::kFadeWhole);
    // Nine characters go in and the first six are kept, so "bm0123456" reads back as "bm0123".
    o->SetName("bm0123456");
    EXPECT_STREQ(o->GetName(), "bm0123") << "six characters at most";

    // Init is left to the test here, because Make would turn its failure into a null pointer and
    // the return value and flags could not be checked.
    cRoomObj* bare = Make({{"gm0110", "wtb", roomtest::PieceWtb()}}, false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0) << "no model in the own pack";
    EXPECT_EQ(bare->flags.load() & cRoomObj::kFlagStageObject, 0u);
}

TEST_F(RoomObjTest, EffectBankComesFromTheOwnPackAndLeavesWithTheObject)
{
    fixtures::Ef2Spec spec;
    spec.effects1 = {fixtures::SampleEffect(1, 1)};
    std::vector<fixtures::DatMember> members = ModelMembers();
    members.push_back({"gm0110", "eff", fixtures::BuildEf2(spec)});
    cRoomObj* with = Make(members);
    cRoomObj* without = Make(ModelMembers());
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);

    // The pack has no "eff" member, so the load reports 0 and effectBank keeps its zero, which
    // stands for no bank.
    EXPECT_EQ(without->LoadEffectBank(0x50110, "gm0110"), 0);
    EXPECT_EQ(without->effectBank, 0u);
    EXPECT_EQ(without->HasEffect(1), 0);
    without->Release();

    EXPECT_EQ(with->LoadEffectBank(0x50110, "gm0110"), 1);
    EXPECT_EQ(with->effectBank, 0x50110u);
    EXPECT_EQ(with->HasEffect(1), 1);
    EXPECT_EQ(with->HasEffect(5), 0);
    EXPECT_NE(EspManager::FindBank(0x50110), nullptr) << "the other object's release left it";
    // Release has to undo both halves of the load: the id kept in the object and the bank
    // registered with the manager under that id.
    with->Release();
    EXPECT_EQ(with->effectBank, 0u);
    EXPECT_EQ(EspManager::FindBank(0x50110), nullptr);
}

TEST_F(RoomObjTest, CollisionAndMeshSwitchesActOnTheMeshChain)
{
    cRoomObj* o = Make(ModelMembers());
    ASSERT_NE(o, nullptr);
    // Without a mesh only the flag changes.
    o->MeshOff();
    o->SetAllMeshAttrBits();
    o->EnableCollision();
    EXPECT_NE(o->flags.load() & cObj::kFlagCollision, 0u);

    // Register receives the address of this local block, so the mesh must be finished with before
    // the test body returns.
    const Bytes block = fixtures::BuildColBlock(fixtures::ColFloor(1));
    cHitScr* mesh = ColMeshManager::Register(block.data(), block.size(), &o->colOwner, 0);
    ASSERT_NE(mesh, nullptr);
    o->SetHitMesh(mesh);
    // Collision was switched on before the mesh was attached. Switching it off now must clear the
    // object's flag and the mesh's attribute together, and switching it on again must bring the
    // attribute back.
    o->DisableCollision();
    EXPECT_EQ(o->flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_EQ(mesh->GetAttrWord() & cRoomObj::kCollisionAttr, 0u);
    o->EnableCollision();
    EXPECT_NE(mesh->GetAttrWord() & cRoomObj::kCollisionAttr, 0u);
    o->MeshOff();
    EXPECT_NE(mesh->GetFlags() & cRoomObj::kMeshDisabled, 0u);
    o->MeshOn();
    EXPECT_EQ(mesh->GetFlags() & cRoomObj::kMeshDisabled, 0u);
    // This cleanup belongs in the body and not in TearDown, because the block's bytes are gone by
    // the time the fixture tears down.
    o->SetHitMesh(nullptr);
    o->Retire();
    ColMeshManager::Prune();
}

TEST_F(RoomObjTest, FadeOnlyWhileCollisionIsOn)
{
    cRoomObj* o = Make(ModelMembers());
    ASSERT_NE(o, nullptr);
    GameFlags::SetBits(ObjFlags::kAppWord, 0x400000);
    o->DisableCollision();
    // The qualified name calls the cModel version directly, without virtual dispatch. It plants
    // 0.5, a value UpdateFade would not produce here, so finding it unchanged shows that the
    // update did nothing while collision was off.
    o->cModel::SetFadeAlpha(0.5f);
    o->UpdateFade();
    EXPECT_EQ(o->GetMesh(0)->GetFadeAlpha(), 0.5f) << "collision off: untouched";
    o->EnableCollision();
    o->UpdateFade();
    EXPECT_EQ(o->GetMesh(0)->GetFadeAlpha(), 1.0f) << "full opacity";
}

TEST_F(RoomObjTest, IntroFlagByTheIntroAndTheTwoHiddenBits)
{
    cRoomObj* o = Make(ModelMembers());
    ASSERT_NE(o, nullptr);
    // The expected bit is 1 when the object is active and shown and the hidden bit for the current
    // mode is clear. During the intro only introHidden counts, otherwise only playHidden: intro
    // with introHidden gives 0, while the same introHidden outside the intro gives 1.
    const struct {
        bool intro;
        bool introHidden, playHidden;
        bool active, shown;
        std::uint32_t bit0;
    } cases[] = {
        {false, false, false, true, true, 1}, {true, false, false, true, true, 1},
        {true, true, false, true, true, 0},   {true, false, true, true, true, 1},
        {false, false, true, true, true, 0},  {false, true, false, true, true, 1},
        {false, false, false, false, true, 0}, {false, false, false, true, false, 0},
    };
    for (const auto& c : cases) {
        // One object and one flag word serve all the cases, so every input is written both ways;
        // otherwise a case would inherit the state of the one before.
        c.intro ? GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro)
                : GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
        o->SetIntroHidden(c.introHidden);
        o->SetPlayHidden(c.playHidden);
        c.active ? o->Activate() : o->Deactivate();
        c.shown ? o->Show() : o->Hide();
        // The bit is set beforehand, so an expected 0 proves that UpdateIntroFlag cleared it.
        o->stageState |= cRoomObj::kShownInIntro;
        o->UpdateIntroFlag();
        // The masked value is compared with 0 or 1 itself, so kShownInIntro has to be the lowest
        // bit.
        EXPECT_EQ(o->stageState & cRoomObj::kShownInIntro, c.bit0)
            << c.intro << c.introHidden << c.playHidden << c.active << c.shown;
    }
}

TEST_F(RoomObjTest, CuesPlayWithinTheDistanceFromTheMainCamerasEye)
{
    cRoomObj* o = Make(ModelMembers());
    ASSERT_NE(o, nullptr);
    std::vector<SoundSeCall> calls;
    SoundSetSeObserver([&](const SoundSeCall& c) { calls.push_back(c); });
    const D3DXVECTOR4 eye = CameraManager::GetEye(0);
    // A maximum of 0 means no limit, so even an offset of 1000 plays. With a maximum of 10, an
    // offset of 9.5 plays and 10.5 does not.
    const struct {
        float offset, maxDistance;
        bool plays;
    } cases[] = {{10.5f, 0.0f, true}, {10.5f, 10.0f, false}, {9.5f, 10.0f, true}, {1000.0f, 0.0f, true}};
    for (const auto& c : cases) {
        calls.clear();
        // The centre is moved from the eye along x alone, so its distance from the eye equals the
        // offset.
        o->centre = D3DXVECTOR4(eye.x + c.offset, eye.y, eye.z, 1.0f);
        const int id = o->PlaySe(4, -1, c.maxDistance);
        // An id of 0 reports that nothing was played; otherwise the id must match the one the
        // observer saw.
        EXPECT_EQ(id != 0, c.plays) << c.offset << " " << c.maxDistance;
        ASSERT_EQ(calls.size(), c.plays ? 1u : 0u);
        if (c.plays) {
            EXPECT_EQ(calls[0].bank, "gm0110");
            EXPECT_EQ(calls[0].cue, 4);
            EXPECT_EQ(calls[0].object, o);
            EXPECT_EQ(calls[0].part, -1);
            EXPECT_EQ(calls[0].id, id);
        }
    }
    // The observer holds a reference to the local vector, so it is removed before the vector goes
    // away.
    SoundSetSeObserver(nullptr);
}

TEST_F(RoomObjTest, StaggeredMotionStartsBySerialAndStopsAtTheLength)
{
    fixtures::MotSpec spec;
    spec.frameCount = 100;
    spec.curves = {fixtures::MotConstCurve(-1, 0, 0.0f)};
    Bytes bytes = fixtures::WriteMot(spec);
    const MotFile motion = MotFile::Make(bytes.data(), bytes.size());
    ASSERT_TRUE(motion.IsValid());
    cRoomObj* o = Make(ModelMembers());
    ASSERT_NE(o, nullptr);
    // The start frame follows (serial % period) * perStep, capped at the motion's length. Serial 5
    // gives 1 * 30 = 30; serial 7 with a step of 40 gives 3 * 40 = 120, cut to 100. A period of 0
    // starts at frame 0 and must not be used as a divisor.
    const struct {
        std::uint32_t serial;
        float perStep;
        int period;
        float start;
    } cases[] = {{4, 30.0f, 4, 0.0f}, {5, 30.0f, 4, 30.0f}, {7, 30.0f, 4, 90.0f},
                 {7, 40.0f, 4, 100.0f}, {9, 30.0f, 0, 0.0f}};
    for (const auto& c : cases) {
        o->serial = c.serial;
        o->PlayMotionStaggered(&motion, c.perStep, c.period);
        EXPECT_FLOAT_EQ(o->motion.GetFrame(), c.start) << c.serial << " " << c.perStep;
    }
    // The serial is still 9 from the last case, which would give 1 * 30 = 30 with a period of 4.
    // Staying at 12 therefore shows that a null motion leaves the frame alone.
    o->motion.SetFrame(12.0f);
    o->PlayMotionStaggered(nullptr, 30.0f, 4);
    EXPECT_FLOAT_EQ(o->motion.GetFrame(), 12.0f) << "no motion, nothing played";
}

} // namespace
