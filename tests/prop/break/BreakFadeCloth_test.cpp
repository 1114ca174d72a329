// The breakables that fade while they hide the player (the wrapper's
// collision and cut-scene rules, bm005a's first-mesh scan, bm005e's fixed
// box, bm052d's near mesh) and the cloth breakables (bm0056's push cues,
// bm006d's silence, bm005d's invulnerability, the collision they keep).

#include "BreakFixture.h"

#include "model/cCloth.h"

#include "hit/cDmgWk.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "prop/break/BreakFadeCloth.h"

namespace {

using namespace break_test;
using ObjOcclusionFade::MakeSight;

// A mesh flag that MakeBoxes sets on every mesh, so that all of them take part in the fade.
constexpr std::uint32_t kMeshFades = 0x4000000;

struct cBox {
    const char* name;
    D3DXVECTOR3 min, max;
};

// The tests call the fade functions directly with a made-up sight, so no camera is needed;
// MakeBoxes supplies objects whose mesh bounds are known exactly.
struct FadeCloth : BreakFixture {
    void SetUp() override
    {
        BreakFixture::SetUp();
        ASSERT_EQ(colHeap.Create(4u << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
    }
    void TearDown() override
    {
        // These bits are global, and a test may end with one still set, so they are cleared here
        // for whatever runs next.
        GameFlags::ClearBits(ObjFlags::kAppWord, BreakFade::kCutScene | BreakFade::kHeldOpaque);
        BreakFixture::TearDown();
        ColMeshManager::Shutdown();
    }
    Hw::cHeapSystem colHeap;
    // Meshes of the given boxes (their spheres round them), shown and fading.
    template <class T>
    T* MakeBoxes(std::uint32_t id, const std::vector<cBox>& boxes)
    {
        T* b = Make<T>(id);
        if (b == nullptr)
            return nullptr;
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        for (const cBox& x : boxes) {
            fixtures::WmbMesh e = mesh;
            e.name = x.name;
            // Centre and half size of the box. The half diagonal becomes the sphere's radius, 1.73
            // for the 2-unit cube, so the sphere always encloses the box and a sphere test cannot
            // reject a sight that hits it.
            const D3DXVECTOR3 c = (x.min + x.max) * 0.5f, h = (x.max - x.min) * 0.5f;
            e.centre[0] = c.x, e.centre[1] = c.y, e.centre[2] = c.z;
            e.radius = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
            e.boxMax[0] = x.max.x, e.boxMax[1] = x.max.y, e.boxMax[2] = x.max.z;
            e.boxMin[0] = x.min.x, e.boxMin[1] = x.min.y, e.boxMin[2] = x.min.z;
            m.meshes.push_back(e);
        }
        models.push_back(fixtures::WriteWmb(m));
        packs.push_back(fixtures::BuildDat(
            {{"m", "wmb", models.back().bytes, false}, {"m", "wtb", bank.bytes, false}}));
        b->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        b->spawnFlags = 1;
        if (b->Init() != 1)
            return nullptr;
        // The meshes exist only after Init, so the flag cannot be set earlier. The matrices are
        // worked out by hand because the fade tests run no update before they use the boxes.
        b->SetMeshFlag(kMeshFades, 1);
        b->UpdateMatrices();
        return b;
    }
    // The alphas the meshes really have, in model order; the object's own fadeAlpha is a separate
    // value that the tests read beside them.
    static std::vector<float> Alphas(const cObj& o)
    {
        std::vector<float> out;
        for (int i = 0; i < o.GetMeshCount(); ++i)
            out.push_back(o.GetMesh(i)->GetFadeAlpha());
        return out;
    }
};

// A sight along z through x = x0 from z = -20 to z = 20 (the eye at 20).
ObjOcclusionFade::cSight Across(float x0, float eyeZ = 20.0f)
{
    return MakeSight(D3DXVECTOR3(x0, 0.0f, -20.0f), D3DXVECTOR3(x0, 0.0f, eyeZ));
}

const D3DXVECTOR3 kLo(-1.0f, -1.0f, -1.0f), kHi(1.0f, 1.0f, 1.0f);

TEST_F(FadeCloth, TheWrapperFadesOnlyWithCollisionAndACutSceneSetsOpaqueAtOnce)
{
    auto* b = MakeBoxes<bm005a>(0xc005a, {{"a", kLo, kHi}, {"b", kLo, kHi}});
    ASSERT_NE(b, nullptr);
    // 0.3 is neither clear nor opaque, so an untouched mesh can be told from one that was set.
    b->cModel::SetFadeAlpha(0.3f);
    b->DisableCollision();
    EXPECT_FALSE(BreakFade::Begins(*b));
    EXPECT_EQ(Alphas(*b), (std::vector<float>{0.3f, 0.3f})) << "collision off: untouched";
    b->cObj::EnableCollision();
    EXPECT_TRUE(BreakFade::Begins(*b));
    // Each bit is tried alone and cleared afterwards. Begins must refuse and also bring every mesh
    // to 1 in that one call, not step by step.
    for (std::uint32_t bit : {0x40000000u, 0x400000u}) {
        b->cModel::SetFadeAlpha(0.3f);
        GameFlags::SetBits(ObjFlags::kAppWord, bit);
        EXPECT_FALSE(BreakFade::Begins(*b)) << std::hex << bit;
        EXPECT_EQ(Alphas(*b), (std::vector<float>{1.0f, 1.0f})) << std::hex << bit;
        GameFlags::ClearBits(ObjFlags::kAppWord, bit);
    }
}

TEST_F(FadeCloth, Bm005aTheFirstMeshMissingTheSightEndsTheScan)
{
    const cBox away{"away", D3DXVECTOR3(40.0f, -1.0f, -1.0f), D3DXVECTOR3(42.0f, 1.0f, 1.0f)};
    const cBox inWay{"wall", kLo, kHi};
    // The same two meshes in opposite order, so any difference in the result comes from the order
    // of the scan alone.
    auto* first = MakeBoxes<bm005a>(0xc005a, {away, inWay});
    auto* second = MakeBoxes<bm005a>(0xc005a, {inWay, away});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each call moves the alpha by one step at most; 40 calls are enough to settle at the occluded
    // value.
    for (int i = 0; i < 40; ++i) {
        BreakFade::FirstMesh(*first, Across(0.0f));
        BreakFade::FirstMesh(*second, Across(0.0f));
    }
    EXPECT_EQ(first->fadeAlpha, 1.0f) << "the missing mesh ends the scan";
    EXPECT_FLOAT_EQ(second->fadeAlpha, cObj::kOccludedAlpha);
    // The fade is for the whole object: the mesh out of the way takes the same alpha as the one in
    // it.
    EXPECT_EQ(Alphas(*second), (std::vector<float>{second->fadeAlpha, second->fadeAlpha}));
    // The eye inside the box: fully transparent.
    for (int i = 0; i < 45; ++i)
        BreakFade::FirstMesh(*second, Across(0.0f, 0.5f));
    EXPECT_EQ(second->fadeAlpha, 0.0f);
    // The hold bits of word 2 keep it at 1.
    GameFlags::SetBits(ObjFlags::kAppWord, 0x80000000u);
    BreakFade::FirstMesh(*second, Across(0.0f, 0.5f));
    // Under the hold a single call takes it from 0 to 1, without steps, although the eye is still
    // inside the box.
    EXPECT_EQ(second->fadeAlpha, 1.0f);
}

TEST_F(FadeCloth, Bm005eTestsOnlyTheMiddleEightUnitsAndGoesToZeroWithTheEyeInside)
{
    auto* b = MakeBoxes<bm005e>(0xc005e, {{"wide", D3DXVECTOR3(-10.0f, -1.0f, -1.0f), D3DXVECTOR3(10.0f, 1.0f, 1.0f)}});
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->GetFadeAlpha(), 0.4f);
    EXPECT_EQ(b->fadeMode, cRoomObj::kFadeWhole);
    EXPECT_EQ(b->GetPart(0)->maxHp, 99999);
    // The mesh reaches 10 to each side, yet sights at 6 and -5 count as clear while 3 and -3.5 are
    // blocked, so the fixed width decides and not the mesh's box. The last row has the eye inside,
    // which goes past 0.4 down to 0.
    const struct {
        float x, eyeZ, alpha;
    } cases[] = {{6.0f, 20.0f, 1.0f}, {-5.0f, 20.0f, 1.0f}, {3.0f, 20.0f, 0.4f}, {-3.5f, 20.0f, 0.4f},
                 {2.0f, 0.5f, 0.0f}};
    for (const auto& c : cases) {
        // Each row starts opaque, so it does not inherit the alpha of the row before; 45 calls
        // cover the whole way from 1 to 0.
        b->fadeAlpha = 1.0f;
        for (int i = 0; i < 45; ++i)
            BreakFade::FixedWidth(*b, Across(c.x, c.eyeZ), bm005e::kHalfWidth);
        EXPECT_FLOAT_EQ(b->fadeAlpha, c.alpha) << "x " << c.x << " eye " << c.eyeZ;
        EXPECT_FLOAT_EQ(b->GetMesh(0)->GetFadeAlpha(), c.alpha);
    }
}

TEST_F(FadeCloth, Bm052dNearThePlayerKeepsEveryMeshButTwoOpaque)
{
    auto* b = MakeBoxes<bm052d>(0xc052d, {{"m0", kLo, kHi}, {"m1", kLo, kHi}, {"m2", kLo, kHi}, {"m3", kLo, kHi}});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetPart(0)->maxHp, bm052d::kHp);
    EXPECT_EQ(b->GetPart(0)->minPower, bm052d::kMinPower);
    ASSERT_EQ(b->GetPart(0)->volumeCount, 1);
    EXPECT_EQ(b->GetPart(0)->volumes->kind, kDmgWkBox);
    // The 0 says that the player is not near: all four meshes fade alike, the kept one included.
    for (int i = 0; i < 40; ++i)
        BreakFade::PerMeshNear(*b, Across(0.0f), 0, bm052d::kKeptMesh);
    for (float a : Alphas(*b))
        EXPECT_FLOAT_EQ(a, cObj::kOccludedAlpha);
    // Near: all but mesh 2 back to opaque at the step.
    BreakFade::PerMeshNear(*b, Across(0.0f), 1, bm052d::kKeptMesh);
    const std::vector<float> one = Alphas(*b);
    EXPECT_FLOAT_EQ(one[0], cObj::kOccludedAlpha + cObj::kFadeStep);
    EXPECT_FLOAT_EQ(one[2], cObj::kOccludedAlpha);
    for (int i = 0; i < 40; ++i)
        BreakFade::PerMeshNear(*b, Across(0.0f), 1, bm052d::kKeptMesh);
    EXPECT_EQ(Alphas(*b), (std::vector<float>{1.0f, 1.0f, cObj::kOccludedAlpha, 1.0f}));
    // The eye inside the boxes: 0 (not near).
    for (int i = 0; i < 45; ++i)
        BreakFade::PerMeshNear(*b, Across(0.0f, 0.5f), 0, bm052d::kKeptMesh);
    EXPECT_EQ(Alphas(*b), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(FadeCloth, Bm052dNearFlagFollowsThePlayersXzDistance)
{
    auto* b = MakeBoxes<bm052d>(0xc052d, {{"m0", kLo, kHi}});
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(player, nullptr);
    // Replaced only after the ASSERTs, so a failed one returns with the global still as it was; it
    // is put back at the end.
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    const struct {
        D3DXVECTOR4 at;
        int near;
    } cases[] = {{{2.7f, 50.0f, 0.0f, 1.0f}, 1}, {{2.0f, 0.0f, 2.0f, 1.0f}, 0}, {{0.0f, -9.0f, 1.0f, 1.0f}, 1}};
    for (const auto& c : cases) {
        player->Position() = c.at;
        b->PreUpdate();
        EXPECT_EQ(b->nearFlag, c.near) << c.at.x << " " << c.at.z;
    }
    gPlayer = nullptr;
    // Without a player the flag has to drop to 0 and not keep its last value, which was 1.
    b->PreUpdate();
    EXPECT_EQ(b->nearFlag, 0);
    gPlayer = saved;
}

// Stands in for a cloth class and notes each cue with its part instead of playing it. The
// inherited constructors let it be made just like the class it replaces.
template <class T>
class cPushCues : public T {
public:
    using T::T;
    void PlayPushSe(int cue, int part) override { cues.push_back({cue, part}); }
    std::vector<std::pair<int, int>> cues;
};

TEST_F(FadeCloth, Bm0056PushedOneFrameSoundsTenThenElevenAndBm006dStaysSilent)
{
    // The recording class has to be put in for bm0056 before the object is made, or the factory
    // would build the plain one.
    MakeClassAs<cPushCues<bm0056>>(ObjClasses::bm0056);
    auto* b = MakeReady<cPushCues<bm0056>>(0xc0056);
    auto* quiet = MakeReady<bm006d>(0xc006d);
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(quiet, nullptr);
    ASSERT_NE(player, nullptr);
    const BreakObjData& p = *b->GetPart(0);
    ASSERT_NE(p.cloth, nullptr);
    ASSERT_EQ(p.pushNode, b->GetBone(1));
    EXPECT_FLOAT_EQ(p.pushStrength, 0.5f);
    EXPECT_FLOAT_EQ(quiet->GetPart(0)->pushStrength, 0.1f);
    EXPECT_EQ(p.maxHp, 150);
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    const D3DXMATRIX& bone = b->GetBone(1)->world;
    // Row 4 of the bone's matrix is its position in the world. The point is 0.3 to the side and
    // 1.5 below, close enough to push the cloth.
    const D3DXVECTOR4 near(bone._41 + 0.3f, bone._42 - 1.5f, bone._43, 1.0f);
    player->centre = near;
    b->Update();
    quiet->Update();
    EXPECT_EQ(b->cues, (std::vector<std::pair<int, int>>{{bm0056::kCuePushBegin, 0}}));
    player->centre = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    // The first update after the player has left gives the end cue, with part -1; the second shows
    // that it is not given again.
    b->Update();
    b->Update();
    EXPECT_EQ(b->cues, (std::vector<std::pair<int, int>>{{bm0056::kCuePushBegin, 0}, {bm0056::kCuePushEnd, -1}}));
    // A long push: one cue 10, one cue 11.
    b->cues.clear();
    player->centre = near;
    // Five frames of contact must still give one begin cue: the sound follows the change from not
    // pushed to pushed, not the contact.
    for (int i = 0; i < 5; ++i)
        b->Update();
    player->centre = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    b->Update();
    EXPECT_EQ(b->cues.size(), 2u);
    // bm006d was updated in the frame of the push, yet keeps no push state, so there is no change
    // that could sound.
    EXPECT_EQ(quiet->pushedNow, 0);
    EXPECT_EQ(quiet->pushedBefore, 0);
    gPlayer = saved;
}

// The cloth's mode word is the class's: 1 for bm0056, bm0058 and bm006d,
// 0 for bm005d (the cloth's own default is 2).
TEST_F(FadeCloth, EachClothTakesItsClassesModeWord)
{
    struct Case {
        std::uint32_t id;
        std::uint32_t mode;
    };
    for (const Case c : {Case{0xc0056, 1}, Case{0xc0058, 1}, Case{0xc005d, 0}, Case{0xc006d, 1}}) {
        auto* b = MakeReady<cBreakClothObj>(c.id);
        ASSERT_NE(b, nullptr) << std::hex << c.id;
        ASSERT_NE(b->Cloth(), nullptr) << std::hex << c.id;
        // The part must point to the object's own cloth, so both ways lead to the one whose mode
        // word is read next.
        EXPECT_EQ(b->GetPart(0)->cloth, b->Cloth()) << std::hex << c.id;
        EXPECT_EQ(b->Cloth()->scaleAxis, c.mode) << std::hex << c.id;
    }
}

TEST_F(FadeCloth, Bm005dIsInvulnerableAndTheOthersKeepCollisionOnceBroken)
{
    auto* d = MakeReady<bm005d>(0xc005d);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->IsPartVulnerable(0), 0);
    // Each hit of 1000 is far above the 150 points, so one that got through would show. The frames
    // in between give every hit time to be taken up before the next.
    for (int i = 0; i < 4; ++i) {
        Hit(*d, PlainType(), 1000);
        Frames(*d, 4);
    }
    EXPECT_EQ(d->GetPart(0)->hp, 150);
    EXPECT_EQ(d->IsBroken(-1), 0);
    struct Case {
        std::uint32_t id;
        bool keeps;
    };
    for (const Case& c : {Case{0xc0056, true}, Case{0xc0058, true}, Case{0xc006d, true}, Case{0xc005d, false}}) {
        auto* b = MakeReady<cBreakObj>(c.id, 0, true);
        ASSERT_NE(b, nullptr) << std::hex << c.id;
        ASSERT_NE(b->GetHitMesh(), nullptr);
        // Broken first, then asked to give up the part's collision: the classes that keep it must
        // leave the hit mesh's flag 0x2 clear, while bm005d lets it be set.
        b->SetBreakStage(1, -1);
        b->DisablePartCollision(b->GetPart(0));
        EXPECT_EQ(b->GetHitMesh()->TestFlags(0x2), !c.keeps) << std::hex << c.id;
    }
}

} // namespace
