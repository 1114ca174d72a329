/*
 * Sets up an enemy weapon that can also play a scripted scene: it falls, shatters, gathers itself,
 * glides home and is offered to the player. While scripted is set, Update runs RunSetPiece in
 * place of the base class's Update. RunSetPiece moves the object and chooses the scatter phase;
 * UpdateCloth then calls Scatter, which moves the pieces by overwriting their bones' world
 * matrices. The two sides meet in scatter, scatterPhase and timeScale. UpdateCloth must run in the
 * start phase before the gather phase is set, since that pass fills the pieces.
 */
#include "weapon/wp012b.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cCloth.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/SlowMotionManager.h"
#include "weapon/WeaponBank.h"
#include "weapon/WeaponPlayerHooks.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cmath>

namespace {

// Angles are in radians: the spin is 33 degrees a frame at time scale 1, the falling turn is at
// most 30 degrees and the gathering turn is 15 degrees backwards.
constexpr float kShatterSpinPitch = 0.57595867f;
constexpr float kShatterTurnRate = 5.2359877f, kShatterTurnMax = 0.5235988f;
constexpr float kShatterGatherTurn = -0.2617994f;
constexpr float kShatterGlide = 0.1f, kShatterGlideMax = 0.2f;
// A squared distance: the weapon counts as home within 0.01 units.
constexpr float kShatterHome2 = 1e-4f;
constexpr float kShatterDelayStep = 5.0f;

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

float Dot3(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The matrix turned about the axis, its translation kept.
void TurnAbout(D3DXMATRIX& m, const D3DXVECTOR4& axis, float angle)
{
    const D3DXVECTOR3 a = Xyz(axis);
    // A zero axis has no direction to turn about, so the matrix is left as it is.
    if (a.x == 0.0f && a.y == 0.0f && a.z == 0.0f)
        return;
    D3DXMATRIX r;
    D3DXMatrixRotationAxis(&r, &a, angle);
    const float x = m._41, y = m._42, z = m._43;
    // With the translation cleared, the multiplication turns the piece in place; otherwise it
    // would also swing the piece round the world's origin.
    m._41 = m._42 = m._43 = 0.0f;
    D3DXMatrixMultiply(&m, &m, &r);
    m._41 = x;
    m._42 = y;
    m._43 = z;
}

// The matrix's row turned toward the target row by MatrixTurnToward.
void TurnRowToward(D3DXMATRIX& m, int row, const D3DXMATRIX& target, float rate)
{
    const D3DXVECTOR3 from(m.m[row][0], m.m[row][1], m.m[row][2]);
    const D3DXVECTOR3 to(target.m[row][0], target.m[row][1], target.m[row][2]);
    D3DXMATRIX r;
    MatrixTurnToward(&r, from, to, D3DXVECTOR3(1.0f, 0.0f, 0.0f), rate, 3.14159265f);
    const float x = m._41, y = m._42, z = m._43;
    // Cleared and put back as in TurnAbout, so that only the orientation changes.
    m._41 = m._42 = m._43 = 0.0f;
    D3DXMatrixMultiply(&m, &m, &r);
    m._41 = x;
    m._42 = y;
    m._43 = z;
}

} // namespace

wp012b* AsWp012b(cObj* object)
{
    return dynamic_cast<wp012b*>(object);
}

cCloth* wp012b::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

int wp012b::Init()
{
    if (objId != kId)
        return 0;
    if (cPlayerWeapon::LoadIdModel(*this, "wp012b") == 0)
        return 0;
    UpdateMatrices();
    RegisterFileBank(kBank, "wp012b", "wp012b.dat\\wp012b.eff");
    effectBankId = kBank;
    LoadSoundBank();
    gripA[0] = D3DXVECTOR4(0.14f, 0.05f, -0.03f, 1.0f);
    gripA[1] = D3DXVECTOR4(0.38397244f, 0.0f, -0.3490658f, 0.0f);
    gripA[2] = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    gripABone = gripAAltBone = 12;
    gripB[0] = D3DXVECTOR4(0.0f, 0.4f, 0.0f, 1.0f);
    gripB[1] = D3DXVECTOR4(2.0943952f, 0.0f, 0.6981317f, 0.0f);
    gripB[2] = D3DXVECTOR4(0.8f, 0.8f, 0.8f, 1.0f);
    gripBBone = 3;
    durability = kDurability;
    breakBones[0] = 1;
    breakBones[1] = 2;
    // A lying wp012b never times out.
    keepFlag = 1;
    spare[1].w = 1.0f;
    // It always starts lying.
    timeScale = timeScaleHandle.SetChannel(kHeldChannel);
    SetAction(0, kHeldByEnemy, 0, 0);
    // Sets the top bit through an unsigned value and keeps the others. It has to come before
    // StartFromVariant.
    variant = static_cast<std::int32_t>(static_cast<std::uint32_t>(variant) | 0x80000000u);
    StartFromVariant();
    ShowIntactMeshes();
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    scatter = 0;
    scatterPhase = 0;
    if (cCloth* cloth = Cloth()) {
        std::uint32_t size = 0;
        // A missing file loads an empty cloth.
        const void* clp = cPlayerWeapon::PackFile("wp012b.dat\\wp012b_0_0.clp", &size);
        cloth->LoadClp(clp, size, this, this, cPlayerWeapon::kClothWeight);
    }
    // The point that step 5 of RunSetPiece glides back to.
    home = Position();
    return 1;
}

void wp012b::Update()
{
    if (scripted != 0) {
        RunSetPiece();
        // RunSetPiece may return early for a pause, but Publish still runs.
        Publish();
        return;
    }
    cEnemyWeapon::Update();
}

// A state machine that handles one step a call: a step set here takes effect in the next call that
// is not paused. Step 6 has no successor and repeats.
void wp012b::RunSetPiece()
{
    // Tests another pause flag than UpdateCloth does, so the scene and the pieces can be stopped
    // separately.
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseOther))
        return;
    timeScale = timeScaleHandle.GetScale();
    cGameObj* player = gPlayer;
    switch (step) {
    case 0: {
        ShowBrokenMeshes();
        timer = 1800.0f;
        launchVelocity = D3DXVECTOR4(0.0f, -0.05f, 0.0f, 1.0f);
        // In the weapon's own frame unless the player's yaw gives one.
        D3DXVECTOR4 world;
        const D3DXVECTOR4 own(launchVelocity.x, launchVelocity.y, launchVelocity.z, 0.0f);
        D3DXVec4Transform(&world, &own, &RotationMatrix());
        if (player != nullptr) {
            const D3DXMATRIX& pm = player->RotationMatrix();
            // Below 0.7 the player's forward row is less than about 44 degrees from level and
            // gives a usable yaw. The launch velocity points straight down, so turning it by a yaw
            // leaves it straight down, whereas the weapon's own rotation can tilt it.
            if (std::fabs(pm._32) < 0.7f) {
                D3DXMATRIX yaw;
                D3DXMatrixRotationY(&yaw, std::atan2(pm._31, pm._33));
                D3DXVECTOR4 out;
                D3DXVec4Transform(&out, &launchVelocity, &yaw);
                world = out;
            }
        }
        // The fall velocity is kept in the weapon's own frame, so the inverse rotation must be
        // rebuilt before it is read below.
        RebuildInverseRotation();
        D3DXVECTOR4 local;
        world.w = 0.0f;
        D3DXVec4Transform(&local, &world, &InverseRotationMatrix());
        fallVelocity = D3DXVECTOR4(local.x, local.y, local.z, 1.0f);
        landed = 0;
        step = 1;
        break;
    }
    case 1:
        FallStep(kGravity);
        Angles().x = WrapAngle(Angles().x + kShatterSpinPitch * timeScale);
        if (landed != 0) {
            step = 2;
            HwDebugPrint("[wp012b] landed: the slow state starts\n");
            WeaponPlayer::StartSlowState(kSlowKind);
        }
        break;
    case 2:
        // Drops the turn that the fall's spin built up.
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        timer = kWaitFrames;
        scatter = 1;
        // Scatter sees this on its next call from UpdateCloth, records the pieces and goes on to
        // the fall phase itself.
        scatterPhase = kPhaseStart;
        EspManager::CallEffectOnObject(kBank, 0, &timeScaleHandle, this, 0, this, 0);
        HwDebugPrint("[wp012b] shatters\n");
        step = 3;
        break;
    case 3:
        // The pieces keep falling while the timed slow motion runs. Scatter has no end of its own
        // for the fall phase; the assignment below ends it.
        if (SlowMotionManager::timedRunning.load(std::memory_order_relaxed) != 0)
            break;
        scatterPhase = kPhaseGather;
        EspManager::CallEffectOnObject(kBank, 1, &timeScaleHandle, this, 0, this, 0);
        step = 4;
        break;
    case 4:
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 5;
        break;
    case 5: {
        D3DXVECTOR4 d(home.x - Position().x, home.y - Position().y, home.z - Position().z, 0.0f);
        const float distance2 = Dot3(d, d);
        // A glide by tenths never quite arrives, so the last bit is closed by setting the
        // position.
        if (distance2 < kShatterHome2) {
            Position() = home;
            HwDebugPrint("[wp012b] back home\n");
            step = 6;
            break;
        }
        d = D3DXVECTOR4(d.x * kShatterGlide, d.y * kShatterGlide, d.z * kShatterGlide, 0.0f);
        const float glide2 = Dot3(d, d);
        // Limits the step to 0.2 units: from 5 units away a tenth would be 0.5 and is cut to 0.2,
        // while from 1 unit away the step is 0.1.
        if (glide2 > kShatterGlideMax * kShatterGlideMax) {
            const float k = kShatterGlideMax / std::sqrt(glide2);
            d = D3DXVECTOR4(d.x * k, d.y * k, d.z * k, 0.0f);
        }
        Position() = D3DXVECTOR4(Position().x + d.x, Position().y + d.y, Position().z + d.z, 1.0f);
        break;
    }
    case 6:
        // The offer is repeated in each call while the step stays at 6; without a player or a hook
        // nothing happens.
        if (player != nullptr && EnemyWeaponHooks().offerPickup != nullptr)
            EnemyWeaponHooks().offerPickup(player, this);
        break;
    default: break;
    }
    holdFlag = 0;
    motion.SetSpeed(timeScale);
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
}

void wp012b::UpdateCloth()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy) || clothEnabled == 0)
        return;
    if (cCloth* cloth = Cloth())
        cloth->Simulate(timeScale);
    // Comes after the cloth step, so the cloth is simulated before the pieces overwrite their
    // bones. A pause or a disabled cloth holds the pieces too.
    if (scatter != 0)
        Scatter();
}

// The axis is not of unit length; D3DXMatrixRotationAxis normalizes it in TurnAbout. Only an
// all-zero draw needs replacing.
D3DXVECTOR4 wp012b::RandomAxis()
{
    // Drawn in turn (a call's arguments are evaluated in the compiler's order).
    const float ax = gRandom.RangeFloat(-1.0f, 1.0f);
    const float ay = gRandom.RangeFloat(-1.0f, 1.0f);
    const float az = gRandom.RangeFloat(-1.0f, 1.0f);
    D3DXVECTOR4 a(ax, ay, az, 0.0f);
    if (a.x == 0.0f && a.y == 0.0f && a.z == 0.0f)
        a.x = 1.0f;
    return a;
}

void wp012b::StartScatter()
{
    for (int i = 0; i < kPieces; ++i) {
        cPiece& p = pieces[i];
        const cModelNode* bone = GetBone(kFirstPieceBone + i);
        // A model without this bone leaves the piece marked absent, and the later phases skip it.
        p.present = bone != nullptr ? 1 : 0;
        if (bone == nullptr)
            continue;
        const float vx = gRandom.RangeFloat(-0.1f, 0.1f) * 0.5f;
        // Between 0.225 and 0.3 upwards against at most 0.05 sideways, so the pieces first jump
        // up.
        const float vy = gRandom.RangeFloat(0.75f, 1.0f) * 0.3f;
        const float vz = gRandom.RangeFloat(-0.1f, 0.1f) * 0.5f;
        p.velocity = D3DXVECTOR4(vx, vy, vz, 0.0f);
        p.axis = RandomAxis();
        p.bounces = kBounces;
        p.active = 1;
        p.matrix = bone->world;
        p.position = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        // The place the piece gathers to. FallPiece replaces it when the delay runs out; piece 0
        // has no delay and keeps its starting point.
        p.rest = p.position;
        p.spin = 20.0f;
        p.delay = kShatterDelayStep * static_cast<float>(i);
    }
    scatterPhase = kPhaseFall;
    // Set now but counted down only in the gather phase, however long the fall lasts.
    phaseTimer = kGatherPhaseFrames;
}

// Overwrites the bone's world matrix for this frame only in effect: a rebuild of the matrices
// replaces it, so even resting pieces are placed again.
void wp012b::PlaceBone(const cPiece& piece, int bone)
{
    if (cModelNode* node = GetBone(bone))
        node->world = piece.matrix;
}

// Moves one piece by a frame: gravity, the path test against walls, then the sphere test that
// bounces it. The order matters, since the sphere is tested at the point where the path test
// stopped.
void wp012b::FallPiece(cPiece& p, int bone)
{
    const float ts = timeScale;
    p.velocity.y -= kPieceGravity * ts;
    const D3DXVECTOR4 old = p.position;
    D3DXVECTOR4 next(old.x + p.velocity.x * ts, old.y + p.velocity.y * ts, old.z + p.velocity.z * ts, 1.0f);
    // Records a point of the flight itself, before collisions are applied. At time scale 1 piece
    // 2, with a delay of 10, takes it in its tenth call.
    if (p.delay > 0.0f) {
        p.delay -= ts;
        if (p.delay <= 0.0f)
            p.rest = next;
    }
    cColInfo info;
    // Tests the whole path, so a fast piece cannot skip past a thin wall between two frames.
    if (WallTest(&info, old, next) != 0) {
        next = info.GetPos();
        next.w = 1.0f;
    }
    D3DXVECTOR4 contact, normal;
    if (ColQueryThreadSpherePosNormal(&contact, &normal, next, kPieceRadius, 0, 0, nullptr) != 0) {
        const float n2 = Dot3(normal, normal);
        // A contact without a normal keeps the piece where it is.
        if (n2 > 0.0f) {
            const float k = 1.0f / std::sqrt(n2);
            const D3DXVECTOR4 n(normal.x * k, normal.y * k, normal.z * k, 0.0f);
            // Puts the centre one radius off the surface, so the piece touches it without sinking
            // in.
            next = D3DXVECTOR4(contact.x + n.x * kPieceRadius, contact.y + n.y * kPieceRadius,
                               contact.z + n.z * kPieceRadius, 1.0f);
            const float into = Dot3(p.velocity, n);
            // Reflects a velocity that heads into the surface; one already leaving is kept. With
            // velocity (0, -0.2, 0) and normal (0, 1, 0), into is -0.2 and y becomes 0.2 times
            // kBounceKeep.
            if (into < 0.0f)
                p.velocity = D3DXVECTOR4((p.velocity.x - 2.0f * into * n.x) * kBounceKeep,
                                         (p.velocity.y - 2.0f * into * n.y) * kBounceKeep,
                                         (p.velocity.z - 2.0f * into * n.z) * kBounceKeep, 0.0f);
        }
        p.axis = RandomAxis();
        // Counts contacts, with or without a reflection. The last one returns before the new
        // position is stored, so the piece rests where it was the frame before.
        if (--p.bounces <= 0) {
            p.active = 0;
            return;
        }
    }
    p.position = next;
    const float speed = std::sqrt(Dot3(p.velocity, p.velocity));
    // The turn grows with speed: 0.05 gives about 0.26 radians, and from 0.1 upwards the limit
    // holds.
    TurnAbout(p.matrix, p.axis, std::min(speed * kShatterTurnRate, kShatterTurnMax));
    p.matrix._41 = next.x;
    p.matrix._42 = next.y;
    p.matrix._43 = next.z;
    PlaceBone(p, bone);
}

void wp012b::Scatter()
{
    const float ts = timeScale;
    switch (scatterPhase) {
    case kPhaseStart: StartScatter(); break;
    case kPhaseFall:
        for (int i = 0; i < kPieces; ++i) {
            cPiece& p = pieces[i];
            if (p.present == 0)
                continue;
            if (p.active != 0)
                FallPiece(p, kFirstPieceBone + i);
            else
                PlaceBone(p, kFirstPieceBone + i);
        }
        break;
    case kPhaseGather:
        for (int i = 0; i < kPieces; ++i) {
            cPiece& p = pieces[i];
            if (p.present == 0)
                continue;
            // Closes 5 percent of the remaining way a frame at time scale 1, for resting pieces as
            // well as those still flying.
            const float k = 0.05f * ts;
            p.position = D3DXVECTOR4(p.position.x + (p.rest.x - p.position.x) * k,
                                     p.position.y + (p.rest.y - p.position.y) * k,
                                     p.position.z + (p.rest.z - p.position.z) * k, 1.0f);
            TurnAbout(p.matrix, p.axis, kShatterGatherTurn);
            p.matrix._41 = p.position.x;
            p.matrix._42 = p.position.y;
            p.matrix._43 = p.position.z;
            PlaceBone(p, kFirstPieceBone + i);
        }
        phaseTimer -= ts;
        if (phaseTimer <= 0.0f) {
            scatterPhase = kPhaseSettle;
            phaseTimer = kSettlePhaseFrames;
            for (int i = 0; i < kPieces; ++i)
                pieces[i].delay = kShatterDelayStep * static_cast<float>(i);
        }
        break;
    case kPhaseSettle:
        for (int i = 0; i < kPieces; ++i) {
            cPiece& p = pieces[i];
            const cModelNode* bone = GetBone(kFirstPieceBone + i);
            if (p.present == 0 || bone == nullptr)
                continue;
            if (p.delay > 0.0f) {
                p.delay -= ts;
                PlaceBone(p, kFirstPieceBone + i);
                continue;
            }
            // Read before PlaceBone overwrites it. The matrices must have been rebuilt since the
            // last frame, or the target would be the piece's own last placement.
            const D3DXMATRIX target = bone->world;
            const float k = 0.2f * ts;
            p.position = D3DXVECTOR4(p.position.x + (target._41 - p.position.x) * k,
                                     p.position.y + (target._42 - p.position.y) * k,
                                     p.position.z + (target._43 - p.position.z) * k, 1.0f);
            // Turning two rows is enough: in a rotation the remaining row follows from the other
            // two.
            TurnRowToward(p.matrix, 1, target, 0.1f * ts);
            TurnRowToward(p.matrix, 2, target, 0.1f * ts);
            p.matrix._41 = p.position.x;
            p.matrix._42 = p.position.y;
            p.matrix._43 = p.position.z;
            PlaceBone(p, kFirstPieceBone + i);
        }
        phaseTimer -= ts;
        if (phaseTimer <= 0.0f) {
            scatterPhase = kPhaseDone;
            // Stops the calls from UpdateCloth, so the bones show their own matrices again and any
            // small distance left is closed at once.
            scatter = 0;
            HwDebugPrint("[wp012b] whole again\n");
        }
        break;
    default: break;
    }
}
