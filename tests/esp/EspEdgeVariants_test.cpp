// The edge-trail variants: the camera-facing trail's widths, steady step,
// hold and shift spacing, the pivot trail's turned blade, and the record
// limit of both.

#include "EspModelPack.h"
#include "esp/type/EspFacingTrail.h"
#include "esp/type/EspPivotTrail.h"

#include <cmath>
#include <vector>

namespace {

using namespace esp_test;

class EspEdgeVariantsTest : public cModelTypeTest {};

// A facing trail of n points along -x outside the manager.
struct cFacing {
    // The edges vector has room for two rows of n points, one row per edge, matching the edgeCount
    // of 2 set below.
    explicit cFacing(std::uint32_t n)
        : centre(n), edges(2 * n)
    {
        for (std::uint32_t i = 0; i < n; ++i)
            centre[i] = D3DXVECTOR3(-static_cast<float>(i), 0, 0);
        t.pointCount = n;
        t.subdivisions = 1;
        // The trail only borrows the two vectors' storage through raw pointers, so neither vector
        // may be resized while it is in use.
        t.centreLine = centre.data();
        t.edgeHistory = edges.data();
        t.edgeCount = 2;
        t.stepPerFrame = 1.0f;
        t.timeScale = 1.0f;
    }
    // A destructor's body runs before the members are destroyed, so by the time t goes it holds
    // null instead of pointers into memory that the vectors own.
    ~cFacing()
    {
        t.centreLine = nullptr;
        t.edgeHistory = nullptr;
    }
    std::vector<D3DXVECTOR3> centre, edges;
    EspFacingTrail t;
};

float Gap(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

TEST(EspFacingTrailTest, WidthRunsFromHeadToTail)
{
    cFacing f(6);
    f.t.scaleX = 2.0f;
    f.t.scaleY = 0.0f;
    // The points run along x and the view runs along z, so the two edges spread along y, one on
    // each side of the line.
    f.t.WidenEdges(D3DXVECTOR3(0, 0, 1));
    const D3DXVECTOR3* a = f.t.Edge(0);
    const D3DXVECTOR3* b = f.t.Edge(1);
    // The scale is a half width: 2 to each side of the head makes a gap of 4.
    EXPECT_NEAR(Gap(a[0], b[0]), 4.0f, 1e-5f);
    EXPECT_NEAR(Gap(a[2], b[2]), 2.0f, 1e-5f); // e = 2 / 4
    EXPECT_NEAR(Gap(a[4], b[4]), 0.0f, 1e-5f);
    // The width has run out at index 4, one point before the last. Carrying the same slope on to
    // index 5 would give a half width of -0.5 and a gap of 1, so the width has to stop at zero.
    EXPECT_NEAR(Gap(a[5], b[5]), 0.0f, 1e-5f);
    EXPECT_NEAR(a[0].y, -b[0].y, 1e-6f);
    // A still trail keeps a zero side: both edges on the line, no NaN.
    cFacing still(5);
    for (D3DXVECTOR3& p : still.centre)
        p = D3DXVECTOR3(1, 2, 3);
    // Both scales are non-zero here, so the zero width can only come from the missing direction
    // between equal points.
    still.t.scaleX = still.t.scaleY = 1.0f;
    still.t.WidenEdges(D3DXVECTOR3(0, 0, 1));
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(still.t.Edge(0)[i], D3DXVECTOR3(1, 2, 3)) << i;
}

TEST(EspFacingTrailTest, CounterSteadyStepAndHold)
{
    // With the steady step on, a frame adds its time scale times 1.001: 1.001, then 0.005 * 1.001
    // = 0.005005, then 1.001 again. With it off, the plain time scale is added, as 0.5 and then 1
    // give 1.5.
    const struct {
        const char* what;
        std::int32_t steady;
        std::vector<float> steps;  // time scales, one per update
        std::vector<float> counts; // the counter after each
        std::int32_t steadyAfter;
    } cases[] = {
        {"steady: a hit-stop frame counts a little, no hold", 1, {1, 0.005f, 1}, {1.001f, 1.006005f, 2.007005f}, 1},
        {"half speed clears the steady step", 1, {0.5f, 1}, {0.5f, 1.5f}, 0},
        {"after it: a hit-stop holds that frame and the next", 0, {0.005f, 1, 1}, {0, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new trail for each case keeps the counter and any pending hold from leaking into the
        // next one.
        cFacing f(5);
        f.t.steadyStep = c.steady;
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            f.t.timeScale = c.steps[k];
            f.t.StepCounter();
            EXPECT_NEAR(f.t.counter, c.counts[k], 1e-5f) << k;
        }
        EXPECT_EQ(f.t.steadyStep, c.steadyAfter);
    }
}

TEST_F(EspEdgeVariantsTest, FacingTrailShiftsAndStopsAtItsLimit)
{
    auto* t = static_cast<EspFacingTrail*>(Run(ModelTypeEntry(21, {0, 0, 0, 5}), 0));
    ASSERT_NE(t, nullptr);
    {
        SCOPED_TRACE("no second shift within 0.8 counter units");
        t->lastShift = 0.9f;
        t->counter = 0.95f;
        // Dividing by 1.001 cancels the steady factor, so the update adds 0.1 and the counter goes
        // from 0.95 to 1.05. That passes a whole number but lies only 0.15 beyond the last shift,
        // so the marker at index 1 must survive.
        t->stepPerFrame = 0.1f / 1.001f;
        t->centreLine[1] = D3DXVECTOR3(7, 7, 7);
        t->Update();
        EXPECT_NEAR(t->counter, 1.05f, 1e-5f);
        EXPECT_EQ(t->centreLine[1], D3DXVECTOR3(7, 7, 7));
    }
    {
        SCOPED_TRACE("record limit 5: the head no longer records");
        t->stepPerFrame = 1.0f;
        // Six steps from 1.05 would take the counter past 7; it has to stop at the limit of 5.
        for (int k = 0; k < 6; ++k)
            t->Update();
        EXPECT_FLOAT_EQ(t->counter, 5.0f);
        // Moving the particle makes a further recording visible, since it would change the head
        // point.
        t->position.x += 3.0f;
        const D3DXVECTOR3 head = t->centreLine[0];
        t->Update();
        EXPECT_EQ(t->centreLine[0], head);
    }
    Clear();
    EXPECT_EQ(Run([] {
        Ef2Entry e = ModelTypeEntry(21, {});
        Put16(e, Ef2::kEntryPrimitive, 1);
        return e;
    }(), 0, {}, false),
              nullptr);
    EXPECT_NE(lastLog.find("0番以外のプリミティブタイプは使用出来ません。"), std::string::npos) << lastLog;
}

TEST_F(EspEdgeVariantsTest, PivotTrailSpansTheTurnedUpAxis)
{
    auto* t = static_cast<EspPivotTrail*>(Run(ModelTypeEntry(34, {0, 0, 0, 5}), 0));
    ASSERT_NE(t, nullptr);
    const struct {
        const char* what;
        // A roll of a quarter turn about z carries (0, 2, 0) onto the x axis. The sign depends on
        // the sense of the turn, so the checks compare magnitudes.
        D3DXVECTOR3 rot;
        float scaleY;
        D3DXVECTOR3 half; // |components| of the half blade
    } cases[] = {
        {"upright", {0, 0, 0}, 2.0f, {0, 2, 0}},
        {"rolled a quarter turn: horizontal", {0, 0, 1.5707964f}, 2.0f, {2, 0, 0}},
        {"scale y 0: no width", {0, 0, 1.5707964f}, 0.0f, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t->worldRot = D3DXVECTOR4(c.rot, 0.0f);
        t->scaleY = c.scaleY;
        const D3DXVECTOR3 u = t->HalfBlade();
        EXPECT_NEAR(std::fabs(u.x), c.half.x, 1e-5f);
        EXPECT_NEAR(std::fabs(u.y), c.half.y, 1e-5f);
        EXPECT_NEAR(std::fabs(u.z), c.half.z, 1e-5f);
    }
    // Eight updates are enough to bring the counter to the limit of 5 before the particle is
    // moved.
    for (int k = 0; k < 8; ++k)
        t->Update();
    EXPECT_GE(std::trunc(t->counter), 5.0f);
    const D3DXVECTOR3 head = t->Edge(0)[0];
    t->position.x += 3.0f;
    t->Update();
    EXPECT_EQ(t->Edge(0)[0], head) << "the limit stops the recording";
}
