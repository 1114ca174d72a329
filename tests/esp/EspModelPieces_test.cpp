// The model pieces: release by the growing sphere or by the override, the
// pause and its resume, the active time, collisions with the floor (score,
// limit, follow-ups), and the scatter's return.

#include "EspModelPack.h"
#include "esp/EspTypeTable.h"
#include "esp/type/EspScatter.h"
#include "esp/type/EspShatter.h"
#include "obj/cObjMot.h"

#include <cmath>

namespace {

using namespace esp_test;

constexpr int kBones = 5; // bone 0 at the model's origin, the others one up

// Adds a floor to the model environment. gtest calls TearDown before the fixture's members are
// destroyed, so the inherited Clear has killed and reclaimed the effects by the time room shuts
// the collision meshes down. As a member of the derived class, room then goes before the base's fx
// and env.
class EspModelPiecesTest : public cModelTypeTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp returns from that function only, so the room check
        // below still runs; either failure keeps gtest from starting the test body.
        cModelTypeTest::SetUp();
        ASSERT_TRUE(room.ready);
    }
    static int Released(const EspModelPieces& m)
    {
        // Sums the released fields, so the result is a piece count as long as each field is 0 or
        // 1.
        int n = 0;
        for (std::uint32_t i = 0; i < m.boneCount; ++i)
            n += m.pieces[i].released;
        return n;
    }
    cFloorRoom room;
};

// Shatter words: WK0 release, WK1 launch, WK2 gravity, WK6 drag 1.
std::vector<std::int16_t> ShatterWords(std::int16_t wk0, std::int16_t wk1, std::int16_t wk2)
{
    // The list ends at WK7. A test that sets a later word must resize it first; resize fills the
    // new words with 0.
    return {wk0, wk1, wk2, 0, 0, 0, 100, 100};
}

} // namespace

// Each block ends with Clear because Run returns the first living instance of the type: a shatter
// left from the block before could be returned instead of the new one.
TEST_F(EspModelPiecesTest, ShatterReleasesBySphereOrOverride)
{
    {
        SCOPED_TRACE("WK0 0: all at once; the centre piece gets no speed");
        auto* m = static_cast<EspShatter*>(Run(ModelTypeEntry(15, ShatterWords(0, 100, 0)), kBones));
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->boneCount, static_cast<std::uint32_t>(kBones));
        m->Update();
        EXPECT_EQ(Released(*m), kBones);
        // Piece 0 starts at the centre and so has no direction to be thrown in; the finite check
        // below catches a direction divided by a length of zero.
        EXPECT_EQ(m->pieces[0].pieceVelocity.y, 0.0f);
        EXPECT_TRUE(std::isfinite(m->pieces[0].pieceVelocity.x));
        // WK1 counts in thousandths: 100 throws piece 1, which lies straight above the centre,
        // upwards at 0.1.
        EXPECT_NEAR(m->pieces[1].pieceVelocity.y, 0.1f, 1e-5f);
        Clear();
    }
    {
        SCOPED_TRACE("WK0 -1: only the override releases, pieces 0 to k");
        auto* m = static_cast<EspShatter*>(Run(ModelTypeEntry(15, ShatterWords(-1, 100, 0)), kBones));
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->byCommand);
        // Idle updates show that time alone releases nothing while WK0 is -1.
        for (int k = 0; k < 5; ++k)
            m->Update();
        EXPECT_EQ(Released(*m), 0);
        // The 3 is k, the last index to release: pieces 0, 1, 2 and 3 go, which makes four, and
        // piece 4 stays.
        m->SetOverride(2, 3, 0, 0, 0);
        m->Update();
        EXPECT_EQ(Released(*m), 4);
        EXPECT_EQ(m->pieces[4].released, 0);
        EXPECT_EQ(m->activeTime > 300.0f, true);
        Clear();
    }
    {
        SCOPED_TRACE("a slow sphere reaches the upper pieces later");
        auto* m = static_cast<EspShatter*>(Run(ModelTypeEntry(15, ShatterWords(300, 100, 0)), kBones));
        ASSERT_NE(m, nullptr);
        // Run has already updated the shatter, so the sphere goes back to 0 to make the radii
        // below exact: WK0 300 adds 0.3 per update.
        m->releaseRadius = 0.0f;
        m->Update(); // radius 0.3: the centre piece only
        EXPECT_EQ(Released(*m), 1);
        for (int k = 0; k < 3; ++k)
            m->Update(); // radius 1.2
        EXPECT_EQ(Released(*m), kBones);
        Clear();
    }
    {
        SCOPED_TRACE("WK12 3 is reported and taken as 0");
        std::vector<std::int16_t> words = ShatterWords(0, 100, 0);
        words.resize(13);
        words[12] = 3;
        auto* m = static_cast<EspShatter*>(Run(ModelTypeEntry(15, words), kBones));
        ASSERT_NE(m, nullptr);
        // Run captures the log during its two manager updates, so lastLog holds what the start
        // reported.
        EXPECT_NE(lastLog.find("WK12 バウンドタイプ[3]が不正です。"), std::string::npos) << lastLog;
        EXPECT_EQ(m->followUpMode, 0);
        Clear();
    }
}

TEST_F(EspModelPiecesTest, ShatterPausesAndResumes)
{
    const struct {
        const char* what;
        std::int16_t wk0;
        // The pause time is 30, so the update that ends at frame 31 is the first without movement.
        // Resuming at 60 makes 61 the last such frame; a resume time of 5 is already past when the
        // pause begins, which leaves frame 31 alone.
        float firstPaused, lastPaused; // frames (after the update) without movement
    } cases[] = {
        {"resume at 60", -60, 31, 61},
        {"resume at 5: a single frame", -5, 31, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* m = static_cast<EspShatter*>(Run(
            ModelTypeEntry(15, ShatterWords(c.wk0, 10, 0), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}), kBones));
        ASSERT_NE(m, nullptr);
        // A negative WK0 carries the resume time with its sign turned, so -60 gives 60.
        EXPECT_EQ(m->resumeTime, static_cast<float>(-c.wk0));
        float paused0 = 0.0f, paused1 = 0.0f;
        while (m->frame < 70.0f && m->IsAlive()) {
            const float y = m->pieces[1].piecePosition.y;
            m->Update();
            // With a launch speed and no gravity a running piece changes its y on each update, so
            // an equal y means a paused one. The released and frame tests leave out the start,
            // before the piece is moving.
            if (m->pieces[1].released != 0 && m->pieces[1].piecePosition.y == y && m->frame > 2.0f) {
                // 0 stands for no pause seen yet; it cannot be a real value because frames up to 2
                // are skipped.
                if (paused0 == 0.0f)
                    paused0 = m->frame;
                paused1 = m->frame;
            }
        }
        EXPECT_EQ(paused0, c.firstPaused);
        EXPECT_EQ(paused1, c.lastPaused);
        Clear();
    }
}

TEST_F(EspModelPiecesTest, ShatterStopsAfterItsActiveTime)
{
    Ef2Entry e = ModelTypeEntry(15, ShatterWords(0, 10, 0));
    // The life must exceed the active time, or the instance would be gone before its stopped state
    // could be checked.
    Put16(e, 0x002, 400); // life
    auto* m = static_cast<EspShatter*>(Run(e, kBones));
    ASSERT_NE(m, nullptr);
    for (int k = 0; k < 300; ++k)
        m->Update();
    ASSERT_TRUE(m->IsAlive());
    const D3DXVECTOR4 at = m->pieces[1].piecePosition;
    const float boneX = m->modelObj->GetBoneAt(1)->world._41;
    // Moving the whole model is the probe: a matrix update would carry bone 1 along x, so an
    // unchanged _41 shows that none ran.
    m->position.x += 1.0f;
    m->Update();
    EXPECT_LE(m->activeTime, 0.0f);
    EXPECT_EQ(m->pieces[1].piecePosition.y, at.y);
    EXPECT_EQ(m->modelObj->GetBoneAt(1)->world._41, boneX) << "no matrix update without a pending move";
}

TEST_F(EspModelPiecesTest, ShatterPiecesLandOnTheFloor)
{
    const struct {
        const char* what;
        std::int16_t limit;     // WK10
        std::int16_t followUps; // WK12
        int roots;              // the first root plus follow-ups, at least
    } cases[] = {
        {"stop at the first floor hit, one follow-up each", 1, 1, 2},
        {"no follow-ups", 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The middle of a floor quad. The floor spans 0 to 4 in x and z, and the pieces get no
        // launch speed, so they drop straight onto it.
        callAt = D3DXVECTOR3(1.5f, 0.0f, 1.5f);
        std::vector<std::int16_t> words = ShatterWords(0, 0, 1000);
        words.resize(14);
        words[10] = c.limit;
        words[12] = c.followUps;
        words[13] = 3;
        auto* m = static_cast<EspShatter*>(Run(ModelTypeEntry(15, words), kBones));
        ASSERT_NE(m, nullptr);
        for (int k = 0; k < 80; ++k)
            m->Update();
        const EspModelPiece& p = m->pieces[1];
        EXPECT_EQ(p.bounceScore, 10);
        // A landed piece rests 0.01 above the floor plane at y = 0.
        EXPECT_NEAR(p.piecePosition.y, 0.01f, 1e-3f);
        EXPECT_GT(m->maxDistance, 0.0f);
        if (c.followUps != 0) {
            // A lower bound, because several pieces can land and start follow-ups; without
            // follow-ups the count is exactly the root of the call.
            EXPECT_GE(cEffectSystem::CountType(kEspTypeRoot, false), c.roots);
        } else {
            EXPECT_EQ(cEffectSystem::CountType(kEspTypeRoot, false), 1);
        }
        Clear();
    }
}

TEST_F(EspModelPiecesTest, ScatterReturnsAfterItsDelay)
{
    const struct {
        const char* what;
        std::int16_t delay, rate, target;
        float wantY; // piece 1 after 120 frames
        bool awayFromStart;
    } cases[] = {
        {"back to the own start", 10, 50, 1, 1.0f, false},
        {"back to the centre", 10, 50, 0, 0.0f, false},
        {"WK4 0: never returns", 0, 50, 1, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // WK4 is the delay, WK5 the rate and WK9 the target.
        auto* m = static_cast<EspScatter*>(
            Run(ModelTypeEntry(16, {0, 100, 0, 0, c.delay, c.rate, 100, 100, 0, static_cast<std::int16_t>(c.target)}),
                kBones));
        ASSERT_NE(m, nullptr);
        for (int k = 0; k < 120; ++k)
            m->Update();
        const D3DXVECTOR4& p = m->pieces[1].piecePosition;
        // A piece that never returns keeps flying, so its height is only checked from below and
        // the row's wantY is not read.
        if (c.awayFromStart) {
            EXPECT_GT(p.y, 5.0f);
        } else {
            EXPECT_NEAR(p.y, c.wantY, 1e-3f);
        }
        EXPECT_NEAR(m->modelObj->GetBoneAt(1)->translation.y, p.y, 1e-5f);
        Clear();
    }
    // Target 2 is neither the own start (1) nor the centre (0), so it is reported and replaced by
    // 0. TearDown clears this last instance.
    auto* m = static_cast<EspScatter*>(Run(ModelTypeEntry(16, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2}), kBones));
    ASSERT_NE(m, nullptr);
    EXPECT_NE(lastLog.find("WK9:収束タイプ[2]が不正です。"), std::string::npos) << lastLog;
    EXPECT_EQ(m->returnTarget, 0);
}
