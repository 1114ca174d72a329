// The demo banner's object types stepped as a group: sparks emitted behind
// the sliding word (listed, so drawn, before it), a trail that follows the
// circling star, the gauge behind the counter, and the grid over the
// checker panel, clear and whole until its burst frame, then its cells
// flying apart and falling.

#include "WorkManagerTestSupport.h"

#include "demodata/DemoLayout.h"
#include "ui/layout/cIdWorkGrid.h"
#include "ui/layout/cIdWorkRadial.h"
#include "ui/layout/cIdWorkTrail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace M = IdWorkManager;

// The fixture registers the demo's core layout as number 1, builds its banner scene into group_
// and starts it playing; the tests then step that group with StepTo and look up its objects by
// node number. image_ is a member so that the registered bytes live as long as the objects built
// from them.
class DemoBannerObjectsTest : public manager_test::cManager {
protected:
    void SetUp() override
    {
        cManager::SetUp();
        image_ = demodata::DemoCoreLayout();
        ASSERT_EQ(IdDataManager::RegisterData(manager_test::kKind, 1, image_.data(), image_.size()), 1);
        ASSERT_EQ(Build(&group_, 1, demodata::kBannerScene), 1);
        M::PlayGroup(group_, cIdWorkBase::kPlay);
    }
    // Frames stepped so far.
    void StepTo(int frame)
    {
        // The target is an absolute frame, counted in frames_ from the start of play: StepTo(20)
        // and then StepTo(40) runs 20 more frames, and a target already passed runs none.
        for (; frames_ < frame; ++frames_) {
            M::KickUpdate(M::kListObjects);
            // Dead objects are purged after every update, so a list taken after StepTo does not
            // hold sparks that have already ended.
            M::PurgeDead(M::kListObjects);
        }
    }
    cIdWorkBase* Node(int number) const { return M::FindObject(group_, number); }
    static float Area(const cIdWorkBase* o)
    {
        // The cross product of the edges from corner 0 to corners 1 and 2, which is the area of a
        // parallelogram in x and y. Corners (0,0), (5,0) and (0,5) give 25; a quad whose corners
        // coincide gives 0. The absolute value makes the winding irrelevant.
        const D3DXVECTOR4* k = o->corners;
        return std::fabs((k[1].x - k[0].x) * (k[2].y - k[0].y) - (k[1].y - k[0].y) * (k[2].x - k[0].x));
    }

    fixtures::Bytes image_;
    int group_ = -1;
    int frames_ = 0;
};

TEST_F(DemoBannerObjectsTest, SparksFlyBehindTheSlidingWord)
{
    // Halfway through its slide the word is still moving and sparks have had time to gather behind
    // it.
    StepTo(demodata::kWordSlideFrames / 2);
    const std::vector<cIdWorkBase*> list = List();
    const cIdWorkBase* word = Node(demodata::kNodeWord);
    ASSERT_NE(word, nullptr);
    const auto wordAt = std::find(list.begin(), list.end(), word);
    int sparks = 0, shown = 0;
    for (auto it = list.begin(); it != list.end(); ++it) {
        const cIdWorkBase* o = *it;
        if (o->groupHandle != group_ || !o->IsParticle())
            continue;
        ++sparks;
        EXPECT_LT(it, wordAt) << "drawn before the word";
        // The last emission is stepped from the next frame on.
        if (Area(o) == 0.0f)
            continue;
        ++shown;
        EXPECT_GT(Area(o), 25.0f) << "a visible spark";
        EXPECT_LT(o->screenPosition.x, word->screenPosition.x + 100.0f) << "near or behind the word";
        EXPECT_NEAR(o->screenPosition.y, word->screenPosition.y, 40.0f);
    }
    EXPECT_GE(shown, 8) << "two every other frame, 24 frames each";
    // One emission is two sparks, so at most the newest pair may still have no area.
    EXPECT_LE(sparks - shown, 2);
}

TEST_F(DemoBannerObjectsTest, TheTrailFollowsTheCirclingStar)
{
    const cIdWorkBase* star = Node(demodata::kNodeStar);
    auto* trail = dynamic_cast<cIdWorkTrail*>(Node(demodata::kNodeTrail));
    ASSERT_NE(star, nullptr);
    ASSERT_NE(trail, nullptr);
    std::vector<float> starX;
    for (int f = 20; f <= 120; f += 20) {
        StepTo(f);
        starX.push_back(star->screenPosition.x);
        SCOPED_TRACE(f);
        // Fewer than two samples make no ribbon, and the length index below needs at least one
        // vertex pair.
        ASSERT_GT(trail->samples, 1);
        // Vertices come in pairs, so this is the index of the last pair: 10 vertices give index 4.
        EXPECT_GT(trail->lengths[trail->vertexCount / 2 - 1], 20.0f) << "a ribbon along the lap";
        // The newest sample's middle is where the star is.
        const float* p = trail->positions;
        // Positions are three floats to a vertex, so p[0] and p[3] are the x of the first pair's
        // two sides and p[1] and p[4] their y.
        EXPECT_NEAR((p[0] + p[3]) * 0.5f, star->screenPosition.x, 8.0f);
        EXPECT_NEAR((p[1] + p[4]) * 0.5f, star->screenPosition.y, 8.0f);
    }
    EXPECT_GT(*std::max_element(starX.begin(), starX.end()) - *std::min_element(starX.begin(), starX.end()), 40.0f)
        << "the star moves";
}

TEST_F(DemoBannerObjectsTest, TheGaugeStandsBehindTheCounterEmpty)
{
    StepTo(2);
    auto* gauge = dynamic_cast<cIdWorkRadial*>(Node(demodata::kNodeGauge));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->fill, 0.0f) << "filled by whoever shows the banner";
    const std::vector<cIdWorkBase*> list = List();
    // Finds a node's place in the object list; an earlier place means drawn earlier.
    const auto at = [&](int n) { return std::find(list.begin(), list.end(), Node(n)); };
    // The loop relies on the digit nodes being numbered in a row from the thousands to the units.
    for (int n = demodata::kNodeDigitThousands; n <= static_cast<int>(demodata::kNodeDigitUnits); ++n) {
        EXPECT_LT(at(demodata::kNodeGauge), at(n)) << n;
        EXPECT_GT(Node(n)->screenPosition.x, gauge->corners[0].x);
        EXPECT_LT(Node(n)->screenPosition.x, gauge->corners[3].x);
    }
}

TEST_F(DemoBannerObjectsTest, TheGridBurstsAtItsFrameAndItsCellsFall)
{
    auto* grid = dynamic_cast<cIdWorkGrid*>(Node(demodata::kNodeGrid));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->cellCount, demodata::kGridColumns * demodata::kGridRows);
    // Frame 90 comes before the burst, so these heights are the resting ones that both later
    // checks compare with.
    StepTo(90);
    std::vector<float> before;
    for (int i = 0; i < grid->cellCount; ++i)
        before.push_back(grid->cells[i].y);
    EXPECT_EQ(grid->colour.w, 0.0f) << "clear before its burst";
    // The last frame before the burst. The heights are compared exactly, as a cell that has not
    // been launched must not be moved at all.
    StepTo(demodata::kGridBurstFrame - 1);
    for (int i = 0; i < grid->cellCount; ++i) {
        EXPECT_EQ(grid->cells[i].launched, 0u) << i;
        EXPECT_EQ(grid->cells[i].y, before[static_cast<std::size_t>(i)]) << i;
    }
    // The top cells fly up at first; gravity brings them down.
    StepTo(demodata::kGridBurstFrame + 40);
    EXPECT_EQ(grid->colour.w, 1.0f);
    for (int i = 0; i < grid->cellCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid->cells[i].launched, 1u);
        EXPECT_LT(grid->cells[i].y, before[static_cast<std::size_t>(i)]) << "fallen";
    }
    const cIdWorkGrid::cCell& left = grid->cells[0];
    // The right side is the resting centre of the leftmost column in a grid one unit wide around
    // 0: with 8 columns it would be -0.4375. Anything below it has moved left.
    EXPECT_LT(left.x, -0.5f + 0.5f / demodata::kGridColumns) << "the left cells fly left";
}

} // namespace
