// The layout object types made by the type table: the derived classes by
// node type, emission on the emitter clock (start, span, interval, the
// endless emitter), the particle types by emitter type, the cell emitter's
// one emission per cell, the radial fan's vertex count, the texture
// transform's turn and zoom, and the smooth jitter's glide.

#include "WorkManagerTestSupport.h"

#include "ui/layout/IdPlainTexture.h"
#include "ui/layout/IdWorkTypeTable.h"
#include "ui/layout/cIdWorkCellEmitter.h"
#include "ui/layout/cIdWorkGlyph.h"
#include "ui/layout/cIdWorkGrid.h"
#include "ui/layout/cIdWorkModel.h"
#include "ui/layout/cIdWorkModelParticle.h"
#include "ui/layout/cIdWorkParticle.h"
#include "ui/layout/cIdWorkRadial.h"
#include "ui/layout/cIdWorkSmoothJitter.h"
#include "ui/layout/cIdWorkStrip.h"
#include "ui/layout/cIdWorkTexTransform.h"
#include "ui/layout/cIdWorkTrail.h"

#include "obj/cObj.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

namespace M = IdWorkManager;
using manager_test::cManager;
using manager_test::Roots;

// Shared steps of the type tests: Scene registers a scene with one root for each given type, Group
// builds it and sets it playing, and EmissionClocks steps a lone emitter and watches the list
// grow.
class IdWorkTypesTest : public cManager {
protected:
    // A scene 10 of roots of these types, each edited by `edit`.
    int Scene(int number, std::vector<std::uint8_t> types,
              const std::function<void(fixtures::IddNode&)>& edit = nullptr,
              std::vector<fixtures::IddPattern> patterns = {})
    {
        fixtures::IddScene s = Roots(10, static_cast<int>(types.size()));
        for (std::size_t i = 0; i < types.size(); ++i) {
            s.nodes[i].type = types[i];
            // The edit runs after the type is set and the node already has its number, so one
            // function can treat the nodes differently by n.number.
            if (edit)
                edit(s.nodes[i]);
        }
        fixtures::IddSpec spec;
        spec.textureBank = fixtures::IddTestBank({{256, 128}});
        spec.patterns = std::move(patterns);
        spec.scenes = {s};
        // The registration is given a pointer into this buffer. Holding the bytes behind a
        // unique_ptr in files keeps that address the same when a later scene makes the vector
        // grow.
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        return IdDataManager::RegisterData(manager_test::kKind, number, files.back()->data(), files.back()->size());
    }
    static fixtures::Bytes Emitter(std::uint16_t delay, std::uint16_t duration, std::uint8_t interval,
                                   std::uint8_t count, std::uint16_t lifetime = 0)
    {
        fixtures::IddEmitterBlockSpec h;
        h.delay = delay;
        h.duration = duration;
        h.interval = interval;
        h.count = count;
        h.lifetime = lifetime;
        return h.Image();
    }
    int Group(int number)
    {
        int h = -1;
        EXPECT_EQ(Build(&h, number, 10), 1);
        M::PlayGroup(h, cIdWorkBase::kPlay);
        return h;
    }
    // Right only while the list holds a single object that is not a particle, since it simply
    // takes one off the list's size.
    static int Particles() { return static_cast<int>(List().size()) - 1; }
    // The emitter clocks at which the lone emitter of the list emitted,
    // stepping it alone for `frames` frames.
    static std::vector<float> EmissionClocks(cIdWorkBase* emitter, int frames)
    {
        std::vector<float> at;
        for (int f = 0; f < frames; ++f) {
            const int before = Particles();
            // The clock is read before the step because the step moves it on. Only the emitter is
            // stepped, so its particles do not age and the count can only grow.
            const float clock = emitter->emitterClock;
            M::StepObject(emitter);
            if (Particles() != before)
                at.push_back(clock);
        }
        return at;
    }
};

TEST_F(IdWorkTypesTest, TheTableMakesEachTypesClassAndRefusesUnknownTypes)
{
    // Entry i of types, of want and node number i + 1 belong together. Types 0 and 39 both give
    // the plain base class.
    const std::vector<std::uint8_t> types = {0, 1, 2, 3, 8, 9, 0xfe, 66, 39};
    ASSERT_EQ(Scene(1, types), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    const std::type_info* want[] = {&typeid(cIdWorkBase),         &typeid(cIdWorkRadial),      &typeid(cIdWorkStrip),
                                    &typeid(cIdWorkTexTransform), &typeid(cIdWorkSmoothJitter), &typeid(cIdWorkCellEmitter),
                                    &typeid(cIdWorkParticle),     &typeid(cIdWorkGlyph),       &typeid(cIdWorkBase)};
    for (std::size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(types[i]));
        cIdWorkBase* o = M::FindObject(h, static_cast<int>(i + 1));
        ASSERT_NE(o, nullptr);
        // Comparing typeid asks for the exact class. A cast to the base would also accept an
        // object of the wrong derived class.
        EXPECT_EQ(typeid(*o), *want[i]);
    }
    // Types 66 and 0xfe are found in a table of only 45 rows, so a type number is not a row index.
    EXPECT_EQ(IdWorkTypeTable::kRows, 45);
    EXPECT_EQ(IdWorkTypeTable::Create(M::GetObjectHeap(), 40), nullptr);
    ASSERT_EQ(Scene(2, {0, 200}), 1);
    int refused = -1;
    EXPECT_EQ(Build(&refused, 2, 10), 0) << "a type the table lacks abandons the group";
}

// The object heap holds as many objects of the largest type as the lists
// hold objects, and no more; a freed block is taken again.
TEST_F(IdWorkTypesTest, TheObjectHeapHoldsEveryObjectAtTheLargestType)
{
    Hw::cHeap* heap = M::GetObjectHeap();
    ASSERT_NE(heap, nullptr);
    const std::size_t largest = IdWorkTypeTable::LargestObject();
    EXPECT_GE(largest, sizeof(cIdWorkGrid));
    EXPECT_GE(largest, sizeof(cIdWorkModel));
    std::vector<void*> blocks;
    for (int i = 0; i < M::kObjects; ++i) {
        void* b = heap->Alloc(largest, Hw::kObjectAlignment, Hw::kAllocNormal);
        ASSERT_NE(b, nullptr) << i;
        blocks.push_back(b);
    }
    // One block more than kObjects must fail, which shows that the heap is sized to the count with
    // no spare room.
    EXPECT_EQ(heap->Alloc(largest, Hw::kObjectAlignment, Hw::kAllocNormal), nullptr);
    EXPECT_EQ(IdWorkTypeTable::Create(heap, 0), nullptr) << "full";
    // One block is given back and a grid object is made in its place. That object has a
    // destructor, so it goes through Hw::Delete and is popped from the vector; otherwise the loop
    // below would free its block a second time.
    Hw::Free(blocks.back());
    blocks.back() = IdWorkTypeTable::Create(heap, 4);
    ASSERT_NE(blocks.back(), nullptr) << "a grid in the freed block";
    Hw::Delete(static_cast<cIdWorkBase*>(blocks.back()));
    blocks.pop_back();
    for (void* b : blocks)
        Hw::Free(b);
}

TEST_F(IdWorkTypesTest, ParticlesTakeTheirTypeFromTheEmitters)
{
    ASSERT_EQ(Scene(1, {5, 6, 0}, [](fixtures::IddNode& n) { n.flags = Idd::kNodeEmitter; }), 1);
    const int h = Group(1);
    // Emitter type 5 spawns particles of type 0xfe, type 6 spawns 0xfd and type 0 spawns 0xff.
    // Only 0xfd is the model particle, which is itself a cIdWorkParticle.
    const std::uint8_t want[] = {0xfe, 0xfd, 0xff};
    for (int i = 0; i < 3; ++i) {
        cIdWorkBase* emitter = M::FindObject(h, i + 1);
        ASSERT_EQ(M::SpawnParticles(M::kListObjects, emitter, 1), 1);
        const std::vector<cIdWorkBase*> l = List();
        // A new particle is linked right behind its emitter, so the entry after the emitter is the
        // one just spawned.
        const auto at = std::find(l.begin(), l.end(), emitter);
        ASSERT_NE(at + 1, l.end());
        cIdWorkBase* p = *(at + 1);
        EXPECT_EQ(p->node->Header()[Idd::kNodeTypeAt], want[i]);
        EXPECT_NE(dynamic_cast<cIdWorkParticle*>(p), nullptr);
        EXPECT_EQ(dynamic_cast<cIdWorkModelParticle*>(p) != nullptr, want[i] == 0xfd);
        EXPECT_TRUE(p->IsParticle());
        // The emitter flag is not handed down with the node; a particle that kept it could emit in
        // its turn.
        EXPECT_EQ(p->NodeFlags() & Idd::kNodeEmitter, 0u);
        EXPECT_EQ(p->parent, emitter);
    }
}

TEST_F(IdWorkTypesTest, EmittersEmitWithinTheirSpanEveryInterval)
{
    ASSERT_EQ(Scene(1, {0}, [](fixtures::IddNode& n) {
                  n.flags = Idd::kNodeEmitter;
                  n.blocks[Idd::kBlockH] = Emitter(30, 60, 10, 3);
              }),
              1);
    Group(1);
    cIdWorkBase* emitter = List()[0];
    // Delay 30 and duration 60 give a span from 30 up to but not including 90. At an interval of
    // 10 that makes six emissions, the last at 80, and six times three is the 18 below.
    EXPECT_EQ(EmissionClocks(emitter, 100), (std::vector<float>{30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(Particles(), 18) << "three an emission";
}

TEST_F(IdWorkTypesTest, AnEndlessEmitterEmitsEveryFrameOnceItsClockWraps)
{
    ASSERT_EQ(Scene(1, {0}, [](fixtures::IddNode& n) {
                  n.flags = Idd::kNodeEmitter;
                  n.blocks[Idd::kBlockH] = Emitter(30, 0, 10, 1);
              }),
              1);
    Group(1);
    cIdWorkBase* emitter = List()[0];
    // Duration 0 means no end. The first emission falls on the 31st of the 36 steps and the
    // remaining five emit one particle each, although the interval is 10. Only the first clock
    // value is compared with a number.
    const std::vector<float> at = EmissionClocks(emitter, 36);
    ASSERT_GE(at.size(), 5u);
    EXPECT_EQ(at[0], 30.0f);
    EXPECT_EQ(Particles(), 6) << "at frame 30 and each of the five after it";
}

TEST_F(IdWorkTypesTest, AnEmitterSwitchedOffOrHiddenEmitsNothing)
{
    ASSERT_EQ(Scene(1, {0, 0}, [](fixtures::IddNode& n) {
                  n.flags = Idd::kNodeEmitter | (n.number == 1 ? Idd::kNodeEmitterOff : 0u);
                  // With delay 0 and interval 1 both nodes would emit on their first step, so five
                  // steps are enough to show that neither the off flag nor hiding lets one
                  // through.
                  n.blocks[Idd::kBlockH] = Emitter(0, 0, 1, 2);
              }),
              1);
    const int h = Group(1);
    cIdWorkBase* off = M::FindObject(h, 1);
    cIdWorkBase* hidden = M::FindObject(h, 2);
    hidden->SetVisible(0);
    for (int f = 0; f < 5; ++f) {
        M::StepObject(off);
        M::StepObject(hidden);
    }
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(IdWorkTypesTest, ACellEmitterShowsEachCellOnceUntilItsBitClears)
{
    ASSERT_EQ(Scene(
                  1, {9},
                  [](fixtures::IddNode& n) {
                      n.flags = Idd::kNodeEmitter;
                      fixtures::IddPatternBlockSpec a;
                      a.patternId = 1;
                      n.blocks[Idd::kBlockA] = a.Image();
                      n.blocks[Idd::kBlockH] = Emitter(0, 0, 1, 1);
                  },
                  {work_test::Pattern(1, 5)}),
              1);
    Group(1);
    auto* emitter = dynamic_cast<cIdWorkCellEmitter*>(List()[0]);
    ASSERT_NE(emitter, nullptr);
    std::vector<int> cells;
    // The pattern has five cells. Twenty steps at interval 1 leave plenty of room for a repeat,
    // yet only cells 0 to 4 come out, once each.
    for (int f = 0; f < 20; ++f) {
        const int before = Particles();
        M::StepObject(emitter);
        if (Particles() != before)
            cells.push_back(List()[1]->node->Block(Idd::kBlockA)[IdPatternBlock::kFirstCell]);
    }
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4}));
    // Clearing the emitter bit makes the next step put the cell count back to 0, so that the
    // emitter could go through the cells afresh.
    emitter->playState.Clear(IdPlayState::kEmitter);
    M::StepObject(emitter);
    EXPECT_EQ(emitter->emittedCells, 0);
}

TEST_F(IdWorkTypesTest, RadialFillsCountTheirFanVertices)
{
    const struct {
        // The finite rows below a full circle fit three vertices plus one for each whole 45
        // degrees, with last as the part of the next 45. Start 90 and fill 0.25 end at 90 + 0.25 *
        // 270 = 157.5 degrees, which is 3.5 steps: 6 vertices and 0.5. A full fill stays at 10
        // vertices.
        float fill, start, margin;
        std::uint32_t count;
        float last;
    } cases[] = {
        {1.0f, 0, 0, 10, 1.0f},
        {0.5f, 0, 0, 7, 0.0f},      // half: the seventh onto the sixth
        {0.25f, 90, 0, 6, 0.5f},    // 157.5 degrees
        {0.999f, 0, 0, 10, 1.0f - 0.36f * 0.022222223f},
        {0.5f, NAN, 0, 10, 1.0f},   // a non-finite angle counts as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        float last = -1.0f;
        EXPECT_EQ(cIdWorkRadial::FanCount(c.fill, c.start, c.margin, &last), c.count);
        EXPECT_NEAR(last, c.last, 1e-4f);
    }
    float last = -1.0f;
    // At 1e30 a float can't tell neighbouring degrees apart, so the exact result is meaningless
    // and only the ranges are checked.
    const std::uint32_t far = cIdWorkRadial::FanCount(0.5f, 1e30f, 0, &last);
    EXPECT_TRUE(far >= 3 && far <= 10) << "a far angle is reduced in one step";
    EXPECT_TRUE(last >= 0.0f && last <= 1.0f);
    ASSERT_EQ(Scene(1, {1, 1, 1}, [](fixtures::IddNode& n) {
                  // The node gives the fill in degrees: 180 becomes 0.5 of the circle, while -5
                  // and 400 are held to 0 and 1.
                  n.typeFloats[0] = n.number == 1 ? -5.0f : n.number == 2 ? 180.0f : 400.0f;
                  n.typeShorts[0] = n.number == 3 ? 1 : 0;
              }),
              1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    const float fills[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        auto* r = static_cast<cIdWorkRadial*>(M::FindObject(h, i + 1));
        EXPECT_NEAR(r->fill, fills[i], 1e-6f);
        EXPECT_EQ(r->direction, i == 2 ? 1u : 0u);
    }
}

TEST_F(IdWorkTypesTest, TextureTransformTurnsWithinTheQuadAndZooms)
{
    ASSERT_EQ(Scene(1, {3, 3, 3}, [](fixtures::IddNode& n) {
                  if (n.number == 1)
                      n.typeShorts[0] = 1; // turn by 0
                  if (n.number == 2) {
                      n.typeShorts[2] = 1; // zoom by -100: no zoom
                      n.typeFloats[6] = n.typeFloats[7] = -100.0f;
                  }
                  if (n.number == 3) {
                      n.typeShorts[2] = 1; // zoom by +100 about the centre
                      n.typeFloats[6] = n.typeFloats[7] = 100.0f;
                  }
              }),
              1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    // Turning by 0 still shrinks the coordinates by kTurnCover. For zoom, -100 leaves them as they
    // are and +100 halves their distance from the centre, so half as much of the texture fills the
    // quad.
    const float factors[] = {cIdWorkTexTransform::kTurnCover, 1.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        cIdWorkBase* o = M::FindObject(h, i + 1);
        float base[8], uv[8];
        // The qualified call goes past the override and returns the coordinates before the
        // transform, which the expected values are worked out from.
        o->cIdWorkBase::GetTexture(base);
        o->GetTexture(uv);
        // Corners 1 and 2 lie opposite each other, so their mean is the centre of the quad's
        // texture area.
        const float cu = (base[2] + base[4]) * 0.5f, cv = (base[3] + base[5]) * 0.5f;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(uv[2 * k], cu + (base[2 * k] - cu) * factors[i], 1e-6f);
            EXPECT_NEAR(uv[2 * k + 1], cv + (base[2 * k + 1] - cv) * factors[i], 1e-6f);
        }
    }
}

TEST_F(IdWorkTypesTest, SmoothJitterGlidesAtItsSpeedAndStaysAtSpeedZero)
{
    ASSERT_EQ(Scene(1, {8, 8}, [](fixtures::IddNode& n) { n.typeShorts[0] = n.number == 1 ? 0 : 100; }), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    const float want[] = {5.0f, 4.0f};
    for (int i = 0; i < 2; ++i) {
        auto* o = static_cast<cIdWorkSmoothJitter*>(M::FindObject(h, i + 1));
        // An offset of 5 is set by hand so that there is a way to glide. Speed 100 takes 1 off a
        // step, giving 4 and then 3, while speed 0 leaves it at 5.
        o->positionJitter[0] = 5.0f;
        o->UpdatePositionJitter();
        EXPECT_EQ(o->targetX, 0.0f) << "the base step's new offset is the target";
        EXPECT_EQ(o->positionJitter[0], want[i]);
        o->UpdatePositionJitter();
        EXPECT_EQ(o->positionJitter[0], want[i] == 5.0f ? 5.0f : 3.0f);
    }
}

TEST_F(IdWorkTypesTest, StripProgressNeedsPoints)
{
    ASSERT_EQ(Scene(1, {2}), 1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    auto* s = static_cast<cIdWorkStrip*>(M::FindObject(h, 1));
    s->SetProgress(0.5f);
    EXPECT_EQ(s->enabled, 0u) << "before SetPoints";
    // The two edges of the strip, two points each with four floats a point: one along y 0, the
    // other along y 10, both from x 0 to 10.
    const float a[8] = {0, 0, 0, 1, 10, 0, 0, 1}, b[8] = {0, 10, 0, 1, 10, 10, 0, 1};
    s->SetPoints(2, a, b, nullptr, nullptr);
    // Now that there are points, the call enables the strip and 3.0 is held to 1.0. Binding the
    // node again drops the points but keeps that progress.
    s->SetProgress(3.0f);
    EXPECT_EQ(s->enabled, 1u);
    EXPECT_EQ(s->progress, 1.0f);
    ASSERT_EQ(s->BindNode(s->node), 1);
    EXPECT_EQ(s->pointCount, 0u);
    EXPECT_EQ(s->progress, 1.0f) << "the progress stays";
}

TEST_F(IdWorkTypesTest, GridsTakeTenCellsForNoneAndRefuseMoreThanTheCap)
{
    // Zero or a negative count becomes 10 on its own axis, so -3 by 4 gives 10 by 4. The cap of 64
    // holds for either axis, and one cell above it makes the whole group fail.
    const struct {
        std::int16_t columns, rows;
        int built, wantColumns, wantRows;
    } cases[] = {
        {0, 0, 1, 10, 10},
        {-3, 4, 1, 10, 4},
        {64, 64, 1, 64, 64},
        {65, 2, 0, 0, 0},
        {2, 65, 0, 0, 0},
    };
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        // Scene registers the same scene number 10 for each case, so each case needs a data number
        // of its own; it is counted up in the Build call, before a refused case can skip the rest.
        ASSERT_EQ(Scene(number, {4}, [&](fixtures::IddNode& n) {
                      n.typeShorts[0] = c.columns;
                      n.typeShorts[1] = c.rows;
                  }),
                  1);
        int h = -1;
        ASSERT_EQ(Build(&h, number++, 10), c.built);
        if (c.built == 0)
            continue;
        auto* g = static_cast<cIdWorkGrid*>(M::FindObject(h, 1));
        EXPECT_EQ(g->columns, c.wantColumns);
        EXPECT_EQ(g->rows, c.wantRows);
        EXPECT_EQ(g->cellCount, c.wantColumns * c.wantRows);
        M::ReleaseGroup(&h);
        M::PurgeDead(M::kListObjects);
        M::PurgeDead(M::kListObjects);
    }
}

TEST_F(IdWorkTypesTest, AGridBurstsAfterItsDelayAndItsCellsFall)
{
    ASSERT_EQ(Scene(1, {4}, [](fixtures::IddNode& n) {
                  n.typeShorts[0] = 4;
                  n.typeShorts[1] = 2;
                  n.typeShorts[3] = 100;      // launch speed 0.02
                  n.typeFloats[7] = -10.0f;    // gravity y -0.01
                  n.typeFloats[9] = 5.0f;      // start delay
              }),
              1);
    const int h = Group(1);
    auto* g = static_cast<cIdWorkGrid*>(M::FindObject(h, 1));
    ASSERT_EQ(g->cellCount, 8);
    // Cells are placed by their centres in a unit square around 0: the first of four columns is at
    // 0.5 / 4 - 0.5 = -0.375, and the first of two rows at 0.5 - 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(g->cells[0].x, -0.375f);
    EXPECT_FLOAT_EQ(g->cells[0].y, 0.25f);
    // The step moves the cells in place, so their starting heights are copied before the first
    // one.
    std::vector<float> start;
    for (int i = 0; i < g->cellCount; ++i)
        start.push_back(g->cells[i].y);
    for (int f = 0; f < 5; ++f)
        M::StepObject(g);
    EXPECT_EQ(g->cells[0].launched, 0u) << "still in its start delay";
    // Gravity of 0.01 a step outweighs a launch speed of 0.02 after a few steps, so 30 are enough
    // to bring even cells that start upwards below their first height.
    for (int f = 0; f < 30; ++f)
        M::StepObject(g);
    for (int i = 0; i < g->cellCount; ++i) {
        EXPECT_EQ(g->cells[i].launched, 1u);
        EXPECT_LT(g->cells[i].y, start[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_LT(g->cells[0].x, -0.375f) << "the left cells fly left";
    // Stopping alone does not move the cells. The step after it puts them back.
    g->SetPlayMode(cIdWorkBase::kStop);
    M::StepObject(g);
    EXPECT_FLOAT_EQ(g->cells[0].y, 0.25f) << "stopped, the cells are back";
}

TEST_F(IdWorkTypesTest, AGridOfPattern255ShowsTheSharedPlainTexture)
{
    ASSERT_NE(IdPlainTexture::Get(), nullptr) << "made at the manager's start-up";
    EXPECT_EQ(IdPlainTexture::Get()->GetWidth(0), 4u);
    ASSERT_EQ(Scene(1, {4}, [](fixtures::IddNode& n) {
                  fixtures::IddPatternBlockSpec a;
                  a.patternId = 255;
                  n.blocks[Idd::kBlockA] = a.Image();
                  // Block B starts with pattern 7 and cell 3 so that the zeros read back below are
                  // known to have been written when the grid was built.
                  n.blocks[Idd::kBlockB] = fixtures::IddPatternBlockSpec{7, 3}.Image();
              }),
              1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    cIdWorkBase* g = M::FindObject(h, 1);
    EXPECT_EQ(g->customTexture, IdPlainTexture::Get());
    EXPECT_NE(g->NodeFlags() & Idd::kNodeMaskInUse, 0u);
    EXPECT_EQ(ByteLoad::LE16(g->node->Block(Idd::kBlockB) + IdPatternBlock::kPatternId), 0);
    EXPECT_EQ(g->node->Block(Idd::kBlockB)[IdPatternBlock::kFirstCell], 0);
}

TEST_F(IdWorkTypesTest, AGridOfDrawPassOneHalvesItsCellColoursAgain)
{
    ASSERT_EQ(Scene(1, {4, 4}, [](fixtures::IddNode& n) {
                  n.typeShorts[0] = n.typeShorts[1] = 1;
                  fixtures::IddColorBlockSpec f;
                  f.base = {200.0f, 100.0f, 40.0f, 255.0f};
                  n.blocks[Idd::kBlockF] = f.Image();
              }),
              1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    for (const int pass : {0, 1}) {
        cIdWorkBase* g = M::FindObject(h, 1 + pass);
        // The pass is set before the step because the step already halves the colour by it. For
        // pass 1 red goes from 200 to 100 in the step, and Draw halves it once more to 50.
        M::SetObjectDrawPass(g, pass);
        M::StepObject(g);
        const float colour = g->colour.x;
        g->Draw();
        // Staging is kept by worker, so the vertex colours are read from the slot of the thread
        // that has just called Draw.
        const float drawn = M::GetStaging(M::GetWorkerIndex()).colours[0];
        EXPECT_FLOAT_EQ(drawn, pass == 1 ? colour * 0.5f : colour) << pass;
        EXPECT_FLOAT_EQ(colour, (pass == 1 ? 100.0f : 200.0f) / 255.0f) << "the step halves draw pass 1 first";
    }
}

TEST_F(IdWorkTypesTest, AGridCellOnTheBurstCentreStaysInPlace)
{
    ASSERT_EQ(Scene(1, {4}, [](fixtures::IddNode& n) {
                  // The only cell of a 1 by 1 grid sits at 0, 0, the point the burst starts from.
                  // There is no direction to throw it in, so it is not launched in spite of its
                  // speed of 100.
                  n.typeShorts[0] = n.typeShorts[1] = 1;
                  n.typeShorts[3] = 100;
              }),
              1);
    const int h = Group(1);
    auto* g = static_cast<cIdWorkGrid*>(M::FindObject(h, 1));
    for (int f = 0; f < 10; ++f)
        M::StepObject(g);
    EXPECT_EQ(g->cells[0].launched, 0u) << "no way out of the centre";
    EXPECT_EQ(g->cells[0].x, 0.0f);
    EXPECT_EQ(g->cells[0].y, 0.0f);
}

TEST_F(IdWorkTypesTest, ATrailSamplesItsEdgeEveryIntervalAndRefusesTooManySegments)
{
    ASSERT_EQ(Scene(1, {7, 7, 7}, [](fixtures::IddNode& n) {
                  // Four segments have five edges of two vertices, hence the count of 10 below.
                  // None is raised to 1, and 257 is over the cap.
                  n.typeShorts[0] = n.number == 1 ? 4 : n.number == 2 ? 0 : 257;
                  n.typeShorts[1] = 2;
              }),
              1);
    const int h = Group(1);
    auto* t = static_cast<cIdWorkTrail*>(M::FindObject(h, 1));
    EXPECT_EQ(t->vertexCount, 10);
    EXPECT_EQ(static_cast<cIdWorkTrail*>(M::FindObject(h, 2))->segments, 1) << "at least one segment";
    // Unlike a grid over its cap, a trail over its own does not make the group fail: the object is
    // built, can be found, and is only marked retired.
    EXPECT_NE(M::FindObject(h, 3)->lifeFlags & cIdWorkBase::kRetired, 0u) << "past 256 segments it retires";
    M::StepObject(t);
    EXPECT_EQ(t->samples, 1);
    EXPECT_EQ(t->lengths[4], 0.0f) << "one sample: no length";
    for (int f = 0; f < 4; ++f) {
        // The trail has to move between steps, or its samples would coincide and the lengths would
        // stay 0. With the first step that makes five, sampled on the first, third and fifth.
        t->AddBasePosition(10.0f, 0.0f);
        M::StepObject(t);
    }
    EXPECT_EQ(t->samples, 3) << "every second frame";
    EXPECT_GT(t->lengths[4], 0.0f);
    EXPECT_LE(t->lengths[1], t->lengths[2]);
}

TEST(IdModelViewIds, EachModelKindNamesItsObjectKind)
{
    // Model kinds 1 to 14 and the object kinds their prefixes name; any
    // other model kind is an "ic" object.
    const struct {
        // The id holds the object kind in its upper half and the number, here 0x34, in its lower
        // one. The kinds don't run in step with the model kinds: 5 gives 0x2, 13 gives 0xc and 14
        // gives 0x10.
        int kind;
        std::uint32_t id;
    } cases[] = {{1, 0xa0034}, {2, 0x90034}, {3, 0x30034}, {4, 0x10034}, {5, 0x20034},  {6, 0x34},
                 {7, 0x40034}, {8, 0x50034}, {9, 0x60034}, {10, 0x70034}, {11, 0x80034}, {12, 0xb0034},
                 {13, 0xc0034}, {14, 0x100034}, {0, 0xd0034}, {15, 0xd0034}, {-1, 0xd0034}};
    for (const auto& c : cases)
        EXPECT_EQ(IdModelView::ObjectId(c.kind, 0x34), c.id) << c.kind;
}

TEST_F(IdWorkTypesTest, AModelViewAsksForItsObjectByKindAndNumber)
{
    // Static because the maker below is a lambda without captures and could not reach a local. It
    // is cleared since a static keeps its content when the test is run again in one process.
    static std::vector<std::uint32_t> asked;
    asked.clear();
    IdModelView::SetMaker([](std::uint32_t id) -> cObj* {
        asked.push_back(id);
        return nullptr;
    });
    ASSERT_EQ(Scene(1, {6, 6, 6}, [](fixtures::IddNode& n) {
                  n.typeShorts[0] = n.number == 1 ? 5 : n.number == 2 ? 14 : 40;
                  n.typeShorts[1] = 0x12;
              }),
              1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    // The views ask for their objects while the group is built, so the maker can be taken out
    // before the first step.
    IdModelView::SetMaker(nullptr);
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{0x20012, 0x100012, 0xd0012})) << "\"em\", \"ct\" and \"ic\" objects";
    auto* m = static_cast<cIdWorkModel*>(M::FindObject(h, 1));
    M::StepObject(m);
    EXPECT_EQ(m->view.model, nullptr) << "no object: the view stays empty";
    // The transfer for drawing has to get past views without an object. Nothing is compared here,
    // it must only return.
    M::DrawPrepare();
}

TEST_F(IdWorkTypesTest, ParticlesLiveTheirLifetimeAndTakeTheirColourKeys)
{
    ASSERT_EQ(Scene(1, {0}, [](fixtures::IddNode& n) {
                  n.flags = Idd::kNodeEmitter;
                  fixtures::IddEmitterBlockSpec h;
                  h.count = 1;
                  h.lifetime = 20;
                  h.velocity = {2.0f, 0.0f, 0.0f};
                  // Red 0 at frame 1 to red 200 at frame 11, then held;
                  // alpha 0 to 255 over the same frames. The key values
                  // are {red, green, blue, alpha} a key.
                  h.colourKeyFrames = {1, 11, 0, 0};
                  h.alphaKeyFrames = {1, 11, 0, 0};
                  h.keyValues[0] = 0;
                  h.keyValues[3] = 0;
                  h.keyValues[4] = 200;
                  h.keyValues[7] = 255;
                  h.colour = {0, 255, 255, 255};
                  n.blocks[Idd::kBlockH] = h.Image();
              }),
              1);
    const int h = Group(1);
    cIdWorkBase* emitter = M::FindObject(h, 1);
    ASSERT_EQ(M::SpawnParticles(M::kListObjects, emitter, 1), 1);
    auto* p = static_cast<cIdWorkParticle*>(List()[1]);
    EXPECT_EQ(M::FindObject(h, 1), emitter) << "the particle, newest in the group, takes no number";
    const float x0 = p->particlePosition.x;
    // Velocity moves the particle on all six steps, 6 * 2 = 12, while the colour is the one for
    // age 5. That is (5 - 1) / (11 - 1) = 0.4 between the keys, so red is 0.4 * 200 = 80.
    for (int f = 0; f < 6; ++f)
        M::StepObject(p);
    EXPECT_FLOAT_EQ(p->particlePosition.x, x0 + 12.0f) << "two a frame";
    EXPECT_NEAR(p->colour.x, 80.0f / 255.0f, 1e-5f) << "age 5: 0.4 of the way from key 0 to key 1";
    EXPECT_NEAR(p->colour.y, 1.0f, 1e-5f) << "green 255 in both keys";
    EXPECT_NEAR(p->colour.w, 0.4f, 1e-5f) << "alpha 0.4 of the way too";
    for (int f = 0; f < 10; ++f)
        M::StepObject(p);
    EXPECT_NEAR(p->colour.x, 200.0f / 255.0f, 1e-5f) << "past the last key";
    EXPECT_NEAR(p->colour.w, 1.0f, 1e-5f) << "past the last key";
    // These five make 21 steps since the spawn. The age read by a step is one behind the step
    // count, so the lifetime of 20 is met on the last of them.
    for (int f = 0; f < 5; ++f)
        M::StepObject(p);
    EXPECT_NE(p->lifeFlags & cIdWorkBase::kRetired, 0u) << "at its lifetime";
}

TEST_F(IdWorkTypesTest, AParticleIsPlacedByTheAnchorOfItsNode)
{
    // Alignment 3 moves the quad half its width; origin 7 half again.
    ASSERT_EQ(Scene(1, {0}, [](fixtures::IddNode& n) {
                  n.flags = Idd::kNodeEmitter;
                  fixtures::IddEmitterBlockSpec h;
                  h.count = 1;
                  h.scale = {40.0f, 40.0f, 1.0f};
                  n.blocks[Idd::kBlockH] = h.Image();
                  fixtures::IddRotationBlockSpec e;
                  e.alignment = 3;
                  n.blocks[Idd::kBlockE] = e.Image();
                  fixtures::IddPositionBlockSpec c;
                  c.anchor = 7;
                  n.blocks[Idd::kBlockC] = c.Image();
              }),
              1);
    const int h = Group(1);
    ASSERT_EQ(M::SpawnParticles(M::kListObjects, M::FindObject(h, 1), 1), 1);
    auto* p = static_cast<cIdWorkParticle*>(List()[1]);
    M::StepObject(p);
    // With a scale of 0 the offset below would vanish and the comparison would hold whatever the
    // anchor did.
    ASSERT_NE(p->scale.x, 0.0f);
    EXPECT_FLOAT_EQ(p->position.x, p->particlePosition.x - (0.5f + 0.5f) * p->scale.x);
    EXPECT_FLOAT_EQ(p->alignmentOffset[0], 0.5f) << "the corners turn about the aligned pivot";
}

// The game object runs on its own thread ("MoveJob") while the view is
// stepped on another (a scene half): the view only queues, and the
// object takes the values at the transfer step, after both.
TEST_F(IdWorkTypesTest, AModelViewWritesItsObjectOnlyAtTheTransferStep)
{
    // Static so that the maker, a lambda without captures, can reach it. The object itself stays
    // owned by the test.
    static cObj* made = nullptr;
    cObj object;
    made = &object;
    IdModelView::SetMaker([](std::uint32_t) { return made; });
    ASSERT_EQ(Scene(1, {6}, [](fixtures::IddNode& n) {
                  fixtures::IddPositionBlockSpec c;
                  c.base = {10.0f, 20.0f, 3.0f, 0.0f};
                  n.blocks[Idd::kBlockC] = c.Image();
              }),
              1);
    const int h = Group(1);
    IdModelView::SetMaker(nullptr);
    auto* view = static_cast<cIdWorkModel*>(M::FindObject(h, 1));
    ASSERT_EQ(view->view.model, &object);
    EXPECT_EQ(object.IsActive(), 0) << "made deactivated";

    std::atomic<bool> running{true};
    std::thread moveJob([&] {
        while (running.load()) {
            // Adding 0 is a real write that leaves the value alone. A view writing from the other
            // thread would collide with it, yet the position can still be compared afterwards.
            object.Position().x += 0.0f;
            object.UpdateMatrices();
        }
    });
    std::thread sceneHalf([&] {
        for (int f = 0; f < 50; ++f)
            M::StepObject(view);
    });
    // The stepping thread is joined first, so the object's thread keeps running until the steps
    // are over. The flag must drop before the second join, which would otherwise wait for ever.
    sceneHalf.join();
    running = false;
    moveJob.join();
    EXPECT_EQ(object.Position().x, 10.0f) << "untouched until the transfer step";
    M::DrawPrepare();
    EXPECT_EQ(object.Position().x, view->position.x);
    // The object's y runs the other way from the layout's, so it takes the negated value, while x
    // and z go over unchanged.
    EXPECT_EQ(object.Position().y, -view->position.y);
    EXPECT_EQ(object.Position().z, 3.0f);
    EXPECT_EQ(object.IsActive(), 1) << "shown";
    // The object is a local of this test and is gone before the fixture's TearDown runs. The view
    // must not still point at it then.
    view->view.model = nullptr;
}

TEST_F(IdWorkTypesTest, DebugRowColoursFollowTheObjectsState)
{
    ASSERT_EQ(Scene(1, {0, 0, 0, 0, 0}, [](fixtures::IddNode& n) {
                  // Node 2 is an emitter and switched off at once. It is expected in the grey of
                  // the off state, not in the emitter colour of node 3, so the off flag takes
                  // precedence.
                  if (n.number == 2)
                      n.flags = Idd::kNodeEmitter | Idd::kNodeEmitterOff;
                  if (n.number == 3)
                      n.flags = Idd::kNodeEmitter;
              }),
              1);
    int h = -1;
    ASSERT_EQ(Build(&h, 1, 10), 1);
    M::FindObject(h, 4)->SetVisible(0);
    cIdWorkBase* emitter = M::FindObject(h, 3);
    ASSERT_EQ(M::SpawnParticles(M::kListObjects, emitter, 1), 1);
    cIdWorkBase* particle = nullptr;
    // Particles have no number to look up, so the spawned one is found by going through the list.
    for (cIdWorkBase* o : List())
        if (o->IsParticle())
            particle = o;
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(M::DebugColor(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(M::DebugColor(M::FindObject(h, 1)), 0xFFFFFFFFu);
    EXPECT_EQ(M::DebugColor(M::FindObject(h, 2)), 0xFFA9A9A9u);
    EXPECT_EQ(M::DebugColor(emitter), 0xFFFF00FFu);
    EXPECT_EQ(M::DebugColor(M::FindObject(h, 4)), 0xFF00007Fu);
    EXPECT_EQ(M::DebugColor(particle), 0xFFFFC0CBu);
    M::FindObject(h, 5)->Retire();
    EXPECT_EQ(M::DebugColor(M::FindObject(h, 5)), 0xFF000000u);
    // A reset must leave no object selected, so that the page does not hold on to one from this
    // scene.
    M::ResetDebugPage();
    EXPECT_EQ(M::GetDebugPageState().selected, nullptr);
}

} // namespace
