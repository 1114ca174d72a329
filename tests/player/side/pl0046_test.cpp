// The player double on the fixture player's costume: no player no double,
// variant 2's hit points mirror the player's and a hit costs the player
// 100 with a grace, the dismissal retires it 120 frames later with
// gPlayerDouble already cleared in that frame.

#include "camera/CameraObjectRequests.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "player/PlayerInputHooks.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjectSoundTable.h"
#include "obj/ObjManager.h"
#include "obj/PlayerSideCharacters.h"
#include "player/side/SummonedBodies.h"
#include "demodata/DemoData.h"
#include "demodata/DemoWeapons.h"
#include "file/FileRegistry.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/DatWriter.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "player/side/pl0046/pl0046.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct PlayerDoubleTest : ::testing::Test {
    struct cHitLists {
        cHitLists()
        {
            AtHitList::Startup();
            DmgWkList::Startup();
        }
        ~cHitLists()
        {
            AtHitList::Shutdown();
            DmgWkList::Shutdown();
        }
    } hitLists;
    body_test::cBodyWorld w;
    cAtHit attack;

    void SetUp() override
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.MakePlayer());
        w.p->hp = w.p->maxHp = 1500;
        w.p->vitality = 1500;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        gPlayerDouble.Set(nullptr);
    }
    // A double of the variant, set up; null when its Init fails.
    pl0046* Make(std::int32_t variant)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), pl0046::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = pl0046::kId;
        o->variant = variant;
        o->buildContext = &ObjManager::BuildContext();
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        w.made.push_back(o);
        return dynamic_cast<pl0046*>(o);
    }
    void Frame(pl0046* d)
    {
        d->timeScale = 1.0f;
        d->PreUpdate();
        d->Update();
        d->PostUpdate();
    }
};

TEST_F(PlayerDoubleTest, WithoutAPlayerNoDoubleIsMadeAndItIsToldOnce)
{
    gPlayer = nullptr;
    Hw::cDebugCapture log;
    EXPECT_EQ(Make(2), nullptr);
    EXPECT_EQ(Make(2), nullptr);
    EXPECT_EQ(gPlayerDouble.Get(), nullptr);
    // Told once for the program: at most once here.
    const std::string& t = log.Text();
    const std::size_t first = t.find("no player: no double is made");
    EXPECT_TRUE(first == std::string::npos || t.find("no player: no double is made", first + 1) == std::string::npos);
}

TEST_F(PlayerDoubleTest, TheSecondVariantMirrorsThePlayersPointsAndAHitCostsThePlayer100)
{
    gPlayer = w.p;
    pl0046* d = Make(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->maxHp, 1500);
    EXPECT_EQ(gPlayerDouble.Get(), d);
    w.p->hp = w.p->vitality = 1200;
    Frame(d);
    EXPECT_EQ(d->hp, 1200) << "copied every frame";
    // A hit on its hurt volume.
    cDmgWk& v = d->HurtVolume();
    v.UpdateWorld();
    const D3DXVECTOR4 mid = (v.worldA + v.worldB) * 0.5f;
    auto strike = [&] {
        attack.Reset();
        attack.SetTypePower(11, 10, 0.0f);
        attack.SetSphere(0, &w.p->hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.05f);
        attack.UpdateWorld();
        d->PreUpdate();
        attack.Reset();
    };
    strike();
    EXPECT_LT(w.p->vitality, 1200) << "the player pays";
    EXPECT_GE(w.p->vitality, 1100) << "100 before the player's own modifiers";
    EXPECT_FLOAT_EQ(d->noDamageTimer, pl0046::kGraceFrames);
    const std::int32_t after = w.p->vitality;
    strike();
    EXPECT_EQ(w.p->vitality, after) << "in the grace";
    // The hit has the camera look at the double through its requests.
    CameraObjectRequests::Reset();
    Frame(d);
    cGameObj* look = nullptr;
    ASSERT_TRUE(CameraObjectRequests::TakeLookAt(&look, nullptr, nullptr));
    EXPECT_EQ(look, d);
    // The first variant is no target and copies nothing.
    pl0046* still = Make(1);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(gPlayerDouble.Get(), d);
}

TEST_F(PlayerDoubleTest, DismissedItRetires120FramesLaterWithTheReferenceClearedFirst)
{
    gPlayer = w.p;
    pl0046* d = Make(2);
    ASSERT_NE(d, nullptr);
    d->Dismiss();
    EXPECT_EQ(d->hp, 0);
    EXPECT_EQ(d->IsActive(), 0);
    EXPECT_TRUE(d->IsAction(0, pl0046::kReleasedAction));
    int frames = 0;
    while (!d->IsRetired() && frames < 400) {
        Frame(d);
        ++frames;
        if (!d->IsRetired()) {
            EXPECT_EQ(gPlayerDouble.Get(), d) << frames;
        }
    }
    EXPECT_EQ(frames, 121) << "the first frame starts the 120";
    EXPECT_EQ(gPlayerDouble.Get(), nullptr);
}

// The fade's cue (entry 253 of the player's table) goes with the band
// effect it ends: a double without one fades out silently.
TEST_F(PlayerDoubleTest, TheFadesCueSoundsOnlyWithTheBandEffectItEnds)
{
    static std::vector<int> played;
    static ObjectSoundCue cues[260];
    for (int i = 0; i < 260; ++i)
        cues[i] = {i, 0, 0};
    static const ObjectSoundTable tables[] = {{0x10010, "core", cues, 260}};
    InstallObjectSoundTables(tables, 1);
    const ObjSoundPort saved = GetObjSoundPort();
    ObjSoundPort port = saved;
    port.playSeOnObject = [](const char*, std::int32_t cue, const cObj*, std::int32_t) {
        played.push_back(cue);
        return 1u;
    };
    SetObjSoundPort(port);
    gPlayer = w.p;
    for (const bool band : {false, true}) {
        SCOPED_TRACE(band);
        pl0046* d = Make(2);
        ASSERT_NE(d, nullptr);
        d->bandEffectOn = band ? 1 : 0;
        played.clear();
        d->Dismiss();
        Frame(d);
        EXPECT_EQ(std::count(played.begin(), played.end(), 253), band ? 1 : 0);
        EXPECT_EQ(d->bandEffectOn, 0);
    }
    SetObjSoundPort(saved);
    InstallObjectSoundTables(nullptr, 0);
}

// Set down, the double takes the companion's place in its own post step.
TEST_F(PlayerDoubleTest, TheFirstVariantTakesTheCompanionsPlaceInItsPostStep)
{
    gPlayer = w.p;
    pl0046* d = Make(1);
    ASSERT_NE(d, nullptr);
    auto* her = w.MakeBare<cGameObj>(0x20000);
    ASSERT_NE(her, nullptr);
    her->Position() = D3DXVECTOR4(3.0f, 0.5f, -2.0f, 1.0f);
    her->Angles() = D3DXVECTOR4(0.0f, 1.25f, 0.0f, 0.0f);
    gCompanion.Set(her);
    Frame(d);
    EXPECT_FLOAT_EQ(d->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(d->Position().z, -2.0f);
    EXPECT_FLOAT_EQ(d->Angles().y, 1.25f);
    // Without her it stays where it stood.
    gCompanion.Set(nullptr);
    her->Position() = D3DXVECTOR4(9.0f, 0.0f, 9.0f, 1.0f);
    Frame(d);
    EXPECT_FLOAT_EQ(d->Position().x, 3.0f);
}

// The return prompt: offered to a settled player within reach, not while
// the game holds prompts (word 6 bit 0x4000000), the player stands down or
// is out of reach.
TEST_F(PlayerDoubleTest, TheReturnPromptIsOfferedOnlyToASettledPlayerWithinReach)
{
    gPlayer = w.p;
    // The prompt manager asks the player's hooks whether it lives.
    struct cHooks {
        cInputGameHooks saved = InputHooks();
        cHooks()
        {
            cInputGameHooks hooks = saved;
            PlayerFillInputHooks(hooks);
            SetInputGameHooks(hooks);
        }
        ~cHooks() { SetInputGameHooks(saved); }
    } playerHooks;
    pl0046* d = Make(2);
    ASSERT_NE(d, nullptr);
    w.p->SetAction(cObj::kModeNormal, 0, 0, 0);
    struct cCase {
        const char* what;
        D3DXVECTOR4 at;
        bool hold, standDown, offered;
    };
    const cCase cases[] = {
        {"beside it", {0.0f, 0.0f, 3.0f, 1.0f}, false, false, true},
        {"3.6 across", {0.0f, 0.0f, 3.6f, 1.0f}, false, false, false},
        {"2.6 below", {0.0f, -2.6f, 0.0f, 1.0f}, false, false, false},
        {"prompts held", {0.0f, 0.0f, 1.0f, 1.0f}, true, false, false},
        {"standing down", {0.0f, 0.0f, 1.0f, 1.0f}, false, true, false},
    };
    for (const cCase& k : cases) {
        w.p->Position() = k.at;
        if (k.hold)
            GameFlags::SetBits(6, 0x4000000u);
        w.p->frame.mHurtFlag = k.standDown ? 1 : 0;
        gActionPromptManager.Clear();
        Frame(d);
        const ActionPromptManager::cSlot& slot = gActionPromptManager.slots[0];
        EXPECT_EQ(slot.conditionKind == 1 && slot.promptKind == 120, k.offered) << k.what;
        GameFlags::ClearWords(6, 1);
        w.p->frame.mHurtFlag = 0;
    }
    gActionPromptManager.Clear();
}

// The double wears the costume the player wears (a second costume here,
// whose pack has a cloth): its model and cloth, and no effect bank of its
// own; its release takes its costume part and loop with it.
TEST_F(PlayerDoubleTest, ItWearsTheCostumeThePlayerWearsWithItsCloth)
{
    constexpr std::int32_t kCostume = 0x10020;
    fixtures::Bytes pack = fixtures::BuildDat({
        {"pl0020.wmb", "wmb", demodata::WeaponPiecesModel(8, {{0, {0.0f, 0.0f, 0.0f}}})},
        {"pl0020.wtb", "wtb", demodata::TextureImage()},
        {"em1000_0_1.clp", "clp", fixtures::WriteClp(fixtures::ChainCloth(1, 3, 1))},
    });
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "pl0020.dat"), 1);
    const std::int32_t worn = w.p->mCostumeId;
    w.p->mCostumeId = kCostume;
    pl0046* d = Make(1);
    w.p->mCostumeId = worn;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->costumeId, kCostume);
    EXPECT_GT(d->mCloth[1].GetPointCount(), 0) << "the costume's cloth 1";
    EXPECT_EQ(d->mCloth[0].GetPointCount(), 0) << "a member the pack lacks";
    d->CreateChildren();
    Frame(d);
    d->Release();
    EXPECT_EQ(d->costumePart.Get(), nullptr);
    EXPECT_EQ(d->loopSound, 0u);
    FileRegistry::Remove(pack.data());
}

// Made in a costume with control bones, it runs the carrier-mesh step as
// its Init ends: mesh 3 takes its scroll and alpha from bone 147 before
// any frame.
TEST_F(PlayerDoubleTest, ItsInitCarriesTheCostumesMeshesFromTheControlBones)
{
    constexpr std::int32_t kCostume = 0x1004b;
    fixtures::WmbModel m = player_test::PlayerModel();
    m.meshes.resize(4, m.meshes.front());
    fixtures::WmbBone& carrier = m.bones[147];
    carrier.relative[0] = 0.25f;
    carrier.relative[1] = 0.5f;
    carrier.relative[2] = 0.5f;
    const fixtures::WmbImage wmb = fixtures::WriteWmb(m);
    fixtures::Bytes pack = fixtures::BuildDat({
        {"pl004b.wmb", "wmb", wmb.bytes},
        {"pl004b.wtb", "wtb", demodata::TextureImage()},
    });
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "pl004b.dat"), 1);
    const std::int32_t worn = w.p->mCostumeId;
    w.p->mCostumeId = kCostume;
    pl0046* d = Make(1);
    w.p->mCostumeId = worn;
    ASSERT_NE(d, nullptr);
    const cModelMesh* mesh = d->GetMesh(3);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FLOAT_EQ(mesh->GetUvScroll()[0], 0.75f);
    EXPECT_FLOAT_EQ(mesh->GetUvScroll()[1], 0.5f);
    EXPECT_FLOAT_EQ(mesh->DrawState()->colour[3], 0.5f);
    EXPECT_NE(d->GetBone(147)->flags & 0x10000u, 0u);
    EXPECT_NE(d->GetMesh(0)->GetFlags() & cModelMesh::kShown, 0u) << "bone 145 keeps mesh 0 in its texture";
    d->Release();
    FileRegistry::Remove(pack.data());
}

} // namespace
