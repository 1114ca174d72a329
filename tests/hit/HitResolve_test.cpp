/*
 * Checks how attack volumes (cAtHit) meet damage volumes (cDmgWk): the geometry of each pair of
 * shapes, the filters ahead of it, and what a hit writes on both records. A setter fills a record
 * and puts it on a global list, an update brings the volumes to world space, and then a pair test,
 * the resolution over the lists or the victim's own IsHit query looks for a hit. Those steps must
 * run in that order. The lists and a game flag are shared by the whole process, so the fixture
 * starts and ends them around each test, and table loops clear what an earlier row left where it
 * would count.
 */
#include "FakeOwner.h"

#include "hit/HitPairTests.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeShared.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

using hit_test::cFakeVolumeOwner;
using V4 = D3DXVECTOR4;

// Bone id for volumes given straight in world space; the fake owner's bones are 0 to 7, so it
// can't name one of them.
constexpr int kNoBone = 240;

// The owners are fixture members, so they outlive the records a test keeps on its stack and the
// pointers those records hold.
class HitResolve : public ::testing::Test {
protected:
    // Both lists must be running before a test calls its first setter, because setters add their
    // record to a list.
    void SetUp() override
    {
        AtHitList::Startup();
        DmgWkList::Startup();
    }
    void TearDown() override
    {
        // The flag is global: left set, it would turn hit checks off for the tests that follow.
        GameFlags::ClearBits(2, GameFlags::kEventSoundSync);
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
    }

    cFakeVolumeOwner attacker;
    cFakeVolumeOwner victim;
};

// Compares x, y and z only, so it serves for points (w = 1) and directions (w = 0) alike.
void ExpectPoint(const V4& p, const V4& want)
{
    EXPECT_NEAR(p.x, want.x, 1e-5f);
    EXPECT_NEAR(p.y, want.y, 1e-5f);
    EXPECT_NEAR(p.z, want.z, 1e-5f);
}

D3DXMATRIX Translation(float x, float y, float z)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// Damage volume shapes, unbound (world space).
using DamageSetup = std::function<void(cDmgWk&, cHitVolumeOwner*)>;
// The shape is captured by value, because the setup runs later, when the table loop reaches its
// row and these arguments are gone.
DamageSetup Sphere(V4 c, float r)
{
    return [=](cDmgWk& d, cHitVolumeOwner* o) { d.SetSphere(0, o, kNoBone, c, r); };
}
DamageSetup BoxOnlySphere(V4 c, float r)
{
    return [=](cDmgWk& d, cHitVolumeOwner* o) { d.SetBoxOnlySphere(0, o, kNoBone, c, r); };
}
// The capsule rises from base along y: one with base y = -1 and length 2 crosses the plane y = 0,
// where the attacks of the table lie.
DamageSetup Capsule(V4 base, float r, float len)
{
    return [=](cDmgWk& d, cHitVolumeOwner* o) { d.SetCapsule(0, o, kNoBone, base, r, len); };
}
DamageSetup InertCapsule(V4 base, float r, float len)
{
    return [=](cDmgWk& d, cHitVolumeOwner* o) { d.SetInertCapsule(0, o, kNoBone, base, r, len); };
}
// The size is the full edge length: centre 1.5 and size 2 span 0.5 to 2.5 in x. An attack box
// takes half extents instead, so size 2 here matches extent 1 there.
DamageSetup Box(V4 c, V4 size)
{
    return [=](cDmgWk& d, cHitVolumeOwner* o) { d.SetBox(0, o, kNoBone, c, size); };
}
DamageSetup InertBox(V4 c, V4 size)
{
    return [=](cDmgWk& d, cHitVolumeOwner* o) { d.SetInertBox(0, o, kNoBone, c, size); };
}

using AttackSetup = std::function<void(cAtHit&, cHitVolumeOwner*)>;
// Row attacks: a sphere at the origin, a segment and a capsule along x from
// -3 to 3, a box of half extent 1 at the origin.
const AttackSetup kAttackSphere = [](cAtHit& h, cHitVolumeOwner* o) { h.SetSphere(0, o, V4(0, 0, 0, 1), 1.0f); };
// Runs from end A at x = -3 to end B at x = 3; the order matters, since a sphere is struck where
// the segment enters it coming from A.
const AttackSetup kAttackSegment = [](cAtHit& h, cHitVolumeOwner* o) {
    h.SetSegment(0, o, V4(-3, 0, 0, 1), V4(3, 0, 0, 1));
};
const AttackSetup kAttackCapsule = [](cAtHit& h, cHitVolumeOwner* o) {
    h.SetCapsule(0, o, V4(-3, 0, 0, 1), V4(3, 0, 0, 1), 0.5f);
};
// The matrix places the box and the vector gives its half extents, so this one reaches from -1 to
// 1 on each axis.
const AttackSetup kAttackBox = [](cAtHit& h, cHitVolumeOwner* o) {
    h.SetBox(0, o, Translation(0, 0, 0), V4(1, 1, 1, 1));
};

// One cell of the table. For a miss, contact is the zero vector, which the loop writes beforehand
// and expects to find unchanged.
struct PairCase {
    const char* name;
    const AttackSetup* attack;
    DamageSetup damage;
    bool hit;
    V4 contact;
};

// Every cell of the table: a hit with its contact point and a miss; the
// cells that never hit are shown overlapping.
TEST_F(HitResolve, PairTableCells)
{
    const V4 none(0, 0, 0, 0);
    // Where the contact lies depends on the cell. The capsule-sphere hit has it at y = 0.5, on the
    // attack's surface, while the capsule-capsule hit has it at z = 1 - 0.75 = 0.25, on the damage
    // capsule. Box cells take a midpoint: in the box-box row the damage corner (0.5, -1, -1) and
    // the attack centre give (0.25, -0.5, -0.5). That corner lies exactly on two attack planes, so
    // touching counts as inside.
    const PairCase cases[] = {
        // Sphere attack. Centres 3 apart with radii 1 and 2 touch.
        {"sphere-sphere hit", &kAttackSphere, Sphere(V4(3, 0, 0, 1), 2.0f), true, V4(1, 0, 0, 1)},
        {"sphere-sphere miss", &kAttackSphere, Sphere(V4(3.5f, 0, 0, 1), 2.0f), false, none},
        {"sphere-capsule hit", &kAttackSphere, Capsule(V4(1.5f, -1, 0, 1), 1.0f, 2.0f), true, V4(0.5f, 0, 0, 1)},
        {"sphere-capsule miss", &kAttackSphere, Capsule(V4(2.5f, -1, 0, 1), 1.0f, 2.0f), false, none},
        // Planes with the box centre as reference: the midpoint of the two.
        {"sphere-box hit", &kAttackSphere, Box(V4(1.5f, 0, 0, 1), V4(2, 2, 2, 1)), true, V4(0.75f, 0, 0, 1)},
        {"sphere-box miss", &kAttackSphere, Box(V4(2.5f, 0, 0, 1), V4(2, 2, 2, 1)), false, none},
        {"sphere-box-only sphere", &kAttackSphere, BoxOnlySphere(V4(0, 0, 0, 1), 1.0f), false, none},
        {"sphere-inert capsule", &kAttackSphere, InertCapsule(V4(0, -1, 0, 1), 1.0f, 2.0f), false, none},
        {"sphere-inert box", &kAttackSphere, InertBox(V4(0, 0, 0, 1), V4(2, 2, 2, 1)), false, none},
        // Segment attack.
        {"segment-sphere hit", &kAttackSegment, Sphere(V4(0, 0, 0, 1), 1.0f), true, V4(-1, 0, 0, 1)},
        {"segment-sphere miss", &kAttackSegment, Sphere(V4(0, 2, 0, 1), 1.0f), false, none},
        {"segment-capsule hit", &kAttackSegment, Capsule(V4(0, -1, 0.5f, 1), 1.0f, 2.0f), true, V4(0, 0, -0.5f, 1)},
        {"segment-capsule miss", &kAttackSegment, Capsule(V4(0, -1, 2, 1), 1.0f, 2.0f), false, none},
        {"segment-box end B inside", &kAttackSegment, Box(V4(2.5f, 0, 0, 1), V4(2, 2, 2, 1)), true,
         V4(2.75f, 0, 0, 1)},
        // Only the two ends are tested: a segment right through misses.
        {"segment-box through", &kAttackSegment, Box(V4(0, 0, 0, 1), V4(2, 2, 2, 1)), false, none},
        {"segment-box-only sphere", &kAttackSegment, BoxOnlySphere(V4(0, 0, 0, 1), 1.0f), false, none},
        {"segment-inert capsule", &kAttackSegment, InertCapsule(V4(0, -1, 0, 1), 1.0f, 2.0f), false, none},
        {"segment-inert box", &kAttackSegment, InertBox(V4(3, 0, 0, 1), V4(2, 2, 2, 1)), false, none},
        // Capsule attack.
        {"capsule-sphere hit", &kAttackCapsule, Sphere(V4(0, 1, 0, 1), 0.75f), true, V4(0, 0.5f, 0, 1)},
        {"capsule-sphere miss", &kAttackCapsule, Sphere(V4(0, 2, 0, 1), 0.75f), false, none},
        {"capsule-capsule hit", &kAttackCapsule, Capsule(V4(0, -1, 1, 1), 0.75f, 2.0f), true, V4(0, 0, 0.25f, 1)},
        {"capsule-capsule miss", &kAttackCapsule, Capsule(V4(0, -1, 2, 1), 0.75f, 2.0f), false, none},
        {"capsule-box hit", &kAttackCapsule, Box(V4(3.5f, 0, 0, 1), V4(2, 2, 2, 1)), true, V4(3.25f, 0, 0, 1)},
        {"capsule-box miss", &kAttackCapsule, Box(V4(0, 2, 0, 1), V4(2, 2, 2, 1)), false, none},
        {"capsule-box-only sphere", &kAttackCapsule, BoxOnlySphere(V4(0, 0, 0, 1), 1.0f), false, none},
        {"capsule-inert capsule", &kAttackCapsule, InertCapsule(V4(0, -1, 0, 1), 1.0f, 2.0f), false, none},
        {"capsule-inert box", &kAttackCapsule, InertBox(V4(0, 0, 0, 1), V4(2, 2, 2, 1)), false, none},
        // Box attack.
        {"box-sphere hit", &kAttackBox, Sphere(V4(1.5f, 0, 0, 1), 1.0f), true, V4(0.75f, 0, 0, 1)},
        {"box-sphere miss", &kAttackBox, Sphere(V4(2.5f, 0, 0, 1), 1.0f), false, none},
        // End B is out of reach, so end A gives the contact.
        {"box-capsule end A", &kAttackBox, Capsule(V4(0, 1.2f, 0, 1), 0.25f, 2.0f), true, V4(0, 0.6f, 0, 1)},
        {"box-capsule miss", &kAttackBox, Capsule(V4(0, 1.5f, 0, 1), 0.25f, 2.0f), false, none},
        // The first damage corner inside the attack planes.
        {"box-box corner", &kAttackBox, Box(V4(1.5f, 0, 0, 1), V4(2, 2, 2, 1)), true, V4(0.25f, -0.5f, -0.5f, 1)},
        {"box-box miss", &kAttackBox, Box(V4(3.5f, 0, 0, 1), V4(2, 2, 2, 1)), false, none},
        // A point inside is its own contact point.
        {"box-box-only sphere hit", &kAttackBox, BoxOnlySphere(V4(0.5f, 0, 0, 1), 0.1f), true, V4(0.5f, 0, 0, 1)},
        // Only the centre counts: the unset second point (the origin) does not.
        {"box-box-only sphere miss", &kAttackBox, BoxOnlySphere(V4(5, 0, 0, 1), 0.5f), false, none},
        {"box-inert capsule", &kAttackBox, InertCapsule(V4(0, -1, 0, 1), 1.0f, 2.0f), false, none},
        {"box-inert box", &kAttackBox, InertBox(V4(0, 0, 0, 1), V4(2, 2, 2, 1)), false, none},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The resolution walks whole lists, so the pair of the row before must be gone or it could
        // supply the hit.
        AtHitList::Clear();
        DmgWkList::Clear();
        cAtHit h;
        cDmgWk d;
        (*c.attack)(h, &attacker);
        c.damage(d, &victim);
        UpdateHitVolumes();
        // Set before the test so that a miss which still wrote a contact would show up in the
        // comparison below.
        d.contact = none;
        // The pair test is checked first, because the resolution writes to the same damage record.
        EXPECT_EQ(HitPairs::Test(h, d) != 0, c.hit);
        ExpectPoint(d.contact, c.contact);
        // The resolution agrees and records the hit.
        ResolveHits();
        EXPECT_EQ(d.hit, c.hit ? 1 : 0);
        EXPECT_EQ(h.hitCount.load(), c.hit ? 1 : 0);
    }
}

// Two crossing bars: no corner of either lies in the other, an edge does.
TEST_F(HitResolve, BoxAgainstBoxByEdges)
{
    cAtHit h;
    cDmgWk d;
    // The attack's half extents serve as its size in the corner and edge
    // passes: a bar of (3, 0.2, 0.2) there.
    h.SetBox(0, &attacker, Translation(0, 0, 0), V4(3, 0.2f, 0.2f, 1));
    // A damage size is halved, so this bar spans -0.2 to 0.2 in x and y and -3 to 3 in z. The
    // attack's corners at x = -1.5 and 1.5 are outside it, and its own corners at z = -3 and 3 are
    // outside the attack, which leaves the edges.
    d.SetBox(0, &victim, kNoBone, V4(0, 0, 0, 1), V4(0.4f, 0.4f, 6, 1));
    UpdateHitVolumes();
    // Calls the box pair itself, and stops on a miss because the contact below would mean nothing.
    ASSERT_NE(HitPairs::BoxBox(h, d), 0);
    // Edge 0-1 of the attack box, from (-1.5, -0.1, -0.1) to (1.5, -0.1, -0.1).
    ExpectPoint(d.contact, V4(0, -0.1f, -0.1f, 1));

    // Centred at z = 5 the bar spans z from 2 to 8, clear of the attack, which ends at z = 0.2.
    d.MoveBox(V4(0, 0, 5, 1), V4(0.4f, 0.4f, 6, 1));
    d.UpdateWorld();
    EXPECT_EQ(HitPairs::BoxBox(h, d), 0);
}

// Only the box pair builds the damage box again, from the bone as it is
// now; the other pairs take its planes as they are.
TEST_F(HitResolve, BoxPairRebuildsTheDamageBox)
{
    cAtHit sphere, box;
    cDmgWk d;
    sphere.SetSphere(0, &attacker, V4(0, 0, 0, 1), 0.5f);
    box.SetBox(0, &attacker, Translation(0, 0, 0), V4(1, 1, 1, 1));
    // Bound to bone 1, so the world box follows that bone: it spans -1 to 1 in x with the bone at
    // 0, and 9 to 11 with the bone at 10.
    d.SetBox(0, &victim, 1, V4(0, 0, 0, 1), V4(2, 2, 2, 1));
    UpdateHitVolumes();
    // The steps share one damage record and depend on their order, each starting from the planes
    // the last one left. The third step is a miss and yet changes the planes, which is what turns
    // the fourth from a hit into a miss.
    const struct {
        const char* step;
        float boneX;
        const cAtHit* attack;
        bool hit;
    } steps[] = {
        {"sphere on the built box", 0.0f, &sphere, true},
        {"bone moved: the sphere still meets the old planes", 10.0f, &sphere, true},
        {"the box pair builds from the moved bone", 10.0f, &box, false},
        {"now the sphere meets the new planes", 10.0f, &sphere, false},
        {"bone back: built again", 0.0f, &box, true},
        {"and the sphere follows", 0.0f, &sphere, true},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.step);
        // No update is called after the bone moves, since that would hide which of the pair tests
        // rebuilds the box.
        victim.bones[1]._41 = st.boneX;
        EXPECT_EQ(HitPairs::Test(*st.attack, d) != 0, st.hit);
    }
}

// The far-pair shortcut of the plane tests answers as the planes do: boxes
// square or skewed, turned, scaled, mirrored, flat or empty, against spheres
// all around them, as attack box and (unturned) as damage box.
TEST_F(HitResolve, BoxReachRulesOutOnlyWhatThePlanesMiss)
{
    D3DXMATRIX turned, scaled, skewed, mirrored, tmp;
    D3DXMatrixRotationYawPitchRoll(&turned, 0.7f, 0.3f, -0.4f);
    // D3DX keeps the translation in the fourth row, so these three values move the box without
    // changing its axes.
    turned._41 = 1.0f, turned._42 = -2.0f, turned._43 = 0.5f;
    D3DXMatrixScaling(&tmp, 2.0f, 0.5f, 1.5f);
    // With row vectors the left matrix acts first: the box is scaled along its own axes and then
    // turned, so its axes stay at right angles.
    D3DXMatrixMultiply(&scaled, &tmp, &turned);
    D3DXMatrixIdentity(&skewed);
    // Leans the y axis towards x: (0, 1, 0) goes to (0.9, 1, 0), which is no longer square to the
    // x axis.
    skewed._21 = 0.9f;
    // A single negative scale turns the handedness of the axes over. This box has half extent 0.5,
    // so the radii drawn below, up to 2, include spheres wide enough to hit it.
    D3DXMatrixScaling(&mirrored, -1.0f, 1.0f, 1.0f);
    // The finite column tells whether BoxReach must give a usable bound; the skewed, flat and
    // empty boxes have none. The asDamage column is set only for unturned boxes, because the
    // damage setter here takes a centre and a size but no rotation.
    const struct {
        const char* name;
        D3DXMATRIX m;
        V4 half;
        bool finite;
        bool asDamage;
    } boxes[] = {
        {"square", Translation(0, 0, 0), V4(1, 1, 1, 1), true, true},
        {"moved", Translation(40, -30, 900), V4(1, 2, 0.5f, 1), true, true},
        {"turned", turned, V4(1, 0.5f, 2, 1), true, false},
        {"turned and scaled", scaled, V4(1, 1, 1, 1), true, false},
        {"mirrored: only spheres wider than it", mirrored, V4(0.5f, 0.5f, 0.5f, 1), true, false},
        {"skewed", skewed, V4(1, 1, 1, 1), false, false},
        {"flat", Translation(0, 0, 0), V4(1, 0, 1, 1), false, true},
        {"empty", Translation(3, 0, 0), V4(0, 0, 0, 1), false, true},
    };
    // A fixed seed makes the samples the same on each run, so a sample number in a failure message
    // can be found again.
    std::uint32_t seed = 38;
    // The unsigned product wraps at 32 bits, and the top 24 bits divided by 2^24 give a fraction
    // from 0 to just under 1. From seed 38 the first state is 1077156173, the fraction about
    // 0.2508, and a draw between -6 and 6 about -2.99.
    const auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(std::isfinite(HitVolume::BoxReach(b.half, b.m)), b.finite);
        // The translation row is the box's centre, which the plane test needs as its reference
        // point.
        const D3DXVECTOR3 centre(b.m._41, b.m._42, b.m._43);
        cAtHit h;
        cDmgWk box;
        h.SetBox(0, &attacker, b.m, b.half);
        // Doubled because this setter takes full sizes, so both boxes cover the same space.
        box.SetBox(0, &victim, kNoBone, V4(centre.x, centre.y, centre.z, 1), b.half * 2.0f);
        int hits = 0;
        for (int i = 0; i < 3000; ++i) {
            const V4 p(centre.x + next(-6, 6), centre.y + next(-6, 6), centre.z + next(-6, 6), 1.0f);
            // Every seventh sample has radius 0, so bare points are tested as well as spheres.
            const float r = i % 7 == 0 ? 0.0f : next(0.0f, 2.0f);
            cDmgWk d;
            d.SetSphere(0, &victim, kNoBone, p, r);
            d.UpdateWorld();
            V4 out;
            // The expected answer comes straight from the plane test, on the planes the attack
            // itself holds, so a difference can only come from what the pair test does around it.
            // The push-out point is not used.
            const int want = Geom::ConvexPlanesPushOut(&out, p, r, h.planes, 6, centre);
            ASSERT_EQ(HitPairs::Test(h, d) != 0, want != 0) << i;
            hits += want;
            // The same sphere and box with the roles swapped, this time against the planes the
            // damage record holds.
            if (b.asDamage) {
                cAtHit s;
                s.SetSphere(0, &attacker, p, r);
                s.UpdateWorld();
                const int own = Geom::ConvexPlanesPushOut(&out, p, r, box.planes, 6, centre);
                ASSERT_EQ(HitPairs::Test(s, box) != 0, own != 0) << i;
            }
            // Takes this sample's sphere off the list before the record goes out of scope.
            DmgWkList::Remove(&d);
        }
        // Two tests that both answered "miss" throughout would agree as well, so each box must be
        // hit at least once, the flat and empty ones included.
        EXPECT_GT(hits, 0);
    }
}

// The damage sphere sits at (1, 0, 0) in each case. Without a direction of its own the attack's
// centre or middle is subtracted from that: the capsule's middle is (0, 0, 1), giving (1, 0, -1).
TEST_F(HitResolve, HandlersSetTheHitDirection)
{
    // Its length of 5 shows that a given direction is recorded as it is, not brought to length 1.
    const V4 given(0, 0, 5, 0);
    struct Case {
        const char* name;
        AttackSetup attack;
        V4 direction;
    };
    const Case cases[] = {
        {"sphere: towards the volume", [](cAtHit& h, cHitVolumeOwner* o) { h.SetSphere(0, o, V4(0, 0, 0, 1), 1.0f); },
         V4(1, 0, 0, 0)},
        {"sphere: its own", [&](cAtHit& h, cHitVolumeOwner* o) { h.SetSphereDir(0, o, V4(0, 0, 0, 1), 1.0f, given); },
         given},
        {"segment: always B - A",
         [](cAtHit& h, cHitVolumeOwner* o) { h.SetSegment(0, o, V4(1, 0, -2, 1), V4(1, 0, 2, 1)); }, V4(0, 0, 4, 0)},
        {"capsule: from its middle",
         [](cAtHit& h, cHitVolumeOwner* o) { h.SetCapsule(0, o, V4(0, 0, -2, 1), V4(0, 0, 4, 1), 1.0f); },
         V4(1, 0, -1, 0)},
        {"capsule: its own",
         [&](cAtHit& h, cHitVolumeOwner* o) { h.SetCapsuleDir(0, o, V4(0, 0, -2, 1), V4(0, 0, 4, 1), 1.0f, given); },
         given},
        {"box: from its centre",
         [](cAtHit& h, cHitVolumeOwner* o) { h.SetBox(0, o, Translation(0, 0, 0), V4(2, 2, 2, 1)); },
         V4(1, 0, 0, 0)},
        {"box: its own",
         [&](cAtHit& h, cHitVolumeOwner* o) { h.SetBoxDir(0, o, Translation(0, 0, 0), V4(2, 2, 2, 1), given); },
         given},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtHitList::Clear();
        cAtHit h;
        cDmgWk d;
        c.attack(h, &attacker);
        d.SetSphere(0, &victim, kNoBone, V4(1, 0, 0, 1), 0.5f);
        UpdateHitVolumes();
        ASSERT_EQ(h.TestDmgWk(d), 1);
        ExpectPoint(d.hitDirection, c.direction);
        // The yaw is measured from +z towards +x: direction (1, 0, 0) gives half pi, and (1, 0,
        // -1) three quarters of pi.
        EXPECT_FLOAT_EQ(d.hitYaw, std::atan2(c.direction.x, c.direction.z));
    }
}

// Runs the filter alone, with no update and no geometry, over 7 filters, both restriction states
// and 5 sides.
TEST_F(HitResolve, SideTable)
{
    // Sides hit, as bits 0-3, without and with side restriction; a side
    // outside 0-3 (bit 4 here) never.
    const struct {
        int filter;
        unsigned free;
        unsigned restricted;
    } cases[] = {
        {0, 0b1101, 0b0001}, {1, 0b1110, 0b1110}, {2, 0b0100, 0b0100},
        {3, 0b1100, 0b1100}, {4, 0b1111, 0b0011}, {5, 0, 0}, {-1, 0, 0},
    };
    for (const auto& c : cases)
        for (int restriction = 0; restriction < 2; ++restriction)
            for (int side = 0; side < 5; ++side) {
                SCOPED_TRACE("filter " + std::to_string(c.filter) + " restriction " + std::to_string(restriction) +
                             " side " + std::to_string(side));
                cAtHit h;
                cDmgWk d;
                h.SetSphere(c.filter, &attacker, V4(0, 0, 0, 1), 1.0f);
                h.sideRestriction = restriction;
                d.side = side;
                const unsigned want = restriction != 0 ? c.restricted : c.free;
                // Side 4 shifts the four bits out altogether, so the expected value is 0 without a
                // special case.
                EXPECT_EQ(h.PassesFilter(d), (want >> side) & 1u);
            }
}

TEST_F(HitResolve, TypeAndLockableRules)
{
    cFakeVolumeOwner lockable;
    // The rule looks at the attack's second owner, so only this object carries the flag and the
    // attacker stays plain.
    lockable.flags = cHitVolumeOwner::kFlagLockable;
    struct Case {
        const char* name;
        std::function<void(cDmgWk&, cAtHit&)> setup;
        int type;
        int passes;
    };
    // With no accept type added, type 5 passes; once 5 is accepted, 6 is refused. A type in both
    // sets is refused, so rejecting outranks accepting.
    const Case cases[] = {
        {"no rules", [](cDmgWk&, cAtHit&) {}, 5, 1},
        {"special only: 225", [](cDmgWk& d, cAtHit&) { d.specialTypesOnly = 1; }, 225, 0},
        {"special only: 221", [](cDmgWk& d, cAtHit&) { d.specialTypesOnly = 1; }, 221, 1},
        {"accept 5: 5", [](cDmgWk& d, cAtHit&) { d.AddAcceptType(5); }, 5, 1},
        {"accept 5: 6", [](cDmgWk& d, cAtHit&) { d.AddAcceptType(5); }, 6, 0},
        // A type without a bit is outside any accept set and any reject set.
        {"accept 5: 416", [](cDmgWk& d, cAtHit&) { d.AddAcceptType(5); }, 416, 0},
        {"reject 33: 33", [](cDmgWk& d, cAtHit&) { d.AddRejectType(33); }, 33, 0},
        {"reject 33: 32", [](cDmgWk& d, cAtHit&) { d.AddRejectType(33); }, 32, 1},
        {"reject 33: -1", [](cDmgWk& d, cAtHit&) { d.AddRejectType(33); }, -1, 1},
        {"accepted and rejected", [](cDmgWk& d, cAtHit&) { d.AddAcceptType(7), d.AddRejectType(7); }, 7, 0},
        {"refuse lockable: lockable second owner",
         [&](cDmgWk& d, cAtHit& h) { d.refuseLockable = 1, h.SetSecondOwner(&lockable); }, 1, 0},
        {"refuse lockable: plain second owner", [](cDmgWk& d, cAtHit&) { d.refuseLockable = 1; }, 1, 1},
        {"refuse lockable: no second owner",
         [](cDmgWk& d, cAtHit& h) { d.refuseLockable = 1, h.SetSecondOwner(nullptr); }, 1, 1},
        {"lockable second owner allowed", [&](cDmgWk&, cAtHit& h) { h.SetSecondOwner(&lockable); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cAtHit h;
        cDmgWk d;
        h.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
        h.SetTypePower(c.type, 10, 0.0f);
        // Runs after the attack's setters, so that nothing they write can replace the second owner
        // a case gives.
        c.setup(d, h);
        EXPECT_EQ(h.PassesFilter(d), c.passes);
    }
}

TEST_F(HitResolve, OwnersNeverHitThemselves)
{
    cFakeVolumeOwner other;
    struct Case {
        const char* name;
        cHitVolumeOwner* attackOwner;
        cHitVolumeOwner* second;
        int hits;
    };
    // Either owner of the attack is enough to spare the victim: the third row matches by the
    // second owner, the fourth by the first. An attack with no owners matches nobody and hits.
    const Case cases[] = {
        {"other owner", &attacker, &attacker, 1},
        {"same owner", &victim, &victim, 0},
        {"victim as second owner", &attacker, &victim, 0},
        {"owner apart from a second", &victim, &other, 0},
        {"no owners", nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtHitList::Clear();
        cAtHit h;
        cDmgWk d;
        h.SetSphere(0, c.attackOwner, V4(0, 0, 0, 1), 1.0f);
        h.SetSecondOwner(c.second);
        d.SetSphere(0, &victim, kNoBone, V4(0, 0, 0, 1), 1.0f);
        UpdateHitVolumes();
        ResolveHits();
        // Read before IsHit, because the query writes the same field again.
        EXPECT_EQ(d.hit, c.hits);
        EXPECT_EQ(d.IsHit(), c.hits);
    }
}

// Three overlapping attacks: list order in the resolution, classes 2, 1, 0
// in the victim's own query.
TEST_F(HitResolve, PriorityClassesAgainstListOrder)
{
    cAtHit low, mid, high, never;
    // The order of these calls is the list order: low comes first and high last, the reverse of
    // what their classes ask for.
    for (cAtHit* h : {&low, &never, &mid, &high})
        h->SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    // Set after the setters. The class of mid is left alone, and the queries below show it to be
    // 1, between high and low.
    low.priorityClass = 0;
    never.priorityClass = 3;
    high.priorityClass = 2;
    // The resolution tries class 3 as any other.
    cDmgWk onlyNever;
    onlyNever.SetSphere(0, &victim, kNoBone, V4(0, 0, 0, 1), 1.0f);
    // Accepting type 11 alone makes this volume pass over low, which is listed earlier, and reach
    // the class 3 attack.
    onlyNever.AddAcceptType(11);
    low.SetTypePower(10, 1, 0.0f);
    never.SetTypePower(11, 1, 0.0f);
    mid.SetTypePower(12, 1, 0.0f);
    high.SetTypePower(13, 1, 0.0f);
    cDmgWk d;
    d.SetSphere(0, &victim, kNoBone, V4(0.5f, 0, 0, 1), 1.0f);

    // Updates the volumes and runs the resolution, which takes the first listed attack that hits,
    // so low wins although its class is 0.
    HitPhasePre();
    EXPECT_EQ(d.attack, &low);
    EXPECT_EQ(d.attackType, 10);
    EXPECT_EQ(mid.hitCount.load(), 0) << "the first hit ends the search";
    EXPECT_EQ(onlyNever.attack, &never);
    EXPECT_EQ(onlyNever.IsHit(), 0) << "the victim's query never tries class 3";

    ASSERT_EQ(d.IsHit(), 1);
    EXPECT_EQ(d.attack, &high);
    // Switching the winner off makes the next query fall to the class below, so the three classes
    // show up one by one.
    high.active = 0;
    ASSERT_EQ(d.IsHit(), 1);
    EXPECT_EQ(d.attack, &mid);
    mid.active = 0;
    ASSERT_EQ(d.IsHit(), 1);
    EXPECT_EQ(d.attack, &low);
    // Recorded again on the attack the resolution already counted.
    EXPECT_EQ(low.hitCount.load(), 2);
    // With no attack left for it, the query also clears the hit that the earlier calls had
    // recorded.
    low.active = 0;
    EXPECT_EQ(d.IsHit(), 0);
    EXPECT_EQ(d.hit, 0);
}

// The victim's query passes over, in any class, what cannot strike it (its
// own attack, a refused side, a far one) and goes on to the next class; the
// type rules screen the same list.
TEST_F(HitResolve, TheVictimsQueryGoesOnPastClassesThatCannotStrike)
{
    // Only mid can strike d. Filter 2 admits side 2 alone, which is not the side of d, and far is
    // 50 away where the two radii add up to 2.
    cAtHit mid, own, refused, far;
    mid.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    own.SetSphere(0, &victim, V4(0, 0, 0, 1), 1.0f);
    refused.SetSphere(2, &attacker, V4(0, 0, 0, 1), 1.0f);
    far.SetSphere(0, &attacker, V4(50, 0, 0, 1), 1.0f);
    // Class 2 is searched before mid's class, so the query meets these three first and must not
    // stop at them.
    for (cAtHit* h : {&own, &refused, &far})
        h->priorityClass = 2;
    mid.SetTypePower(7, 1, 0.0f);
    cDmgWk d;
    d.SetSphere(0, &victim, kNoBone, V4(0.5f, 0, 0, 1), 1.0f);
    UpdateHitVolumes();

    ASSERT_EQ(d.IsHit(), 1);
    EXPECT_EQ(d.attack, &mid);
    // An attack that was looked at but did not strike must not be counted as having hit.
    for (cAtHit* h : {&own, &refused, &far})
        EXPECT_EQ(h->hitCount.load(), 0);
    d.AddRejectType(7);
    EXPECT_EQ(d.IsHit(), 0);
    // Needed before type 7 is accepted, because a rejected type stays refused even when it is also
    // accepted.
    d.ClearRejectTypes();
    d.AddAcceptType(7);
    EXPECT_EQ(d.IsHit(), 1);
    d.ClearAcceptTypes();
    d.AddAcceptType(8);
    EXPECT_EQ(d.IsHit(), 0);
}

TEST_F(HitResolve, VolumeFlagsAndHitChecksOff)
{
    // One attack serves all the rows: it is listed once ahead of the loop, and its growing hit
    // count is not checked.
    cAtHit h;
    h.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    h.SetTypePower(4, 30, 1.5f);
    struct Case {
        const char* name;
        std::uint32_t flags;
        int active;
        bool checksOff;
        int resolved;
        int asked;
    };
    // The resolved column is what the phase leaves in d.hit and asked is the answer of IsHit. They
    // differ only for bit 1, which keeps a volume out of the resolution but not out of its own
    // query.
    const Case cases[] = {
        {"plain", 0, 1, false, 1, 1},
        {"bit 0: no test at all", cDmgWk::kFlagExcluded, 1, false, 0, 0},
        {"bit 1: the victim still finds it", cDmgWk::kFlagNotResolved, 1, false, 0, 1},
        {"inactive", 0, 0, false, 0, 0},
        {"hit checks off", 0, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cDmgWk d;
        d.SetSphere(0, &victim, kNoBone, V4(0, 0, 0, 1), 1.0f);
        d.flags = c.flags;
        d.active = c.active;
        // Stays set until both the phase and the query have run, since each has to find the checks
        // off.
        if (c.checksOff)
            GameFlags::SetBits(2, GameFlags::kEventSoundSync);
        HitPhasePre();
        EXPECT_EQ(d.hit, c.resolved);
        EXPECT_EQ(d.IsHit(), c.asked);
        GameFlags::ClearBits(2, GameFlags::kEventSoundSync);
        // Only the damage list is emptied; clearing the attack list too would drop the shared
        // attack from the rows that follow.
        DmgWkList::Clear();
    }
}

// Gives each field its own value, and the two owners different objects, so a copy taken from the
// wrong field shows.
TEST_F(HitResolve, RecordHitCopiesAndCounts)
{
    cFakeVolumeOwner second;
    cAtHit h;
    h.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    h.SetTypePower(7, 250, 0.75f);
    h.lockableAttacker = 1;
    h.carriedValue = 9;
    h.SetSecondOwner(&second);
    h.SetOrientation(V4(1, 0, 0, 0), V4(0, 1, 0, 0));
    // A separate owner, so that firstVictim can tell which of the two volumes was counted.
    cFakeVolumeOwner quiet;
    cDmgWk first, silent;
    first.SetSphere(0, &victim, kNoBone, V4(0, 0, 0, 1), 1.0f);
    silent.SetSphere(0, &quiet, kNoBone, V4(0, 0, 0, 1), 1.0f);
    silent.silent = 1;
    HitPhasePre();

    // Being silent changes nothing on the damage side: both volumes receive the full record.
    for (cDmgWk* d : {&first, &silent}) {
        EXPECT_EQ(d->hit, 1);
        EXPECT_EQ(d->attack, &h);
        EXPECT_EQ(d->attackType, 7);
        EXPECT_EQ(d->power, 250);
        EXPECT_FLOAT_EQ(d->attackValue, 0.75f);
        EXPECT_EQ(d->lockableAttacker, 1);
        EXPECT_EQ(d->carriedValue, 9);
        EXPECT_EQ(d->attacker, &attacker);
        EXPECT_EQ(d->attackerSecondOwner, &second);
        EXPECT_EQ(d->hitOrientationValid, 1);
        EXPECT_EQ(d->hitOrientation[1], V4(0, 1, 0, 0));
    }
    // The silent volume is not counted on the attack.
    EXPECT_EQ(h.hitCount.load(), 1);
    EXPECT_EQ(h.hit.load(), 1);
    EXPECT_EQ(h.firstVictim.load(), &victim);

    cAtHit quietOnly;
    quietOnly.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    // Set after the phase had run, so it has to be brought to world space by hand before the
    // direct test.
    quietOnly.UpdateWorld();
    // The test still reports the hit; only the attack's own count, flag and first victim stay
    // empty.
    ASSERT_EQ(quietOnly.TestDmgWk(silent), 1);
    EXPECT_EQ(quietOnly.hitCount.load(), 0);
    EXPECT_EQ(quietOnly.hit.load(), 0);
    EXPECT_EQ(quietOnly.firstVictim.load(), nullptr);
}

// A setter called again lists its record once: the attack keeps its place,
// the damage volume is resolved (and counted) once.
TEST_F(HitResolve, SettingAgainListsOnce)
{
    cAtHit a, b;
    a.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    b.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    // Changes the shape of a record already listed: it must keep index 0 ahead of b and not move
    // to the end.
    a.SetCapsule(0, &attacker, V4(0, 0, 0, 1), V4(0, 1, 0, 1), 1.0f);
    cDmgWk d;
    d.SetSphere(0, &victim, kNoBone, V4(0, 0, 0, 1), 1.0f);
    d.SetSphere(0, &victim, kNoBone, V4(0, 0, 0, 1), 1.0f);
    EXPECT_EQ(AtHitList::Count(), 2);
    EXPECT_EQ(AtHitList::At(0), &a);
    EXPECT_EQ(DmgWkList::Count(), 1);
    HitPhasePre();
    // A volume listed twice would be resolved twice and give 2 here; b stays at 0 because the
    // search ends at a.
    EXPECT_EQ(a.hitCount.load(), 1);
    EXPECT_EQ(b.hitCount.load(), 0);

    // Emptied each frame, an attack is listed again by its next setter.
    HitPhaseMain();
    // Set in the opposite order to before, so b at index 0 shows that the old places were
    // forgotten.
    b.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    a.SetSphere(0, &attacker, V4(0, 0, 0, 1), 1.0f);
    EXPECT_EQ(AtHitList::At(0), &b);
    EXPECT_EQ(AtHitList::Count(), 2);
    // A dropped record can be listed again.
    DmgWkList::Unlink(&d);
    // Listed again between the unlink and the compaction, which must neither lose the new entry
    // nor keep a second one.
    d.SetSphere(0, &victim, kNoBone, V4(0, 0, 0, 1), 1.0f);
    DmgWkList::Compact();
    EXPECT_EQ(DmgWkList::Count(), 1);
    EXPECT_EQ(DmgWkList::At(0), &d);
}

// A copied shape is the one its setter would build, field for field, and
// strikes as it does: each kind, with and without a direction, from a
// record that held another kind before.
TEST_F(HitResolve, ACopiedShapeIsTheOneItsSetterBuilds)
{
    D3DXMATRIX turned;
    D3DXMatrixRotationYawPitchRoll(&turned, 0.4f, 0.2f, -0.3f);
    turned._41 = 0.2f, turned._42 = 0.1f, turned._43 = -0.3f;
    const V4 dir(0.0f, 0.0f, 1.0f, 0.0f);
    struct Case {
        const char* name;
        // Takes the target filter as an argument, so the same shape can be built under filter 0 as
        // the source and under 4 for comparison.
        std::function<void(cAtHit&, int, cHitVolumeOwner*)> set;
    };
    const Case cases[] = {
        {"sphere", [](cAtHit& h, int f, cHitVolumeOwner* o) { h.SetSphere(f, o, V4(0.3f, 0, 0, 1), 1.0f); }},
        {"sphere dir",
         [&](cAtHit& h, int f, cHitVolumeOwner* o) { h.SetSphereDir(f, o, V4(0.3f, 0, 0, 1), 1.0f, dir); }},
        {"segment", [](cAtHit& h, int f, cHitVolumeOwner* o) { h.SetSegment(f, o, V4(-3, 0, 0, 1), V4(3, 0, 0, 1)); }},
        {"capsule",
         [](cAtHit& h, int f, cHitVolumeOwner* o) { h.SetCapsule(f, o, V4(-3, 0, 0, 1), V4(3, 0, 0, 1), 0.5f); }},
        {"capsule dir",
         [&](cAtHit& h, int f, cHitVolumeOwner* o) {
             h.SetCapsuleDir(f, o, V4(-3, 0, 0, 1), V4(3, 0.5f, 0, 1), 0.5f, dir);
         }},
        {"box", [&](cAtHit& h, int f, cHitVolumeOwner* o) { h.SetBox(f, o, turned, V4(1, 0.5f, 2, 1)); }},
        {"box dir", [&](cAtHit& h, int f, cHitVolumeOwner* o) { h.SetBoxDir(f, o, turned, V4(1, 0.5f, 2, 1), dir); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtHitList::Clear();
        cAtHit from, copy, direct;
        // Both earlier held another kind (and a direction).
        for (cAtHit* h : {&copy, &direct}) {
            // Both records get the same past while the source has none, so a leftover that only
            // one of setter and copy clears, or a field wrongly carried over, can show as a
            // difference.
            h->SetSegment(0, &victim, V4(5, 5, 5, 1), V4(6, 6, 6, 1));
            h->Reset();
        }
        c.set(from, 0, &attacker);
        // The filter comes from the argument and not from the source, which was built with 0.
        copy.SetShapeOf(4, from);
        c.set(direct, 4, &attacker);
        EXPECT_EQ(copy.kind, direct.kind);
        EXPECT_EQ(copy.targetFilter, 4);
        EXPECT_EQ(copy.owner, direct.owner);
        EXPECT_EQ(copy.secondOwner, direct.secondOwner);
        EXPECT_EQ(copy.active, 1);
        EXPECT_EQ(copy.hasDirection, direct.hasDirection);
        // Compares bits rather than values, so even 0 and -0 count as different.
        EXPECT_EQ(std::memcmp(&copy.direction, &direct.direction, sizeof(V4)), 0);
        EXPECT_EQ(copy.yaw, direct.yaw);
        EXPECT_EQ(std::memcmp(&copy.pointA, &direct.pointA, sizeof(V4)), 0);
        EXPECT_EQ(std::memcmp(&copy.pointB, &direct.pointB, sizeof(V4)), 0);
        EXPECT_EQ(copy.radius, direct.radius);
        EXPECT_EQ(std::memcmp(&copy.boxMatrix, &direct.boxMatrix, sizeof(D3DXMATRIX)), 0);
        EXPECT_EQ(std::memcmp(copy.planes, direct.planes, sizeof(copy.planes)), 0);
        EXPECT_EQ(copy.boxReach, direct.boxReach);
        // Copying a shape also lists the record, as a setter does.
        EXPECT_EQ(copy.listed, 1);

        cDmgWk d;
        d.SetSphere(0, &victim, kNoBone, V4(0.5f, 0, 0, 1), 1.0f);
        UpdateHitVolumes();
        // A list of one, so that the copy is tried by itself and not behind the other attacks,
        // which overlap d as well.
        cAtHit* one[] = {&copy};
        ASSERT_EQ(cAtHit::FirstHit(d, one, 1), 1);
        // Saved now, because the second search writes its contact and direction to the same damage
        // record.
        const V4 copyContact = d.contact, copyDirection = d.hitDirection;
        // Cleared so that the hit of the copy can't pass for one by the directly built attack.
        d.hit = 0;
        cAtHit* other[] = {&direct};
        ASSERT_EQ(cAtHit::FirstHit(d, other, 1), 1);
        EXPECT_EQ(std::memcmp(&copyContact, &d.contact, sizeof(V4)), 0);
        EXPECT_EQ(std::memcmp(&copyDirection, &d.hitDirection, sizeof(V4)), 0);
    }
}

} // namespace
