// The noise quad's orientation changes, the height-field frame, elements
// and ring waves, the force field's start words and reach, and the two
// material writers: the oldest driver and the last scroll of a frame.

#include "EspTypeStart.h"
#include "esp/EspForceField.h"
#include "obj/EspLocks.h"
#include "esp/EspManager.h"
#include "esp/EspMaterialSlots.h"
#include "esp/type/EspMaterialDrivers.h"
#include "esp/type/EspNoiseQuad.h"
#include "esp/type/EspSurfaceEffects.h"

#include <cmath>
#include <thread>
#include <vector>

namespace {

using namespace esp_test;

// Tests start a single entry through the starter, set the fields they need on the returned
// instance and call its Update or Draw directly. The material slots are shared between tests, so
// TearDown resets them along with the effects.
class EspSurfaceMaterialTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.Ready()); }
    void TearDown() override
    {
        EspManager::KillAll();
        EspManager::Reclaim();
        EspManager::ResetMaterialSlots(0);
    }
    cEffectSystem fx;
    // Keeps a reference to fx and so must be declared after it: members are built in order of
    // declaration and destroyed in reverse.
    cTypeStarter starter{fx};
};

TEST_F(EspSurfaceMaterialTest, TheNoiseQuadChangesOnItsIntervalNeverRepeating)
{
    // Intervals 0 and 1 both change the variant on each update; interval 3 changes it on updates
    // 3, 6, 9 and 12 and holds it in between.
    const struct {
        std::int16_t interval;
        int firstChange; // update of the first change, then every `every`
        int every;
    } cases[] = {{0, 1, 1}, {3, 3, 3}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        // Several seeds, since with a single one a random pick could differ from its predecessor
        // by luck.
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            auto* q = starter.Start<EspNoiseQuad>(TypedEntry(22, {c.interval}), nullptr, seed);
            ASSERT_NE(q, nullptr);
            // Start hands back an instance even when the entry was refused, so the pointer alone
            // doesn't prove a start.
            ASSERT_TRUE(starter.started()) << starter.log();
            EXPECT_EQ(q->variant, 0);
            std::uint16_t previous = q->variant;
            for (int n = 1; n <= 12; ++n) {
                q->Update();
                const bool change = n >= c.firstChange && (n - c.firstChange) % c.every == 0;
                if (change) {
                    EXPECT_NE(q->variant, previous) << "update " << n;
                    EXPECT_LT(q->variant, EspNoiseQuad::kVariants);
                } else {
                    EXPECT_EQ(q->variant, previous) << "update " << n;
                }
                previous = q->variant;
            }
            q->Kill();
        }
    }
    // The variants' flags and streams.
    EspNoiseQuad q;
    q.Show(3);
    EXPECT_NE(q.flagsA & EspParticle::kA19MirrorU, 0u);
    EXPECT_NE(q.flagsA & EspParticle::kA18MirrorV, 0u);
    EXPECT_EQ(q.alternative, 0);
    // Shown on the same quad right after variant 3, so it must also clear the two mirror flags
    // which that variant set.
    q.Show(6);
    EXPECT_EQ(q.flagsA & (EspParticle::kA19MirrorU | EspParticle::kA18MirrorV), 0u);
    EXPECT_EQ(q.alternative, 1);
    EXPECT_EQ(EspNoiseDrawRecord::TurnedStream(q.selector[0], q.selector[1]), 2);
    EXPECT_EQ(EspNoiseDrawRecord::TurnedStream(0, 0), 0);
    EXPECT_EQ(EspNoiseDrawRecord::TurnedStream(5, 0), 1);
    EXPECT_EQ(EspNoiseDrawRecord::TurnedStream(1, -1), 3);
}

TEST_F(EspSurfaceMaterialTest, StartWordsAreChecked)
{
    Ef2Entry primitive = TypedEntry(22, {0});
    Put16(primitive, Ef2::kEntryPrimitive, 1);
    Ef2Entry framePrimitive = TypedEntry(23, {1});
    Put16(framePrimitive, Ef2::kEntryPrimitive, 7);
    // Word 3 holds a usable slot, 5, so the primitive type is the one thing left to refuse.
    Ef2Entry driverPrimitive = TypedEntry(27, {0, 0, 0, 5});
    Put16(driverPrimitive, Ef2::kEntryPrimitive, 1);
    const struct {
        const char* what;
        Ef2Entry entry;
        const char* refusal; // null: it starts
    } cases[] = {
        {"noise -1 frames", TypedEntry(22, {-1}), "指定されたフレーム数は無効です。"},
        {"noise primitive 1", primitive, "0番以外のプリミティブタイプはノイズ効果に対応していません。"},
        {"frame mode 1", TypedEntry(23, {1}), nullptr},
        {"frame mode 2", TypedEntry(23, {2}), "Wk0:タイプ[2]が不正です"},
        {"frame primitive 7", framePrimitive, "プリミティブタイプが不正です"},
        {"element kind 2", TypedEntry(24, {2}), nullptr},
        {"element kind 3", TypedEntry(24, {3}), "タイプ[WK0:3]が不正です"},
        {"element kind -1", TypedEntry(24, {-1}), "タイプ[WK0:-1]が不正です"},
        {"field WK0 -1", TypedEntry(26, {-1}), nullptr},
        {"field WK0 1", TypedEntry(26, {1}), "WK0[1]タイプが不正です。"},
        {"field influence 4", TypedEntry(26, {0, 0, 4}), "WK2[4]影響力タイプが不正です。"},
        {"driver primitive 1", driverPrimitive, "0番以外のプリミティブタイプは使用出来ません。"},
        {"scroll shader 2", TypedEntry(37, {0, 0, 0, 5, 2}), "シェーダータイプ[2]が不正です"},
        {"scroll shader 1", TypedEntry(37, {0, 0, 0, 5, 1}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Started as the base type because the table mixes several effect types. Refused entries
        // return an instance too; started() and the log tell them apart.
        ASSERT_NE(starter.Start<EspParticle>(c.entry), nullptr);
        EXPECT_EQ(starter.started(), c.refusal == nullptr) << starter.log();
        if (c.refusal != nullptr) {
            EXPECT_NE(starter.log().find(c.refusal), std::string::npos) << starter.log();
        }
        EspManager::KillAll();
        EspManager::Reclaim();
    }
}

TEST_F(EspSurfaceMaterialTest, ElementsBelowThePlaneDrawNothingAndRingsFollowTheirVectors)
{
    // The height field: the plane z = 0 of its own space is the ground
    // plane y = 0 of the world, local z up.
    D3DXMATRIX field;
    // Turns local +z (0, 0, 1) into world (0, 1, 0) and local +y into (0, 0, -1). World (1, 5, 2)
    // is therefore (1, -2, 5) in the field's space, 5 above its plane, and a world y of -5 lies
    // below it.
    D3DXMatrixRotationX(&field, -1.5707964f);
    EspManager::SetHeightFieldMatrix(field);
    const struct {
        float y;
        int above;
    } heights[] = {{5.0f, 1}, {-5.0f, 0}};
    for (const auto& h : heights) {
        SCOPED_TRACE(h.y);
        auto* e = starter.Start<EspSurfaceElement>(TypedEntry(24, {0}));
        ASSERT_TRUE(starter.started()) << starter.log();
        e->ownPosition = D3DXVECTOR4(1.0f, h.y, 2.0f, 1.0f);
        e->Update();
        EXPECT_EQ(e->above, h.above);
        EXPECT_NEAR(e->ownPosition.y, h.y, 1e-4f) << "the particle keeps its own position";
        // Update writes the projected point to position, where the own x of 1 reads 10 and z is
        // flattened to 0. ownPosition keeps the height, so the next update can test it again.
        EXPECT_NEAR(e->position.x, 10.0f, 1e-3f);
        EXPECT_EQ(e->position.z, 0.0f);
        e->Draw(); // below the plane: nothing is taken, nothing reported
        e->Kill();
        EspManager::Reclaim();
    }

    // Kind 2: a ring of radius scale x with a range, an endless train
    // without one, and no wave at all without a period.
    auto* ring = starter.Start<EspSurfaceElement>(TypedEntry(24, {2}, {2, 10, 0}));
    ASSERT_TRUE(starter.started()) << starter.log();
    ring->worldPos = D3DXVECTOR4(3, 7, 4, 1);
    ring->scaleX = 5.0f;
    ring->colour.w = 0.5f;
    D3DXVECTOR4 c, w;
    // ASSERT, because c and w hold no values until RingWave succeeds.
    ASSERT_TRUE(ring->RingWave(&c, &w));
    // The centre keeps x and z of worldPos and drops its height of 7; the fourth component is the
    // radius, from scaleX. The second vector holds period 2, range 10 and the colour's alpha.
    EXPECT_EQ(c, D3DXVECTOR4(3, 0, 4, 5));
    EXPECT_EQ(w, D3DXVECTOR4(2, 10, 0.5f, 1));
    auto* train = starter.Start<EspSurfaceElement>(TypedEntry(24, {2}, {2, 0, 0}));
    // The radius of a train comes from growth times frame, 3 * 5 = 15, before it is wrapped.
    train->scaleAnim[0] = 3.0f;
    train->frame = 5.0f;
    ASSERT_TRUE(train->RingWave(&c, &w));
    EXPECT_FLOAT_EQ(c.w, 7.0f) << "15 modulo 8";
    EXPECT_EQ(w.y, EspSurfaceElement::kEndlessRange);
    auto* flat = starter.Start<EspSurfaceElement>(TypedEntry(24, {2}, {0, 10, 0}));
    // Given a radius and a range, so only the period of 0 can be the reason for the missing wave.
    flat->scaleX = 5.0f;
    EXPECT_FALSE(flat->RingWave(&c, &w));
    auto* none = starter.Start<EspSurfaceElement>(TypedEntry(24, {2}));
    none->frame = 3.0f;
    EXPECT_FALSE(none->RingWave(&c, &w)) << "no vector block: period 0";
}

TEST_F(EspSurfaceMaterialTest, TheFrameMovesItsPlacementByTheTextureOffset)
{
    Ef2Entry e = TypedEntry(23, {1});
    // The pivot is two floats in a row, u at the offset and v four bytes on; the frame reads them
    // as its texture offset.
    PutF(e, Ef2::kEntryPivot, 0.25f);
    PutF(e, Ef2::kEntryPivot + 4, 0.5f);
    Put32(e, Ef2::kEntryFlagsA, EspInstance::kA20Display3D);
    auto* f = starter.Start<EspSurfaceFrame>(e);
    ASSERT_TRUE(starter.started()) << starter.log();
    f->position = D3DXVECTOR4(10, 0, 0, 1);
    f->Update();
    // T(-u, -v) then the world matrix: the picture's point (u, v) sits
    // where the quad's origin is placed.
    D3DXMATRIX w;
    f->BuildWorldMatrix(&w);
    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVECTOR3 placed, back;
    D3DXVec3TransformCoord(&placed, &origin, &w);
    // Going back through the height field's inverse gives the point in the field's own space, so
    // the expected values don't depend on which field matrix is in force.
    D3DXVec3TransformCoord(&back, &placed, &EspManager::GetHeightFieldInverse());
    EXPECT_NEAR(back.x, 0.25f, 1e-4f);
    EXPECT_NEAR(back.y, 0.5f, 1e-4f);
    EXPECT_NEAR(back.z, 0.0f, 1e-4f);
}

TEST_F(EspSurfaceMaterialTest, AForceFieldOfRadiusZeroOrOtherMaskReachesNothing)
{
    Ef2Entry receiving = TypedEntry(0, {});
    ParamF(receiving, Ef2::kParamFieldSensitivity, 1.0f);
    auto* receiver = starter.Start<EspParticle>(receiving);
    ASSERT_NE(receiver, nullptr);
    // No frame is run for the receiver, so the time scale and both positions are set by hand. At x
    // = 1 it is inside a radius of 5 but not at the centre, where a push would have no direction.
    receiver->timeScale = 1.0f;
    receiver->position = receiver->worldPos = D3DXVECTOR4(1, 0, 0, 1);
    receiver->fieldMask = 1;
    // A field acts only if its mask shares a bit with the receiver's: 1 & 1 is set, 2 & 1 is not.
    // noMove -1 holds back the velocity but still hands over endLength.
    const struct {
        const char* what;
        float radius;
        std::int32_t mask, noMove;
        bool moves, ends;
    } cases[] = {
        {"inside", 5.0f, 1, 0, true, true},
        {"radius 0", 0.0f, 1, 0, false, false},
        {"no shared bit", 5.0f, 2, 0, false, false},
        {"no-move field", 5.0f, 1, -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both results are cleared for each case, as the receiver is shared and the checks only
        // ask whether a value is non-zero.
        receiver->velocity = D3DXVECTOR4(0, 0, 0, 0);
        receiver->endLength = 0.0f;
        EspForceField f{};
        f.centre = D3DXVECTOR4(0, 0, 0, 1);
        f.radius = c.radius;
        f.mask = c.mask;
        f.noMove = c.noMove;
        f.strength = 1.0f;
        f.endLength = 7.0f;
        // The former case's field is cleared first, and the new one is swapped in before it is
        // applied.
        EspManager::ClearForceFields();
        EspManager::AddForceField(f);
        EspManager::SwapForceFields();
        EspManager::ApplyForceFields(*receiver);
        EXPECT_EQ(receiver->velocity.x != 0.0f, c.moves) << receiver->velocity.x;
        EXPECT_EQ(receiver->endLength != 0.0f, c.ends);
    }
    EspManager::ClearForceFields();

    // The effect publishes its own record: mask from the record, its own
    // force mask cleared, radius its scale x.
    Ef2Entry e = TypedEntry(26, {-1, 4, 2}, {0.1f, 0.2f, 0.3f, 0.4f});
    Param32(e, Ef2::kParamFieldMask, 6);
    auto* field = starter.Start<EspForceFieldEffect>(e);
    ASSERT_TRUE(starter.started()) << starter.log();
    // A mask of 0 shares no bit with any field, so the effect can't be moved by its own record,
    // which carries the 6.
    EXPECT_EQ(field->fieldMask, 0u);
    EXPECT_EQ(field->record.mask, 6);
    EXPECT_EQ(field->record.noMove, -1);
    EXPECT_EQ(field->record.influence, 2);
    EXPECT_FLOAT_EQ(field->record.endLength, 4.0f);
    EXPECT_FLOAT_EQ(field->record.flashColour[3], 0.4f);
}

TEST_F(EspSurfaceMaterialTest, ScrollsWrapIntoTheUnitRange)
{
    // The whole part is taken off downwards: -0.25 - (-1) = 0.75. The upper end is excluded, so 1
    // becomes 0, and NaN also gives 0.
    const struct {
        float v, wrapped;
    } cases[] = {{0.25f, 0.25f}, {1.0f, 0.0f}, {1.25f, 0.25f}, {-0.25f, 0.75f}, {-3.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(EspWrapScroll(c.v), c.wrapped) << c.v;
    // Vec0.z 250 thousandths a frame: back to 0 after four frames.
    auto* d = starter.Start<EspMaterialDriver>(TypedEntry(27, {0, 0, 0, 5}, {0, 0, 250, 0}));
    ASSERT_TRUE(starter.started()) << starter.log();
    const float expected[] = {0.25f, 0.5f, 0.75f, 0.0f};
    for (float e : expected) {
        d->Update();
        EXPECT_NEAR(d->scroll[0][0], e, 1e-5f);
        EXPECT_NEAR(d->scroll[2][0], e, 1e-5f) << "layer 2 moves by (Vec0.z, Vec1.x)";
    }
}

TEST_F(EspSurfaceMaterialTest, TheOldestDriverAndTheLastScrollWin)
{
    auto* younger = starter.Start<EspMaterialDriver>(TypedEntry(27, {0, 0, 0, 5, 1}));
    auto* older = starter.Start<EspMaterialDriver>(TypedEntry(27, {0, 0, 0, 5, 2}));
    ASSERT_NE(older, nullptr);
    // Age goes by the serial, not by the order of starting: the driver started second gets the
    // lower serial and counts as the older.
    younger->serial = 9;
    older->serial = 4;
    younger->scaleX = 1.0f;
    older->scaleX = 2.0f;
    younger->Draw();
    older->Draw();
    // Drawn once more after the older one, to show that a later write with a higher serial doesn't
    // take the slot back.
    younger->Draw();
    const EspMaterialSlot* s = EspManager::GetMaterialSlot(5);
    EXPECT_EQ(s->active, 1);
    EXPECT_EQ(s->priority, 4);
    EXPECT_EQ(s->word4, 2);
    EXPECT_FLOAT_EQ(s->scalar1, 2.0f);
    EXPECT_EQ(s->vectorA[3], 1.0f) << "no vector block";

    EspManager::ResetMaterialSlots(0);
    auto* first = starter.Start<EspMaterialScroll>(TypedEntry(37, {0, 0, 0, 6, 1}));
    auto* last = starter.Start<EspMaterialScroll>(TypedEntry(37, {0, 0, 0, 6, 0}));
    first->scaleX = 1.0f;
    last->scaleX = 3.0f;
    first->colour = last->colour = D3DXVECTOR4(1, 1, 1, 0.5f);
    // Scrolls aren't ranked by serial; whichever draws last owns the slot, so scalar1 ends at 3.
    first->Draw();
    last->Draw();
    s = EspManager::GetMaterialSlot(6);
    EXPECT_FLOAT_EQ(s->scalar1, 3.0f);
    EXPECT_FLOAT_EQ(s->vectorF[3], 0.5f) << "shader type 0 keeps the alpha";
    // s points at the live slot, so the checks after this draw see the new values without fetching
    // it again.
    first->Draw();
    EXPECT_FLOAT_EQ(s->vectorF[3], 1.0f) << "shader type 1 writes 1";
    EXPECT_FLOAT_EQ(s->scalars[3], 0.5f) << "and hands the alpha on";
    // A slot outside 0-99 is left alone.
    auto* outside = starter.Start<EspMaterialScroll>(TypedEntry(37, {0, 0, 0, 100, 0}));
    // Slot 100 doesn't stop the effect from starting; it is passed over only when drawing.
    ASSERT_TRUE(starter.started());
    outside->Draw();
}

TEST_F(EspSurfaceMaterialTest, ConcurrentDriversLeaveTheWholeSlotOfTheOldest)
{
    // Eight workers write one slot with their serials; the slot must hold
    // one writer's values entirely, the oldest one's.
    constexpr int kWriters = 8;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while earlier threads run.
    for (int t = 0; t < kWriters; ++t)
        threads.emplace_back([t] {
            // Each compared field carries the writer's own number, 100 - t, so a slot mixed from
            // two writers would show unequal values.
            EspMaterialSlot v{};
            v.priority = 100 - t;
            v.scalar1 = static_cast<float>(100 - t);
            for (float& f : v.vectorF)
                f = static_cast<float>(100 - t);
            v.word4 = 100 - t;
            for (int r = 0; r < kRounds; ++r)
                EspManager::WriteMaterialSlot(7, v, EspManager::EspSlotField::kAll, 1, nullptr, 0);
        });
    // All writers must have ended before the slot is read through the plain pointer below.
    for (std::thread& t : threads)
        t.join();
    const EspMaterialSlot* s = EspManager::GetMaterialSlot(7);
    // The lowest serial wins whichever thread finishes last: 100 - 7 = 93.
    EXPECT_EQ(s->priority, 100 - (kWriters - 1));
    EXPECT_EQ(s->word4, s->priority);
    EXPECT_FLOAT_EQ(s->scalar1, static_cast<float>(s->priority));
    for (float f : s->vectorF)
        EXPECT_FLOAT_EQ(f, static_cast<float>(s->priority));
    // Indexes just outside both ends, -1 and 100, are refused with 0.
    EXPECT_EQ(EspManager::WriteMaterialSlot(-1, *s, EspManager::EspSlotField::kAll, 0, nullptr, 0), 0);
    EXPECT_EQ(EspManager::WriteMaterialSlot(100, *s, EspManager::EspSlotField::kAll, 0, nullptr, 0), 0);
}

} // namespace
