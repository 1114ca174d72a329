/*
 * Keeps a two-edge trail whose near edge follows the particle and whose far edge follows a point
 * in a second bone of the parent. Start validates the settings and fills both histories; each
 * update then steps them and writes new heads at index 0. The two helpers that check a part and
 * fetch its matrix also serve the bone-run trail.
 */
#include "esp/type/EspBladeTrail.h"

#include "obj/cObj.h"
#include "model/node/cModelNode.h"

#include <algorithm>

namespace {

constexpr std::int32_t kRootPart = 255;
constexpr std::int32_t kFirstSpecialPart = 224;

D3DXVECTOR3 Through(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

} // namespace

// Parts 224 to 254 are refused outright, 255 is taken as the root without a lookup, and the others
// must be a bone the parent has. The parent is tested first because HasBone is called on it.
int EspCheckSecondPart(const EspInstance& instance, std::int32_t part)
{
    cObj* parent = instance.Parent();
    if (parent == nullptr || !(part < kFirstSpecialPart || part == kRootPart)) {
        instance.Report("親モデルが存在しません");
        return 0;
    }
    if (part != kRootPart && parent->HasBone(part) == 0) {
        instance.Report("パーツ番号２[%d](WK3)は親モデルに存在しません", part);
        return 0;
    }
    return 1;
}

// Leaves the output untouched on failure, which lets a caller keep its previous matrix.
bool EspPartMatrix(const EspInstance& instance, std::int32_t part, D3DXMATRIX* out)
{
    cObj* parent = instance.Parent();
    if (parent == nullptr)
        return false;
    const cModelNode* node = part == kRootPart ? &parent->Root() : parent->GetBone(part);
    if (node == nullptr)
        return false;
    *out = node->world;
    return true;
}

int EspBladeTrail::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                         const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0 || SetUpEdgeTrail() == 0)
        return 0;
    if (e.S16(Ef2::kEntryDetachFrame) != -1) {
        Report("切り離される設定では使用できません。releaseTimeを-1にしてください。");
        return 0;
    }
    secondPart = Word(3);
    followStart = Word(8);
    if (static_cast<std::uint8_t>(followStart) > 1) {
        Report("WK8[%d]は無効です", followStart);
        return 0;
    }
    // Only a following far point needs the start position, as the origin from which later movement
    // is measured.
    if (followStart == 1)
        startPosition = position;
    const D3DXVECTOR3 offset = Vector(0);
    edgeOffset = D3DXVECTOR4(offset, 1.0f);
    if (EspCheckSecondPart(*this, secondPart) == 0)
        return 0;
    // The identity stands in if the first refresh finds no matrix.
    D3DXMatrixIdentity(&secondBone);
    RefreshSecondBone();
    UpdateWobble();
    cullPos = worldPos;
    const D3DXVECTOR3 near = WorldParticlePosition();
    const D3DXVECTOR3 far = Through(D3DXVECTOR3(wobble.x, wobble.y, wobble.z) + offset, secondBone);
    // Every history point starts at the current edge position, so the band has no length until the
    // heads move.
    std::fill_n(Edge(0), pointCount, near);
    std::fill_n(Edge(1), pointCount, far);
    return 1;
}

void EspBladeTrail::RefreshSecondBone()
{
    D3DXMATRIX m;
    // When the parent or bone is gone the last matrix stays, and the far edge holds its place
    // instead of jumping.
    if (EspPartMatrix(*this, secondPart, &m))
        secondBone = m;
}

D3DXVECTOR3 EspBladeTrail::FarPoint() const
{
    D3DXVECTOR3 p(edgeOffset.x, edgeOffset.y, edgeOffset.z);
    // Adds the particle's movement since the start, in the second bone's space. With offset x 1,
    // wobble x 0.5 and position x gone from 2 to 5, the point's x is 1 + 0.5 + 3 = 4.5.
    if (followStart == 1)
        p += D3DXVECTOR3(wobble.x + position.x - startPosition.x, wobble.y + position.y - startPosition.y,
                         wobble.z + position.z - startPosition.z);
    return Through(p, secondBone);
}

void EspBladeTrail::Update()
{
    EspParticle::Update();
    if (edgeHistory == nullptr)
        return;
    StepHistories();
    RefreshSecondBone();
    // The heads are written after the histories have stepped and the bone is refreshed, so both
    // belong to this update.
    Edge(0)[0] = WorldParticlePosition();
    Edge(1)[0] = FarPoint();
    UpdateSphere();
}
