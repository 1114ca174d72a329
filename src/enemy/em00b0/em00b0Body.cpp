// The em00b0's body control shared by its actions: the up axis toward the
// player's, the hover steering, the landing probes, the arena dash, the
// shots, the body motions and aim layers, and the commands to its parts.

#include "enemy/em00b0.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace em00b0Body {

// Both are in radians: the limit of 0.5235988 is 30 degrees.
constexpr float kUpRate = 0.1f, kUpLimit = 0.5235988f;
constexpr float kHeightGain = 0.02f, kHeightStep = 0.1f;
// kKeepStepSq is kKeepStep squared (0.1 * 0.1 = 0.01), so the two must change together, or the cap
// in KeepDistance would start at a different length from the one it cuts to.
constexpr float kKeepGain = 0.05f, kKeepStepSq = 0.01f, kKeepStep = 0.1f;
constexpr float kProbeTop = 1.0f, kProbeBottom = -10.0f;
// Sideways (x) and forward (z) offsets in the body's own frame: one probe under the centre and
// four placed 2 units out around it.
constexpr float kProbes[5][2] = {{0.0f, 0.0f}, {0.0f, 2.0f}, {0.0f, -2.0f}, {2.0f, 0.0f}, {-2.0f, 0.0f}};
constexpr std::uint32_t kNoLanding = 0x1000;
constexpr int kArenaRoom = 800;
constexpr float kArena[5][3] = {
    {139.0f, -41.0f, 111.0f}, {112.0f, -45.0f, 134.0f}, {142.0f, -36.0f, 112.0f},
    {135.0f, -51.0f, 108.0f}, {119.0f, -34.0f, 136.0f},
};
// The distance is kept squared, 25 * 25 = 625, to spare a square root; the cone is 10 degrees to
// either side of the heading.
constexpr float kArenaFarSq = 625.0f, kArenaCone = 0.17453292f;
// Indexed by the shot source, in the order ShotLine picks the parts: 0 is kPartB2, 1 is kPartB3, 2
// is kPartB1.
constexpr int kShotBones[3] = {8, 8, 3};
constexpr int kShotType = 6, kBigShotType = 7, kHeavyShotType = 40;
constexpr int kShotCue = 29, kBigShotCue = 127, kHeavyCue = 4;
constexpr std::uint32_t kHeavyTable = 7;
constexpr float kAimLimit = 0.7853982f, kHeavyAimLimit = 1.3962634f, kHeavySpeed = 12.0f;

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

} // namespace em00b0Body

namespace bd = em00b0Body;

// Looks the slot up afresh on each call and gives null for an empty slot, a retired object or one
// without kFlagGameObj. That flag test is what permits the static_cast, so it has to stay ahead of
// it. Callers must test the result.
cGameObj* em00b0::PartIn(ePart slot)
{
    cObj* o = parts[slot].Get();
    if (o == nullptr || o->IsRetired() || (o->flags.load() & kFlagGameObj) == 0)
        return nullptr;
    return static_cast<cGameObj*>(o);
}

// The motion is pushed to ObjCommandQueue rather than played here; if the slot has no live part,
// the command is dropped silently.
void em00b0::CommandPart(ePart slot, int motionNumber)
{
    if (cGameObj* part = PartIn(slot))
        ObjCommandQueue::Push(part, em00b0Part::kCommandMotion, motionNumber);
}

void em00b0::CommandSides(int a, int b)
{
    CommandPart(kPartB2, a);
    CommandPart(kPartB3, b);
}

void em00b0::CommandPartEffect(ePart slot, int effect)
{
    if (cGameObj* part = PartIn(slot))
        ObjCommandQueue::Push(part, em00b0Part::kCommandEffect, effect);
}

void em00b0::CallOwnEffect(int effect, cObj* on, EspHandle* handle, int sub)
{
    EspManager::CallEffectOnHandleSub(handle, kOwner, effect, sub, &timeScaleHandle, on != nullptr ? on : this, -1,
                                      nullptr, 0);
}

// The sides use the fixed sub-numbers 2 and 3, and only the body's is chosen by the caller. All
// three calls are given the same handle, and a missing side is skipped without stopping the other.
void em00b0::CallOnBodyAndSides(int effect, EspHandle* handle, int bodySub)
{
    CallOwnEffect(effect, this, handle, bodySub);
    if (cGameObj* b2 = PartIn(kPartB2))
        CallOwnEffect(effect, b2, handle, 2);
    if (cGameObj* b3 = PartIn(kPartB3))
        CallOwnEffect(effect, b3, handle, 3);
}

void em00b0::SwingWaves()
{
    waveA.timer = waveB.timer = 60.0f;
    waveA.amplitude = waveB.amplitude = 0.5235988f;
}

int em00b0::HardFlag() const
{
    const int d = gGameProgress.difficulty;
    return d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
}

// A k of -2 stands for the current value of `hard`; any other negative k asks for the plain
// motion. A sequence that isn't found also falls back to the plain motion, so only a missing
// motion file returns 0, and then the current motion and layers are left as they were.
int em00b0::PlayBody(int number, int k, float blend, std::uint32_t playFlags)
{
    const MotFile m = Motions().NeedMotion(number);
    if (!m)
        return 0;
    if (k == -2)
        k = hard;
    std::uint32_t seqSize = 0;
    const void* seq = k >= 0 ? Motions().FindSequence(number, k, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    // The pointers are cleared along with the layers they came from, because ApplyAimWeight writes
    // through them whenever they aren't null. A new body motion therefore has no aim layers until
    // AddAimLayers is called after it.
    layerA = layerB = nullptr;
    motion.ResetLayers();
    return 1;
}

void em00b0::AddAimLayers(int a, int b)
{
    motion.ResetLayers();
    layerA = motion.AddLayer(Motions().FindMotion(a), 0.0f, 0);
    layerB = motion.AddLayer(Motions().FindMotion(b), 0.0f, 0);
    // Sets the new layers from the aimWeight already held, so the aim carries over a change of
    // motion instead of waiting for the next Aim.
    ApplyAimWeight();
}

// The sign of aimWeight picks the layer, so the two never have weight together: -0.4 gives layerA
// 0.4 and layerB 0, while 0.3 gives layerA 0 and layerB 0.3.
void em00b0::ApplyAimWeight()
{
    if (layerA != nullptr)
        layerA->weight = aimWeight > 0.0f ? 0.0f : -aimWeight;
    if (layerB != nullptr)
        layerB->weight = aimWeight > 0.0f ? aimWeight : 0.0f;
}

void em00b0::Aim(float limit, float gain)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 local = ToOwnFrame(gPlayer->Position());
    // Taking the heading off the bearing makes 0 mean straight ahead. The wrap must come before
    // the clamp, or a difference across the half turn would be clamped to the wrong side.
    const float goal = std::clamp(WrapAngle(std::atan2(local.x, local.z) - Angles().y), -limit, limit);
    aimAngle = ApproachAngle(aimAngle, goal, 0.1f * timeScale, 0.034906585f);
    aimWeight = aimAngle * gain;
    ApplyAimWeight();
}

void em00b0::AlignUpToPlayer()
{
    if (gPlayer == nullptr)
        return;
    // The second row of the rotation matrix is the player's up axis in the world.
    const D3DXMATRIX& r = gPlayer->RotationMatrix();
    TurnUpToward(D3DXVECTOR3(r._21, r._22, r._23), bd::kUpRate, bd::kUpLimit);
}

void em00b0::FollowPlayerHeight()
{
    if (gPlayer == nullptr)
        return;
    // Closes 2% of the height gap per call, at most 0.1: a gap of 3 moves 0.06, and from 5 on the
    // step stays at 0.1. The height is measured along the body's own up axis, so this also works
    // when it is tilted.
    const float step =
        std::clamp((ToOwnFrame(gPlayer->centre).y) * bd::kHeightGain, -bd::kHeightStep, bd::kHeightStep);
    const D3DXVECTOR4 move = ToWorldDirection(D3DXVECTOR4(0.0f, step, 0.0f, 0.0f));
    MoveBy(move);
}

// Moves toward the point on the line to the player that lies d away from them, ignoring height.
// With the player 10 ahead and d = 6 the point is 4 ahead, and the 5% step of 0.2 is cut to 0.1.
// With the player 5 ahead the point is 1 behind, so the body backs off by 0.05.
void em00b0::KeepDistance(float d)
{
    if (gPlayer == nullptr)
        return;
    // The player in the own frame; the body is the origin.
    const D3DXVECTOR4 p = ToOwnFrame(gPlayer->Position());
    const float len = std::sqrt(p.x * p.x + p.z * p.z);
    // Directly above or below the player there is no direction to divide out, so the body stays
    // put.
    if (len <= 0.0f)
        return;
    const float tx = p.x - p.x / len * d, tz = p.z - p.z / len * d;
    D3DXVECTOR4 step(tx * bd::kKeepGain, 0.0f, tz * bd::kKeepGain, 0.0f);
    const float sq = step.x * step.x + step.z * step.z;
    // Scales both parts by the same factor, which shortens the step but keeps its direction.
    if (sq > bd::kKeepStepSq) {
        const float s = bd::kKeepStep / std::sqrt(sq);
        step.x *= s;
        step.z *= s;
    }
    const D3DXVECTOR4 move = ToWorldDirection(step);
    MoveBy(move);
}

// One miss, or one surface with the kNoLanding bit, is enough to refuse the landing.
bool em00b0::LandingHolds(const bool (&hit)[5], const std::uint32_t (&surface)[5])
{
    for (int i = 0; i < 5; ++i)
        if (!hit[i] || (surface[i] & bd::kNoLanding) != 0)
            return false;
    return true;
}

int em00b0::CheckLanding()
{
    bool hit[5] = {};
    std::uint32_t surface[5] = {};
    const D3DXVECTOR4& p = Position();
    for (int i = 0; i < 5; ++i) {
        // The offsets are turned into the world with w = 0, so each probe runs along the body's
        // own up axis, from 1 above its position to 10 below, not along the world's vertical.
        const D3DXVECTOR4 top = ToWorldDirection(D3DXVECTOR4(bd::kProbes[i][0], bd::kProbeTop, bd::kProbes[i][1], 0));
        const D3DXVECTOR4 bottom =
            ToWorldDirection(D3DXVECTOR4(bd::kProbes[i][0], bd::kProbeBottom, bd::kProbes[i][1], 0));
        cColInfo info;
        hit[i] = ColQueryThreadSegment(&info, D3DXVECTOR4(p.x + top.x, p.y + top.y, p.z + top.z, 1.0f),
                                       D3DXVECTOR4(p.x + bottom.x, p.y + bottom.y, p.z + bottom.z, 1.0f), 0, 0,
                                       &colOwner) != 0;
        surface[i] = hit[i] ? info.GetSurfaceFlags() : 0;
    }
    if (!LandingHolds(hit, surface))
        return 0;
    // Reached only when all five probes hold; the 1 tells the caller that the action has already
    // been changed.
    SetAction(kModeNormal, kActDescend, 0, 0);
    return 1;
}

int em00b0::ChooseArenaDash()
{
    if (SceneManager::GetRoomId() != bd::kArenaRoom)
        return 0;
    // The first point that passes both tests wins, not the nearest or best aligned, so the table's
    // order matters.
    for (const auto& point : bd::kArena) {
        const D3DXVECTOR4 local = ToOwnFrame(D3DXVECTOR4(point[0], point[1], point[2], 1.0f));
        if (local.x * local.x + local.y * local.y + local.z * local.z < bd::kArenaFarSq)
            continue;
        if (std::fabs(WrapAngle(std::atan2(local.x, local.z) - Angles().y)) > bd::kArenaCone)
            continue;
        // A draw of 50 or more picks kActCloseIn, a lower one kActDash.
        SetAction(kModeNormal, gRandom.RangeInt(0, 100) >= 50 ? kActCloseIn : kActDash, 0, 0);
        return 1;
    }
    return 0;
}

// Big shots fly at 7 on difficulty 2, 9 on 3 and 4, and 5.8 otherwise; small ones at 0.45 on 1,
// 0.6 on 2 to 4, and 0.3 otherwise.
float em00b0::ShotSpeed(int difficulty, bool big)
{
    if (big)
        return difficulty == 2 ? 7.0f : difficulty == 3 || difficulty == 4 ? 9.0f : 5.8f;
    return difficulty == 1 ? 0.45f : difficulty >= 2 && difficulty <= 4 ? 0.6f : 0.3f;
}

namespace em00b0Body {

// The start (the source part's bone) and the direction of a shot toward the
// player's bone 2: the body's facing (its root's forward) turned toward it
// (at most `limit`), `speed` long. False without the three parts or the bone.
bool ShotLine(em00b0& e, int source, float limit, float speed, D3DXVECTOR4& from, D3DXVECTOR4& direction)
{
    cGameObj* b1 = e.PartIn(em00b0::kPartB1);
    cGameObj* b2 = e.PartIn(em00b0::kPartB2);
    cGameObj* b3 = e.PartIn(em00b0::kPartB3);
    if (gPlayer == nullptr || b1 == nullptr || b2 == nullptr || b3 == nullptr)
        return false;
    // An unknown source falls back to 0, which also keeps the kShotBones index in range.
    if (source < 0 || source > 2)
        source = 0;
    cGameObj* by = source == 0 ? b2 : source == 1 ? b3 : b1;
    const cModelNode* bone = by->GetBone(kShotBones[source]);
    if (bone == nullptr)
        return false;
    from = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // The player's position is the fallback target when bone 2 isn't there.
    D3DXVECTOR4 target = gPlayer->Position();
    if (const cModelNode* aim = gPlayer->GetBone(2))
        target = D3DXVECTOR4(aim->world._41, aim->world._42, aim->world._43, 1.0f);
    D3DXVECTOR3 to(target.x - from.x, target.y - from.y, target.z - from.z);
    const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    if (len <= 0.0f)
        return false;
    to = D3DXVECTOR3(to.x / len, to.y / len, to.z / len);
    // The root's facing and up, its scale taken out.
    const D3DXMATRIX& r = e.Root().world;
    // Each matrix row carries the root's scale in its length, so it is divided out; a row of zero
    // length gives a zero vector instead of a division by zero.
    const auto unit = [](float x, float y, float z) {
        const float l = std::sqrt(x * x + y * y + z * z);
        return l > 0.0f ? D3DXVECTOR3(x / l, y / l, z / l) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    };
    const D3DXVECTOR3 forward = unit(r._31, r._32, r._33), up = unit(r._21, r._22, r._23);
    D3DXMATRIX turn;
    // A player outside the limit doesn't stop the shot: it leaves at the limit's edge. With 45
    // degrees allowed and the player 90 degrees off, it flies 45 degrees off the facing.
    MatrixTurnToward(&turn, forward, to, up, 1.0f, limit);
    D3DXVECTOR3 d;
    D3DXVec3TransformNormal(&d, &forward, &turn);
    const float dl = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (dl <= 0.0f)
        return false;
    direction = D3DXVECTOR4(d.x / dl * speed, d.y / dl * speed, d.z / dl * speed, 0.0f);
    return true;
}

} // namespace em00b0Body

void em00b0::FireShot(int source)
{
    const bool big = bigForm != 0;
    D3DXVECTOR4 from, direction;
    // The line is worked out before the object is created, so a failed aim leaves no shot behind
    // without a start.
    if (!bd::ShotLine(*this, source, bd::kAimLimit, ShotSpeed(gGameProgress.difficulty, big), from, direction))
        return;
    auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    shot->Start(from, direction, big ? bd::kBigShotType : bd::kShotType);
    // The count and the last source change only once a shot has really started.
    ++shotsFired;
    lastShotSource = source;
    HwDebugPrint("[em00b0] #%d shot from part %d\n", static_cast<int>(serial), source);
    if (big) {
        PlaySe(bd::kBigShotCue, static_cast<int>(kOwner), 1, 0);
        if (cPlayerView* player = MainPlayerView())
            player->RedirectTarget(shot);
    } else {
        PlaySe(bd::kShotCue, static_cast<int>(kSoundTable), 1, 0);
    }
}

// Does nothing outside the big form. Unlike FireShot, the speed is the same on every difficulty,
// and the shot may turn up to 80 degrees from the facing instead of 45.
void em00b0::FireHeavyShot(int source)
{
    if (bigForm == 0)
        return;
    D3DXVECTOR4 from, direction;
    if (!bd::ShotLine(*this, source, bd::kHeavyAimLimit, bd::kHeavySpeed, from, direction))
        return;
    auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    shot->Start(from, direction, bd::kHeavyShotType);
    ++shotsFired;
    lastShotSource = source;
    HwDebugPrint("[em00b0] #%d heavy shot from part %d\n", static_cast<int>(serial), source);
    if (cPlayerView* player = MainPlayerView()) {
        player->RedirectTarget(shot);
        player->RedirectTarget(shot);
    }
    PlaySe(bd::kHeavyCue, static_cast<int>(bd::kHeavyTable), 1, 0);
}
