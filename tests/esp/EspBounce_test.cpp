// The bouncing particle and the bouncing model: the start checks, the test
// every fourth frame against a floor room, reflection and damping, the
// bounce count and actions, follow-ups and their rotation, and the
// player's push.

#include "EspModelPack.h"
#include "esp/EspTypeTable.h"
#include "esp/type/EspBounceModel.h"
#include "esp/type/EspBounceParticle.h"
#include "obj/cObjMot.h"

#include <cmath>

namespace {

using namespace esp_test;

// The floor room under the effects.
class EspBounceTest : public cModelTypeTest {
protected:
    void SetUp() override
    {
        cModelTypeTest::SetUp();
        // The room is a member and thus built before SetUp runs. A failed fatal assertion here
        // keeps the test body from running without a floor.
        ASSERT_TRUE(room.ready);
    }
    // Puts the particle at (1, 1, 1) falling by 0.4 a frame, drifting by
    // 0.2 along x, and runs updates until it has left `frames` or died;
    // answers the frame of the first hit (0: none).
    template <typename T>
    static int Fall(T* p, int frames)
    {
        p->position = D3DXVECTOR4(1, 1, 1, 1);
        p->velocity = D3DXVECTOR4(0.2f, -0.4f, 0, 0);
        p->accel = p->worldAccel = D3DXVECTOR4(0, 0, 0, 0);
        // The tested path has to begin at the new place, not where the particle was before it was
        // moved here.
        p->bounce.lastTestPosition = p->position;
        // A countdown of 1 puts the first test in frame 1 and the next in frame 5. Falling from y
        // 1 by 0.4 a frame, the particle crosses the floor at 0 in frame 3, but the hit only shows
        // in frame 5.
        p->bounce.testCountdown = 1.0f;
        const std::int32_t before = p->bounce.bouncesLeft;
        for (int k = 1; k <= frames && p->IsAlive(); ++k) {
            p->Update();
            // The count drops even when bounces are unlimited, from -1 to -2, so a change marks
            // the hit. It is compared before the loop asks IsAlive again, so a particle that dies
            // by its hit still reports the frame.
            if (p->bounce.bouncesLeft != before)
                return k;
        }
        return 0;
    }

    cFloorRoom room;
};

// After the hit type come the speed kept along the normal and along the surface in percent, the
// number of bounces with 0 for no limit, and the action at a hit.
std::vector<std::int16_t> BounceWords(std::int16_t hit, std::int16_t wk1, std::int16_t wk2, std::int16_t wk3,
                                      std::int16_t wk4, std::int16_t wk5 = 0)
{
    return {hit, wk1, wk2, wk3, wk4, wk5};
}

} // namespace

TEST(EspBounceSurface, FollowUpRotationOfTheHitNormal)
{
    // The angles are in radians, 1.5707964 being a quarter turn; a normal pointing straight up
    // gives no rotation.
    const struct {
        D3DXVECTOR3 n, want;
    } cases[] = {
        {{0, 1, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 1.5707964f, -1.5707964f}},
        {{0, 0, 1}, {1.5707964f, 0, 0}},
    };
    for (const auto& c : cases) {
        const D3DXVECTOR3 r = EspParticle::SurfaceRotation(c.n);
        EXPECT_NEAR(r.x, c.want.x, 1e-5f) << c.n.x << c.n.y << c.n.z;
        EXPECT_NEAR(r.y, c.want.y, 1e-5f);
        EXPECT_NEAR(r.z, c.want.z, 1e-5f);
    }
}

TEST_F(EspBounceTest, ParticleStartChecks)
{
    // Each refused case differs from the plain one in a single value, so its message must come
    // from that value. WK4 -1 gets the message of 4, so the check covers negative values too.
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        std::int16_t detach;
        const char* message;
        bool starts;
    } cases[] = {
        {"plain", BounceWords(1, 50, 50, 0, 0), 0, nullptr, true},
        {"detached", BounceWords(1, 50, 50, 0, 0), 5, "releaseTime は0に設定してください", false},
        {"hit type 4", BounceWords(4, 50, 50, 0, 0), 0, "当たりタイプ[4](wk0)が不正です", false},
        {"WK1 101", BounceWords(1, 101, 50, 0, 0), 0, "Wk1（跳ね返り減衰値）は100以下に設定してください", false},
        {"WK2 101", BounceWords(1, 50, 101, 0, 0), 0, "Wk2（跳ね返り減衰値）は100以下に設定してください", false},
        {"WK4 4", BounceWords(1, 50, 50, 0, 4), 0, "Wk4  跳ね返り時の処理タイプは3以下に設定してください", false},
        {"WK4 -1", BounceWords(1, 50, 50, 0, -1), 0, "Wk4  跳ね返り時の処理タイプは3以下に設定してください", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Entry e = ModelTypeEntry(10, c.words);
        Put16(e, Ef2::kEntryDetachFrame, static_cast<std::uint16_t>(c.detach));
        EspInstance* p = Run(e, 0, {}, c.starts);
        EXPECT_EQ(p != nullptr, c.starts);
        if (c.message != nullptr) {
            EXPECT_NE(lastLog.find(c.message), std::string::npos) << lastLog;
        }
        Clear();
    }
}

TEST_F(EspBounceTest, ParticleBouncesByCountAndAction)
{
    // WK1 50 turns the fall of 0.4 into 0.2 upward and WK2 100 keeps the 0.2 along x; WK1 0 with
    // WK2 50 leaves 0 and 0.1, a slide. Action 2 dies with a follow-up at the first hit, while
    // action 3 dies without one as the single bounce is used up.
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        float timeScale;
        int hitFrame;      // 0: no test reaches the floor
        std::int32_t left; // bounces left after the hit
        bool alive;
        D3DXVECTOR3 velocity; // after the hit
        int roots;            // follow-up calls made, plus the first root
    } cases[] = {
        {"unlimited, bounce only", BounceWords(1, 50, 100, 0, 0), 1.0f, 5, -2, true, {0.2f, 0.2f, 0}, 1},
        {"unlimited, vanish at the first hit", BounceWords(1, 50, 100, 0, 2), 1.0f, 5, -2, false, {0.2f, 0.2f, 0}, 2},
        {"one bounce, vanish", BounceWords(3, 50, 100, 1, 3), 1.0f, 5, 0, false, {0, 0, 0}, 1},
        {"two bounces, follow-up", BounceWords(1, 50, 100, 2, 1), 1.0f, 5, 1, true, {0.2f, 0.2f, 0}, 2},
        {"WK1 0 slides", BounceWords(3, 0, 50, 0, 0), 1.0f, 5, -2, true, {0.1f, 0, 0}, 1},
        {"no collision", BounceWords(0, 50, 50, 0, 0), 1.0f, 0, -1, true, {0.2f, -0.4f, 0}, 1},
        {"time scale 0 never tests", BounceWords(1, 50, 50, 0, 0), 0.0f, 0, -1, true, {0.2f, -0.4f, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Entry e = ModelTypeEntry(10, c.words);
        PutF(e, Ef2::kEntryTimeScale, c.timeScale);
        auto* p = static_cast<EspBounceParticle*>(Run(e, 0));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Fall(p, 8), c.hitFrame);
        EXPECT_EQ(p->bounce.bouncesLeft, c.left);
        EXPECT_EQ(p->IsAlive(), c.alive);
        EXPECT_NEAR(p->velocity.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(p->velocity.y, c.velocity.y, 1e-5f);
        if (c.hitFrame != 0) {
            // The hit sets the particle back onto the floor, although five frames of falling would
            // have taken it to -1.
            EXPECT_NEAR(p->worldPos.y, 0.0f, 1e-4f);
        }
        EXPECT_EQ(cEffectSystem::CountType(kEspTypeRoot, false), c.roots);
        // Clear comes last because the checks above still read the fields of effects that have
        // died.
        Clear();
    }
}

TEST(EspBounceModelRules, FollowUpsByAction)
{
    EspBounceModel m;
    // With three bounces the hits leave 2, 1 and 0. Actions 1 and 2 follow up at each, 4 at the
    // first only, 5 at the last only, 0 and 3 at none.
    m.firstBounces = 3;
    const struct {
        std::int32_t action;
        bool at[3]; // at bounces left 2, 1, 0
    } cases[] = {
        {0, {false, false, false}}, {1, {true, true, true}}, {2, {true, true, true}},
        {3, {false, false, false}}, {4, {true, false, false}}, {5, {false, false, true}},
    };
    for (const auto& c : cases) {
        m.bounce.bounceAction = c.action;
        for (int left = 2; left >= 0; --left)
            EXPECT_EQ(m.FollowsUp(left), c.at[2 - left]) << c.action << " " << left;
    }
}

TEST_F(EspBounceTest, ModelStartChecksBouncesAndStartCall)
{
    {
        SCOPED_TRACE("primitive type 1");
        Ef2Entry e = ModelTypeEntry(32, BounceWords(1, 50, 50, 0, 0));
        Put16(e, Ef2::kEntryPrimitive, 1);
        EXPECT_EQ(Run(e, 1, {}, false), nullptr);
        EXPECT_NE(lastLog.find("0番以外のプリミティブタイプは使用出来ません。"), std::string::npos) << lastLog;
        Clear();
    }
    {
        SCOPED_TRACE("WK4 6");
        // The model allows actions up to 5, two more than the particle, so 6 is the first refused.
        EXPECT_EQ(Run(ModelTypeEntry(32, BounceWords(1, 50, 50, 0, 6)), 1, {}, false), nullptr);
        EXPECT_NE(lastLog.find("Wk4  跳ね返り時の処理タイプは5以下に設定してください"), std::string::npos);
        Clear();
    }
    {
        SCOPED_TRACE("three bounces, follow-up at the first; a start call onto the model");
        std::vector<std::int16_t> words = BounceWords(1, 100, 100, 3, 4, 7);
        words.resize(13);
        words[11] = 1;
        words[12] = 7;
        auto* m = static_cast<EspBounceModel*>(Run(ModelTypeEntry(32, words), 1));
        ASSERT_NE(m, nullptr);
        // The start call has made a second root before any bounce; the follow-up at the first hit
        // adds the third.
        EXPECT_EQ(cEffectSystem::CountType(kEspTypeRoot, false), 2);
        EXPECT_EQ(Fall(m, 8), 5);
        EXPECT_EQ(m->bounce.bouncesLeft, 2);
        EXPECT_NEAR(m->position.y, 0.0f, 1e-4f);
        EXPECT_NEAR(m->velocity.y, 0.4f, 1e-5f);
        EXPECT_EQ(cEffectSystem::CountType(kEspTypeRoot, false), 3);
        ASSERT_NE(m->modelObj, nullptr);
        // _42 is the y translation of the world matrix, so the model object must have followed the
        // correction to the floor.
        EXPECT_NEAR(m->modelObj->Root().world._42, m->position.y, 1e-4f);
        Clear();
    }
}

// Each push moves the model out to the sphere's surface and adds the depth times the factor to its
// speed. From 0.25 the pushes cover 0.2 to reach 0.45 and then 0.25 to reach 0.7, so the speed is
// 0.45. With factor 0.5 a model at 0.5 still moves to 0.7 but gains 0.1 instead of 0.2.
TEST(EspBounceModelRules, TheBodySpheresPushTheModel)
{
    // Bone 6 (radius 0.45) and bone 0 (radius 0.7), both at the origin.
    const struct {
        const char* what;
        float at; // the model's x
        float factor;
        float pushed; // x after both pushes
        float speed;
    } cases[] = {
        {"inside bone 0 only", 0.5f, 1.0f, 0.7f, 0.2f},
        {"inside both", 0.25f, 1.0f, 0.7f, 0.45f},
        {"factor 0.5", 0.5f, 0.5f, 0.7f, 0.1f},
        {"outside", 1.0f, 1.0f, 1.0f, 0.0f},
        {"at the bones: no direction", 0.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EspBounceModel m;
        m.pushFactor = c.factor;
        m.position = m.worldPos = D3DXVECTOR4(c.at, 0, 0, 1);
        m.PushFrom(D3DXVECTOR3(0, 0, 0), 0.45f);
        // The second push has to start from where the first left the model.
        m.worldPos = m.position;
        m.PushFrom(D3DXVECTOR3(0, 0, 0), 0.7f);
        EXPECT_NEAR(m.position.x, c.pushed, 1e-5f);
        EXPECT_NEAR(m.velocity.x, c.speed, 1e-5f);
        // At the centre of a sphere the distance is 0, and normalising it would give values that
        // are not finite.
        EXPECT_TRUE(std::isfinite(m.velocity.y) && std::isfinite(m.position.y));
    }
    EspBounceModel alone;
    alone.PushByPlayer(); // no player: nothing happens
    EXPECT_EQ(alone.velocity.x, 0.0f);
}
