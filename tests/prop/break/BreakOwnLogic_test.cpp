// The one-part breakables with logic of their own: the variant pieces'
// meshes, volumes and effects (bm0026, bm002d), including variants that do
// not fit a mesh name, bm002b's accepted type and bm0040's damage only
// next to the player, and gm000e's cloth that never breaks.

#include "BreakFixture.h"

#include "hit/ColMeshManager.h"
#include "hit/cDmgWk.h"
#include "hw/memory/HwHeapOs.h"
#include "model/MotFile.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "prop/break/BreakOwnLogic.h"

namespace {

using namespace break_test;

constexpr std::uint32_t kId0002 = 0xc0002;
constexpr std::uint32_t kId0026 = 0xc0026;
constexpr std::uint32_t kId002b = 0xc002b;
constexpr std::uint32_t kId002d = 0xc002d;
constexpr std::uint32_t kId0040 = 0xc0040;
// Bones are looked up by variant: bm0026's variant 4 hangs on bone 5, so at least six are needed.
constexpr int kPieceBones = 8;

struct OwnLogic : BreakFixture {
    // Builds a piece in the order Init depends on: model and variant first, then Init, then three
    // frames at normal speed to settle. It returns null if the object is not made or Init does not
    // answer 1, so callers assert on the result before using it.
    template <class T = cBreakObj>
    T* MakePiece(std::uint32_t id, int variant, const std::vector<std::string>& meshes)
    {
        T* b = Make<T>(id);
        if (b == nullptr)
            return nullptr;
        GiveNamedModel(*b, meshes, false, kPieceBones);
        b->variant = variant;
        b->spawnFlags = 1;
        if (b->Init() != 1)
            return nullptr;
        b->timeScale = 1.0f;
        Frames(*b, 3);
        return b;
    }
};

// bm0002 with its room cues, break effects and drops counted.
class cBm0002Calls : public bm0002 {
public:
    using bm0002::bm0002;
    // Notes the effect number and passes the call on, so the real effect still runs.
    int PlayPartEffectDir(int effect, BreakObjData* p, int key) override
    {
        effects.push_back(effect);
        return bm0002::PlayPartEffectDir(effect, p, key);
    }
    // Only counts; the base is not called, so the test drops nothing.
    void DropOnBreak(BreakObjData*) override { ++drops; }

    std::vector<int> cues, effects;
    int drops = 0;

protected:
    int RoomCue(int cue, BreakObjData* p) override
    {
        cues.push_back(cue);
        return bm0002::RoomCue(cue, p);
    }
};

TEST_F(OwnLogic, Bm0002KeepsItsMeshesUnderAttacksAndBreaksOnlyByCommand)
{
    MakeClassAs<cBm0002Calls>(ObjClasses::bm0002);
    auto* b = MakePiece<cBm0002Calls>(kId0002, 0, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    const BreakObjData& p = *b->GetPart(0);
    // An assert and not an expect, because the next line reads volumes[4].
    ASSERT_EQ(p.volumeCount, bm0002::kVolumes);
    EXPECT_FLOAT_EQ(p.volumes[4].localA.z, -4.0f);
    EXPECT_EQ(b->IsPartNearOnly(0), 1);
    const std::vector<std::string> intact = {"bm_NOTBREAK_base", "bm_BREAK00_body"};
    // The first counted hit plays its cue and empties the part; its hit
    // wait never counts down, so later hits count nothing.
    for (int i = 0; i < 3; ++i) {
        Hit(*b, PlainType(), 10);
        Frames(*b, 5);
    }
    EXPECT_EQ(b->cues, std::vector<int>{bm0002::kCueDefault});
    // No hit points and still not broken: unlike the table's breakables, this one does not break
    // when its part is emptied.
    EXPECT_EQ(b->hp, 0);
    EXPECT_EQ(b->IsBroken(-1), 0);
    EXPECT_EQ(Shown(*b), intact);
    EXPECT_TRUE(b->effects.empty());
    // Step 2 waits 30 frames, then idles.
    b->SetAction(bm0002::kStepShake, 0, 0, 0);
    // The action starts on the next frame, so the whole shake takes 1 + 30 + 1 = 32 frames from
    // the command to idle.
    Frames(*b, 1);
    EXPECT_EQ(b->mode, bm0002::kStepShaking);
    Frames(*b, 30);
    EXPECT_EQ(b->mode, bm0002::kStepEnter);
    Frames(*b, 1);
    EXPECT_EQ(b->mode, bm0002::kStepIdle);
    EXPECT_EQ(Shown(*b), intact);
    // Step 4 breaks it once.
    b->SetAction(bm0002::kStepBreak, 0, 0, 0);
    Frames(*b, 1);
    EXPECT_EQ(b->IsBroken(-1), 1);
    // Read from the back, as the cue of the first hit is still at the front of the list.
    EXPECT_EQ(b->cues.back(), bm0002::kCueBreak);
    EXPECT_EQ(b->effects, std::vector<int>{0});
    EXPECT_EQ(b->drops, 1);
    EXPECT_EQ(Shown(*b), (std::vector<std::string>{"bm_NOTBREAK_base", "bm_BREAK01_shards"}));
    EXPECT_EQ(b->mode, bm0002::kStepBroken);
    // Sixty more frames take it to its last step, and drops and effects must still stand at one.
    Frames(*b, 60);
    EXPECT_EQ(b->mode, bm0002::kStepDone);
    EXPECT_EQ(b->drops, 1);
    EXPECT_EQ(b->effects.size(), 1u);
}

TEST_F(OwnLogic, Bm0025GlowsOnlyNearThePlayerAtXAboveMinus110)
{
    // gPlayer is a plain game object pointer, so a breakable can take the player's place.
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(player, nullptr);
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    struct Case {
        float x, z;
        int glows;
    };
    // Distance 200 still glows and 201 does not. On x the limit itself is out: -109 glows, -110
    // does not, although 110 is well within the distance.
    const Case cases[] = {{0.0f, 150.0f, 1}, {0.0f, 200.0f, 1}, {0.0f, 201.0f, 0},
                          {-109.0f, 0.0f, 1}, {-110.0f, 0.0f, 0}, {-150.0f, 0.0f, 0}};
    auto* b = MakePiece<bm0025>(0xc0025, 0, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    b->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    for (const Case& c : cases) {
        // The glow is tested through the player's centre, the fade alpha further down through its
        // Position.
        player->centre = D3DXVECTOR4(c.x, 0.0f, c.z, 1.0f);
        // PostUpdate alone decides the glow, so no whole frame is needed between the cases.
        b->PostUpdate();
        EXPECT_EQ(b->glowing, c.glows) << c.x << " " << c.z;
    }
    gPlayer = nullptr;
    // Without a player the glow has to go out, not keep the state of the last case.
    b->PostUpdate();
    EXPECT_EQ(b->glowing, 0) << "no player";
    gPlayer = player;
    // Its first break brings the second stage at once, and the glow ends.
    player->centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    Hit(*b, bm0025::kAcceptedType, bm0025::kHp);
    int frames = 0;
    // The bound of 100 only keeps a stage that never comes from hanging the test; the real limit
    // is the check for 5 frames below.
    while (b->GetPart(0)->stage < 2 && frames < 100) {
        Frames(*b, 1);
        ++frames;
    }
    // The player is 10 units away, where an unbroken piece glows, so only the break can account
    // for the dark result.
    b->PostUpdate();
    EXPECT_EQ(b->GetPart(0)->stage, 2);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(b->glowing, 0);
    gPlayer = saved;
}

// The player within 2.7 units on the ground plane lifts the fade alpha by
// 0.1 a frame, up to 1.
TEST_F(OwnLogic, Bm0025LiftsItsFadeAlphaWithThePlayerBeside)
{
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(player, nullptr);
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    auto* b = MakePiece<bm0025>(0xc0025, 0, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    b->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    struct Case {
        float x, y, z, from, to;
    };
    // The height is ignored: (1, 9, 1) counts as 1.41 away. Exactly 2.7 is still near, (2, 0, 2)
    // is 2.83 away and leaves the alpha alone, and 0.95 + 0.1 is cut to 1.
    const Case cases[] = {{2.0f, 0.0f, 0.0f, 0.5f, 0.6f}, {1.0f, 9.0f, 1.0f, 0.5f, 0.6f},
                          {0.0f, 0.0f, 2.7f, 0.2f, 0.3f}, {2.0f, 0.0f, 2.0f, 0.5f, 0.5f},
                          {0.0f, 0.0f, 0.0f, 0.95f, 1.0f}};
    for (const Case& c : cases) {
        player->Position() = D3DXVECTOR4(c.x, c.y, c.z, 1.0f);
        // PreUpdate adds to whatever alpha it finds, so each case sets its own start.
        b->fadeAlpha = c.from;
        b->PreUpdate();
        EXPECT_FLOAT_EQ(b->fadeAlpha, c.to) << c.x << " " << c.y << " " << c.z;
    }
    gPlayer = saved;
}

// Object 0x20070's motion strictly inside frames 630-895 holds the glow off.
TEST_F(OwnLogic, Bm0025IsHeldDarkByTheWatchedMotionsFrames)
{
    cBreakObj* watched = Make<cBreakObj>(kBm0001);
    ASSERT_NE(watched, nullptr);
    // 900 frames, so that frame 895 still lies within the motion.
    GiveModel(*watched, 900);
    EXPECT_EQ(bm0025::HoldsGlowOff(watched), 0) << "no motion";
    EXPECT_EQ(bm0025::HoldsGlowOff(nullptr), 0);
    const void* mot = watched->ownPack.FindByExt("mot", 0);
    ASSERT_NE(mot, nullptr);
    const MotFile file = MotFile::Make(const_cast<void*>(mot), watched->ownPack.SizeByExt("mot", 0));
    struct Case {
        float frame;
        int holds;
    };
    // Both ends are outside: 630 and 895 let it glow, 631 and 894 hold it off.
    for (const Case c : {Case{0.0f, 0}, Case{630.0f, 0}, Case{631.0f, 1}, Case{894.0f, 1}, Case{895.0f, 0}}) {
        // The case's frame is where playback starts, so the answer can be read at once without
        // running up to it.
        watched->motion.Play(file, 0.0f, c.frame, 1.0f, 0, 0);
        EXPECT_EQ(bm0025::HoldsGlowOff(watched), c.holds) << c.frame;
    }
}

TEST_F(OwnLogic, Bm0025BrokenBeforeStartsBrokenAndDark)
{
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(player, nullptr);
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    // Close enough to glow, so darkness in the second round can only come from the saved byte.
    player->centre = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
    for (int byte : {0, 1}) {
        auto* b = Make<bm0025>(0xc0025);
        ASSERT_NE(b, nullptr);
        GiveNamedModel(*b, kBreakMeshes, false, kPieceBones);
        b->spawnFlags = 1;
        // Takes the place of Init, which is why MakePiece cannot be used here.
        ASSERT_EQ(b->InitWithSavedByte(byte), 1);
        b->timeScale = 1.0f;
        Frames(*b, 3);
        b->PostUpdate();
        EXPECT_EQ(b->IsBroken(0), byte) << byte;
        EXPECT_EQ(b->glowing, byte == 1 ? 0 : 1) << byte;
        // Broken before means stage 2 from the start; stage 1 is not passed through.
        EXPECT_EQ(b->GetPart(0)->stage, byte == 1 ? 2 : 0) << byte;
    }
    gPlayer = saved;
}

TEST_F(OwnLogic, Bm0026ShowsOnlyItsVariantsMeshesOfEachStage)
{
    using Recorder = cRecorder<bm0026>;
    MakeClassAs<Recorder>(ObjClasses::bm0026);
    // Holds the pieces of both variants, so showing the wrong one would be noticed. The NOTBREAK
    // mesh is there as well and must stay hidden, unlike in most classes here.
    const std::vector<std::string> meshes = {"p_NOTBREAK_", "p_BREAK00_T04", "p_BREAK01_T04", "p_BREAK00_T03",
                                             "p_BREAK01_T03"};
    struct Case {
        int variant;
        float centreY, halfLength;
    };
    for (const Case& c : {Case{4, -7.0f, 13.0f}, Case{3, -2.7f, 5.0f}}) {
        auto* b = MakePiece<Recorder>(kId0026, c.variant, meshes);
        ASSERT_NE(b, nullptr);
        const std::string intact = "p_BREAK00_T0" + std::to_string(c.variant);
        const std::string broken = "p_BREAK01_T0" + std::to_string(c.variant);
        EXPECT_EQ(Shown(*b), std::vector<std::string>{intact});
        const BreakObjData& p = *b->GetPart(0);
        // The variant picks the volume: part 0 points at the object's own volume of that number.
        ASSERT_EQ(p.volumes, b->Volume(c.variant));
        EXPECT_EQ(p.volumes->side, 0);
        EXPECT_FLOAT_EQ(p.volumes->localA.y, c.centreY);
        // Variant 4 hangs on bone 5 and variant 3 on bone 4.
        EXPECT_EQ(p.node, b->GetBone(c.variant + 1));
        EXPECT_FLOAT_EQ(b->Position().x, 0.0f);
        b->RequestBreak(-1);
        Frames(*b, 1);
        EXPECT_EQ(Shown(*b), std::vector<std::string>{broken});
        // The effect number moves with the variant, so each piece plays one of its own.
        EXPECT_EQ(b->calls.effects, std::vector<int>{c.variant + bm0026::kEffectBase});
    }
}

// Init must still succeed for a variant outside the range; the piece then has no meshes, no volume
// and no effect.
TEST_F(OwnLogic, AVariantThatFitsNoMeshNameShowsNothingAndPlaysNoEffect)
{
    using Recorder = cRecorder<bm0026>;
    MakeClassAs<Recorder>(ObjClasses::bm0026);
    // Near misses on purpose: 100 printed in full would match T100, cut to two digits it would
    // match T10, and -1 printed as it is would match T-1.
    const std::vector<std::string> meshes = {"p_BREAK00_T100", "p_BREAK00_T10", "p_BREAK00_T-1"};
    for (int variant : {100, 255, -1}) {
        auto* b = MakePiece<Recorder>(kId0026, variant, meshes);
        ASSERT_NE(b, nullptr) << variant;
        EXPECT_TRUE(Shown(*b).empty()) << variant;
        EXPECT_EQ(b->variantLogged, 1) << variant;
        // With no volume picked, the number is not used to reach past the volumes either.
        EXPECT_EQ(b->GetPart(0)->volumeCount, 0) << variant;
        // The stage is set directly, and even a break forced this way must show and play nothing.
        b->SetBreakStage(-1, -1);
        EXPECT_TRUE(Shown(*b).empty()) << variant;
        EXPECT_TRUE(b->calls.effects.empty()) << variant;
    }
}

TEST_F(OwnLogic, Bm002dShowsItsVariantsPieceAndVariantZeroTheKeptMeshes)
{
    using Recorder = cRecorder<bm002d>;
    MakeClassAs<Recorder>(ObjClasses::bm002d);
    // Variant 2 has no BREAK01 mesh, so breaking it leaves nothing to show. That must be an empty
    // list, not a fall back to another variant's piece.
    const std::vector<std::string> meshes = {"d_NOTBREAK_", "d_BREAK00_T00_", "d_BREAK01_T00_", "d_BREAK00_T01_",
                                             "d_BREAK01_T01_", "d_BREAK00_T02_"};
    struct Case {
        int variant;
        float halfLength;
        std::vector<std::string> intact, broken;
    };
    const Case cases[] = {
        {0, 6.0f, {"d_NOTBREAK_", "d_BREAK00_T00_"}, {"d_NOTBREAK_", "d_BREAK01_T00_"}},
        {1, 5.0f, {"d_BREAK00_T01_"}, {"d_BREAK01_T01_"}},
        {2, 4.0f, {"d_BREAK00_T02_"}, {}},
    };
    for (const Case& c : cases) {
        auto* b = MakePiece<Recorder>(kId002d, c.variant, meshes);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Shown(*b), c.intact) << c.variant;
        ASSERT_EQ(b->GetPart(0)->volumes, b->Volume(c.variant));
        EXPECT_EQ(b->GetPart(0)->volumes->side, 2);
        b->RequestBreak(-1);
        Frames(*b, 1);
        EXPECT_EQ(Shown(*b), c.broken) << c.variant;
        // Here the effect number is the variant itself, with no base added as in bm0026.
        EXPECT_EQ(b->calls.effects, std::vector<int>{c.variant});
    }
}

TEST_F(OwnLogic, Bm002bTakesOnlyType335)
{
    auto* b = MakePiece<bm002b>(kId002b, 0, kBreakMeshes);
    ASSERT_NE(b, nullptr);
    const cDmgWk& v = *b->GetPart(0)->volumes;
    EXPECT_EQ(v.IsAcceptType(bm002b::kAcceptedType), 1);
    // An ordinary hit type is turned away, so plain attacks cannot wear it down.
    EXPECT_EQ(v.IsAcceptType(PlainType()), 0);
    EXPECT_FLOAT_EQ(v.baseRadius, 2.4f);
    EXPECT_EQ(b->classWord, 1);
}

TEST_F(OwnLogic, Bm0040LosesHitPointsOnlyWithThePlayerInsideItsBox)
{
    using Recorder = cRecorder<bm0040>;
    MakeClassAs<Recorder>(ObjClasses::bm0040);
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(player, nullptr);
    cGameObj* const saved = gPlayer;
    gPlayer = player;
    struct Case {
        float x;
        int loses;
    };
    // x = 25 is outside the box, 19 and -20 are inside.
    for (const Case& c : {Case{25.0f, 0}, Case{19.0f, 1}, Case{-20.0f, 1}}) {
        auto* b = MakePiece<Recorder>(kId0040, 0, kBreakMeshes);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetPart(0)->maxHp, 2000);
        b->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The position was set by hand after the last frame, so the matrices are brought into line
        // with it before PreUpdate.
        b->UpdateMatrices();
        player->Position() = D3DXVECTOR4(c.x, 0.0f, 0.0f, 1.0f);
        Hit(*b, PlainType(), 100);
        b->PreUpdate();
        // One hit of 100 leaves 2000 - 100 = 1900 with the player inside, and the full 2000
        // otherwise.
        EXPECT_EQ(b->GetPart(0)->hp, c.loses != 0 ? 1900 : 2000) << c.x;
        // The cue, and the shake after Update, come in each case: a hit from outside the box is
        // answered but costs nothing.
        EXPECT_EQ(b->calls.cues.size(), 1u) << c.x;
        b->Update();
        EXPECT_NE(b->shakeTimer, cBreakObj::kShakeIdle) << c.x;
    }
    gPlayer = saved;
    // bm0041 shares the class but has 3000 hit points, so the id has to be looked at as well.
    auto* large = MakePiece<bm0040>(bm0040::kBm0041, 0, kBreakMeshes);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->GetPart(0)->maxHp, 3000);
}

TEST_F(OwnLogic, Gm000eCarriesItsClothOnBoneFourAndNeverBreaks)
{
    auto* g = Make<gm000e>(0x5000e);
    ASSERT_NE(g, nullptr);
    // Six bones, numbers 0 to 5, so that the bone carrying the cloth exists.
    GiveNamedModel(*g, kBreakMeshes, false, 6);
    g->spawnFlags = 1;
    ASSERT_EQ(g->Init(), 1);
    g->timeScale = 1.0f;
    const BreakObjData& p = *g->GetPart(0);
    ASSERT_EQ(p.volumeCount, 1);
    EXPECT_EQ(p.volumes->kind, kDmgWkCapsule);
    EXPECT_EQ(p.volumes->side, 2);
    EXPECT_EQ(p.maxHp, 150);
    EXPECT_EQ(g->IsPartVulnerable(0), 0);
    EXPECT_EQ(p.cloth, g->Cloth());
    // Needed beside the line above, which would also hold if both pointers were null.
    EXPECT_NE(p.cloth, nullptr);
    EXPECT_EQ(p.pushNode, g->GetBone(gm000e::kBone));
    EXPECT_FLOAT_EQ(p.pushRadius, gm000e::kPushRadius);
    EXPECT_EQ(g->flags.load() & cObj::kFlagTargetable, 0u);
    EXPECT_EQ(g->effectBank, 0u);
    Frames(*g, 3);
    // Five hits of 1000 against 150 hit points, spaced by four frames so that the hit wait cannot
    // be what spares it.
    for (int i = 0; i < 5; ++i) {
        Hit(*g, PlainType(), 1000);
        Frames(*g, 4);
    }
    EXPECT_EQ(g->IsBroken(-1), 0);
    EXPECT_EQ(g->GetPart(0)->hp, 150);
}

} // namespace

namespace {

// With the collision manager: bm0031's mesh to stand on.
struct OwnLogicStanding : OwnLogic {
    // The manager works from colHeap, so the heap of 4 MiB has to exist before Startup.
    void SetUp() override
    {
        OwnLogic::SetUp();
        ASSERT_EQ(colHeap.Create(4u << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
    }
    // The reverse order: the base goes first, while the manager its objects' meshes belong to is
    // still running. The heap is a member and outlives both.
    void TearDown() override
    {
        OwnLogic::TearDown();
        ColMeshManager::Shutdown();
    }
    Hw::cHeapSystem colHeap;
};

// bm0031 shows every mesh and turns its collision off; without its motion
// file it still stands. A player off its mesh is sent nothing; one standing
// on it has both floor follow rates set to 0.01, every frame.
TEST_F(OwnLogicStanding, Bm0031ShowsEveryMeshWithoutCollisionAndSlowsThePlayerOnIt)
{
    cBreakObj* player = MakeReady(kBm0001);
    ASSERT_NE(player, nullptr);
    // The player and its queue put back however the test ends.
    struct cPlayerScope {
        cGameObj* saved = gPlayer;
        ~cPlayerScope()
        {
            ObjCommandQueue::Clear();
            gPlayer = saved;
        }
    } scope;
    gPlayer = player;
    // Starts from an empty queue, so the Pending check below sees only what bm0031 sends.
    ObjCommandQueue::Clear();
    auto* b = MakeReady<bm0031>(0xc0031, 0, true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->flags.load() & cObj::kFlagCollision, 0u);
    // The broken stage's meshes count too, so the size equals the full list.
    EXPECT_EQ(Shown(*b).size(), kBreakMeshes.size());
    EXPECT_EQ(b->PlayerStandsOn(), 0);
    Frames(*b, 5);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
    EXPECT_EQ(b->IsBroken(-1), 0);

    ASSERT_NE(b->GetHitMesh(), nullptr);
    // Standing is read from the player's ground mesh, so pointing it at this mesh is enough and
    // the player need not be moved.
    player->groundMesh = b->GetHitMesh();
    EXPECT_EQ(b->PlayerStandsOn(), 1);
    for (int frame = 0; frame < 3; ++frame) {
        Frames(*b, 1);
        std::vector<ObjCommandQueue::cCommand> got;
        // Draining in each round makes the count one command a frame. The callback captures
        // nothing, so the vector reaches it through the void pointer.
        ObjCommandQueue::Drain(
            *player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* out) {
                static_cast<std::vector<ObjCommandQueue::cCommand>*>(out)->push_back(c);
            },
            &got);
        ASSERT_EQ(got.size(), 1u) << frame;
        EXPECT_EQ(got[0].command, kPlayerFloorFollowRates);
        EXPECT_FLOAT_EQ(CommandFloat(got[0].value), bm0031::kStandFollowRate);
    }
    // The mesh belongs to bm0031, so the player must not go on pointing at it.
    player->groundMesh = nullptr;
}

} // namespace

namespace {

// A sight along z through the model at x = offset (a share of the mesh
// box's half width from its centre), the eye well outside the box.
ObjOcclusionFade::cSight SightAcross(const cModel& m, float share)
{
    const cModelMesh* mesh = m.GetMesh(0);
    const D3DXVECTOR3 hi = mesh->GetBoxCorner0(), lo = mesh->GetBoxCorner1();
    const D3DXVECTOR3 c = (hi + lo) * 0.5f;
    // Share 0 is the centre and 1 the edge of the box: with a half width of 2, a share of 0.7
    // passes 1.4 beside the centre.
    const float x = c.x + (hi.x - lo.x) * 0.5f * share;
    // The whole depth plus 5, measured from the centre, so both ends lie outside even for a mesh
    // with no depth.
    const float reach = (hi.z - lo.z) + 5.0f;
    return ObjOcclusionFade::MakeSight(D3DXVECTOR3(x, c.y, c.z - reach), D3DXVECTOR3(x, c.y, c.z + reach));
}

// The fade is tried with this draw flag set on each mesh, so no mesh is left out for lack of it.
void MarkMeshesFading(cModel& m)
{
    for (int i = 0; i < m.GetMeshCount(); ++i)
        m.GetMesh(i)->SetDrawFlag4000000();
}

} // namespace

// The first occluding mesh sets one alpha (the object's) for all meshes;
// bm0040-bm0043 test the boxes with their matrix narrowed in x and z.
TEST_F(OwnLogic, Gm000eAndBm0040FadeAsOneByTheFirstOccludingMesh)
{
    auto* g = Make<gm000e>(0x5000e);
    ASSERT_NE(g, nullptr);
    GiveNamedModel(*g, kBreakMeshes, false, 6);
    g->spawnFlags = 1;
    ASSERT_EQ(g->Init(), 1);
    g->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    g->UpdateMatrices();
    MarkMeshesFading(*g);
    g->FadeBy(SightAcross(*g, 0.0f));
    EXPECT_LT(g->fadeAlpha, 1.0f) << "gm000e";

    struct Case {
        std::uint32_t id;
        float share;
        bool fades;
    };
    // The full box reaches to share 1, so a miss at 0.7 shows the narrowing. bm0040 is missed at
    // 0.7 but hit at 0.5, bm0042 is missed at 0.65 already, and bm0041 and bm0043 are still hit at
    // 0.7.
    const Case cases[] = {{kId0040, 0.7f, false}, {0xc0041, 0.7f, true}, {0xc0042, 0.65f, false},
                          {0xc0043, 0.7f, true}, {kId0040, 0.5f, true}};
    for (const Case& c : cases) {
        auto* b = MakePiece<bm0040>(c.id, 0, kBreakMeshes);
        ASSERT_NE(b, nullptr);
        b->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        b->UpdateMatrices();
        MarkMeshesFading(*b);
        b->FadeBy(SightAcross(*b, c.share));
        EXPECT_EQ(b->fadeAlpha < 1.0f, c.fades) << std::hex << c.id << " " << c.share;
    }
}
