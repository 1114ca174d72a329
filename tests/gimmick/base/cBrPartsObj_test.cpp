// The breakable-part base on a 24-part fixture object (the small row):
// the order tables and part bindings, the glow by hit points, strikes from
// behind and the cues by hit points, silence, no player, the six break
// steps and the speed rule, the pause of step 3, the inert end of parameter
// 1, recovery and regeneration, the camera take-over, the per-mesh fade.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "fixtures/wmb/WmbWriter.h"
#include "camera/CameraObjectRequests.h"
#include "effectobj/et000e.h"
#include "gimmick/base/cBrPartsObj.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSmallId = 0x501b9;
constexpr int kMotionFrames = 30;
// A type outside the kinds that skip damage (0, 1, 4-7).
constexpr int kDamageType = 8;

struct BrParts : GimmickFixture {
    cGimmickTestPlayer player;
    cDmgWk volume;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        gPlayer = &player;
        PlacePlayer(0.0f, 4.0f);
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        GimmickFixture::TearDown();
    }
    void PlacePlayer(float x, float z) { Place(player, x, z); }
    // The place and the root matrix (where a strike says its attacker stands).
    static void Place(cGameObj& o, float x, float z)
    {
        o.Position() = D3DXVECTOR4(x, 0.0f, z, 1.0f);
        o.Root().world._41 = x, o.Root().world._42 = 0.0f, o.Root().world._43 = z;
        o.UpdateCenter();
    }
    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(frames, 1.0f)));
        return fixtures::WriteMot(mot);
    }
    // 24 bones; the meshes "BR01_000" ... and "BR00_000" ..., "polymsh";
    // the motions 000, 100, 200 and 300 of the object's name.
    void GivePartsPack(cObj& o, const char* name, int count = cBrPartsObj::kSmallParts)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(count);
        const fixtures::WmbMesh body = m.meshes[0];
        m.meshes.clear();
        char text[32];
        for (int group : {1, 0})
            for (int i = 0; i < count; ++i) {
                std::snprintf(text, sizeof text, "BR%02d_%03d", group, i);
                m.meshes.push_back(body);
                m.meshes.back().name = text;
            }
        m.meshes.push_back(body);
        m.meshes.back().name = "polymsh";
        std::vector<fixtures::DatMember> files = {{"m.wmb", "wmb", fixtures::WriteWmb(m).bytes, false},
                                                  {"m.wtb", "wtb", bank.bytes, false}};
        for (int n : {0x000, 0x100, 0x200, 0x300}) {
            std::snprintf(text, sizeof text, "%s_%03x.mot", name, n);
            files.push_back({text, "mot", Motion(kMotionFrames), false});
        }
        packs.push_back(fixtures::BuildDat(files));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    template <class T = cBrPartsObj>
    T* MakeParts(std::uint32_t id = kSmallId)
    {
        auto* o = Make<T>(id);
        if (o == nullptr)
            return nullptr;
        char name[8];
        std::snprintf(name, sizeof name, "gm%04x", static_cast<unsigned>(id & 0xffff));
        GivePartsPack(*o, name, static_cast<int>(o->partCount));
        if (o->Init() != 1)
            return nullptr;
        volume.SetSphere(1, &o->hitOwner, -1, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 3.0f);
        o->hitList = &volume;
        o->hitCount = 1;
        o->UpdateCenter();
        return o;
    }
    void Strike(cBrPartsObj& o, int power, int type = kDamageType)
    {
        volume.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f));
        volume.attacker = &player.hitOwner;
        o.PreUpdate();
    }
    static void Frame(cBrPartsObj& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
    }
    static float Red(const cBrPartRecord& r)
    {
        const cMeshDrawState* d = r.mesh != nullptr ? r.mesh->DrawState() : nullptr;
        return d != nullptr ? d->colour[0] : -1.0f;
    }
};

TEST(BrPartsTables, TheOrderTablesKeepTheirRepeats)
{
    const auto check = [](const auto& table, int twice, int never) {
        std::multiset<int> seen(table.begin(), table.end());
        EXPECT_EQ(seen.count(twice), 2u);
        EXPECT_EQ(seen.count(never), 0u);
        EXPECT_EQ(seen.size(), table.size());
    };
    check(cBrPartsObj::kLargeOrder, 37, 27);
    check(cBrPartsObj::kSmallOrder, 3, 23);
    EXPECT_EQ(cBrPartsObj::kLargeOrder[0], 36);
    EXPECT_EQ(cBrPartsObj::kLargeOrder[39], 15);
    EXPECT_EQ(cBrPartsObj::kSmallOrder[0], 22);
    EXPECT_EQ(cBrPartsObj::kSmallOrder[23], 3);
}

TEST_F(BrParts, TheSmallRowBindsItsPartsFromZeroWithItsOwnTable)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->partCount, 24u);
    EXPECT_EQ(o->hp, cBrPartsObj::kMaxHp);
    EXPECT_STREQ(o->motionName, "gm01b9");
    char name[16];
    for (int i = 0; i < 24; ++i) {
        std::snprintf(name, sizeof name, "BR01_%03d", i);
        ASSERT_NE(o->partRecords[i].mesh, nullptr) << i;
        EXPECT_STREQ(o->partRecords[i].mesh->GetNameText(), name);
        EXPECT_EQ(o->partRecords[i].order, cBrPartsObj::kSmallOrder[static_cast<std::size_t>(i)]);
    }
    EXPECT_NE(o->FindMesh("BR01_005")->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_EQ(o->FindMesh("BR00_005")->GetFlags() & cModelMesh::kShown, 0u);
    o->ShowBroken();
    std::snprintf(name, sizeof name, "BR00_%03d", 0);
    EXPECT_STREQ(o->partRecords[0].mesh->GetNameText(), name);
    EXPECT_FLOAT_EQ(o->partRecords[0].mesh->DrawState()->uv2[0], 1.0f);
    EXPECT_EQ(o->FindMesh("BR01_005")->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_TRUE(o->FindMotion(0x300));
    EXPECT_FALSE(o->FindMotion(0x400));
    o->SetMotionName("abcdefgh");
    EXPECT_STREQ(o->motionName, "abcdef");
}

TEST_F(BrParts, NoPartGlowsAbove1550AndAtZeroHeatStaysWithinItsBound)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    const struct {
        int hp, threshold;
    } cases[] = {{1600, -1}, {1551, -1}, {1550, 4}, {800, 13}, {0, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(o->GlowThreshold(c.hp), c.threshold) << c.hp;
    o->timeScale = 1.0f;
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken);
        if (broken)
            o->SetBroken();
        o->SetPartGlow(1.0f);
        for (int f = 0; f < 200; ++f)
            o->UpdatePartGlow(o->GlowThreshold(0));
        const float heat = broken ? 0.4f : 0.2f;
        for (int i = 0; i < 24; ++i) {
            EXPECT_NEAR(o->partRecords[i].glow, 1.0f - heat, 1e-5f) << i;
            EXPECT_NEAR(Red(o->partRecords[i]), 8.0f * heat + 1.0f - heat, 1e-4f) << i;
        }
        // Hit points above the line: every part cools back to no glow.
        for (int f = 0; f < 200; ++f)
            o->UpdatePartGlow(o->GlowThreshold(1600));
        EXPECT_FLOAT_EQ(o->partRecords[7].glow, 1.0f);
    }
}

// A settled glow leaves the meshes alone; whatever else wrote a mesh's
// colour, whole, packed or its alpha alone, the next glow frame leaves the
// mesh as SetColor of the glow colour and the mesh's alpha would.
TEST_F(BrParts, EachGlowFrameLeavesTheColourSetColorWouldGive)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    o->timeScale = 1.0f;
    o->SetPartGlow(1.0f);
    for (int f = 0; f < 160; ++f) {
        if (f == 100 || f == 130) {
            o->partRecords[0].mesh->SetColorPacked(0x11223344u);
            o->partRecords[1].mesh->SetAlpha(0.25f);
            o->partRecords[2].mesh->SetColor(0.1f, 0.2f, 0.3f, 0.4f);
            o->partRecords[3].mesh->SetColor2(0.5f, 0.5f, 0.5f, 0.5f);
        }
        // Heating up, settled at the bound from about frame 25, then cooling.
        o->UpdatePartGlow(o->GlowThreshold(f < 140 ? 0 : 1600));
        for (int i = 0; i < 24; ++i) {
            const cBrPartRecord& r = o->partRecords[i];
            const cMeshDrawState* d = r.mesh->DrawState();
            ASSERT_NE(d, nullptr);
            const float heat = 1.0f - r.glow, cool = 1.0f - heat;
            EXPECT_EQ(d->colour[0], 8.0f * heat + cool) << f << " " << i;
            EXPECT_EQ(d->colour[1], 4.8f * heat + cool) << f << " " << i;
            EXPECT_EQ(d->colour[2], 3.0f * heat + cool) << f << " " << i;
            const std::uint32_t packed = d->packedColour;
            r.mesh->SetColor(d->colour[0], d->colour[1], d->colour[2], d->colour[3]);
            EXPECT_EQ(d->packedColour, packed) << f << " " << i;
        }
        EXPECT_EQ(o->partRecords[1].mesh->DrawState()->colour[3], f < 100 ? 1.0f : 0.25f) << f;
        EXPECT_EQ(o->partRecords[2].mesh->DrawState()->colour[3], f < 100 ? 1.0f : 0.4f) << f;
    }
}

TEST_F(BrParts, StrikesFromBehindNeverDamageAndCuesFollowTheHitPoints)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    PlacePlayer(0.0f, -4.0f);
    Strike(*o, 500);
    EXPECT_EQ(o->hp, cBrPartsObj::kMaxHp);
    // An attacker behind, whatever the player's place: ignored.
    PlacePlayer(0.0f, 4.0f);
    cGimmickTestPlayer other;
    Place(other, 0.0f, -3.0f);
    volume.SetHit(kDamageType, 500, D3DXVECTOR4(0, 0, 1, 0), D3DXVECTOR4(0, 1, -0.5f, 1));
    volume.attacker = &other.hitOwner;
    EXPECT_EQ(o->OnHit(volume), 0);
    EXPECT_EQ(o->HitFromBehind, 1);
    EXPECT_EQ(o->hp, cBrPartsObj::kMaxHp);
    const struct {
        int power, cue;
    } cues[] = {{0, 1}, {100, 2}, {800, 3}, {500, 0}};
    for (const auto& c : cues) {
        Strike(*o, c.power);
        EXPECT_EQ(o->lastCue, c.cue) << c.power;
    }
    EXPECT_EQ(o->hp, 200);
    const std::uint32_t played = o->cuesPlayed;
    o->BrFlags |= cBrPartsObj::kBrSilent;
    Strike(*o, 10);
    EXPECT_EQ(o->hp, 190);
    EXPECT_EQ(o->cuesPlayed, played);
    // Kinds 0, 1 and 4-7 take no damage.
    for (int kind : {0, 1, 4, 7})
        Strike(*o, 50, kind);
    EXPECT_EQ(o->hp, 190);
}

TEST_F(BrParts, WithoutAPlayerUpdateChangesNothing)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    gPlayer = nullptr;
    o->hp = 100;
    o->hitEffectCooldown = 5.0f;
    for (int f = 0; f < 10; ++f)
        Frame(*o);
    EXPECT_EQ(o->hp, 100);
    EXPECT_EQ(o->glowThreshold, -1);
    EXPECT_FLOAT_EQ(o->hitEffectCooldown, 5.0f);
    EXPECT_EQ(o->action, cBrPartsObj::kActionIdle);
    EXPECT_EQ(o->step, 0);
}

TEST_F(BrParts, TheBreakRunsItsSixStepsThenRecoversAndRegenerates)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    o->timeScale = 1.0f;
    Hw::cDebugCapture log;
    Strike(*o, cBrPartsObj::kMaxHp);
    EXPECT_NE(o->BrFlags & cBrPartsObj::kBrBroken, 0u);
    EXPECT_EQ(o->hp, cBrPartsObj::kMaxHp);
    EXPECT_EQ(o->action, cBrPartsObj::kActionBreak);
    EXPECT_NE(volume.flags & cDmgWk::kFlagExcluded, 0u);
    EXPECT_NE(log.Text().find("[gm01b9] broken"), std::string::npos);
    EXPECT_EQ(o->FindMesh("BR01_000")->GetFlags() & cModelMesh::kShown, 0u);
    std::vector<int> steps;
    int frames = 0, breakFrames = 0;
    for (; frames < 400 && o->action == cBrPartsObj::kActionBreak; ++frames) {
        o->Update();
        if (steps.empty() || steps.back() != o->step)
            steps.push_back(o->step);
        if (o->step == 1)
            ++breakFrames;
    }
    ASSERT_EQ(o->action, cBrPartsObj::kActionRecover);
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(o->breaking, 0);
    EXPECT_EQ(o->lastCue, 6);
    // Twice as fast before frame 15 of the break motion: fewer frames than it has.
    EXPECT_LT(breakFrames, kMotionFrames - 4);
    EXPECT_GT(breakFrames, kMotionFrames / 2 - 2);
    // Recovery: 0.16 a frame from the ratio the break left.
    o->hpRatio = 0.0f;
    int recover = 0;
    for (; recover < 20 && o->action == cBrPartsObj::kActionRecover; ++recover)
        o->Update();
    EXPECT_EQ(recover, 7);
    EXPECT_EQ(o->action, cBrPartsObj::kActionIdle);
    EXPECT_NE(o->flags.load() & cObj::kFlagTargetable, 0u);
    // Idle: after 40 frames without a strike, +4 a frame.
    o->hp = 1000;
    o->idleTime = 0.0f;
    for (int f = 0; f < 40; ++f)
        o->Update();
    EXPECT_EQ(o->hp, 1000);
    for (int f = 0; f < 5; ++f)
        o->Update();
    EXPECT_EQ(o->hp, 1020);
}

// Step 3's pause: the collapse motion and then the end delay; none of the
// motion with the skip bit; with the wait bit, until the player leaves the
// band of local z -3 to 3, however long the motion is.
TEST_F(BrParts, TheBreakPauseWaitsForItsMotionAndDelayOrForThePlayerToLeave)
{
    auto pauseFrames = [&](std::uint32_t bits, float delay, float playerZ) {
        cBrPartsObj* o = MakeParts();
        if (o == nullptr)
            return -1;
        PlacePlayer(0.0f, playerZ);
        o->timeScale = 1.0f;
        o->BrFlags |= bits;
        o->endDelay = delay;
        o->BeginBreak();
        int frames = 0;
        for (int f = 0; f < 300 && o->action == cBrPartsObj::kActionBreak && o->step <= 3; ++f) {
            o->Update();
            frames += o->step == 3 ? 1 : 0;
        }
        // 1000 more while still in the pause.
        return o->step > 3 || o->action != cBrPartsObj::kActionBreak ? frames : 1000 + frames;
    };
    const int plain = pauseFrames(0, 0.0f, 4.0f);
    ASSERT_GT(plain, 10) << "the collapse motion's frames";
    EXPECT_EQ(pauseFrames(0, 5.0f, 4.0f), plain + 4) << "then the end delay, from the motion's last frame";
    EXPECT_LT(pauseFrames(cBrPartsObj::kBrSkipCollapse, 0.0f, 4.0f), 3) << "no collapse motion";
    EXPECT_LT(pauseFrames(cBrPartsObj::kBrWaitPlayerLeaves, 0.0f, 4.0f), 3) << "the player is out of the band";
    EXPECT_GT(pauseFrames(cBrPartsObj::kBrWaitPlayerLeaves, 0.0f, 2.0f), 1000 + 250)
        << "held while the player stands in the band";
}

// Placement parameter 1: a break that ends with the player on the other
// side from the breaking strike leaves the object inert; strikes then take
// no damage.
TEST_F(BrParts, ParameterOneGoesInertWhenThePlayerEndsTheBreakOnTheOtherSide)
{
    const struct {
        std::uint32_t parameter;
        float endZ;
        bool inert;
    } cases[] = {{1, 4.0f, false}, {1, -4.0f, true}, {0, -4.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.parameter << " player at z " << c.endZ);
        cBrPartsObj* o = MakeParts();
        ASSERT_NE(o, nullptr);
        o->spawnWordA = c.parameter;
        o->timeScale = 1.0f;
        PlacePlayer(0.0f, 4.0f);
        Strike(*o, cBrPartsObj::kMaxHp);
        ASSERT_EQ(o->action, cBrPartsObj::kActionBreak);
        EXPECT_EQ(o->HitFromBehind, 0);
        PlacePlayer(0.0f, c.endZ);
        for (int f = 0; f < 400 && o->action == cBrPartsObj::kActionBreak; ++f)
            o->Update();
        ASSERT_EQ(o->action, cBrPartsObj::kActionRecover);
        EXPECT_EQ(o->TestStateBits(cBrPartsObj::kStateInert) != 0, c.inert);
        PlacePlayer(0.0f, 4.0f);
        const int hp = o->hp;
        o->EnableHits();
        Strike(*o, 300);
        EXPECT_EQ(o->hp, c.inert ? hp : hp - 300) << "no damage once inert";
    }
}

TEST_F(BrParts, TheBreakMotionSpeedsUpByIdBeforeFrameFifteen)
{
    // gm01b9 (every id but the three named): twice as fast before frame 15;
    // gm01ba: never sped up.
    const struct {
        std::uint32_t id;
        bool faster;
    } cases[] = {{kSmallId, true}, {0x501ba, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        cBrPartsObj* o = MakeParts(c.id);
        ASSERT_NE(o, nullptr);
        o->BeginBreak();
        int frames = 0;
        o->Update();
        for (; frames < 100 && o->step == 1; ++frames)
            o->Update();
        if (c.faster) {
            EXPECT_LT(frames, kMotionFrames - 4);
        } else {
            EXPECT_GE(frames, kMotionFrames - 2);
        }
    }
}

TEST_F(BrParts, InFrontWithinTheZoneItAsksForTheCameraUnlessTurnedOff)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    const struct {
        float x, z;
        bool off, asks;
    } cases[] = {{0.0f, 3.0f, false, true}, {0.0f, 3.0f, true, false}, {0.0f, 0.1f, false, false},
                 {0.0f, 7.0f, false, false}, {3.5f, 2.0f, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " off " << c.off);
        PlacePlayer(c.x, c.z);
        o->SetCameraTakeover(c.off ? 0 : 1);
        CameraObjectRequests::Reset();
        o->Update();
        EXPECT_EQ(o->cameraRequest.on, c.asks ? 1u : 0u);
        EXPECT_EQ(CameraObjectRequests::TakeTakeover(nullptr), c.asks) << "what reaches the camera";
        if (c.asks) {
            EXPECT_EQ(o->cameraRequest.serial, o->serial);
            EXPECT_FLOAT_EQ(o->cameraRequest.target.z, -10.0f);
            EXPECT_FLOAT_EQ(o->cameraRequest.distance, 10.0f);
        }
    }
}

// Two objects ask in one frame, the younger one last or first: the camera
// takes the older one's view.
TEST_F(BrParts, OfTwoTakeoversTheCameraIsGivenTheOlderObjects)
{
    cBrPartsObj* older = MakeParts();
    cBrPartsObj* younger = MakeParts();
    ASSERT_NE(older, nullptr);
    ASSERT_NE(younger, nullptr);
    ASSERT_LT(older->serial, younger->serial);
    younger->cameraEye = D3DXVECTOR4(0.0f, 2.0f, -20.0f, 1.0f);
    PlacePlayer(0.0f, 3.0f);
    for (bool olderFirst : {true, false}) {
        SCOPED_TRACE(olderFirst ? "older first" : "younger first");
        CameraObjectRequests::Reset();
        (olderFirst ? older : younger)->Update();
        (olderFirst ? younger : older)->Update();
        CameraObjectRequests::cTakeover t;
        ASSERT_TRUE(CameraObjectRequests::TakeTakeover(&t));
        EXPECT_EQ(t.serial, older->serial);
        EXPECT_FLOAT_EQ(t.target.z, -10.0f);
        EXPECT_FALSE(CameraObjectRequests::TakeTakeover(nullptr)) << "taken once";
    }
}

TEST_F(BrParts, APartAtAProbeItselfTakesNoPushFromItAndBumpsOnce)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    o->timeScale = 1.0f;
    // The break's sway (no strike push) during slow motion.
    o->SetAction(cObj::kModeNormal, cBrPartsObj::kActionBreak, 5, 0);
    o->physicsActive = 1;
    o->UpdateMatrices();
    const cModelNode* bone = o->GetBoneAt(0);
    ASSERT_NE(bone, nullptr);
    // The part point on the upper probe, 1.4 above the player: the lower
    // one (0.7 below it) pushes it up, the upper one, at distance 0, not at all.
    const D3DXVECTOR4 probe(0.0f, 1.4f, 4.0f, 0.0f);
    cBrPartPhysics& p = o->partPhysics[0];
    p.offset = D3DXVECTOR4(probe.x - bone->world._41, probe.y - bone->world._42, probe.z - bone->world._43, 0.0f);
    p.velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    SlowMotionManager::primaryRunning.store(1);
    const std::uint32_t cues = o->cuesPlayed;
    o->PostUpdate();
    SlowMotionManager::primaryRunning.store(0);
    EXPECT_FLOAT_EQ(p.velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(p.velocity.y, 0.1f);
    EXPECT_FLOAT_EQ(p.velocity.z, 0.0f);
    EXPECT_EQ(p.bumped, 1);
    EXPECT_EQ(o->cuesPlayed, cues + 1);
    EXPECT_EQ(o->lastCue, 8);
    EXPECT_TRUE(std::isfinite(o->GetBoneAt(0)->world._41));
    // Clamped to length 2.
    EXPECT_LE(std::sqrt(p.offset.x * p.offset.x + p.offset.y * p.offset.y + p.offset.z * p.offset.z), 2.0001f);
}

// The fade of each part mesh, the sight taken into the turned and scaled
// object's space once: each mesh steps from its own alpha as the one-mesh
// step would (eye inside its box, hidden, clear, far).
TEST_F(BrParts, EachPartMeshFadesFromItsOwnAlphaAsTheOneMeshStepSays)
{
    cBrPartsObj* o = MakeParts();
    ASSERT_NE(o, nullptr);
    o->Position() = D3DXVECTOR4(2.0f, 0.5f, -1.0f, 1.0f);
    o->Angles() = D3DXVECTOR4(0.0f, 0.7f, 0.0f, 0.0f);
    o->Scale() = D3DXVECTOR4(1.5f, 1.5f, 1.5f, 0.0f);
    o->UpdateMatrices();
    const D3DXMATRIX w = o->GetCenterNode() != nullptr ? o->GetCenterNode()->world : o->Root().world;
    cModelMesh* first = o->GetMesh(0);
    ASSERT_NE(first, nullptr);
    D3DXVECTOR3 inside;
    const D3DXVECTOR3 mid = (first->GetBoxCorner0() + first->GetBoxCorner1()) * 0.5f;
    D3DXVec3TransformCoord(&inside, &mid, &w);
    const struct {
        const char* name;
        D3DXVECTOR3 player, eye;
    } sights[] = {{"eye inside", D3DXVECTOR3(inside.x, inside.y, inside.z - 8.0f), inside},
                  {"hidden", D3DXVECTOR3(inside.x - 9.0f, inside.y, inside.z),
                   D3DXVECTOR3(inside.x + 9.0f, inside.y, inside.z)},
                  {"clear", D3DXVECTOR3(inside.x + 30.0f, inside.y, inside.z - 9.0f),
                   D3DXVECTOR3(inside.x + 30.0f, inside.y, inside.z + 9.0f)},
                  {"far", D3DXVECTOR3(200.0f, 0.0f, 0.0f), D3DXVECTOR3(210.0f, 0.0f, 0.0f)}};
    int taking = 0;
    for (const auto& c : sights) {
        SCOPED_TRACE(c.name);
        const ObjOcclusionFade::cSight sight = ObjOcclusionFade::MakeSight(c.player, c.eye);
        std::vector<float> want;
        taking = 0;
        for (int i = 0; i < o->GetMeshCount(); ++i) {
            cModelMesh* m = o->GetMesh(i);
            const float a = 0.05f * static_cast<float>(i % 20);
            m->SetFadeAlpha(a);
            const ObjOcclusionFade::cBounds b{m->GetBoxCorner0(), m->GetBoxCorner1(), m->GetSphereCentre(),
                                              m->GetRadius()};
            const bool takes = (m->GetFlags() & 0x1) != 0 && (m->GetFlags() & 0x4000000) != 0;
            taking += takes ? 1 : 0;
            const float step = o->GetFadeStep(), occluded = o->GetFadeAlpha();
            want.push_back(takes ? ObjOcclusionFade::FadeStep(sight, w, b, a, step, 0.0f, occluded) : a);
        }
        ObjOcclusionFade::PerMesh(*o, sight);
        for (int i = 0; i < o->GetMeshCount(); ++i)
            EXPECT_NEAR(o->GetMesh(i)->GetFadeAlpha(), want[static_cast<std::size_t>(i)], 1e-6f) << "mesh " << i;
    }
    EXPECT_GT(taking, 0) << "part meshes take part in the fade";
}

// The break's children take their push and the first one's place from
// their own queue at their first Update of the next frame: nothing is
// written into them from the parts object's update, and they are told
// again only when it changes.
TEST_F(BrParts, TheChildrenTakeTheirPushAndPlaceFromTheirQueueInTheNextFrame)
{
    struct cChildrenShown : cBrPartsObjN<cBrPartsObj::kSmallParts> {
        using cBrPartsObj::UpdateChildren;
    };
    MakeBaseAs<cCatalogueObj<cChildrenShown>>(ObjBase::RoomParts24);
    cChildrenShown* o = MakeParts<cChildrenShown>();
    ASSERT_NE(o, nullptr);
    ObjCommandQueue::Clear();
    et000e* kids[cBrPartsObj::kChildren] = {};
    for (int i = 0; i < cBrPartsObj::kChildren; ++i) {
        // The body block's own make step (its row is a content class).
        cObj* made = ObjClassMakeAs<et000e>(&ObjManager::Heap(), ObjClasses::et000e, nullptr);
        ASSERT_NE(made, nullptr);
        made->objId = et000e::kId;
        made->buildContext = &ObjManager::BuildContext();
        objects.push_back(made);
        kids[i] = static_cast<et000e*>(made);
        kids[i]->DisablePush();
        kids[i]->Position() = D3DXVECTOR4(-50.0f, 0.0f, static_cast<float>(i), 1.0f);
        o->children[i].Set(kids[i]);
    }
    const auto frame = [&kids] {
        ObjCommandQueue::BeginFrame();
        for (et000e* k : kids)
            k->Update();
    };
    // Far from the player: no slope start is queued beside them.
    const D3DXVECTOR4 nearPoint(40.0f, 1.0f, 40.0f, 1.0f);
    o->breaking = 1;
    o->UpdateChildren(nearPoint);
    kids[0]->Update();
    EXPECT_EQ(kids[0]->IsPushable(), 0) << "not in the frame it was told";
    EXPECT_FLOAT_EQ(kids[0]->Position().x, -50.0f);
    frame();
    for (et000e* k : kids)
        EXPECT_EQ(k->IsPushable(), 1);
    EXPECT_FLOAT_EQ(kids[0]->Position().x, 40.0f);
    EXPECT_FLOAT_EQ(kids[0]->Position().z, 40.0f);
    EXPECT_FLOAT_EQ(kids[1]->Position().x, -50.0f) << "only the first one moves";
    o->UpdateChildren(nearPoint);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "nothing changed, nothing told";
    o->breaking = 0;
    o->UpdateChildren(nearPoint);
    frame();
    for (et000e* k : kids)
        EXPECT_EQ(k->IsPushable(), 0);
    EXPECT_FLOAT_EQ(kids[0]->Position().z, o->childOffsets[0].z);
    ObjCommandQueue::Clear();
}

} // namespace
