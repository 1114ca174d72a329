// The thrown bomb bm0301 (armed after 15 frames, a hit's quiet vanish, the
// bounces and the spent timer, the free holder), the popping bm0302, the
// tumbling body bm0701 (damping, gravity, pad bits, the identity turn) and
// bm032b on gm0165.

#include "BreakFixture.h"

#include "effectobj/SoundLog.h"
#include "gimmick/gm01/gm0165.h"
#include "hit/cColck.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwMatrix.h"
#include "obj/Player.h"
#include "prop/break/BreakNames.h"
#include "prop/break/BreakThrown.h"

#include <cmath>

namespace {

using namespace break_test;

// A bomb whose ground probe reports a contact at the segment's end while on.
class cProbedBomb : public bm0301 {
public:
    using bm0301::bm0301;
    bool ground = false;

protected:
    int ProbeGround(cColInfo* info, const D3DXVECTOR4& from, const D3DXVECTOR4& to) override
    {
        static_cast<void>(from);
        if (!ground)
            return 0;
        info->position = to;
        return 1;
    }
};

// A body every corner of which touches a floor below it.
class cFloorBody : public bm0701 {
public:
    using bm0701::bm0701;
    bool floor = false;
    int probes = 0;

protected:
    int ProbeCorner(cColInfo* info, const D3DXVECTOR4& c, float r) override
    {
        static_cast<void>(r);
        ++probes;
        if (!floor)
            return 0;
        info->position = D3DXVECTOR4(c.x, c.y - 0.4f, c.z, 1.0f);
        info->normal = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
        return 1;
    }
};

struct Thrown : BreakFixture {
    void SetUp() override
    {
        BreakFixture::SetUp();
        MakeClassAs<cProbedBomb>(ObjClasses::bm0301);
        MakeClassAs<cFloorBody>(ObjClasses::bm0701);
        gPadState[0] = Hw::cPadState{};
    }
    void TearDown() override
    {
        gPadState[0] = Hw::cPadState{};
        gPlayer = saved;
        BreakFixture::TearDown();
    }
    template <class T>
    T* MakeObj(std::uint32_t id)
    {
        T* o = Make<T>(id);
        if (o == nullptr)
            return nullptr;
        GiveModel(*o);
        o->spawnFlags = 1;
        if (o->Init() != 1)
            return nullptr;
        o->timeScaleHandle.SetOwnScale(1.0f);
        return o;
    }
    static void Frame(bm0301& b)
    {
        b.PreUpdate();
        b.Update();
        b.PostUpdate();
    }
    cGameObj* saved = gPlayer;
};

TEST_F(Thrown, TheBombIsArmedOnlyFromItsSixteenthFrameAndKeepsWOne)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->hp, 1);
    EXPECT_EQ(b->flags.load() & cObj::kFlagCollision, 0u);
    bm0301Ops::SetVelocity(*b, D3DXVECTOR4(0.1f, 0.0f, 0.0f, 0.0f));
    b->velocity.w = 5.0f;
    bm0301Ops::Launch(*b);
    for (int f = 1; f <= 15; ++f) {
        Frame(*b);
        EXPECT_EQ(b->contactAttack, 0) << "frame " << f;
    }
    Frame(*b);
    EXPECT_EQ(b->contactAttack, 1);
    EXPECT_EQ(b->blast, 0);
    EXPECT_FLOAT_EQ(b->Position().w, 1.0f);
    EXPECT_NEAR(b->Position().x, 1.6f, 1e-4f);
    EXPECT_EQ(b->action, bm0301::kActionFly);
}

TEST_F(Thrown, AHitInFlightVanishesWithoutABlastAndRetires180FramesLater)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    ASSERT_NE(b, nullptr);
    b->Throw();
    Frame(*b);
    b->TakeHit();
    EXPECT_EQ(b->hp, 0);
    EXPECT_EQ(b->parameter, 1);
    for (int f = 1; f < 180; ++f) {
        Frame(*b);
        ASSERT_EQ(b->blast, 0) << f;
        ASSERT_EQ(b->contactAttack, 0) << f;
        ASSERT_FALSE(b->IsRetired()) << f;
    }
    EXPECT_EQ(b->IsActive(), 0);
    Frame(*b);
    EXPECT_TRUE(b->IsRetired());
}

TEST_F(Thrown, ARisingContactNeitherBouncesNorExplodesAndASpentTimerWaitsForAFallingOne)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    ASSERT_NE(b, nullptr);
    b->Throw();
    Frame(*b);
    b->actionTimer = -1.0f;
    b->verticalSpeed = 0.5f;
    b->ground = true;
    Frame(*b);
    EXPECT_EQ(b->action, bm0301::kActionFly) << "rising: no explosion";
    EXPECT_FLOAT_EQ(b->verticalSpeed, 0.49f) << "rising: no bounce";
    // Spent in the air: nothing until it falls onto the ground.
    b->ground = false;
    for (int i = 0; i < 60; ++i)
        Frame(*b);
    EXPECT_EQ(b->action, bm0301::kActionFly);
    EXPECT_LT(b->verticalSpeed, 0.0f);
    b->ground = true;
    Frame(*b);
    EXPECT_EQ(b->action, bm0301::kActionBlast);
    EXPECT_EQ(b->parameter, 0);
    // The blast: 30 frames of blast flags.
    int blasts = 0;
    for (int i = 0; i < 40; ++i) {
        Frame(*b);
        blasts += b->blast;
    }
    EXPECT_EQ(blasts, 30);
}

TEST_F(Thrown, AFallingContactBeforeTheTimerBouncesUpward)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    ASSERT_NE(b, nullptr);
    b->Throw();
    Frame(*b);
    b->verticalSpeed = -0.2f;
    b->actionTimer = 50.0f;
    b->ground = true;
    Frame(*b);
    EXPECT_EQ(b->action, bm0301::kActionFly);
    EXPECT_GE(b->verticalSpeed, 0.2f);
    EXPECT_LE(b->verticalSpeed, 0.3f);
}

TEST_F(Thrown, TheHolderCarriesTheBombUntilItRetires)
{
    auto* b = MakeObj<cProbedBomb>(0xc0301);
    cBreakObj* carrier = MakeReady(kBm0001);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(carrier, nullptr);
    bm0301Ops::AttachToCarrier(*b, nullptr, 2, D3DXVECTOR4(0, 0, 0, 1));
    EXPECT_EQ(b->Holder(), nullptr);
    carrier->Position() = D3DXVECTOR4(5.0f, 2.0f, 0.0f, 1.0f);
    carrier->UpdateMatrices();
    b->SetHolder(carrier, 0, D3DXVECTOR4(0.7f, 0.0f, 0.0f, 1.0f));
    b->PostUpdate();
    EXPECT_NEAR(b->Position().x, 5.7f, 1e-4f);
    EXPECT_NEAR(b->Position().y, 2.0f, 1e-4f);
    carrier->Retire();
    EXPECT_EQ(b->Holder(), nullptr);
    b->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    b->PostUpdate();
    EXPECT_EQ(b->Position().x, 0.0f) << "free once the holder retired";
}

TEST_F(Thrown, Bm0302PopsOnlyStrictlyInsideFiveUnits)
{
    auto* b = MakeObj<bm0302>(0xc0302);
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(player, nullptr);
    effectobj_test::cSoundLog sounds;
    b->Update();
    EXPECT_EQ(b->action, bm0302::kActionWait) << "no player";
    gPlayer = player;
    // In the player's category it measures nothing (the player's phase may
    // be writing its centre); the update order puts it one later.
    player->centre = b->centre;
    b->Update();
    EXPECT_EQ(b->action, bm0302::kActionWait) << "not after the player";
    b->category = player->category + 1;
    player->centre = b->centre + D3DXVECTOR4(5.0f, 0.0f, 0.0f, 0.0f);
    b->Update();
    EXPECT_EQ(b->action, bm0302::kActionWait) << "exactly 5";
    player->centre = b->centre + D3DXVECTOR4(0.0f, 0.0f, 4.99f, 0.0f);
    b->Update();
    EXPECT_EQ(b->action, bm0302::kActionPop);
    b->Update();
    EXPECT_EQ(Shown(*b), std::vector<std::string>{});
    b->Update();
    ASSERT_EQ(sounds.plays.size(), 1u) << "once";
    EXPECT_EQ(sounds.plays[0].bank, "room");
    EXPECT_EQ(sounds.plays[0].cue, bm0302::kRoomCue);
    EXPECT_FALSE(b->IsRetired());
}

TEST_F(Thrown, Bm0701FourContactsKeepPointNineNineTimesPointFourToTheFourth)
{
    auto* b = MakeObj<cFloorBody>(0xc0701);
    ASSERT_NE(b, nullptr);
    b->PreUpdate();
    EXPECT_EQ(b->probes, 4);
    EXPECT_NEAR(b->v.y, -bm0701::kGravity * 0.99f, 1e-6f) << "only gravity";
    EXPECT_EQ(b->v.x, 0.0f);
    EXPECT_EQ(b->v.z, 0.0f);
    b->floor = true;
    b->PreUpdate();
    const float kept = 0.99f * std::pow(0.4f, 4.0f);
    EXPECT_NEAR(b->linearDamping.x, kept, 1e-6f);
    EXPECT_NEAR(b->angularDamping.y, kept, 1e-6f);
    EXPECT_NEAR(b->v.y, b->vWork.y * kept, 1e-6f);
    // A contact straight below the body pushes it out by the probe's depth.
    const D3DXMATRIX& bone = b->GetBone(0)->world;
    const D3DXVECTOR3 under(bone._41, bone._42 - 1.0f, bone._43);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    b->vWork = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    b->ApplyContact(under, up, under + D3DXVECTOR3(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(b->vWork.y, 0.0f, 1e-6f) << "touching: no push";
    b->ApplyContact(under, up, under + D3DXVECTOR3(0.0f, 0.4f, 0.0f));
    EXPECT_NEAR(b->vWork.y, 0.1f, 1e-5f);
    EXPECT_NEAR(b->vWork.x, 0.0f, 1e-6f);
}

// The contacts' turns are carried as a quaternion through the four
// corners: the angular velocity kept is that turn's angles, damped, and bone
// 0 takes the turn on top of its own.
TEST_F(Thrown, Bm0701ContactTurnsEndAsTheAnglesOfTheFramesTurn)
{
    auto* b = MakeObj<cFloorBody>(0xc0701);
    ASSERT_NE(b, nullptr);
    cModelNode* bone = b->GetBone(0);
    ASSERT_NE(bone, nullptr);
    b->floor = true;
    b->w = D3DXVECTOR4(0.05f, -0.1f, 0.02f, 1.0f);
    bone->rotation = D3DXVECTOR4(0.1f, 0.2f, -0.3f, 1.0f);
    const D3DXVECTOR4 before = bone->rotation;
    b->PreUpdate();
    D3DXVECTOR4 turn;
    QuaternionToEulerW1(&turn, b->previousQ, bm0701::kEulerOrder);
    EXPECT_GT(std::fabs(turn.x) + std::fabs(turn.y) + std::fabs(turn.z), 0.0f);
    EXPECT_NEAR(b->w.x, turn.x * b->angularDamping.x, 1e-5f);
    EXPECT_NEAR(b->w.y, turn.y * b->angularDamping.y, 1e-5f);
    EXPECT_NEAR(b->w.z, turn.z * b->angularDamping.z, 1e-5f);
    D3DXQUATERNION own, both;
    QuaternionFromEuler(&own, D3DXVECTOR3(before.x, before.y, before.z), bm0701::kEulerOrder);
    D3DXQuaternionMultiply(&both, &own, &b->previousQ);
    D3DXVECTOR4 expected;
    QuaternionToEulerW1(&expected, both, bm0701::kEulerOrder);
    EXPECT_NEAR(bone->rotation.x, expected.x, 1e-4f);
    EXPECT_NEAR(bone->rotation.y, expected.y, 1e-4f);
    EXPECT_NEAR(bone->rotation.z, expected.z, 1e-4f);
    EXPECT_EQ(bone->rotation.w, before.w);
}

TEST_F(Thrown, Bm0701PadBitsPushItAndTurnsBetweenNearDirectionsAreIdentity)
{
    auto* b = MakeObj<cFloorBody>(0xc0701);
    ASSERT_NE(b, nullptr);
    const struct {
        std::uint32_t bits;
        float vx, vz;
    } cases[] = {{0x8, 0.0f, 0.05f}, {0x4, 0.0f, -0.05f}, {0x2, -0.05f, 0.0f}, {0x1, 0.05f, 0.0f}};
    for (const auto& c : cases) {
        b->v = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        gPadState[0].down = c.bits;
        b->PreUpdate();
        EXPECT_NEAR(b->v.x, c.vx * 0.99f, 1e-6f) << std::hex << c.bits;
        EXPECT_NEAR(b->v.z, c.vz * 0.99f, 1e-6f) << std::hex << c.bits;
    }
    gPadState[0].down = 0x4000;
    b->w = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    b->PreUpdate();
    EXPECT_NEAR(b->w.y, 0.20943951f * 0.99f, 1e-5f);
    gPadState[0].down = 0;
    const D3DXVECTOR3 x(1.0f, 0.0f, 0.0f);
    for (const D3DXVECTOR3& other : {D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(1.0f, 0.01f, 0.0f),
                                     D3DXVECTOR3(-1.0f, 0.001f, 0.0f)}) {
        const D3DXQUATERNION t = bm0701::TurnBetween(x, other, 1.0f);
        EXPECT_EQ(t.w, 1.0f);
        EXPECT_EQ(t.x, 0.0f);
    }
    const D3DXQUATERNION quarter = bm0701::TurnBetween(x, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f);
    EXPECT_NEAR(quarter.z, std::sqrt(0.5f), 1e-5f);
}

TEST_F(Thrown, Bm032bVanishesOnlyOnABrokenGm0165)
{
    auto* prop = MakeObj<bm032b>(0xc032b);
    cBreakObj* other = MakeReady(kBm0001);
    auto* machine = Make<gm0165>(gm0165::kId);
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(machine, nullptr);
    prop->Update();
    EXPECT_EQ(prop->IsActive(), 1) << "not attached";
    prop->attachParent = other;
    prop->Update();
    EXPECT_EQ(prop->IsActive(), 1) << "not gm0165";
    prop->attachParent = machine;
    machine->broken = 0;
    prop->Update();
    EXPECT_EQ(prop->IsActive(), 1) << "state word 0";
    machine->broken = 1;
    prop->Update();
    EXPECT_EQ(prop->IsActive(), 0);
    EXPECT_EQ(prop->Position().x, 10000.0f);
}

} // namespace
