// The tumbling body bm0701 (damping, gravity, pad bits, the identity turn,
// the contacts' turn) and bm032b on gm0165.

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

// A body every corner of which touches a floor below it.
class cFloorBody : public bm0701 {
public:
    using bm0701::bm0701;
    // Decides whether ProbeCorner reports a contact. It starts false so that the first PreUpdate
    // of a test runs in free fall, where only gravity and the 0.99 damping act.
    bool floor = false;
    // Counts calls to ProbeCorner whether or not they report a contact, so one PreUpdate in free
    // fall still leaves 4 here.
    int probes = 0;

protected:
    // Puts the contact 0.4 below the corner it is given, with a normal straight up. Position
    // carries w 1 and the normal w 0. With no floor it returns 0 and leaves info untouched.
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
    // The base set-up runs first, then the class of bm0701 is replaced, so objects made afterwards
    // under 0xc0701 are cFloorBody. The pad is zeroed because held bits would push the body and
    // spoil the velocities expected below.
    void SetUp() override
    {
        BreakFixture::SetUp();
        MakeClassAs<cFloorBody>(ObjClasses::bm0701);
        gPadState[0] = Hw::cPadState{};
    }
    // Undoes the changes to globals before the base tears down, so neither pad bits nor a changed
    // gPlayer reach the next test.
    void TearDown() override
    {
        gPadState[0] = Hw::cPadState{};
        gPlayer = saved;
        BreakFixture::TearDown();
    }
    // Makes an object ready for single frames. The model is given before Init, and null comes back
    // if either creation or Init fails, so callers assert on the result.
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
        // With a scale of 1 a PreUpdate counts as one whole frame, which the per-frame figures in
        // the tests rely on.
        o->timeScaleHandle.SetOwnScale(1.0f);
        return o;
    }
    // Read when the fixture is constructed, before SetUp, so it holds the player from before the
    // test.
    cGameObj* saved = gPlayer;
};

TEST_F(Thrown, Bm0701FourContactsKeepPointNineNineTimesPointFourToTheFourth)
{
    auto* b = MakeObj<cFloorBody>(0xc0701);
    ASSERT_NE(b, nullptr);
    b->PreUpdate();
    EXPECT_EQ(b->probes, 4);
    // Gravity is added before damping, so the speed after one frame is already multiplied by 0.99.
    EXPECT_NEAR(b->v.y, -bm0701::kGravity * 0.99f, 1e-6f) << "only gravity";
    EXPECT_EQ(b->v.x, 0.0f);
    EXPECT_EQ(b->v.z, 0.0f);
    b->floor = true;
    b->PreUpdate();
    // Each touching corner multiplies the damping by 0.4, so four give 0.99 * 0.0256 = 0.025344.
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
    // The push is what is missing from a distance of 0.5: a point 0.4 away from the contact gives
    // 0.5 - 0.4 = 0.1 along the normal.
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
    // Copied now because PreUpdate writes the new turn into the bone.
    const D3DXVECTOR4 before = bone->rotation;
    b->PreUpdate();
    D3DXVECTOR4 turn;
    QuaternionToEulerW1(&turn, b->previousQ, bm0701::kEulerOrder);
    // A turn of zero would let the three comparisons below pass as 0 against 0.
    EXPECT_GT(std::fabs(turn.x) + std::fabs(turn.y) + std::fabs(turn.z), 0.0f);
    EXPECT_NEAR(b->w.x, turn.x * b->angularDamping.x, 1e-5f);
    EXPECT_NEAR(b->w.y, turn.y * b->angularDamping.y, 1e-5f);
    EXPECT_NEAR(b->w.z, turn.z * b->angularDamping.z, 1e-5f);
    D3DXQUATERNION own, both;
    QuaternionFromEuler(&own, D3DXVECTOR3(before.x, before.y, before.z), bm0701::kEulerOrder);
    // D3DX applies the first quaternion first, so this is the bone's own rotation followed by the
    // frame's turn. Swapping them gives other angles.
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
        // Cleared for each case so that the push of the previous direction is not added. One push
        // of 0.05 then ends as 0.0495 after damping. The y speed is left out because gravity
        // changes it as well.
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
        // Compared exactly, since a zero vector, a nearly equal one and a nearly opposite one must
        // give the identity itself and not a very small or half turn.
        EXPECT_EQ(t.w, 1.0f);
        EXPECT_EQ(t.x, 0.0f);
    }
    // A quarter turn about z has the sine of half its angle in z, which is sin 45 degrees or about
    // 0.7071.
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
    // Both conditions hold only now: the parent is a gm0165 and its broken word is not 0. The prop
    // then turns inactive and is moved to x 10000.
    machine->broken = 1;
    prop->Update();
    EXPECT_EQ(prop->IsActive(), 0);
    EXPECT_EQ(prop->Position().x, 10000.0f);
}

} // namespace
