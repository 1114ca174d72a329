// The player's twelve hurt volumes: shapes, bones and the attack types each
// accepts or rejects, built in the set-up's order.

#include "player/pl0000.h"

#include <initializer_list>

namespace {

constexpr int kOwnerSide = 2;
constexpr int kRoot = -1;

enum class eShape { Sphere, Capsule };
enum class eFilter { Reject, AcceptOnly };
// Counts: the frame's hit pass and the player's own asks record hits that
// count on the attack. Watches: a hit is recorded for the player to read
// but does not count on the attack, which flies on to the volumes that
// answer it. OnAsk: only the player's own ask tests it (the guard's front
// sphere, asked while the guard is up), so an attack that merely passes
// through it is not spent there.
enum class eCount { Counts, Watches, OnAsk };

struct cRange {
    int first, last;
};

struct cHurtVolume {
    int index;
    eShape shape;
    int boneA, boneB;
    D3DXVECTOR4 a, b;
    float radius;
    eFilter filter;
    std::initializer_list<cRange> types;
    eCount count = eCount::Counts;
};

// Index order of the set-up: 1, 2, 0, 3, 6, 7, 8, 9, 10, 11, 4, 5.
const cHurtVolume kVolumes[] = {
    {1, eShape::Sphere, kRoot, kRoot, {0, 1, 0, 1}, {}, 1.0f, eFilter::Reject,
     {{372, 372}, {374, 375}, {393, 398}, {401, 403}, {405, 405}, {407, 407}, {411, 413}}},
    {2, eShape::Sphere, kRoot, kRoot, {0, 1, 1.5f, 1}, {}, 1.5f, eFilter::Reject,
     {{372, 372}, {374, 375}, {393, 398}, {401, 403}, {405, 405}, {407, 407}, {411, 413}}, eCount::OnAsk},
    {0, eShape::Sphere, kRoot, kRoot, {0, 1, 0, 1}, {}, 2.5f, eFilter::Reject,
     {{371, 372}, {374, 375}, {393, 398}, {401, 403}, {405, 405}, {407, 407}, {412, 413}}, eCount::Watches},
    {3, eShape::Sphere, kRoot, kRoot, {0, 1, 0, 1}, {}, 1.5f, eFilter::AcceptOnly, {{401, 401}}},
    {6, eShape::Capsule, 1, 3, {0, 0, 0, 1}, {0, 0, 0, 1}, 0.2f, eFilter::Reject, {{372, 372}, {401, 403}}},
    {7, eShape::Capsule, 20, 22, {0, 0, 0, 1}, {0, 0, 0, 1}, 0.2f, eFilter::Reject, {{372, 372}, {401, 403}}},
    {8, eShape::Capsule, 24, 26, {0, 0, 0, 1}, {0, 0, 0, 1}, 0.2f, eFilter::Reject, {{372, 372}, {401, 403}}},
    {9, eShape::Capsule, kRoot, 4, {0, 0, 0, 1}, {0, 0, 0, 1}, 0.4f, eFilter::AcceptOnly, {{412, 413}}},
    {10, eShape::Capsule, kRoot, 4, {0, 0, 0, 1}, {0, 0, 0, 1}, 0.4f, eFilter::AcceptOnly, {{347, 350}, {369, 369}}},
    {11, eShape::Sphere, 0, 0, {0, 0, 0, 1}, {}, 0.5f, eFilter::AcceptOnly, {{372, 372}}, eCount::Watches},
    {4, eShape::Capsule, kRoot, kRoot, {0, 0.8f, 0.5f, 1}, {0, 0.8f, -0.5f, 1}, 0.8f, eFilter::Reject,
     {{372, 372}, {401, 403}}},
    {5, eShape::Sphere, kRoot, kRoot, {0, 0.3f, 0, 1}, {}, 0.3f, eFilter::Reject, {{372, 372}, {401, 403}}},
};

} // namespace

void pl0000::BuildHurtVolumes()
{
    for (const cHurtVolume& v : kVolumes) {
        cDmgWk& w = mHurtVol[v.index];
        if (v.shape == eShape::Sphere)
            w.SetSphere(kOwnerSide, &hitOwner, v.boneA, v.a, v.radius);
        else
            w.SetCapsuleTwoBones(kOwnerSide, &hitOwner, v.boneA, v.a, v.radius, v.boneB, v.b);
        w.silent = v.count == eCount::Watches ? 1 : 0;
        if (v.count == eCount::OnAsk)
            w.flags |= cDmgWk::kFlagNotResolved;
        else
            w.flags &= ~cDmgWk::kFlagNotResolved;
        w.ClearAcceptTypes();
        w.ClearRejectTypes();
        for (const cRange& r : v.types)
            for (int t = r.first; t <= r.last; ++t) {
                if (v.filter == eFilter::Reject)
                    w.AddRejectType(t);
                else
                    w.AddAcceptType(t);
            }
    }
}
