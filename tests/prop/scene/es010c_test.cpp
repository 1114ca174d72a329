// The steered missile es010c against a scripted target (a fixture of
// em0500: a body whose weak point, bone 6, the test places): the stick's
// dead zone and the rate limit, the head-on window, the pitch limit, the
// hazards' stop within 12 units, the approach cue, the hazard shapes and
// the outcome reaching the player's queue for its next update.

#include "ScenePropFixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "file/FileRegistry.h"
#include "hw/input/cInputMapper.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "prop/scene/es010c.h"
#include "sound/SoundApi.h"

#include <cmath>
#include <vector>

namespace sceneprop_test {

namespace {

// em0500 as the missile sees it: a body with bone 6 (and bones 20-26 that
// a test may bring close).
struct cEm0500Fixture {
    cGameObj* body = nullptr;

    void Place(int bone, const D3DXVECTOR3& at)
    {
        if (cModelNode* n = body->GetBone(bone)) {
            D3DXMatrixIdentity(&n->world);
            n->world._41 = at.x;
            n->world._42 = at.y;
            n->world._43 = at.z;
        }
    }
};

struct MissileTest : ScenePropFixture {
    fixtures::Bytes pack;
    es010c* missile = nullptr;
    cGameObj* player = nullptr;
    cEm0500Fixture enemy;
    std::vector<SoundSeCall> sounds;
    // Objects made outside the factory.
    std::vector<cObj*> loose;

    void SetUp() override
    {
        ScenePropFixture::SetUp();
        fixtures::WmbImage model = fixtures::WriteWmb(fixtures::MotionTestModel(kBones));
        models.push_back(model);
        pack = fixtures::BuildDat({{"es010c.wmb", "wmb", models.back().bytes, false},
                                   {"es010c.wtb", "wtb", bank.bytes, false}});
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "es010c.dat"), 1);
        SoundSetSeObserver([this](const SoundSeCall& c) { sounds.push_back(c); });
        gInputMapper.recordE = Hw::cPadState{};
        gInputMapper.recordD = Hw::cPadState{};

        player = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        gPlayer = player;
        enemy.body = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ASSERT_NE(enemy.body, nullptr);
        loose.push_back(enemy.body);
        enemy.body->buildContext = &ObjManager::BuildContext();
        fixtures::WmbModel body = fixtures::MotionTestModel(kBones);
        for (int id : {6, 20, 21, 22, 24, 25, 26}) {
            fixtures::WmbBone b;
            b.id = id;
            b.parent = 0;
            body.bones.push_back(b);
        }
        models.push_back(fixtures::WriteWmb(body));
        ASSERT_EQ(enemy.body->LoadModel(models.back().bytes.data(), models.back().bytes.size(), bank.bytes.data(),
                                        bank.bytes.size()),
                  1);
        enemy.body->UpdateMatrices();
        // Every body bone far away; the weak point placed by each test.
        for (int b : {0, 1, 2, 3, 20, 21, 22, 24, 25, 26})
            enemy.Place(b, D3DXVECTOR3(50.0f, 50.0f, 50.0f));

        missile = Make<es010c>(es010c::kId);
        ASSERT_NE(missile, nullptr);
        ASSERT_EQ(missile->Init(), 1);
        missile->Activate();
        missile->target.Set(enemy.body);
    }
    void TearDown() override
    {
        SoundSetSeObserver({});
        gInputMapper.recordE = Hw::cPadState{};
        gPlayer = nullptr;
        DestroyAll();
        if (player != nullptr)
            player->Destroy(true);
        for (cObj* o : loose)
            o->Destroy(true);
        FileRegistry::Destroy();
        ScenePropFixture::TearDown();
    }
    void Stick(float x, float y)
    {
        gInputMapper.recordE.leftX = x;
        gInputMapper.recordE.leftY = y;
    }
    // The weak point at a point of the missile's frame (the missile at the
    // origin facing +z).
    void WeakPointAt(float x, float y, float z) { enemy.Place(6, D3DXVECTOR3(x, y, z)); }
    void Frame()
    {
        missile->Update();
        missile->PostUpdate();
    }
    // The outcomes queued for the player and due now.
    std::vector<int> Results()
    {
        std::vector<int> out;
        ObjCommandQueue::Drain(
            *player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* ctx) {
                if (c.command == kPlayerPairedActionEnd)
                    static_cast<std::vector<int>*>(ctx)->push_back(c.value);
            },
            &out);
        return out;
    }
};

TEST_F(MissileTest, AStickOfThreeHundredIsCentredAndTheRatesStopAtTheirLimit)
{
    missile->target.Clear();
    Stick(0.0f, 300.0f);
    Frame();
    EXPECT_EQ(missile->step, es010c::kFlight);
    EXPECT_EQ(missile->pitchRate, 0.0f) << "300 is centred";
    Stick(-301.0f, 301.0f);
    Frame();
    EXPECT_FLOAT_EQ(missile->pitchRate, es010c::kRateStep);
    EXPECT_FLOAT_EQ(missile->yawRate, es010c::kRateStep) << "x left turns the other way";
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FLOAT_EQ(missile->pitchRate, es010c::kRateMax);
    EXPECT_FLOAT_EQ(missile->yawRate, es010c::kRateMax);
    Stick(300.0f, -300.0f);
    const float rate = missile->pitchRate;
    Frame();
    EXPECT_FLOAT_EQ(missile->pitchRate, rate * 0.8f) << "decays once centred";
    // Without a target it flies on past any pitch.
    missile->Angles().x = 1.5f;
    Frame();
    EXPECT_EQ(missile->step, es010c::kFlight);
}

TEST_F(MissileTest, TheWeakPointCountsOnlyHeadOnAndAheadOfTheNose)
{
    struct Case {
        D3DXVECTOR3 weak;
        int step;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 2.0f}, es010c::kHit},       {{0.1f, -0.1f, 3.9f}, es010c::kHit},
        {{0.16f, 0.0f, 0.2f}, es010c::kFail},     {{0.0f, 0.0f, 4.5f}, es010c::kFlight},
        {{0.0f, 0.0f, -1.0f}, es010c::kFail},     {{0.3f, 0.0f, 2.0f}, es010c::kFlight},
    };
    for (const Case& c : cases) {
        missile->step = es010c::kFlight;
        missile->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        missile->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        missile->UpdateMatrices();
        // The flight moves 0.03 ahead before it looks.
        WeakPointAt(c.weak.x, c.weak.y, c.weak.z + es010c::kCruise);
        missile->Update();
        EXPECT_EQ(missile->step, c.step) << c.weak.x << " " << c.weak.y << " " << c.weak.z;
    }
    // Pitch past 1.4835298 fails.
    missile->step = es010c::kFlight;
    WeakPointAt(0.3f, 0.0f, 30.0f);
    missile->Angles().x = 1.4835298f + 0.001f;
    missile->Update();
    EXPECT_EQ(missile->step, es010c::kFail);
}

TEST_F(MissileTest, NoNewHazardWithinTwelveUnitsAndTheApproachCuePlaysOnce)
{
    missile->step = es010c::kFlight;
    missile->hazardCooldown = 0.0f;
    WeakPointAt(0.5f, 0.0f, 11.9f);
    Frame();
    EXPECT_EQ(missile->hazardCooldown, es010c::kNoMoreHazards);
    EXPECT_EQ(missile->hazard.Get(), nullptr);
    int warnings = 0;
    for (int i = 0; i < 5; ++i) {
        WeakPointAt(0.5f, 0.0f, 11.0f);
        Frame();
    }
    for (const SoundSeCall& c : sounds)
        warnings += c.cue == 10 && c.bank == "es010c" && c.object == enemy.body ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(missile->warned, 1);
}

TEST_F(MissileTest, AHazardHitsOnItsTrianglesWithinTwoHundredthsOfTheMissileOrItsNose)
{
    cGameObj* h = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(h, nullptr);
    loose.push_back(h);
    h->variant = 52;
    missile->hazard.Set(h);
    struct Case {
        D3DXVECTOR3 hazard;
        bool hits;
    };
    // Identity hazard frames: its quad in the plane z = hazard.z.
    const Case cases[] = {{{0.0f, 0.0f, 0.0f}, true},     {{0.0f, 0.0f, 0.019f}, true}, {{0.0f, 0.0f, 0.021f}, false},
                          {{0.0f, 0.0f, 0.2f}, true},     {{0.0f, 0.0f, 0.215f}, true}, {{0.5f, 0.0f, 0.0f}, false},
                          {{0.0f, 0.0f, -0.05f}, false}};
    missile->UpdateMatrices();
    for (const Case& c : cases) {
        D3DXMatrixIdentity(&h->Root().world);
        h->Root().world._41 = c.hazard.x;
        h->Root().world._42 = c.hazard.y;
        h->Root().world._43 = c.hazard.z;
        EXPECT_EQ(missile->HazardHitsMissile(), c.hits) << c.hazard.x << " " << c.hazard.z;
    }
    // The shapes by variant; any other takes row 51.
    EXPECT_EQ(es010c::ShapeOf(53).points[0][0], -0.04f);
    EXPECT_EQ(es010c::ShapeOf(7).variant, 51);
    missile->hazard.Clear();
    EXPECT_FALSE(missile->HazardHitsMissile());
}

TEST_F(MissileTest, TheOutcomeReachesThePlayerAtItsNextUpdate)
{
    // The hit: 60 frames of the slow-down, then 1 every frame.
    WeakPointAt(0.0f, 0.0f, 2.0f + es010c::kCruise);
    missile->step = es010c::kFlight;
    Frame();
    ASSERT_EQ(missile->step, es010c::kHit);
    int frames = 0;
    while (missile->resultSent == 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(Results().empty()) << "not within the frame";
    ObjCommandQueue::BeginFrame();
    EXPECT_EQ(Results(), std::vector<int>{1});

    // The failure: 120 frames of flight away, then 2 once.
    missile->step = es010c::kFail;
    missile->resultSent = 0;
    frames = 0;
    while (missile->step != es010c::kDone && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    ObjCommandQueue::BeginFrame();
    EXPECT_EQ(Results(), std::vector<int>{2});
    Frame();
    EXPECT_EQ(missile->IsActive(), 0);
}

TEST_F(MissileTest, TheCameraLooksThroughTheMissileAndWatchesItsFailureWithItsUpAxis)
{
    cCamera& camera = CameraManager::MainCamera();
    WeakPointAt(0.0f, 5.0f, 10.0f); // off the nose: no hit, no failure
    Frame();
    EXPECT_EQ(camera.viewObject, missile) << "sub-mode 68 looks through its view object";
    missile->step = es010c::kFail;
    missile->Angles().z = 0.5f;
    missile->UpdateMatrices();
    Frame();
    EXPECT_NE(camera.lookAtUpOn, 0);
    const D3DXMATRIX& w = missile->Root().world;
    const float n = std::sqrt(w._21 * w._21 + w._22 * w._22 + w._23 * w._23);
    EXPECT_NEAR(camera.lookAtUp.x, w._21 / n, 1e-5f);
    EXPECT_NEAR(camera.lookAtUp.y, w._22 / n, 1e-5f);
    missile->Release();
    EXPECT_EQ(camera.viewObject, nullptr) << "no camera keeps a released missile";
}

} // namespace

} // namespace sceneprop_test
