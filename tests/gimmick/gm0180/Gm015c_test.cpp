// The boss-fight platform gm015c with its part gm015d, made by the object
// manager on their packs (named deck meshes, short motions): the section
// breaks, the hatches and the last motion, the rest return, the deck pulls
// and the camera-side fade.

#include "hw/memory/HwHeapOs.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/gm01/gm015c.h"
#include "hit/cColliderSet.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks the platform gm015c and its part gm015d as a pair: packs are built in memory, ObjManager
// makes the platform from them, and its state, meshes, volumes and player commands are read back
// after direct calls or after Frame. The names listed here feed both the packs and the visibility
// strings, so a position in such a string is an index into this list. PlayerOnDeck puts the player
// at a deck-local point, and AskedPlace reads the platform's answer from ObjCommandQueue. The
// packs must be started before a platform can be made, and stopped while the base world still
// stands.
const char* const kMeshes[] = {"B0_N00_", "B0_N01_", "B0_N02_", "B0_N03_", "B0_N04_", "B1_N10_",
                               "B1_N11_", "B1_N12_", "B1_N13_", "B1_N15_", "B1_N50_", "B2_N51_F04_",
                               "B1_MERGE_N50_H0"};
constexpr int kMeshCount = sizeof kMeshes / sizeof kMeshes[0];

struct Gm015cTest : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;

    // Builds a motion of the given length whose three curves hold zero in each frame, so it runs
    // out after a known time without a value changing on the way.
    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        for (int c = 0; c < 3; ++c)
            mot.curves.push_back(
                fixtures::MotFloatCurve(1, c, std::vector<float>(static_cast<std::size_t>(frames), 0.0f)));
        return fixtures::WriteMot(mot);
    }
    // Builds one object pack: model, textures and collision under the names the tag gives, then
    // the extra members. The platform's pack gets its motions this way, while the part's pack has
    // none.
    fixtures::Bytes Pack(const std::string& tag, std::vector<fixtures::DatMember> extra = {})
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // A copy, not a reference: the list it comes from is cleared on the next line. The same
        // geometry is then stored once under each name, since the tests look at names and flags,
        // not at shapes.
        const fixtures::WmbMesh first = m.meshes[0];
        m.meshes.clear();
        for (const char* name : kMeshes) {
            m.meshes.push_back(first);
            m.meshes.back().name = name;
        }
        std::vector<fixtures::DatMember> members = {{tag + ".wmb", "wmb", fixtures::WriteWmb(m).bytes, false},
                                                    {tag + ".wtb", "wtb", bank.bytes, false},
                                                    {"c0", "col", collision, false}};
        members.insert(members.end(), extra.begin(), extra.end());
        return fixtures::BuildDat(members);
    }
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        std::vector<fixtures::DatMember> motions;
        // Twelve motion files, as many as the types 0 to 11 that PlayMotion accepts. They are 4
        // frames long, so a test can run past the end of one in a few frames.
        for (const char* n : {"700", "701", "70c", "70b", "70d", "70e", "70f", "710", "715", "712", "718", "71a"})
            motions.push_back({std::string("gm015c_") + n + ".mot", "mot", Motion(4), false});
        const std::vector<std::uint32_t> ids = {gm015c::kId, gm015c::kPartId};
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(packs.Start(ids, {{gm015c::kId, Pack("gm015c", motions)}, {gm015c::kPartId, Pack("gm015d")}}));
    }
    void TearDown() override
    {
        // The queue is static and outlives the fixture: pulls that a test did not drain would
        // otherwise be waiting for the next one. The packs go next, because stopping them takes
        // env.heap, which belongs to the base fixture.
        ObjCommandQueue::Clear();
        packs.StopAfterObjects({gm015c::kId, gm015c::kPartId}, &env.heap);
        SmallGimmickTest::TearDown();
    }
    // Null both when nothing was made and when the object is of another class, so the tests assert
    // on the result before using it.
    static gm015c* MakePlatform() { return dynamic_cast<gm015c*>(ObjManager::Create(gm015c::kId, nullptr, -1)); }
    // A missing mesh counts as not shown, so a "0" in Shows alone does not prove that the mesh
    // exists. The all-ones string checked on a fresh platform does.
    static bool Shown(cGameObj& g, const char* name)
    {
        const cModelMesh* m = g.FindMesh(name);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
    // The meshes of both objects hidden, in kMeshes order ("1" shown).
    static std::string Shows(gm015c& g)
    {
        std::string s;
        for (const char* name : kMeshes) {
            // '?' marks a mesh on which the platform and its part disagree. Without a part b is
            // false throughout, so shown meshes turn into '?' and hidden ones stay '0'.
            const bool a = Shown(g, name), b = g.Part() != nullptr && Shown(*g.Part(), name);
            s += a == b ? (a ? '1' : '0') : '?';
        }
        return s;
    }
    // Packs the active volumes into a mask, bit i for volume i: volumes 0, 1 and 2 active give
    // 0x07.
    static int ActiveBodyVolumes(gm015c& g)
    {
        int bits = 0;
        for (int i = 0; i < gm015c::kBodyVolumes; ++i)
            if (g.BodyVolume(i)->active != 0)
                bits |= 1 << i;
        return bits;
    }
    // The player's centre and place at a point of the deck bone's space.
    void PlayerOnDeck(gm015c& g, const D3DXVECTOR3& local)
    {
        // Uses the bone's world matrix as it is now, so a point set before a frame is relative to
        // the deck's pose before that frame.
        const D3DXVECTOR3 w = ObjMath::Through(local, g.GetBone(0)->world);
        player.Position() = D3DXVECTOR4(w.x, w.y, w.z, 1.0f);
        player.centre = player.Position();
    }
    // The place the platform's queue asks of the player (false: none).
    bool AskedPlace(D3DXVECTOR3* out)
    {
        struct cPlace {
            float v[3];
            int n = 0;
        } place;
        // The callback captures nothing and reaches the result through the context pointer.
        // Commands other than the three place axes are passed over.
        ObjCommandQueue::Drain(
            player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                auto* p = static_cast<cPlace*>(context);
                if (c.command >= kPlayerPlaceX && c.command <= kPlayerPlaceZ) {
                    p->v[c.command - kPlayerPlaceX] = CommandFloat(c.value);
                    ++p->n;
                }
            },
            &place);
        *out = D3DXVECTOR3(place.v[0], place.v[1], place.v[2]);
        // True for exactly one x, y, z set. Two sets queued between reads would count 6 and give
        // false, which is why the tests read after each frame in which they expect a pull.
        return place.n == 3;
    }
};

TEST_F(Gm015cTest, SixBreakStepsOpenTheFiveSectionsInOrderThenNothing)
{
    gm015c* g = MakePlatform();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->Part(), nullptr) << "gm015d hangs on bone 0";
    EXPECT_EQ(Shows(*g), "1111111111111");
    // What is expected after each step. The first hides B0_N00_ together with B1_N12_, B1_N13_ and
    // B1_N15_ (indices 0, 7, 8, 9), opens three volumes and starts no pull. The later ones hide
    // one more B0 mesh, add one volume bit (0x07, 0x0f, 0x1f and so on) and set a pull of 10.
    struct Step {
        const char* shows;
        int volumes;
        float pull;
    } steps[] = {
        {"0111111000111", 0x07, 0.0f}, {"0011111000111", 0x0f, 10.0f}, {"0001111000111", 0x1f, 10.0f},
        {"0000111000111", 0x3f, 10.0f}, {"0000011000111", 0x7f, 10.0f},
    };
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        g->BreakStep();
        EXPECT_EQ(g->breakStage, static_cast<std::uint32_t>(k + 1));
        EXPECT_EQ(Shows(*g), steps[k].shows);
        EXPECT_EQ(ActiveBodyVolumes(*g), steps[k].volumes);
        EXPECT_FLOAT_EQ(g->bodyVolumeTimer, 120.0f);
        EXPECT_FLOAT_EQ(g->sectionPull, steps[k].pull);
    }
    // Differs from the 120 a working step loads, so a sixth step that reloaded the timer would
    // show. The short value also lets the timer run out within the four frames at the end.
    g->bodyVolumeTimer = 3.0f;
    g->BreakStep();
    EXPECT_EQ(g->breakStage, 5u) << "a sixth step does nothing";
    EXPECT_FLOAT_EQ(g->bodyVolumeTimer, 3.0f);
    EXPECT_EQ(Shows(*g), steps[4].shows);
    // Read as signed this would be -1, below 5, and the step would go ahead. Unsigned it is far
    // past the last stage, so nothing changes.
    g->breakStage = 0xffffffffu;
    g->BreakStep();
    EXPECT_EQ(g->breakStage, 0xffffffffu) << "the stage compares unsigned";
    // The body volumes go off once the timer has run out.
    for (int i = 0; i < 4; ++i)
        Frame(*g);
    EXPECT_EQ(ActiveBodyVolumes(*g), 0);
}

TEST_F(Gm015cTest, AHatchHitHidesItsMeshUntilTheLastMotionEndsTheChance)
{
    gm015c* g = MakePlatform();
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < gm015c::kHatches; ++i)
        EXPECT_EQ(g->Hatch(i)->silent, 1) << "no-count word on hatch " << i;
    // The hit is written straight into the volume and PreUpdate is called by itself, as that is
    // the phase that turns a hatch hit into a broken hatch.
    g->Hatch(0)->SetHit(5, 10, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), g->Position());
    g->PreUpdate();
    EXPECT_EQ(g->hatchBroken[0], 1u);
    EXPECT_FALSE(Shown(*g, "B1_N10_"));
    EXPECT_FALSE(Shown(*g->Part(), "B1_N10_"));
    // Starting the last motion marks all hatches as broken but hides none of their meshes. The
    // flags are what makes the later hits count for nothing.
    g->PlayMotion(gm015c::kMotionLast);
    for (std::uint32_t b : g->hatchBroken)
        EXPECT_EQ(b, 1u);
    EXPECT_FLOAT_EQ(g->deckWait, 180.0f);
    ASSERT_NE(g->deckPusher, nullptr);
    EXPECT_TRUE(g->deckPusher->IsEnabled());
    for (int i = 1; i < gm015c::kHatches; ++i)
        g->Hatch(i)->SetHit(5, 10, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), g->Position());
    g->PreUpdate();
    // The single 0 is index 5, B1_N10_, from the hit before the last motion. The other hatches
    // were hit too late and keep their meshes.
    EXPECT_EQ(Shows(*g), "1111101111111") << "no hatch hit hides anything after type 6";
}

TEST_F(Gm015cTest, TheDeckPusherCarriesItsPushLimitOfOneAndPi)
{
    // The hooks are in place just while the platform is made, and are reset before the first
    // assert so that a failure cannot leave them set for other tests. What is checked below was
    // therefore stored in the pusher at creation.
    cColliderPlayerHooks hooks;
    hooks.exists = [] { return true; };
    cColliderSet::SetPlayerHooks(hooks);
    gm015c* g = MakePlatform();
    cColliderSet::SetPlayerHooks({});
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->deckPusher, nullptr);
    EXPECT_FALSE(g->deckPusher->IsEnabled()) << "off until the last motion";
    EXPECT_EQ(g->deckPusher->surfaceOverride, 1u);
    EXPECT_FLOAT_EQ(g->deckPusher->alignRate, 1.0f);
    EXPECT_NEAR(g->deckPusher->alignAngle, 3.14159265f, 1e-6f);
}

TEST_F(Gm015cTest, OnlyType1ReturnsToRestAndTypesOutside0To11DoNothing)
{
    gm015c* g = MakePlatform();
    ASSERT_NE(g, nullptr);
    for (int type : {1, 2, 7, 11}) {
        SCOPED_TRACE(type);
        g->PlayMotion(type);
        EXPECT_EQ(g->motionType, type);
        // Twelve frames are three times the length of the 4-frame fixture motions, so each has
        // ended by then. Type 1 falls back to 0; 2, 7 and 11 keep their number after the end.
        for (int f = 0; f < 12; ++f)
            Frame(*g);
        EXPECT_EQ(g->motionType, type == 1 ? 0 : type);
    }
    // A valid type first, so that a refused one is seen to leave the current motion alone. 12 is
    // the first value past the range and -1 tests its lower end.
    g->PlayMotion(3);
    for (int type : {12, -1, 1000}) {
        g->PlayMotion(type);
        EXPECT_EQ(g->motionType, 3) << type;
    }
}

TEST_F(Gm015cTest, TheLastMotionPullsThePlayerBackOnlyPastXMinus4AndBeyond6Point5)
{
    gm015c* g = MakePlatform();
    ASSERT_NE(g, nullptr);
    g->PlayMotion(gm015c::kMotionLast);
    // Nothing is pulled while the 180-frame deck wait runs.
    PlayerOnDeck(*g, D3DXVECTOR3(-20.0f, 0.0f, 0.0f));
    D3DXVECTOR3 asked;
    // The player stands at x -20, where a pull is due, so the wait alone holds it back. Even the
    // frame that brings deckWait to 0 asks for nothing; the pull can start on the next.
    for (int f = 0; f < 180; ++f) {
        Frame(*g);
        ASSERT_FALSE(AskedPlace(&asked)) << "frame " << f;
    }
    EXPECT_LE(g->deckWait, 0.0f);
    // Both conditions must hold: local x below -4, and more than 6.5 from the point (-4, 0, 0). x
    // -4.0 with z 20 is far enough but not past the edge, and x -10 is past the edge but just 6
    // away. The last two cases meet both.
    struct Case {
        D3DXVECTOR3 local;
        bool pulled;
    } cases[] = {{{-3.9f, 0.0f, 0.0f}, false}, {{-4.0f, 0.0f, 20.0f}, false}, {{-10.0f, 0.0f, 0.0f}, false},
                 {{-20.0f, 0.0f, 0.0f}, true},  {{-4.5f, 0.0f, 10.0f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.x * 100.0f + c.local.z);
        PlayerOnDeck(*g, c.local);
        const D3DXVECTOR3 before = Hw::Xyz(player.centre);
        Frame(*g);
        D3DXVECTOR3 place;
        ASSERT_EQ(AskedPlace(&place), c.pulled);
        if (!c.pulled)
            continue;
        const D3DXVECTOR3 a = ObjMath::Through(D3DXVECTOR3(-4.0f, 0.0f, 0.0f), g->GetBone(0)->world);
        const D3DXVECTOR3 to = a - before;
        const float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        const D3DXVECTOR3 moved = place - before;
        // The step is a tenth of the excess over 6.5, not of the whole distance. For x -20 on an
        // unscaled bone d is 16, the excess 9.5 and the step 0.95.
        EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z), 0.1f * (d - 6.5f), 1e-3f);
    }
}

TEST_F(Gm015cTest, ASectionBreakPullsThePlayerOnToLocalX1ForTenFrames)
{
    gm015c* g = MakePlatform();
    ASSERT_NE(g, nullptr);
    g->BreakStep();
    // The second step is the one that matters: the first leaves sectionPull at 0, the second sets
    // it to 10.
    g->BreakStep();
    PlayerOnDeck(*g, D3DXVECTOR3(-9.0f, 0.0f, 2.0f));
    const D3DXVECTOR3 before = Hw::Xyz(player.centre);
    Frame(*g);
    D3DXVECTOR3 place;
    ASSERT_TRUE(AskedPlace(&place));
    // The target keeps the player's own z and changes x alone. From x -9 to 1 is 10 units, and a
    // tenth of that is asked for in the first frame, which leads to x -8.
    const D3DXVECTOR3 b = ObjMath::Through(D3DXVECTOR3(1.0f, 0.0f, 2.0f), g->GetBone(0)->world);
    const D3DXVECTOR3 want = before + (b - before) * 0.1f;
    EXPECT_NEAR(place.x, want.x, 1e-3f);
    EXPECT_NEAR(place.z, want.z, 1e-3f);
    // Tried in the second frame, while the pull still has time left, so the silence comes from the
    // position and not from the timer.
    PlayerOnDeck(*g, D3DXVECTOR3(2.0f, 0.0f, 0.0f));
    Frame(*g);
    EXPECT_FALSE(AskedPlace(&place)) << "past x 1 nothing moves";
    // The player still stands at x 2, so these frames queue no place that the last read could pick
    // up. With the two before them they add up to 12, past the pull's 10.
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    PlayerOnDeck(*g, D3DXVECTOR3(-9.0f, 0.0f, 2.0f));
    Frame(*g);
    EXPECT_FALSE(AskedPlace(&place)) << "the pull lasts 10 frames";
}

TEST_F(Gm015cTest, AFadeMeshTheEyeIsWithin2UnitsOfIsGoneIn10Frames)
{
    gm015c* g = MakePlatform();
    ASSERT_NE(g, nullptr);
    CameraManager::SelectCamera(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const D3DXVECTOR3 p = ObjMath::Through(D3DXVECTOR3(-12.0f, 1.8f, -4.0f), g->GetBone(0)->world);
    // One unit from the fade point along world x, inside the 2-unit range. UpdateFade is called
    // directly, without frames that could move the deck or the camera.
    camera->View().SetEye(D3DXVECTOR4(p.x + 1.0f, p.y, p.z, 1.0f));
    cModelMesh* mesh = g->FindMesh("B1_MERGE_N50_H0");
    ASSERT_NE(mesh, nullptr);
    for (int f = 0; f < 10; ++f)
        g->UpdateFade();
    // Compared with 0, EXPECT_FLOAT_EQ leaves next to no tolerance, so the alpha has to land on 0
    // and not merely near it.
    EXPECT_FLOAT_EQ(mesh->GetAlpha(), 0.0f);
    camera->View().SetEye(D3DXVECTOR4(p.x + 500.0f, p.y, p.z, 1.0f));
    g->UpdateFade();
    EXPECT_NEAR(mesh->GetAlpha(), 0.1f, 0.01f) << "at most 0.1 a frame back";
}

} // namespace
