/*
 * Runs a heavy block through four actions: idle, the motion of its variant, a fast rush through
 * the rest of that motion, and a drift that needs no motion. Update reads the time scale, runs the
 * current action, builds the matrices and then calls CrushStep, which needs them fresh because it
 * takes bone 0's place from them. ActMove and ActRush share motion and moving: the rush starts no
 * motion of its own but carries on with the one ActMove found. The rush also sets crushing,
 * without which CrushStep does nothing but clear crushOn.
 */
#include "gimmick/gm01/gm0145.h"

#include "event/EventSystem.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

using BlockActions = ObjActionTable<gm0145, gm0145::kActionCount, eActionGuard::kNoGuard>;
constexpr const char* kBlockBank = "gm0145";
const D3DXVECTOR4 kBlockCrushBox{2.16f, 2.04f, 3.48f, 0.0f};
constexpr float kBlockEdgeX = 1.7f, kBlockEdgeY = 1.65f, kBlockEdgeZ = 2.0f;

// Per frame from the profile on to 4: z, y, yaw, pitch, roll.
struct cDrift {
    float z, y, yaw, pitch, roll;
};
constexpr cDrift kBlockDrift[5] = {{-0.2f, 0.0f, 0.0436332f, 0.0f, 0.00174533f},
                                   {-0.1f, 0.0f, 0.0523599f, 0.0174533f, 0.0f},
                                   {-0.25f, 0.0f, 0.0174533f, 0.0f, 0.00174533f},
                                   {-0.1f, 0.0f, 0.000174533f, 0.00174533f, 0.00174533f},
                                   {0.0f, -0.05f, 0.0f, 0.0f, 0.0f}};

D3DXVECTOR3 BonePlace(const cModelNode& bone)
{
    return D3DXVECTOR3(bone.world._41, bone.world._42, bone.world._43);
}

} // namespace

int gm0145::MoveEffect(std::uint32_t id, int variant)
{
    switch (id) {
    // The same variant can mean different effects: variant 1 starts effect 1 for kIdGm0146 and
    // kIdGm0147 but none for kId.
    case kId: return variant == 0 ? 0 : variant == 5 ? 1 : variant == 6 ? 2 : -1;
    case kIdGm0146: return variant == 0 ? 0 : variant == 1 ? 1 : variant == 4 ? 2 : -1;
    case kIdGm0147: return variant == 0 ? 0 : variant == 1 ? 1 : -1;
    default: return -1;
    }
}

int gm0145::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    cHitScr* hit = CreateCollisionFromPack(0, -1, 1);
    SetHitMesh(hit);
    if (hit != nullptr)
        hit->ClearFlagsChain(kWalkableFlag);
    SetMeshFlag20(1);
    SetAction(kModeNormal, kIdle, 0, 0);
    crushing = 0;
    attackCooldown = 0.0f;
    for (int i = 0; i < 2; ++i)
        if (cObjHit* b = Body(i)) {
            // Both bodies get their shape and weight here but stay inactive until CrushStep
            // activates them, once a rush has set crushing.
            b->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, i == 0 ? -1.5f : 0.0f, 1.0f), kBodyRadius, 0.0f, -1,
                                 &hitOwner, 0, kBodyFlag);
            b->weight = kBodyWeight;
            b->Deactivate();
        }
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    soundOn = 0;
    return 1;
}

void gm0145::StopCue()
{
    // Starting and stopping the cue both test soundOn, so clearing it while the cue plays keeps
    // this class from stopping it.
    if (soundOn != 0)
        SoundStopCueImmediate(kBlockBank, 0);
}

void gm0145::Release()
{
    StopCue();
    cRoomObj::Release();
}

void gm0145::OnEventBegin(int phase)
{
    if (phase == 1 || GetCurrentEventNumber() != kPaletteEvent)
        return;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    for (int m = 0; m < kEventPaletteMeshes; ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->BuildPalettes(heap);
}

void gm0145::OnEventEnd(int)
{
    // Unlike OnEventBegin this tests no event number, so ReleasePalettes is also called after
    // events for which no palettes were built here.
    for (int m = 0; m < kEventPaletteMeshes; ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->ReleasePalettes();
}

void gm0145::OnSignal(int type)
{
    driftProfile = 0;
    if (type < 0 || type > 3)
        return;
    driftProfile = type;
    if (action != kRush)
        SetAction(kModeNormal, kDrift, 0, 0);
}

void gm0145::SetWalkable(int flag)
{
    cHitScr* hit = GetHitMesh();
    if (hit == nullptr)
        return;
    if (flag == 1)
        hit->SetFlagsChain(kWalkableFlag);
    else
        hit->ClearFlagsChain(kWalkableFlag);
}

D3DXVECTOR4 gm0145::GetNearTopEdge(const D3DXVECTOR4& reference)
{
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return Position();
    const D3DXVECTOR3 b = BonePlace(*bone);
    // Only z comes from the reference, so its x and y have no influence. For an unturned block at
    // the origin and a reference z of 5, the two corners at z 2 are nearest and the result is (0,
    // 1.65, 2).
    const D3DXVECTOR3 from(b.x, b.y, reference.z);
    D3DXVECTOR3 corners[4];
    int n = 0;
    for (float x : {kBlockEdgeX, -kBlockEdgeX})
        for (float z : {kBlockEdgeZ, -kBlockEdgeZ})
            corners[n++] = ObjMath::Through(D3DXVECTOR3(x, kBlockEdgeY, z), bone->world);
    int nearest = 0, second = -1;
    for (int i = 1; i < 4; ++i)
        if (Hw::Distance(corners[i], from) < Hw::Distance(corners[nearest], from))
            nearest = i;
    for (int i = 0; i < 4; ++i)
        if (i != nearest && (second < 0 || Hw::Distance(corners[i], from) < Hw::Distance(corners[second], from)))
            second = i;
    const D3DXVECTOR3 mid = (corners[nearest] + corners[second]) * 0.5f;
    return D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f);
}

void gm0145::ActIdle()
{
    if (step == 0)
        step = 1;
}

void gm0145::ActMove()
{
    if (step == 0) {
        step = 1;
        // Cleared first so that a variant without a mot entry leaves it at 0; ActMove then
        // advances nothing and ActRush has no motion to wait for.
        moving = 0;
        if (void* data = ownPack.FindByExt("mot", variant)) {
            const MotFile m = MotFile::Make(data, ownPack.SizeByExt("mot", variant));
            if (m) {
                motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
                moving = 1;
            }
        }
        const int effect = MoveEffect(objId, variant);
        if (effect >= 0 && effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, effect, &timeScaleHandle, this, 0, nullptr, 0);
    }
    const cPlayerView* view = MainPlayerView();
    // A frozen player view slows the motion almost to a stop instead of following the time scale.
    // ActRush sets its own speed and ignores both.
    motion.SetSpeed(view != nullptr && view->IsFrozen() != 0 ? kFrozenSpeed : timeScale);
    if (moving != 0)
        motion.Update();
}

void gm0145::ActRush()
{
    if (step == 0) {
        HwDebugPrint("[gm0145] rush\n");
        crushing = 1;
        if (soundOn != 0)
            ObjSoundPlaySeOnObject(kBlockBank, 0, this, 0);
        step = 1;
    }
    if (step == 1) {
        // Cleared on each run of this step, so a SetWalkable(1) during the rush does not last.
        if (cHitScr* hit = GetHitMesh())
            hit->ClearFlagsChain(kWalkableFlag);
        motion.SetSpeed(kRushSpeed);
        const float before = motion.GetFrame();
        // True on the one step that passes the cue's end frame: from 1480 the next frame is 1487
        // and the cue stops, while from 1479 it is exactly 1486 and the cue stops one step later.
        if (before + kRushSpeed > kRushCueEnd && before <= kRushCueEnd)
            StopCue();
        if (moving == 0 || motion.Update() != 0)
            step = 2;
        return;
    }
    StopCue();
    Deactivate();
}

void gm0145::ActDrift()
{
    if (step == 0)
        step = 1;
    // The rows add up, so a lower profile moves more. Profile 2 sums rows 2 to 4: z changes by
    // -0.35 and y by -0.05 per run. Row 4 belongs to every profile, which is why the block always
    // sinks. The clamp keeps the index inside the table.
    for (int p = std::clamp(driftProfile, 0, 4); p <= 4; ++p) {
        const cDrift& d = kBlockDrift[p];
        Position().z += d.z;
        Position().y += d.y;
        Angles().y += d.yaw;
        Angles().x += d.pitch;
        Angles().z += d.roll;
    }
}

void gm0145::CrushStep()
{
    crushOn = 0;
    cGameObj* player = gPlayer;
    if (crushing == 0 || player == nullptr)
        return;
    for (int i = 0; i < 2; ++i)
        if (cObjHit* b = Body(i))
            b->Activate();
    cAtHit* crush = Crush();
    if (crush == nullptr)
        return;
    // The hit is read before Reset and starts the cooldown. The subtraction below runs in the same
    // call, so 30 becomes 29 at once; 29 calls set no box, and the thirtieth may set one again.
    if (crush->hit.load() != 0)
        attackCooldown = kCrushCooldown;
    crush->Reset();
    attackCooldown -= 1.0f;
    if (attackCooldown > 0.0f)
        return;
    attackCooldown = 0.0f;
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    const D3DXVECTOR3 b = BonePlace(*bone);
    const D3DXVECTOR4& c = player->centre;
    // The player must be within 3 units in x and not above bone 0; z is not limited here.
    if (std::fabs(c.x - b.x) > kCrushReach || c.y > b.y)
        return;
    const D3DXVECTOR3 flat(c.x - b.x, 0.0f, c.z - b.z);
    D3DXVECTOR3 toward;
    D3DXVec3Normalize(&toward, &flat);
    crush->SetTypePower(kCrushType, kCrushPower, 0.0f);
    crush->SetBoxDir(0, &hitOwner, bone->world, kBlockCrushBox, D3DXVECTOR4(toward.x, 0.0f, toward.z, 0.0f));
    crushOn = 1;
}

void gm0145::Update()
{
    static constexpr BlockActions::Handler kTable[kActionCount] = {&gm0145::ActIdle, &gm0145::ActMove,
                                                                   &gm0145::ActRush, &gm0145::ActDrift};
    timeScale = timeScaleHandle.GetScale();
    BlockActions::RunEntry(*this, kTable);
    UpdateMatrices();
    CrushStep();
}
