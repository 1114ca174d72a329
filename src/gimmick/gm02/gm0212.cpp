/*
 * Plays motions on a model whose bones are columns and turns each column's distance from its base
 * point into ripples, splashes and attacks. ExecOperate advances the motion, either from the
 * queued slots in scripted mode or through a delay, play and stop sequence otherwise. PostUpdate
 * then rebuilds the matrices, predicts each column some frames ahead for the ripple, measures its
 * present place for the splash, and arms the attack volumes of columns that have begun to rise.
 * Both passes read the scripted query afresh, so the mode can change while the object lives.
 */
#include "gimmick/gm02/gm0212.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/MotQuery.h"
#include "obj/HitShapeBuild.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjFlags.h"
#include "obj/ObjMath.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<gm0212::ScriptedQuery> gColumnScriptedQuery{nullptr};

constexpr int kColumnAttackType = 331, kColumnScriptedType = 330, kColumnPower = 300, kColumnSide = 4;
constexpr int kColumnSeqType = 334;
constexpr float kColumnLookScripted = 25.0f, kColumnLookLoop = 10.0f;
constexpr float kColumnFadeNear = 0.9f, kColumnFadeFar = 0.2f, kColumnFadeStep = 0.1f;

// Row-vector transform: the translation sits in the matrix's fourth row, and w is set to 1 rather
// than computed.
D3DXVECTOR4 ThroughWorld(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                       x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
}

// Hw::Distance's sums in its order, on the values themselves (no vectors
// built on the stack and read back).
float Distance3(const D3DXVECTOR4& a, float x, float y, float z)
{
    const float dx = x - a.x, dy = y - a.y, dz = z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

void gm0212::SetScriptedModeQuery(ScriptedQuery query)
{
    gColumnScriptedQuery.store(query);
}

int gm0212::IsScriptedMode()
{
    // Loaded once into a local, so the null test and the call use the same pointer even if another
    // thread stores a new query in between.
    const ScriptedQuery q = gColumnScriptedQuery.load();
    return q != nullptr && q() != 0 ? 1 : 0;
}

cAtHit* gm0212::ColumnVolume(int i) const
{
    return attack_.Get(*this, i);
}

cAtHit* gm0212::SequenceVolume() const
{
    // Index 42, one past the column volumes at 0 to 41, which is why the cache holds kColumns + 1
    // entries.
    return attack_.Get(*this, kColumns);
}

// Covers numbers 4 to 7 only, so 4 gives the first name and 7 the last. LookAhead predicts from
// these names while PlayNumber plays by pack index, so both have to lead to the same motion.
MotFile gm0212::NamedMotion(int n)
{
    static const char* const kNames[] = {"gm0212.dat\\gm0212_010.mot", "gm0212.dat\\gm0212_011.mot",
                                         "gm0212.dat\\gm0212_012.mot", "gm0212.dat\\gm0212_013.mot"};
    return n >= 4 && n <= 7 ? MotionAtPath(kNames[n - 4]) : MotFile{};
}

bool gm0212::PlayNumber(int n, float start, float speed)
{
    if (n < 0)
        return false;
    void* data = ownPack.FindByExt("mot", n);
    const MotFile m = data != nullptr ? MotFile::Make(data, ownPack.SizeByExt("mot", n)) : MotFile{};
    if (!m)
        return false;
    // The sequence is optional: a motion without one still plays and still counts as success.
    if (const void* seq = ownPack.FindByExt("seq", n))
        motion.PlaySeq(m, seq, ownPack.SizeByExt("seq", n), 0.0f, start, speed, 0, 0);
    else
        motion.Play(m, 0.0f, start, speed, 0, 0);
    return true;
}

int gm0212::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    EnableCollision();
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    startDelay = 0.0f;
    motionNumber = 0;
    // In scripted mode nothing starts here; the object waits for QueueMotion to call StartOperate.
    // Otherwise it picks its motion by variant and waits up to 300 frames, so that several placed
    // objects do not move in step.
    scripted = static_cast<std::uint32_t>(IsScriptedMode());
    if (scripted == 0) {
        motionNumber = variant >= 1 && variant <= 3 ? variant : 0;
        startDelay = gRandom.RangeFloat(0.0f, 5.0f) * 60.0f;
        StartOperate();
    }
    LoadEffectBank(kId, "gm0212");
    GimmickFlags |= KeepOperating;
    stopFlag = 0;
    for (cSlot& s : slots)
        s = cSlot{};
    // FillColumns puts the base points through the root's world matrix, so the matrices have to be
    // current first.
    UpdateMatrices();
    FillColumns();
    stopCountdown = 0;
    return 1;
}

void gm0212::FillColumns()
{
    const D3DXMATRIX& w = Root().world;
    for (int i = 0; i < kColumns; ++i) {
        cColumn& c = columns[i];
        c = cColumn{};
        const cModelNode* b = GetBoneCount() > 0 ? GetBone(i) : nullptr;
        // A column without a bone keeps bone -1 and a null node. TrackColumn then predicts it at
        // its own base, a distance of zero, and the splash step skips it.
        if (b == nullptr)
            continue;
        c.bone = c.boneCopy = c.nodeBone = i;
        c.node = b;
        c.localX = b->translation.x;
        c.localZ = b->translation.z;
        // The base takes the bone's x and z but the fixed base height, not the bone's own y. It is
        // a world point computed once, so moving the root later does not move it.
        c.base = ThroughWorld(w, c.localX, kBaseHeight, c.localZ);
    }
}

int gm0212::QueueMotion(cGameObj* columns, int kind, float delay, float rate)
{
    auto* g = dynamic_cast<gm0212*>(columns);
    return g != nullptr ? g->QueueMotion(kind, delay, rate) : 0;
}

int gm0212::QueueMotion(int kind, float delay, float rate)
{
    startDelay = delay;
    // Kinds 16 to 19 become motions 4 to 7. Any other kind queues the motion number already set.
    if (kind >= 16 && kind <= 19)
        motionNumber = kind - 12;
    for (cSlot& s : slots) {
        if (s.motion != -1)
            continue;
        s.motion = motionNumber;
        s.delay = delay;
        s.rate = rate;
        StartOperate();
        HwDebugPrint("[gm0212] queue kind %d delay %.1f\n", kind, static_cast<double>(delay));
        return 1;
    }
    return 0;
}

void gm0212::Stop(cGameObj* columns)
{
    if (auto* g = dynamic_cast<gm0212*>(columns))
        g->Stop();
}

void gm0212::Stop()
{
    Deactivate();
    MeshOff();
    motion.SetFrame(0.0f);
    motion.SetSpeed(0.0f);
    // With this flag up, the unscripted path no longer sets the speed from timeScale, so the zero
    // speed above holds. The countdown of 120 lets 121 more updates run before step 3 ends the
    // work.
    stopFlag = 1;
    stopCountdown = kStopFrames;
    EspManager::KillByKey(kWarnKey, this, 0);
    HwDebugPrint("[gm0212] stop\n");
}

void gm0212::ExecOperate()
{
    scripted = static_cast<std::uint32_t>(IsScriptedMode());
    if (scripted != 0) {
        for (cSlot& s : slots) {
            if (s.motion == -1)
                continue;
            // The rate is both the countdown step and the playback speed. A delay of 10 at rate 2
            // runs 8, 6, 4, 2, 0, -2, so the motion starts on the sixth update. When two slots run
            // out together, the later one in the array is played last.
            s.delay -= s.rate;
            if (s.delay < 0.0f) {
                PlayNumber(s.motion, 0.0f, s.rate);
                s.motion = -1;
                s.delay = -1.0f;
                s.rate = -1.0f;
            }
        }
        motion.Update();
        return;
    }
    switch (step) {
    case 0:
        startDelay -= 1.0f;
        if (startDelay < 0.0f) {
            step = 1;
            startDelay = 0.0f;
        }
        break;
    case 1:
        OnOperateBegin();
        // A failed load leaves step at 1, so the motion is tried again on the next update.
        if (PlayNumber(motionNumber, startDelay, 1.0f))
            step = 2;
        break;
    case 2:
        if (stopFlag != 0) {
            motion.Update();
            if (--stopCountdown < 0)
                step = 3;
        } else {
            motion.SetSpeed(timeScale);
            motion.Update();
        }
        break;
    default: return;
    }
    ObjFireSeqEvents(*this);
}

gm0212::cLook gm0212::LookAheadLoop(float frames) const
{
    cLook look;
    const MotFile& m = motion.GetMotion();
    if (!m)
        return look;
    const float count = static_cast<float>(m.FrameCount());
    float f = motion.GetFrame() + frames;
    // Wraps once: frame 95 of 100 looked at 10 frames ahead gives 105, then 5. The look-ahead
    // therefore has to be no longer than the motion.
    if (f >= count)
        f -= count;
    look.motion = m;
    look.frame = f;
    return look;
}

gm0212::cLook gm0212::LookAhead(float frames) const
{
    cLook look;
    const MotFile& m = motion.GetMotion();
    if (m && motion.GetEnded() == 0 && motion.GetFrame() + frames < static_cast<float>(m.FrameCount())) {
        look.motion = m;
        look.frame = motion.GetFrame() + frames;
        return look;
    }
    // Reached when the current motion is missing, has ended, or will end within the look-ahead.
    // The first slot whose span covers that moment wins: with a delay of 20 and a motion of 60
    // frames, looking 25 ahead falls in 20 to 80 and gives frame 5.
    for (const cSlot& s : slots) {
        if (s.motion < 4 || s.motion > 7)
            continue;
        const MotFile named = NamedMotion(s.motion);
        if (!named)
            continue;
        if (frames >= s.delay && frames < s.delay + static_cast<float>(named.FrameCount())) {
            look.motion = named;
            look.frame = std::fmax(frames - s.delay, 0.0f);
            return look;
        }
    }
    return look;
}

int gm0212::PlayerNearColumns() const
{
    if (gPlayer == nullptr)
        return 0;
    // The height test is one-sided: a player more than 18 above the centre is refused, while one
    // below it is limited by the distance alone.
    return Hw::Distance(gPlayer->centre, centre) <= kTrackRange && gPlayer->centre.y - centre.y <= 18.0f ? 1 : 0;
}

void gm0212::TrackColumn(cColumn& c, const cLook& look)
{
    // The column's bone, once for the prediction and the splash.
    const cModelNode* b = ColumnNode(c);
    D3DXVECTOR4 predicted = c.base;
    if (look.motion && c.bone >= 0) {
        D3DXVECTOR3 p;
        // When the motion gives no position for the bone, the node's present translation stands in
        // for the prediction.
        if (MotFindBonePosition(&p, look.motion, look.frame, c.bone) == 0 && b != nullptr)
            p = D3DXVECTOR3(b->translation.x, b->translation.y, b->translation.z);
        predicted = ThroughWorld(Root().world, p.x, p.y, p.z);
    }
    c.previousWarn = c.warn;
    c.warn = Distance3(c.base, predicted.x, predicted.y, predicted.z);
    if (c.warn >= kSurface) {
        // The count is 1 only on the first update past the surface distance, so each crossing
        // gives at most one ripple. It also counts while the player is far off, so someone
        // arriving later gets no ripple until the column has gone back under.
        if (++c.warnCount == 1 && PlayerNearColumns() != 0) {
            D3DXMATRIX t, m;
            D3DXMatrixTranslation(&t, c.localX, kRippleHeight, c.localZ);
            D3DXMatrixMultiply(&m, &t, &Root().world);
            EspManager::CallEffectMatrixDefault(kId, 1, &timeScaleHandle, &m, kWarnKey, this, 0);
            ++ripples;
        }
    } else {
        c.warnCount = 0;
    }
    SplashColumnAt(c, b);
}

const cModelNode* gm0212::ColumnNode(const cColumn& c)
{
    if (c.bone < 0)
        return nullptr;
    // The stored node is valid only for the bone it was found for; a column given another bone is
    // looked up again.
    return c.bone == c.nodeBone ? c.node : GetBone(c.bone);
}

void gm0212::SplashColumn(cColumn& c) { SplashColumnAt(c, ColumnNode(c)); }

void gm0212::SplashColumnAt(cColumn& c, const cModelNode* b)
{
    if (b == nullptr)
        return;
    c.previousSplash = c.splash;
    c.splash = Distance3(c.base, b->world._41, b->world._42, b->world._43);
    if (c.splash >= kSurface) {
        if (++c.splashCount == 1) {
            if (PlayerNearColumns() != 0) {
                D3DXMATRIX t, m;
                D3DXMatrixTranslation(&t, c.localX, kRippleHeight, c.localZ);
                D3DXMatrixMultiply(&m, &t, &Root().world);
                EspManager::CallEffectMatrix(nullptr, kId, 0, &timeScaleHandle, nullptr, &m, nullptr, kSplashKey, this,
                                             0);
                ++splashes;
            }
            // The splash takes over from the warning, so the ripple is ended here whether or not
            // the player was near enough for a splash.
            EspManager::EndByKey(50.0f, kWarnKey, this, 0);
        }
    } else {
        c.splashCount = 0;
    }
    // The attack countdown is loaded on the first rising update and left alone while the rise goes
    // on. One update without a rise clears it, which ends the attack early and lets the next rise
    // load it again.
    if (c.splash > c.previousSplash) {
        if (c.rising == 0) {
            c.risingEdge = 1;
            c.attackCountdown = kAttackFrames;
        } else {
            c.risingEdge = 0;
        }
        c.rising = 1;
    } else {
        c.rising = c.risingEdge = 0;
        c.attackCountdown = 0;
    }
}

void gm0212::PostUpdate()
{
    UpdateMatrices();
    // Emptied every update and rebuilt only while the sequence has an open window, so an old shape
    // cannot linger. This comes before the player checks and so runs without a player too.
    if (cAtHit* s = SequenceVolume()) {
        s->Reset();
        SeqWindow window;
        if (motion.seq.GetActiveWindows(&window, 1) == 1)
            BuildHitShape(*this, s, window, 1, kColumnSeqType, 1.0f, 0.0f, -1, 0);
    }
    const float y = Position().y;
    // The floor is 0.9 while the object's height lies from 4 below to 0.2 above the player's: with
    // the player at 10, between 6 and 10.2. Elsewhere it may fade down to 0.2.
    const float floor = gPlayer != nullptr && y > gPlayer->Position().y - 4.0f && y < gPlayer->Position().y + 0.2f
                            ? kColumnFadeNear
                            : kColumnFadeFar;
    if (occludedAlpha < floor)
        occludedAlpha = floor;
    if (gPlayer == nullptr || IsActive() == 0)
        return;
    const float d = Hw::Distance(gPlayer->centre, centre);
    if (d > kTrackRange) {
        MeshOff();
        return;
    }
    scripted = static_cast<std::uint32_t>(IsScriptedMode());
    const cLook look = scripted != 0 ? LookAhead(kColumnLookScripted) : LookAheadLoop(kColumnLookLoop);
    for (cColumn& c : columns)
        TrackColumn(c, look);
    // Between 10 and 50 away the columns are tracked but not armed. Their countdowns are not spent
    // there either, so a column still rising when the player comes within 10 has its attack frames
    // left.
    if (d > kAttackRange) {
        MeshOff();
        return;
    }
    const cPlayerView* view = MainPlayerView();
    const int bar = view != nullptr ? view->columnBar : 0;
    const int floorOn = view != nullptr ? view->columnFloor : 1;
    if (bar != 0 || stopFlag != 0)
        MeshOff();
    else if (floorOn != 0)
        MeshOn();
    else
        MeshOff();
    for (int i = 0; i < kColumns; ++i) {
        cColumn& c = columns[i];
        if (c.attackCountdown <= 0)
            continue;
        // Spent even when the bar or a missing volume prevents the attack, so a blocked attack is
        // not saved for later.
        --c.attackCountdown;
        cAtHit* a = ColumnVolume(i);
        if (a == nullptr || bar != 0)
            continue;
        a->SetTypePower(scripted != 0 ? kColumnScriptedType : kColumnAttackType, kColumnPower, 0.0f);
        a->SetSphereDirOnBone(kColumnSide, &hitOwner, c.bone, D3DXVECTOR4(0.0f, 12.0f, 0.0f, 1.0f), 0.5f,
                              D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f));
        ++armed;
    }
}

void gm0212::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    if (GameFlags::Test(2, 0x40400000u)) {
        occludedAlpha = 1.0f;
    } else {
        ObjOcclusionFade::cSight sight;
        if (!ObjOcclusionFade::CurrentSight(&sight))
            return;
        const cModelNode* node = GetCenterNode();
        const D3DXMATRIX& w = node != nullptr ? node->world : Root().world;
        const D3DXVECTOR3 c = ObjMath::Through(GetBoundsCentre(), w);
        const D3DXVECTOR3 raised(c.x, c.y + 5.0f, c.z);
        if (Geom::PointInSphereSum(raised, GetRadius(), sight.centre, sight.radius) != 0) {
            // The bounds are in the node's frame, so the eye is brought into that frame before the
            // box test. An eye inside the box fades the model out; one outside brings it back.
            D3DXMATRIX inverse;
            D3DXVECTOR3 eye = sight.eye;
            if (D3DXMatrixInverse(&inverse, nullptr, &w) != nullptr)
                eye = ObjMath::Through(sight.eye, inverse);
            const bool inside = Geom::PointInAabb(eye, GetBoundsMax(), GetBoundsMin()) != 0;
            occludedAlpha = ObjOcclusionFade::Toward(occludedAlpha, inside ? 0.0f : 1.0f, kColumnFadeStep);
        } else {
            occludedAlpha = std::fmin(occludedAlpha + kColumnFadeStep, 1.0f);
        }
    }
    cModel::SetFadeAlpha(occludedAlpha);
}
