// The gathered face set against the thread queries it stands in for: on
// random rooms (corridors, pillars, closed boxes, some faces of a masked
// type, leaves of two to six faces) every sphere inside the gathered box
// answers as the thread query does, and a segment the set sees meeting
// nothing meets nothing in the thread query; and a set too large to gather
// says so.

#include "hit/ColFaceSet.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace fixtures;

namespace {

constexpr ColMask kMaskedType = 2; // faces of type 1 are passed over
constexpr std::uint32_t kTypeOne = 0x01000000;

class ColFaceSetTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_EQ(heap_.Create(64 << 20), 1);
        Start();
    }
    void TearDown() override { Stop(); }
    void Start()
    {
        ASSERT_EQ(ColMeshManager::Startup(&heap_), 1);
        ColckList::Startup();
    }
    void Stop()
    {
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        blocks_.clear();
    }
    void Add(const ColBlockSpec& spec)
    {
        blocks_.push_back(BuildColBlock(spec));
        ASSERT_NE(ColMeshManager::Register(blocks_.back().data(), blocks_.back().size(), nullptr, 0), nullptr);
    }

    Hw::cHeapSystem heap_;
    std::vector<Bytes> blocks_;
};

// Both faces of the quad from corner along u and v.
void AddTwoSided(ColBlockSpec& spec, const D3DXVECTOR3& o, const D3DXVECTOR3& u, const D3DXVECTOR3& v,
                 std::uint32_t flags)
{
    AddColTriangle(spec, o, o + u, o + v, 255, flags);
    AddColTriangle(spec, o + u + v, o + v, o + u, 255, flags);
    AddColTriangle(spec, o, o + v, o + u, 255, flags);
    AddColTriangle(spec, o + u + v, o + u, o + v, 255, flags);
}

// Random rooms round the origin: kind 0 a corridor along z, 1 pillars, 2 a
// closed box, 3 long thin beams (faces whose least angle has a sine from
// 0.01 to 0.06); a floor of unit quads under each.
ColBlockSpec RandomRoom(std::mt19937& random, int kind)
{
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto in = [&](float lo, float hi) { return lo + (hi - lo) * unit(random); };
    auto flags = [&] { return unit(random) < 0.15f ? kTypeOne : 0u; };
    ColBlockSpec spec;
    spec.leafFaces = 2 + static_cast<int>(random() % 5);
    const int n = 2 + static_cast<int>(random() % 2);
    for (int x = -n; x < n; ++x)
        for (int z = -n; z < n; ++z)
            AddColFloorQuad(spec, D3DXVECTOR3(float(x), 0.0f, float(z)), 1.0f, 1.0f, 255, flags());
    const float h = in(1.2f, 3.5f);
    if (kind == 0) {
        const float w = in(0.6f, 2.5f), x = in(-1.0f, 1.0f), skew = in(-0.5f, 0.5f);
        for (const float side : {x - w * 0.5f, x + w * 0.5f})
            AddTwoSided(spec, D3DXVECTOR3(side, 0.0f, -float(n)), D3DXVECTOR3(skew, 0.0f, 2.0f * float(n)),
                        D3DXVECTOR3(0.0f, h, 0.0f), flags());
        AddTwoSided(spec, D3DXVECTOR3(x - w * 0.5f, h, -float(n)), D3DXVECTOR3(w, 0.0f, 0.0f),
                    D3DXVECTOR3(skew, 0.0f, 2.0f * float(n)), flags());
    } else if (kind == 1) {
        const int pillars = 1 + static_cast<int>(random() % 5);
        for (int k = 0; k < pillars; ++k) {
            const float x = in(-2.5f, 2.5f), z = in(-2.5f, 2.5f), s = in(0.1f, 0.8f), top = in(0.5f, 3.0f);
            AddTwoSided(spec, D3DXVECTOR3(x, 0.0f, z), D3DXVECTOR3(s, 0.0f, 0.0f), D3DXVECTOR3(0.0f, top, 0.0f),
                        flags());
            AddTwoSided(spec, D3DXVECTOR3(x, 0.0f, z), D3DXVECTOR3(0.0f, 0.0f, s), D3DXVECTOR3(0.0f, top, 0.0f),
                        flags());
            AddTwoSided(spec, D3DXVECTOR3(x, top, z), D3DXVECTOR3(s, 0.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, s),
                        flags());
        }
    } else if (kind == 3) {
        const int beams = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < beams; ++k) {
            const float length = in(4.0f, 6.0f), width = length * in(0.01f, 0.06f), a = in(0.0f, 3.1f);
            const D3DXVECTOR3 along(length * std::cos(a), in(-0.3f, 0.3f), length * std::sin(a));
            const D3DXVECTOR3 from = D3DXVECTOR3(in(-1.0f, 1.0f), in(0.2f, 2.5f), in(-1.0f, 1.0f)) - along * 0.5f;
            const D3DXVECTOR3 across = unit(random) < 0.5f ? D3DXVECTOR3(0.0f, width, 0.0f)
                                                             : D3DXVECTOR3(-along.z, 0.0f, along.x) * (width / length);
            AddTwoSided(spec, from, along, across, flags());
        }
    } else {
        const float sx = in(0.8f, 3.0f), sz = in(0.8f, 3.0f), x = in(-0.5f, 0.5f), z = in(-0.5f, 0.5f);
        const D3DXVECTOR3 lo(x - sx, 0.0f, z - sz), up(0.0f, h, 0.0f);
        AddTwoSided(spec, lo, D3DXVECTOR3(2 * sx, 0, 0), up, flags());
        AddTwoSided(spec, lo, D3DXVECTOR3(0, 0, 2 * sz), up, flags());
        AddTwoSided(spec, lo + D3DXVECTOR3(2 * sx, 0, 0), D3DXVECTOR3(0, 0, 2 * sz), up, flags());
        AddTwoSided(spec, lo + D3DXVECTOR3(0, 0, 2 * sz), D3DXVECTOR3(2 * sx, 0, 0), up, flags());
        AddTwoSided(spec, lo + up, D3DXVECTOR3(2 * sx, 0, 0), D3DXVECTOR3(0, 0, 2 * sz), flags());
    }
    return spec;
}

// 1,000 fixtures: 100 rooms of the kinds (taken in turn), each gathered over
// ten random boxes (above the floor or reaching into it), with queries
// inside each box.
void AnswersAsTheThreadQueries(ColFaceSetTest& t, std::uint32_t seed, const std::vector<int>& kinds)
{
    constexpr int kRooms = 100, kBoxes = 10, kQueries = 12;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int hits[2] = {0, 0}, misses[2] = {0, 0}, gathered = 0;
    for (int room = 0; room < kRooms; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        t.Stop();
        t.Start();
        ASSERT_NO_FATAL_FAILURE(t.Add(RandomRoom(random, kinds[static_cast<std::size_t>(room) % kinds.size()])));
        for (int box = 0; box < kBoxes; ++box) {
            SCOPED_TRACE("box " + std::to_string(box));
            const D3DXVECTOR3 lo(-3.0f * unit(random) - 0.5f, 0.8f * unit(random) - 0.3f,
                                 -3.0f * unit(random) - 0.5f);
            const D3DXVECTOR3 hi(3.0f * unit(random) + 0.5f, lo.y + 0.5f + 3.0f * unit(random),
                                 3.0f * unit(random) + 0.5f);
            cColFaceSet& set = ColQueryThread::FaceSetObject();
            if (set.Gather(hi, lo, 0, kMaskedType) == 0)
                continue;
            ++gathered;
            auto inside = [&](float r) {
                return D3DXVECTOR4(lo.x + r + (hi.x - lo.x - 2 * r) * unit(random),
                                   lo.y + r + (hi.y - lo.y - 2 * r) * unit(random),
                                   lo.z + r + (hi.z - lo.z - 2 * r) * unit(random), 1.0f);
            };
            for (int q = 0; q < kQueries; ++q) {
                if (q % 2 == 0) {
                    const D3DXVECTOR4 a = inside(0.0f), b = inside(0.0f);
                    const int expected = ColQueryThreadTestSegment(a, b, 0, kMaskedType, nullptr);
                    if (set.MeetsSegment(a, b) == 0) {
                        ASSERT_EQ(expected, 0) << "segment " << q << " met nothing";
                    }
                    ASSERT_EQ(set.TestSegment(a, b), expected) << "segment " << q;
                    ++(expected != 0 ? hits : misses)[0];
                } else {
                    const float r =
                        0.05f + 0.3f * unit(random) * std::min({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
                    const D3DXVECTOR4 c = inside(r);
                    const int expected = ColQueryThreadSphere(c, r, 0, kMaskedType, nullptr);
                    ASSERT_EQ(set.TestSphere(c, r), expected) << "sphere " << q;
                    ++(expected != 0 ? hits : misses)[1];
                }
            }
        }
    }
    EXPECT_GT(gathered, kRooms * kBoxes * 9 / 10);
    // Both answers are common for both kinds.
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(hits[k], kRooms * kBoxes);
        EXPECT_GT(misses[k], kRooms * kBoxes);
    }
}

TEST_F(ColFaceSetTest, AnswersAsTheThreadQueriesOnRandomRooms) { AnswersAsTheThreadQueries(*this, 91157, {0, 1, 2}); }

// Long thin faces get boxes too: among beams the answers still hold.
TEST_F(ColFaceSetTest, AnswersAsTheThreadQueriesAmongLongThinFaces)
{
    AnswersAsTheThreadQueries(*this, 57157, {3, 3, 0});
}

TEST_F(ColFaceSetTest, TooManyFacesLeaveTheSetEmpty)
{
    Add(ColFloor(20)); // 800 faces
    cColFaceSet& set = ColQueryThread::FaceSetObject();
    const D3DXVECTOR3 hi(20.0f, 1.0f, 20.0f), lo(0.0f, -1.0f, 0.0f);
    EXPECT_EQ(set.Gather(hi, lo, 0, 0), 0);
    EXPECT_EQ(set.GetFaceCount(), 0);
    EXPECT_EQ(set.TestSphere(D3DXVECTOR4(2.0f, 0.0f, 2.0f, 1.0f), 0.5f), 0) << "an empty set meets nothing";
    // A box above the floor gathers nothing and still answers.
    EXPECT_EQ(set.Gather(D3DXVECTOR3(20.0f, 3.0f, 20.0f), D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0, 0), 1);
    EXPECT_EQ(set.GetFaceCount(), 0);
}

} // namespace
