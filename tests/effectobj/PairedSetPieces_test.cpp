// The paired moves' set pieces (et0027, et0028, et002a, et002b, et002d) on
// fixture packs: the variant's motion, et002a's late fade-in, the holds
// left by the player's words (at once when the mash is already over), the
// reset's hidden vanish and the two vanish lengths.

#include "EffectFixture.h"
#include "SoundLog.h"
#include "../enemy/PlainObjects.h"

#include "effectobj/PairedSetPieces.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjectSoundTable.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace setpiece_test {

using fixtures::Bytes;

// Pieces are made through the manager, while the player is made by hand and destroyed by the
// fixture. The pieces read the player's state through the words member, which tests change between
// frames to steer them.
struct PairedSetPieceTest : effectobj_test::cCoreFixture {
    enemytest::cPlainObjects packless{std::initializer_list<std::uint32_t>{},
                                      {et0027::kId, et0028::kId, et002a::kId, et002b::kId, et002d::kId}};
    effectobj_test::cSoundLog sounds;
    // Keeps the pack bytes alive after Pack returns, since FileRegistry is given a pointer into
    // them.
    std::vector<Bytes> ownPacks;
    cPairedPropWords words;
    cGameObj* player = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        // Time scales are global, and the frame counts below hold only at normal speed.
        TimeScaleManager::ResetAllValues();
        UseOwnerSoundTables(true);
        Pack("et0027", {{0, 10}});
        Pack("et0028", {{0, 10}, {1, 14}});
        Pack("et002a", {{0, 200}, {1, 5}, {2, 5}, {3, 5}, {5, 5}});
        Pack("et002b", {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}});
        Pack("et002d", {{0, 5}, {1, 5}, {2, 5}, {3, 5}});
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        UseOwnerSoundTables(false);
        if (player != nullptr)
            player->Destroy(true);
        player = nullptr;
        ObjManager::Shutdown();
        gPlayer = nullptr;
        // The published pointer refers to a member of this fixture, so it is withdrawn after the
        // pieces are gone and before the fixture is.
        SetPairedPropWords(nullptr);
        effectobj_test::cCoreFixture::TearDown();
    }
    // Each pair is a motion number and its length in frames: {1, 14} for et0028 becomes
    // "et0028_001.mot" with 14 frames. The differing lengths let a test tell which motion was
    // picked.
    void Pack(const std::string& tag, std::vector<std::pair<int, int>> motions)
    {
        std::vector<fixtures::DatMember> members = {{tag + ".wmb", "wmb", wmb.bytes, false},
                                                    {tag + ".wtb", "wtb", bank.bytes, false}};
        for (const auto& [number, frames] : motions) {
            fixtures::MotSpec spec;
            spec.frameCount = static_cast<std::uint16_t>(frames);
            // A constant curve gives the motion a length without moving anything.
            spec.curves = {fixtures::MotConstCurve(0, 0, 0.0f)};
            char name[32];
            std::snprintf(name, sizeof name, "%s_%03d.mot", tag.c_str(), number);
            members.push_back({name, "mot", fixtures::WriteMot(spec), false});
        }
        ownPacks.push_back(fixtures::BuildDat(members));
        Bytes& p = ownPacks.back();
        ASSERT_EQ(FileRegistry::Add(p.data(), static_cast<std::uint32_t>(p.size()), (tag + ".dat").c_str()), 1);
    }
    void MakePlayer()
    {
        player = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        player->timeScale = 1.0f;
        gPlayer = player;
        // Starts with the mash running; a test that wants it over clears this before making its
        // piece.
        words.PairedActionActive = 1;
        SetPairedPropWords(&words);
    }
    template <class T>
    T* Piece(std::uint32_t id, int variant = 0)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        // Set after Init, so that the defaults do not replace it.
        spawn.variant = variant;
        return dynamic_cast<T*>(ObjManager::Create(id, &spawn, -1));
    }
    // One whole game frame for a piece. The fade comes last, so alpha and visibility read
    // afterwards belong to the frame just run.
    static void Frame(cPairedSetPiece& p)
    {
        p.PreUpdate();
        p.Update();
        p.PostUpdate();
        p.UpdateFade();
    }
    // The state is tested after each frame, so the result counts from 1 and includes the frame
    // that reached it. limit + 1 means it was never reached and fails the callers' bounds.
    static int Until(cPairedSetPiece& p, int action, int step, int limit = 400)
    {
        for (int f = 1; f <= limit; ++f) {
            Frame(p);
            if (p.action == action && p.step == step)
                return f;
        }
        return limit + 1;
    }
    static int FramesToRetire(cPairedSetPiece& p, int limit = 400)
    {
        for (int f = 1; f <= limit; ++f) {
            Frame(p);
            if (p.IsRetired())
                return f;
        }
        return limit + 1;
    }
};

TEST_F(PairedSetPieceTest, Et0028PlaysItsVariantsMotionThenVanishes)
{
    for (int v : {0, 1}) {
        SCOPED_TRACE(v);
        et0028* p = Piece<et0028>(et0028::kId, v);
        ASSERT_NE(p, nullptr);
        Frame(*p);
        // Variant 0 must pick motion 0 with 10 frames and variant 1 motion 1 with 14.
        EXPECT_EQ(p->motion.GetMotion().FrameCount(), v == 0 ? 10 : 14);
        const int to = Until(*p, cPairedSetPiece::kVanishAction, 1);
        // The longer motion has 14 frames, so 16 leaves little slack for the change of action.
        EXPECT_LE(to, 16);
        // Shown 5 frames, retired 60 frames after the vanish began.
        EXPECT_EQ(p->IsActive(), 1);
        for (int f = 0; f < 5; ++f)
            Frame(*p);
        EXPECT_EQ(p->IsActive(), 0);
        // The frame that reached the vanish, the 5 shown and these 54 add up to 60.
        EXPECT_EQ(FramesToRetire(*p), 54);
    }
}

TEST_F(PairedSetPieceTest, Et002aStaysUnseenFor101FramesAndIsFull11Later)
{
    et002a* p = Piece<et002a>(et002a::kId);
    ASSERT_NE(p, nullptr);
    for (int f = 0; f < 101; ++f)
        Frame(*p);
    EXPECT_EQ(p->fadeAlpha, 0.0f);
    EXPECT_EQ(p->IsActive(), 0);
    // Frame 102 is the first with any alpha. Nine more reach frame 111, still below full, and
    // frame 112 completes the fade, 11 frames in all.
    Frame(*p);
    EXPECT_GT(p->fadeAlpha, 0.0f);
    EXPECT_EQ(p->IsActive(), 1);
    for (int f = 0; f < 9; ++f)
        Frame(*p);
    EXPECT_LT(p->fadeAlpha, 1.0f);
    Frame(*p);
    EXPECT_NEAR(p->fadeAlpha, 1.0f, 1e-5f);
}

TEST_F(PairedSetPieceTest, AHoldEndsOnThePlayersWordsAtOnceWhenTheMashIsOver)
{
    MakePlayer();
    // Overrides what MakePlayer set, before the piece exists, so its very first frame finds the
    // mash over.
    words.PairedActionActive = 0;
    et002b* b = Piece<et002b>(et002b::kId);
    ASSERT_NE(b, nullptr);
    Frame(*b);
    EXPECT_EQ(b->step, 8) << "made after the mash it goes straight to closing";
    words.PairedActionActive = 1;
    et002d* d = Piece<et002d>(et002d::kId);
    ASSERT_NE(d, nullptr);
    ASSERT_LE(Until(*d, 0, 3), 10);
    // The weight is taken from the player's words within the same frame, so one frame is enough to
    // see it on the layer.
    words.mashLayerWeight = 0.4f;
    Frame(*d);
    ASSERT_NE(d->motionLayer, nullptr);
    EXPECT_FLOAT_EQ(d->motionLayer->weight, 0.4f);
    for (int f = 0; f < 30; ++f)
        Frame(*d);
    EXPECT_EQ(d->step, 3) << "the hold lasts while the mash runs";
    // PairedActionActive is still 1 here, so the end word alone must release the hold.
    words.PairedActionEnd = 1;
    Frame(*d);
    EXPECT_EQ(d->step, 4);
    // The closing motion has 5 frames, so the vanish is due within 8.
    EXPECT_LE(Until(*d, cPairedSetPiece::kVanishAction, 1), 8);
}

TEST_F(PairedSetPieceTest, AResetHidesItAtOnceAndTheWorldTimedPiecesRetireAfter180)
{
    MakePlayer();
    // A running countdown must override the normal sequence on the first frame. Parameter 1 marks
    // the hidden vanish, which is why the piece is inactive at once.
    words.resetCountdown = 10;
    et0027* p = Piece<et0027>(et0027::kId);
    ASSERT_NE(p, nullptr);
    Frame(*p);
    EXPECT_EQ(p->action, cPairedSetPiece::kVanishAction);
    EXPECT_EQ(p->parameter, 1);
    EXPECT_EQ(p->IsActive(), 0);
    // The vanish has already begun and must go on to its end without the countdown.
    words.resetCountdown = 0;
    // Its own time frozen, the vanish still runs on the world's.
    p->SetFreeze(1000.0f);
    EXPECT_EQ(FramesToRetire(*p), 180);
    // et002a's vanish plays its cue, and its effect only off the reset path.
    et002a* a = Piece<et002a>(et002a::kId);
    // Jumps straight to the vanish, with no need to play the motion first. The countdown is 0
    // again, so this is not the reset path.
    a->SetAction(0, cPairedSetPiece::kVanishAction, 0, 0);
    Frame(*a);
    EXPECT_EQ(effectobj_test::cSoundLog::Count(0), 1);
}

} // namespace setpiece_test
