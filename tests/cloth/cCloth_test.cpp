// The cloth's files and set-up, and its step, on chain models.

#include "ClothTestSupport.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "model/GlobalClothWind.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"

#include <cstring>

using namespace cloth_test;
using namespace fixtures;

namespace {

// Members are destroyed in reverse order, so the cloth goes before the model it writes to, and the
// model before fx, whose images and texture bank hold the bytes it was set up from. Keep that
// order when adding members. TearDown releases the cloth earlier still, while everything else is
// alive.
struct ClothTest : ::testing::Test {
    cClothFixture fx;
    cModel model;
    cCloth cloth;
    Bytes clp, clh, clw;

    void SetUp() override { ASSERT_TRUE(fx.env.ready); }
    void TearDown() override { cloth.Release(); }

    // An ASSERT inside a helper returns only from the helper: a failed Build marks the test as
    // failed, but the test body carries on. Bone index 0 is the body bone, so the chain bones
    // start at index 1, while firstId sets the ids that the cloth files refer to.
    void Build(int chains, int links, int firstId = 1) { ASSERT_TRUE(fx.Setup(model, ClothChainModel(chains, links, firstId))); }
    // Hands back LoadClp's result unchecked, so a test can expect a refusal as well as a success.
    // The file bytes sit in a member and stay valid until the next Load replaces them.
    int Load(const ClpSpec& spec, cModel* follow = nullptr)
    {
        clp = WriteClp(spec);
        return cloth.LoadClp(clp.data(), clp.size(), &model, follow, 0.5f);
    }
    // The spheres may hang on a model other than the one that wears the cloth; without one they go
    // on the fixture's own model.
    int Spheres(const std::vector<ClhSphere>& spheres, cModel* on = nullptr)
    {
        clh = WriteClh(spheres);
        return cloth.LoadClh(clh.data(), clh.size(), on != nullptr ? on : &model);
    }
    ClothPoint& Point(int i) { return cloth.GetPoints()[i]; }
    // A step turns the bones towards their points by writing their world matrices. The pose is
    // rebuilt before each step, or the next step would take the bent bones for the animated pose.
    void Steps(int n, float dt = 1.0f)
    {
        for (int i = 0; i < n; ++i) {
            model.UpdateMatrices(); // the motion's pose, every frame
            cloth.Simulate(dt);
        }
    }
};

// A sphere on bone 0 (at (0, 3, 0)) with its centre at c.
ClhSphere SphereAt(const D3DXVECTOR3& c, float radius)
{
    ClhSphere s;
    s.radius = radius;
    // The offset is relative to bone 0, which stands at y = 3, so a centre of (0, 1.6, 0.25) is
    // stored as (0, -1.4, 0.25). This holds only while that bone is unscaled and unturned.
    s.offsetA[0] = c.x, s.offsetA[1] = c.y - 3.0f, s.offsetA[2] = c.z;
    return s;
}

TEST_F(ClothTest, BuildLinksPointsAsTheRecordsSay)
{
    // Two chains of two bones with ids 0x120, 0x121 and 0x122, 0x123.
    Build(2, 2, 0x120);
    // Ids run in point order here, so point i owns bone 0x120 + i. That lets the changed records
    // below be read as point numbers.
    ClpSpec spec = ChainCloth(2, 2, 0x120);
    // The low bits name bone 0x123, which point 3 owns; point 3's parent is bone 0x122, owned by
    // point 2. Bit 15 redirects the link to that parent, yet the rest length is still measured to
    // bone 0x123 itself.
    spec.points[1].side = 0x8123; // the partner's parent: point 2
    spec.points[2].parent = 0x7F; // a bone no point owns
    spec.points[2].quad = 0x121;
    ASSERT_EQ(Load(spec), 1);
    ASSERT_EQ(cloth.GetPointCount(), 4);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cloth.GetPoints()) % 16, 0u) << "16-byte aligned";
    ClothPoint& p1 = Point(1);
    EXPECT_EQ(p1.sidePosition, &Point(2).position) << "bit 15: the partner's parent position";
    EXPECT_EQ(p1.sideCorrection, &Point(2).correction) << "and the partner's parent correction";
    EXPECT_FLOAT_EQ(p1.sideRestLength, 0.5f) << "measured to bone 0x123";
    EXPECT_EQ(cloth.IsAccumulating(), 1);
    // Links are pointers into the cloth's own point array, so the test compares addresses and not
    // values. A point therefore sees its neighbour's current position, and the array must not move
    // while links exist.
    EXPECT_EQ(p1.parentPosition, &Point(0).position);
    EXPECT_EQ(p1.parentCorrection, &Point(0).correction);
    EXPECT_FLOAT_EQ(p1.weight, 0.5f);
    // The last bone's tip one segment beyond, the others at the next bone.
    EXPECT_EQ(Xyz(Point(0).restOffset), D3DXVECTOR3(0, -0.5f, 0));
    EXPECT_EQ(Xyz(p1.restOffset), D3DXVECTOR3(0, -0.5f, 0));
    EXPECT_FLOAT_EQ(p1.restLength, 0.5f);
    // A point sits at its bone's tip, not at its origin: bone 0x121 starts at y = 2.5 and its tip
    // lies 0.5 lower, at 2.0.
    EXPECT_NEAR(Dist(Xyz(p1.position), D3DXVECTOR3(0, 2.0f, 0)), 0, 1e-6f);
    // A parent that no point owns: weight 1 and the own bone origin.
    ClothPoint& p2 = Point(2);
    EXPECT_EQ(p2.weight, 1.0f);
    EXPECT_EQ(p2.parentPosition, &p2.boneOrigin);
    EXPECT_EQ(p2.parentCorrection, nullptr);
    // A quad link brings two pointers: bone 0x121 belongs to point 1, and point 1's parent is
    // point 0. Point 3 names no quad partner and keeps null, so code using these links has to
    // check first.
    EXPECT_EQ(p2.quadPosition, &Point(1).position);
    EXPECT_EQ(p2.quadParentPosition, &Point(0).position);
    EXPECT_EQ(Point(3).quadPosition, nullptr);
}

TEST_F(ClothTest, DuplicateOwnBonesLinkToTheFirstOtherPoint)
{
    Build(1, 3);
    ClpSpec spec;
    spec.points.resize(3);
    // Points 0 and 1 both own bone 1 and both name it as parent. The search skips the asking
    // point, so 0 finds 1 and 1 finds 0. Point 2 has no such clash and gets the first match, point
    // 0.
    spec.points[0].own = spec.points[1].own = 1;
    spec.points[0].parent = spec.points[1].parent = 1;
    spec.points[2].own = 2;
    spec.points[2].parent = 1;
    ASSERT_EQ(Load(spec), 1);
    EXPECT_EQ(Point(0).parentPosition, &Point(1).position);
    EXPECT_EQ(Point(1).parentPosition, &Point(0).position);
    EXPECT_EQ(Point(2).parentPosition, &Point(0).position);
}

TEST_F(ClothTest, WindPhasesAccumulateInSinglePrecision)
{
    // Forty links are needed to get past the wrap at pi, which falls between points 36 and 37.
    Build(1, 40);
    ASSERT_EQ(Load(ChainCloth(1, 40)), 1);
    EXPECT_EQ(Point(0).windPhase, 0.0f);
    EXPECT_EQ(Point(1).windPhase, 0.08726646f);
    // Each point adds one step of 0.08726646 to the sum before it. After 36 additions the rounded
    // sum is still just below pi and stays; the 37th passes pi and has a full turn taken off. The
    // comparisons are exact, so computing index times step instead could change the last digits
    // and fail.
    EXPECT_EQ(Point(36).windPhase, 3.1415923f);
    EXPECT_EQ(Point(37).windPhase, -3.0543268f);
}

TEST_F(ClothTest, FilesThatDoNotFitAreRefused)
{
    Build(2, 3);
    const Bytes good = WriteClp(ChainCloth(2, 3));
    const Bytes sphere = WriteClh({SphereAt({0, 1.5f, 0}, 0.4f)});
    const Bytes wind = WriteClw({ClwSource{}});
    // The bytes are taken by value, so the good file stays intact. Only the leading 32-bit count
    // changes; the records behind it no longer match it.
    auto withCount = [](Bytes b, std::uint32_t n) {
        SetLE32(b, 0, n);
        return b;
    };
    // Huge counts test the size check against wrap-around: 0x40000000 records whose size is a
    // multiple of 4 come to a multiple of 2^32, which is 0 in 32 bits and would look as if it
    // fitted. An empty .clp is accepted with nothing but its count, while an empty .clh or .clw is
    // refused.
    struct Case {
        const char* what;
        char kind; // p, h, w
        Bytes file;
        std::size_t size; // of the file given
        int result;
    } cases[] = {
        {"whole .clp", 'p', good, good.size(), 1},
        {".clp a byte short", 'p', good, good.size() - 1, 0},
        {".clp count beyond the file", 'p', withCount(good, 0x10000000), good.size(), 0},
        {".clp count 2^32 - 1", 'p', withCount(good, 0xFFFFFFFF), good.size(), 0},
        {".clp header only", 'p', good, 0x50, 0},
        {".clp of 3 bytes", 'p', good, 3, 0},
        {".clp of no points", 'p', withCount(good, 0), 4, 1},
        {"whole .clh", 'h', sphere, sphere.size(), 1},
        {".clh a byte short", 'h', sphere, sphere.size() - 1, 0},
        {".clh count 2^30", 'h', withCount(sphere, 0x40000000), sphere.size(), 0},
        {".clh of no spheres", 'h', withCount(sphere, 0), sphere.size(), 0},
        {"whole .clw", 'w', wind, wind.size(), 1},
        {".clw a byte short", 'w', wind, wind.size() - 1, 0},
        {".clw count 2^31", 'w', withCount(wind, 0x80000000), wind.size(), 0},
        {".clw of no sources", 'w', withCount(wind, 0), wind.size(), 0},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        cloth.Release();
        // Each case starts from an empty cloth. Otherwise the six points of an earlier good file
        // could still be counted after a refused one.
        cloth.Reset(0);
        // Exactly `size` bytes, so ASan sees any read past them.
        std::vector<std::uint8_t> file(k.file.begin(), k.file.begin() + std::ptrdiff_t(k.size));
        int got = 0;
        if (k.kind == 'p')
            got = cloth.LoadClp(file.data(), file.size(), &model, nullptr, 0.5f);
        else if (k.kind == 'h')
            got = cloth.LoadClh(file.data(), file.size(), &model);
        else
            got = cloth.LoadClw(file.data(), file.size(), &model);
        EXPECT_EQ(got, k.result);
        if (k.kind == 'p') {
            // Two chains of three links make 6 points. The 4-byte file is the exception: it loads
            // with result 1 but holds no points, hence the size test.
            EXPECT_EQ(cloth.GetPointCount(), k.result != 0 && k.size > 4 ? 6 : 0);
        }
    }
    // A null file is refused even though the size given claims 100 bytes.
    EXPECT_EQ(cloth.LoadClp(nullptr, 100, &model, nullptr, 0.5f), 0);
    EXPECT_EQ(cloth.LoadClh(nullptr, 100, &model), 0);
    EXPECT_EQ(cloth.LoadClw(nullptr, 100, &model), 0);

    // Twenty sources: sixteen kept.
    const Bytes many = WriteClw(std::vector<ClwSource>(20));
    // Too many sources are not an error: the load succeeds and the surplus is dropped, unlike the
    // counts above that the file cannot back up.
    EXPECT_EQ(cloth.LoadClw(many.data(), many.size(), &model), 1);
    EXPECT_EQ(cloth.GetWindCount(), 16);

    // Missing bones: no points, or no spheres.
    ClpSpec missing = ChainCloth(2, 3);
    // The file itself is well formed; only the model lacks bone 0x300. One unknown bone refuses
    // the whole cloth, not just point 4, so no half-linked points remain. The spheres below follow
    // the same rule: the good first one is not kept either.
    missing.points[4].tip = 0x300;
    EXPECT_EQ(Load(missing), 0);
    EXPECT_EQ(cloth.GetPointCount(), 0);
    EXPECT_EQ(cloth.GetPoints(), nullptr);
    ClhSphere s = SphereAt({0, 1, 0}, 1);
    s.boneB = 0x300;
    EXPECT_EQ(Spheres({SphereAt({0, 1, 0}, 1), s}), 0);
    EXPECT_EQ(cloth.GetSphereCount(), 0);

    // Parameter sets from a header.
    ClothParams p;
    ClpSpec other = ChainCloth(2, 3);
    other.outerIterations = 7;
    other.gravity[1] = -3;
    const Bytes otherFile = WriteClp(other);
    // The test ignores any result here; the refusal shows in outerIterations reading 0 instead of
    // the file's 7.
    cCloth::ReadParams(otherFile.data(), otherFile.size() - 1, &p);
    EXPECT_EQ(p.outerIterations, 0) << "refused";
    cCloth::ReadParams(otherFile.data(), otherFile.size(), &p);
    EXPECT_EQ(p.outerIterations, 7);
    EXPECT_EQ(p.gravity, D3DXVECTOR4(0, -3, 0, 1));
    EXPECT_EQ(p.maxStretch, 1.5f);
    // A bad file's pass counts are held: 65535 x 65535 passes a step never end.
    other.outerIterations = other.innerIterations = 0xFFFF;
    const Bytes hugeFile = WriteClp(other);
    cCloth::ReadParams(hugeFile.data(), hugeFile.size(), &p);
    // Each count is limited on its own, so a step runs at most 64 x 64 = 4096 inner passes.
    EXPECT_EQ(p.outerIterations, 64);
    EXPECT_EQ(p.innerIterations, 64);
}

TEST_F(ClothTest, NoPointsOrReleasedTouchNothing)
{
    Build(1, 3);
    ClpSpec none = ChainCloth(1, 3);
    none.points.clear();
    ASSERT_EQ(Load(none), 1) << "no points: nothing changes";
    EXPECT_EQ(cloth.GetPointCount(), 0);
    EXPECT_EQ(cloth.GetPointModel(), nullptr) << "still inactive";

    ASSERT_EQ(Load(ChainCloth(1, 3)), 1);
    cloth.Release();
    EXPECT_EQ(cloth.GetPointCount(), 0);
    EXPECT_EQ(cloth.GetPoints(), nullptr);
    // A copy, not a reference, so a later write to the bone would show. A live cloth rewrites its
    // bones in Simulate; a released one must leave every byte as it was.
    const D3DXMATRIX before = model.GetBone(2)->world;
    cloth.Translate(D3DXVECTOR4(1, 1, 1, 0));
    cloth.AddVelocity(D3DXVECTOR4(1, 1, 1, 0));
    cloth.Simulate(1.0f);
    EXPECT_EQ(std::memcmp(&before, &model.GetBone(2)->world, sizeof before), 0);
}

// The owner's switch: off, neither a step, a move nor a wind force touches
// a point; on again, the step runs.
TEST_F(ClothTest, SwitchedOffClothHoldsStill)
{
    Build(1, 3);
    ASSERT_EQ(Load(ChainCloth(1, 3)), 1);
    cloth.enabled = 0;
    const D3DXVECTOR4 before = Point(1).position, velocity = Point(1).velocity;
    cloth.Translate(D3DXVECTOR4(1, 1, 1, 0));
    cloth.AddWindForce(D3DXVECTOR4(1, 1, 1, 0), 0.0f);
    Steps(3);
    EXPECT_EQ(std::memcmp(&before, &Point(1).position, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&velocity, &Point(1).velocity, sizeof velocity), 0);
    cloth.enabled = 1;
    cloth.Translate(D3DXVECTOR4(1, 0, 0, 0));
    // A move made while the cloth is off is dropped, not saved up: x ends at before.x + 1,
    // although Translate was also called with x = 1 while it was off.
    EXPECT_FLOAT_EQ(Point(1).position.x, before.x + 1.0f);
}

TEST_F(ClothTest, ChainSettlesUnderGravityAgainstASphere)
{
    Build(1, 4);
    ASSERT_EQ(Load(ChainCloth(1, 4)), 1);
    // The chain hangs from (0, 3, 0) to (0, 1, 0); the sphere stands in its way.
    const D3DXVECTOR3 centre(0, 1.6f, 0.25f);
    // Points keep 0.05 away from the sphere's surface, so the distance that counts is 0.45 from
    // its centre.
    const float r = 0.4f, reach = r + 0.05f;
    // Point 2 starts at (0, 1.5, 0), about 0.27 from the centre and so well inside the reach of
    // 0.45. The centre lies at positive z, so the way out is towards negative z, which the last
    // checks confirm.
    ASSERT_EQ(Spheres({SphereAt(centre, r)}), 1);
    Steps(300);
    EXPECT_EQ(cloth.SpheresReady(), 1);
    EXPECT_EQ(Xyz(cloth.GetSpheres()[0].centre), centre);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ClothPoint& p = Point(i);
        EXPECT_GE(Dist(Xyz(p.position), centre), reach - 0.02f) << "outside the grown sphere";
        EXPECT_LT(Dist(Xyz(p.velocity), D3DXVECTOR3(0, 0, 0)), 0.01f) << "at rest";
        EXPECT_NEAR(p.position.x, 0, 1e-4f);
        EXPECT_NEAR(Dist(Xyz(p.position), Xyz(*p.parentPosition)), 0.5f, 0.03f) << "links near their rest length";
        // Every bone points at its particle from the particle above.
        const cModelNode& bone = *model.GetBone(1 + i);
        EXPECT_LT(Dist(At(bone), Xyz(*p.parentPosition)), 1e-4f);
        D3DXVECTOR3 along(bone.world._21, bone.world._22, bone.world._23);
        const D3DXVECTOR3 d = Xyz(p.position) - Xyz(*p.parentPosition);
        // The second matrix row is the bone's y axis. Its dot product with the link, divided by
        // the link's length, is the cosine between them, and -1 means exactly opposite. This
        // relies on the bone being unscaled.
        EXPECT_NEAR(D3DXVec3Dot(&along, &d) / D3DXVec3Length(&d), -1.0f, 1e-3f) << "bone's -y along the link";
    }
    EXPECT_LT(Point(2).position.z, -0.1f) << "pushed away from the sphere";
    EXPECT_LT(Point(3).position.z, -0.1f);
}

TEST_F(ClothTest, CollidePointEndsOnTheGrownSurface)
{
    Build(1, 2);
    ASSERT_EQ(Load(ChainCloth(1, 2)), 1);
    const D3DXVECTOR3 c(0, 1.5f, 0);
    ASSERT_EQ(Spheres({SphereAt(c, 0.5f)}), 1);
    // CollidePoint is called directly here, without the step around it, so the spheres' world
    // centres must be brought up to date first.
    cloth.UpdateSpheres();
    struct Case {
        D3DXVECTOR3 at;
        // The share of the missing distance that one call corrects. At 0.2 from the centre, with
        // the surface at 0.5 + 0.1 = 0.6, the point lacks 0.4; a fraction of 0.5 moves it by 0.2,
        // to 0.4.
        float fraction;
        float distance; // after
        D3DXVECTOR3 direction;
    } cases[] = {
        {{0.1f, 1.5f, 0}, 1.0f, 0.6f, {1, 0, 0}},
        {{0, 1.2f, 0.3f}, 1.0f, 0.6f, {0, -0.70710677f, 0.70710677f}},
        {{0.2f, 1.5f, 0}, 0.5f, 0.4f, {1, 0, 0}},
        {{0, 1.5f, 0}, 1.0f, 0.6f, {0, -1, 0}}, // at the centre: the rest direction
        {{0.7f, 1.5f, 0}, 1.0f, 0.7f, {1, 0, 0}}, // outside: untouched
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.at.x << " " << k.at.y << " " << k.at.z);
        ClothPoint& p = Point(1);
        p.position = D3DXVECTOR4(k.at, 1);
        cloth.CollidePoint(&p, 0.1f, k.fraction);
        const D3DXVECTOR3 d = Xyz(p.position) - c;
        EXPECT_NEAR(D3DXVec3Length(&d), k.distance, 1e-5f);
        EXPECT_NEAR(D3DXVec3Dot(&d, &k.direction) / D3DXVec3Length(&d), 1.0f, 1e-5f);
    }
}

TEST_F(ClothTest, IterationCountsGateCollisionsAndLinks)
{
    struct Case {
        // Link passes run inside the outer passes, so 0 x 4 does neither collisions nor links, and
        // 2 x 0 collides without pulling the links back.
        std::uint16_t outer, inner;
        bool collided, linked;
    } cases[] = {{0, 4, false, false}, {2, 0, true, false}, {2, 4, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.outer << " x " << k.inner);
        cCloth c;
        ClpSpec spec = ChainCloth(1, 2);
        spec.outerIterations = k.outer;
        spec.innerIterations = k.inner;
        // Without gravity the sphere's push is the only thing that moves the point, so the
        // distances below can be worked out by hand.
        spec.gravity[1] = 0;
        spec.parentPull = 0; // only the links may pull a point back
        if (model.GetBoneCount() == 0)
            Build(1, 2);
        const Bytes file = WriteClp(spec);
        ASSERT_EQ(c.LoadClp(file.data(), file.size(), &model, nullptr, 0.5f), 1);
        // A sphere around the last point's tip at (0, 2, 0), pushing it to +x.
        const Bytes s = WriteClh({SphereAt({-0.3f, 2.0f, 0}, 0.4f)});
        ASSERT_EQ(c.LoadClh(s.data(), s.size(), &model), 1);
        model.UpdateMatrices();
        c.Simulate(1.0f);
        const ClothPoint& tip = c.GetPoints()[1];
        const float fromSphere = Dist(Xyz(tip.position), D3DXVECTOR3(-0.3f, 2.0f, 0));
        // The tip starts 0.3 from the sphere's centre and is pushed to 0.45, that is to x = 0.15.
        // Its parent at (0, 2.5, 0) is out of reach and stays, so the link stretches to sqrt(0.15²
        // + 0.5²), about 0.522, unless link passes shorten it again.
        const float link = Dist(Xyz(tip.position), Xyz(*tip.parentPosition));
        if (k.collided && !k.linked) {
            EXPECT_NEAR(fromSphere, 0.45f, 1e-4f);
        }
        if (!k.collided) {
            EXPECT_NEAR(fromSphere, 0.3f, 1e-4f) << "left inside";
        }
        if (k.linked) {
            EXPECT_NEAR(link, 0.5f, 0.01f);
        } else if (k.collided) {
            EXPECT_GT(link, 0.505f) << "stretched by the push and never pulled back";
        }
        // The bones follow the points whatever the counts.
        const cModelNode& bone = *model.GetBone(2);
        D3DXVECTOR3 along(-bone.world._21, -bone.world._22, -bone.world._23);
        const D3DXVECTOR3 d = Xyz(tip.position) - Xyz(*tip.parentPosition);
        EXPECT_NEAR(D3DXVec3Dot(&along, &d) / D3DXVec3Length(&d), 1.0f, 1e-4f);
        c.Release();
    }
}

TEST_F(ClothTest, HeldAndPinnedPoints)
{
    Build(1, 4);
    cModel follow;
    ASSERT_TRUE(fx.Setup(follow, ClothChainModel(1, 4)));
    ClpSpec spec = ChainCloth(1, 4);
    spec.gravity[2] = 0.3f;         // a sideways drift
    spec.points[1].follow = 2;      // pinned to the follow model's bone 2
    spec.points[2].follow = 0x2003; // copies bone 3's whole matrix
    ASSERT_EQ(Load(spec, &follow), 1);
    for (int step = 0; step < 5; ++step) {
        model.UpdateMatrices();
        model.GetBone(4)->flags |= ClothLayout::kNodeHold;
        // Written straight into the world matrix and not followed by an update of that model, so
        // only x changes. The pin is the bone's origin, (0.75, 2.5, 0), not its tip at y = 2.0
        // where the point would otherwise sit.
        follow.GetBone(2)->world._41 = 0.75f; // the pin's place
        cloth.Simulate(1.0f);
    }
    // Bone 4 starts at y = 1.5, so its tip, the point's rest place, is at 1.0. Five steps of
    // sideways drift must not move it.
    EXPECT_EQ(Point(3).position, Point(3).restPosition) << "held on its animated rest";
    EXPECT_EQ(Point(3).position, D3DXVECTOR4(0, 1.0f, 0, 1));
    EXPECT_EQ(Point(3).velocity, D3DXVECTOR4(0, 0, 0, 1)) << "never integrated";
    EXPECT_EQ(Xyz(Point(1).position), D3DXVECTOR3(0.75f, 2.5f, 0)) << "pinned";
    const cModelNode& copied = *model.GetBone(3);
    EXPECT_EQ(std::memcmp(&copied.world, &follow.GetBone(3)->world, sizeof copied.world), 0);
    EXPECT_NE(copied.flags & cModelNode::kRecomputed, 0u);
    EXPECT_GT(Point(0).position.z, 0.05f) << "the free point drifts";

    // Without a follow model nothing is pinned: the drift moves the point.
    cloth.Release();
    ASSERT_EQ(Load(spec, nullptr), 1);
    Steps(3);
    EXPECT_GT(Point(1).position.z, 0.05f);
    follow.Release();
}

TEST_F(ClothTest, GroundKeepsPointsAboveIt)
{
    ASSERT_EQ(ColMeshManager::Startup(&fx.env.heap), 1);
    ColckList::Startup();
    ColBlockSpec floor;
    // The quad spans -4 to 4 in x and z at height 1.5, so the whole chain at x = z = 0 hangs over
    // it.
    AddColFloorQuad(floor, {-4, 1.5f, -4}, 8, 8);
    const Bytes block = BuildColBlock(floor);
    ASSERT_NE(ColMeshManager::Register(block.data(), block.size(), nullptr, 0), nullptr);
    struct Case {
        const char* what;
        bool bodyBone;
        std::uint32_t on;
        float lowest;
    } cases[] = {
        // Points 2 and 3 are lifted to 1.6; point 3 then lies on its parent
        // and goes the degenerate length (a tenth of its rest) down its bone.
        {"ground on", true, 1, 1.55f},
        {"ground off", true, 0, 1.0f},
        {"no bone 0 and no sphere model", false, 1, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cloth.Release();
        cloth.Reset(0);
        model.Release();
        // Chain ids start at 2 here, which leaves id 1 free for the body bone in the last case.
        // With no bone 0 and no sphere model, the ground is not applied even though it is switched
        // on.
        WmbModel m = ClothChainModel(1, 4, 2);
        if (!k.bodyBone)
            m.bones[0].id = 1;
        ASSERT_TRUE(fx.Setup(model, m));
        ClpSpec spec = ChainCloth(1, 4, 2);
        // Without gravity, points that the ground leaves alone stay at 2.5, 2.0, 1.5 and 1.0,
        // which is why the other cases expect a lowest point of 1.0.
        spec.gravity[1] = 0;
        ASSERT_EQ(Load(spec), 1);
        cloth.groundOn = k.on;
        Steps(1);
        float lowest = 10;
        for (int i = 0; i < 4; ++i)
            lowest = std::min(lowest, Point(i).position.y);
        EXPECT_NEAR(lowest, k.lowest, 1e-4f);
        EXPECT_EQ(cloth.TouchedGround(), k.lowest > 1.5f ? 1 : 0);
        if (k.lowest > 1.5f) {
            EXPECT_NEAR(Point(2).position.y, 1.6f, 1e-5f);
        }
    }
    cloth.Release();
    model.Release();
    // Shut down in the reverse order of start-up, and before the test returns, because the
    // registered block's bytes are a local.
    ColckList::Shutdown();
    ColMeshManager::Shutdown();
}

TEST_F(ClothTest, AScaleJumpResetsInsteadOfStepping)
{
    Build(1, 3);
    cModel body;
    ASSERT_TRUE(fx.Setup(body, ClothChainModel(1, 3)));
    struct Case {
        // The cases close in on a limit of 0.2 around scale 1: 1.2f is about 0.20000005 away and
        // resets, while 1.19f and 0.8f fall just short and step normally.
        float bodyScale;
        bool reset;
    } cases[] = {{1.2f, true}, {1.19f, false}, {0.79f, true}, {0.8f, false} /* 0.19999999 in floats */, {1.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bodyScale);
        cloth.Release();
        ASSERT_EQ(Load(ChainCloth(1, 3)), 1);
        // The sphere is far from the chain and cannot push it; its model is there only to supply
        // the scale.
        ASSERT_EQ(Spheres({SphereAt({3, 0, 0}, 0.1f)}, &body), 1);
        body.Root().scale = D3DXVECTOR4(k.bodyScale, k.bodyScale, k.bodyScale, 0);
        body.UpdateMatrices();
        model.UpdateMatrices();
        // Cleared so that a kRecomputed flag found afterwards must have been set by this Simulate.
        model.ClearBoneDirty();
        // The point is moved off its rest place and given a velocity so that a reset is visible:
        // bone 3's tip is at 3 - 3 x 0.5 = 1.5.
        Point(2).position.x = 0.2f;
        Point(2).velocity = D3DXVECTOR4(0.1f, 0, 0, 1);
        cloth.Simulate(1.0f);
        if (k.reset) {
            EXPECT_EQ(Point(2).position, D3DXVECTOR4(0, 1.5f, 0, 1)) << "back on its bone";
            EXPECT_EQ(Point(2).velocity, D3DXVECTOR4(0, 0, 0, 1));
            EXPECT_EQ(model.GetBone(3)->flags & cModelNode::kRecomputed, 0u) << "no step";
        } else {
            EXPECT_NE(model.GetBone(3)->flags & cModelNode::kRecomputed, 0u);
            EXPECT_EQ(cloth.SpheresReady(), 1);
        }
    }
    cloth.Release();
    body.Release();
}

TEST_F(ClothTest, VelocityRecoveryAndOverBending)
{
    Build(1, 2);
    struct Case {
        float dt;
        float maxAngle;
        // For dt = 0.05 the plain inverse would be 20, but it is held at 10, so very short steps
        // do not blow up the velocity. The longer steps give their true inverses, 2 and 1.
        float inv;     // expected cap of 1 / dt
        float damping; // expected
    } cases[] = {{0.05f, 3.0f, 10.0f, 1.0f}, {0.5f, 3.0f, 2.0f, 1.0f}, {1.0f, 0.05f, 1.0f, 0.25f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dt);
        cloth.Release();
        ClpSpec spec = ChainCloth(1, 2);
        spec.gravity[0] = 0.6f; // a sideways drift bends the chain
        spec.gravity[1] = 0;
        for (ClpPoint& p : spec.points)
            p.maxAngle = k.maxAngle;
        spec.angleBlend = 0.0f;
        ASSERT_EQ(Load(spec), 1);
        model.UpdateMatrices();
        cloth.Simulate(k.dt);
        const ClothPoint& p = Point(1);
        EXPECT_EQ(p.damping, k.damping);
        const D3DXVECTOR3 moved = Xyz(p.position) - Xyz(p.previousPosition);
        // Velocity is not carried over from the forces but recovered from the distance moved in
        // the step, after collisions and links. Bending past maxAngle lowers damping to 0.25,
        // which leaves a quarter of it.
        const D3DXVECTOR3 expect = moved * (spec.velocityKeep * k.inv * k.damping);
        EXPECT_GT(D3DXVec3Length(&moved), 1e-3f);
        EXPECT_LT(Dist(Xyz(p.velocity), expect), 1e-6f);
    }
}

TEST_F(ClothTest, RetiredAndDeletedModelsAreDropped)
{
    Hw::cHeap* heap = ObjManager::Heap().GetHeap();
    auto* owner = ObjNew<cClothObj>(heap);
    auto* body = ObjNew<cClothObj>(heap);
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(fx.Setup(*owner, ClothChainModel(1, 3)));
    ASSERT_TRUE(fx.Setup(*body, ClothChainModel(1, 3)));
    const Bytes file = WriteClp(ChainCloth(1, 3));
    const Bytes spheres = WriteClh({SphereAt({0, 1, 0}, 0.2f)});
    cCloth& c = owner->cloth;
    ASSERT_EQ(c.LoadClp(file.data(), file.size(), owner, nullptr, 0.5f), 1);
    ASSERT_EQ(c.LoadClh(spheres.data(), spheres.size(), body), 1);
    owner->UpdateCloth();
    EXPECT_EQ(c.SpheresReady(), 1);
    // Setting the flag alone changes nothing in the cloth; the model is let go at the next update.
    // Only the retired one is dropped, so losing the sphere model leaves the point model in place.
    body->state.fetch_or(cObj::kStateRetired);
    owner->UpdateCloth();
    EXPECT_EQ(c.GetSphereModel(), nullptr);
    EXPECT_EQ(c.SpheresReady(), 0);
    EXPECT_EQ(c.GetPointModel(), owner);
    owner->state.fetch_or(cObj::kStateRetired);
    owner->UpdateCloth();
    EXPECT_EQ(c.GetPointModel(), nullptr);

    // A model that is deleted while the cloth holds it.
    cCloth other;
    ASSERT_EQ(other.LoadClp(file.data(), file.size(), body, nullptr, 0.5f), 1);
    EXPECT_EQ(other.GetPointModel(), body);
    // Deletion, unlike retiring, takes effect without a step: the cloth's pointer is null straight
    // afterwards. The Simulate that follows must then do nothing.
    body->Destroy(true);
    EXPECT_EQ(other.GetPointModel(), nullptr);
    other.Simulate(1.0f);
    other.Release();
    owner->Destroy(true);
}

TEST_F(ClothTest, WindSources)
{
    struct Case {
        const char* what;
        ClothWind w;
        float dt;
        D3DXVECTOR3 position, direction;
        float strength, timer, pause;
    };
    ClothWind flow;
    flow.kind = ClothWind::kFlow;
    flow.pointA = D3DXVECTOR4(1, 0, 0, 1);
    flow.pointB = D3DXVECTOR4(1, 0, 2, 1);
    flow.baseStrength = 0.5f;
    flow.amplitude = 1.0f;
    flow.phaseSpeed = 0.5f;
    flow.period = 10;
    ClothWind gust = flow;
    gust.kind = 0;
    ClothWind paused = gust;
    paused.pauseTimer = 2;
    ClothWind ending = gust;
    // 9.5 + 1 passes the period of 10, so the timer returns to 0 and the pause length of 3 becomes
    // the new pause. The strength is still computed in that step, but the direction is zero.
    ending.timer = 9.5f;
    ending.pauseLength = 3;
    // The phase advances by 0.5 x dt to 0.5, then strength is (sin(phase) x amplitude + 1) x
    // baseStrength, about 0.74. A flow multiplies the vector from A to B by it; a gust instead
    // travels along that vector, after 1 of 10 units of time a tenth of the way, at z = 0.2.
    const float s = (std::sin(0.5f) + 1.0f) * 0.5f;
    const Case cases[] = {
        {"flow", flow, 1, {1, 0, 0}, {0, 0, 2 * s}, s, 1, 0},
        {"gust", gust, 1, {1, 0, 0.2f}, {0, 0, 1}, s, 1, 0},
        {"paused", paused, 1, {0, 0, 0}, {0, 0, 0}, 0, 0, 1},
        {"period ends", ending, 1, {1, 0, 0}, {0, 0, 0}, s, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The update writes into the source it is given, so each case works on a copy.
        ClothWind w = k.w;
        cCloth::UpdateWindSource(&w, nullptr, k.dt);
        EXPECT_NEAR(Dist(Xyz(w.position), k.position), 0, 1e-6f);
        EXPECT_NEAR(Dist(Xyz(w.direction), k.direction), 0, 1e-6f);
        EXPECT_FLOAT_EQ(w.strength, k.strength);
        EXPECT_FLOAT_EQ(w.timer, k.timer);
        EXPECT_FLOAT_EQ(w.pauseTimer, k.pause);
    }

    // A muted source stands still; the others and the global wind push.
    Build(1, 2);
    ClpSpec spec = ChainCloth(1, 2);
    spec.gravity[1] = 0;
    spec.outerIterations = 0;
    // With no gravity, no passes and no pull to the parent, wind is all that can move the points.
    spec.parentPull = 0;
    ASSERT_EQ(Load(spec), 1);
    ClwSource a, b;
    a.bone = b.bone = -1;
    a.b[0] = 0, a.b[2] = 1; // a flow along z
    const Bytes file = WriteClw({a, b});
    ASSERT_EQ(cloth.LoadClw(file.data(), file.size(), &model), 1);
    cloth.windMuteMask = 0x40000000; // source 1
    // A phase other than zero makes the mute visible: a muted source must keep 0.25, not advance
    // it or set it back.
    cloth.GetWinds()[1].phase = 0.25f;
    GlobalClothWind().active = 1;
    GlobalClothWind().strength = 1;
    GlobalClothWind().baseWind = D3DXVECTOR4(0.05f, 0, 0, 1);
    // Base wind and offset add up: 0.05 + 0.05 is the 0.1 in x that the last check expects.
    GlobalClothWind().windOffset = D3DXVECTOR4(0.05f, 0, 0, 0);
    model.UpdateMatrices();
    const D3DXVECTOR3 before = Xyz(Point(1).position);
    cloth.Simulate(1.0f);
    // The global wind is shared by the whole process, so it is put back right after the step,
    // before any check, and cannot blow into other tests.
    GlobalClothWind() = GlobalClothWindRecord{};
    EXPECT_EQ(cloth.WindsReady(), 1);
    const ClothWind& muted = cloth.GetWinds()[1];
    EXPECT_EQ(muted.strength, 0.0f);
    EXPECT_EQ(muted.phase, 0.25f);
    EXPECT_EQ(muted.timer, 0.0f);
    const float sa = std::clamp((std::sin(0.1f) * 0.5f + 1.0f) * 0.5f, 0.0f, 1.0f);
    const D3DXVECTOR3 pushed = Xyz(Point(1).previousPosition) - before;
    // previousPosition still holds the place from before the step. The wind moves only the current
    // position, so its push counts as movement when the velocity is recovered.
    EXPECT_EQ(pushed, D3DXVECTOR3(0, 0, 0));
    // Both points move alike (the flow along z with source 0's strength, the
    // global wind along x), so the chain turns as a whole and keeps them.
    EXPECT_LT(Dist(Xyz(Point(1).position), before + D3DXVECTOR3(0.1f, 0, sa)), 1e-5f);
}

} // namespace
