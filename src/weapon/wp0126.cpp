/*
 * Runs a weapon made of two linked pieces, the first creating the second and hanging it on its own
 * bone 0. Update picks one source of movement for the frame: the player's hold, a thrown flight, a
 * held motion or the base class. The flights A, B and C share one step machine, StepFlight, which
 * goes from launch through hit or wall to FlyHome and back onto the thrower's bone. StartThrow
 * must come first, as it records the thrower and bone that the return relies on.
 */
#include "weapon/wp0126.h"

#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "file/FileRegistry.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/cPlayerWeapon.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::uint32_t kEsIds = 0xb0000;
constexpr float kLinkedPi = 3.14159265f;

// Init matches objId against the first id and loads the model of the second. 0x30126 thus brings
// partner 0x30127 and icon 5, while the kEsIds rows reuse the same models with neither partner nor
// icon (0 and -1).
constexpr cLinkedPieceRow kLinkedPieces[] = {
    {0x30126, 0x30126, 0x30127, false, 5},       {0x30127, 0x30127, 0, true, -1},
    {0x30160, 0x30160, 0x30161, false, 10},      {0x30161, 0x30161, 0, true, -1},
    {0x30163, 0x30163, 0x30164, false, 11},      {0x30164, 0x30164, 0, true, -1},
    {0x30165, 0x30165, 0x30166, false, 12},      {0x30166, 0x30166, 0, true, -1},
    {kEsIds + 0x0717, 0x30126, 0, false, -1},    {kEsIds + 0x0718, 0x30127, 0, true, -1},
    {kEsIds + 0x0714, 0x30160, 0, false, -1},    {kEsIds + 0x0715, 0x30161, 0, true, -1},
};

// Which piece plays a motion of the table.
enum : std::uint8_t { kBothPieces, kFirstPiece, kSecondPiece };

// MotionByType reads entry type - 1: type 12 is entry 11, motion "300" with sequence "300_1".
struct cLinkedMotion {
    const char* number; // null: the idle motion
    const char* seq;    // suffix of "em004f.dat\\<name>_<seq>.seq", or null
    std::uint8_t pieces;
};

// Types 1-54.
constexpr cLinkedMotion kLinkedMotions[wp0126::kTypes] = {
    {"001", nullptr, kBothPieces}, {"100", nullptr, kBothPieces}, {"101", nullptr, kBothPieces},
    {"102", nullptr, kBothPieces}, {"130", nullptr, kBothPieces}, {"131", nullptr, kBothPieces},
    {"132", nullptr, kBothPieces}, {"133", nullptr, kBothPieces}, {"134", nullptr, kBothPieces},
    {"135", nullptr, kBothPieces}, {"300", nullptr, kBothPieces}, {"300", "300_1", kBothPieces},
    {"300", "300_2", kBothPieces}, {"301", nullptr, kSecondPiece}, {"302", nullptr, kBothPieces},
    {"302", "302_1", kBothPieces}, {"302", "302_2", kBothPieces}, {"30b", nullptr, kBothPieces},
    {"303", nullptr, kBothPieces}, {"304", nullptr, kBothPieces}, {"304", "304_1", kBothPieces},
    {"304", "304_2", kBothPieces}, {"309", nullptr, kBothPieces}, {"30a", nullptr, kBothPieces},
    {nullptr, nullptr, kBothPieces}, {"311", nullptr, kFirstPiece}, {"315", nullptr, kSecondPiece},
    {"316", nullptr, kSecondPiece}, {"320", nullptr, kBothPieces}, {"240", nullptr, kBothPieces},
    {"241", nullptr, kBothPieces}, {"306", nullptr, kBothPieces}, {"307", nullptr, kBothPieces},
    {"308", nullptr, kBothPieces}, {"321", nullptr, kBothPieces}, {"322", nullptr, kBothPieces},
    {"323", nullptr, kBothPieces}, {"533", nullptr, kBothPieces}, {"533", nullptr, kBothPieces},
    {"533", nullptr, kBothPieces}, {"533", nullptr, kBothPieces}, {"533", nullptr, kBothPieces},
    {"533", nullptr, kBothPieces}, {"533", nullptr, kBothPieces}, {"533", nullptr, kBothPieces},
    {"600", nullptr, kBothPieces}, {"601", nullptr, kBothPieces}, {"602", nullptr, kBothPieces},
    {"603", nullptr, kBothPieces}, {"604", nullptr, kBothPieces}, {"605", nullptr, kBothPieces},
    {"606", nullptr, kBothPieces}, {"607", nullptr, kBothPieces}, {"257", nullptr, kBothPieces},
};

// Frame counts are run down by timeScale, so they stretch in slow motion. The row index is the
// program, and a null motion means none is played.
struct cLinkedFlight {
    int attackType, attackPower, attackKind;
    float flightFrames;
    const char* startMotion; // played by the flying piece at step 0
    const char* pinMotion;   // played once it caught the player
    float pinFrames, earlyFrames, homeRange;
};
// Program A flies the first piece, B the second, C the player's throw.
constexpr cLinkedFlight kFlights[3] = {
    {355, 300, 0, 60.0f, "em004f.dat\\wp0126_311.mot", "em004f.dat\\wp0126_426.mot", 60.0f, 35.0f, 2.0f},
    {332, 300, 0, 60.0f, "em004f.dat\\wp0127_316.mot", "em004f.dat\\wp0127_318.mot", 45.0f, 30.0f, 2.5f},
    {268, 500, 1, 24.0f, nullptr, nullptr, 0.0f, 0.0f, 0.0f},
};

bool LinkedPaused(std::uint32_t bit)
{
    return GameFlags::Test(ObjFlags::kPauseWord, bit);
}

// Brings an angle into -pi to pi by whole turns: 4.571 becomes 4.571 - 6.283 = -1.712.
float LinkedWrap(float a)
{
    while (a > kLinkedPi)
        a -= 2.0f * kLinkedPi;
    while (a < -kLinkedPi)
        a += 2.0f * kLinkedPi;
    return a;
}

D3DXVECTOR4 BoneWorld(cGameObj& o, int bone)
{
    // Reads the bone's world matrix as last built; an object without that bone gives its own
    // position instead.
    if (const cModelNode* node = o.GetBone(bone))
        return D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f);
    return o.Position();
}

} // namespace

namespace HeldMotionSwitch {
const cHeldMotionRow kWp0126 = {"wp0162.dat\\wp0126_%s.mot",
                                "",
                                "000",
                                "000",
                                "000",
                                "000",
                                {"810", "811", "812", "813", "814", "815", "816", "817", "818"},
                                {"810", nullptr, nullptr},
                                {nullptr, nullptr},
                                false,
                                false,
                                false,
                                false,
                                true};
const cHeldMotionRow kWp0127 = {"wp0162.dat\\wp0127_%s.mot",
                                "",
                                "000",
                                "000",
                                "000",
                                "000",
                                {"810", "811", "812", "813", "814", "815", "816", "817", "818"},
                                {"810", nullptr, nullptr},
                                {nullptr, nullptr},
                                false,
                                false,
                                false,
                                false,
                                true};
} // namespace HeldMotionSwitch

wp0126* AsWp0126(cObj* object)
{
    return dynamic_cast<wp0126*>(object);
}

cAtHit* wp0126::Attack() const
{
    return attack_;
}

cGameObj* wp0126::Thrower()
{
    // Null once the reference is no longer live, so callers test it on each use and have a path
    // for a lost thrower.
    return static_cast<cGameObj*>(cPlayerWeapon::LiveRef(thrower));
}

cGameObj* wp0126::Partner()
{
    return static_cast<cGameObj*>(cPlayerWeapon::LiveRef(partner));
}

void wp0126::SetMeshShown(int mesh, int on)
{
    if (cModelMesh* m = GetMesh(mesh))
        m->SetFlags(cModelMesh::kShown, on);
}

int wp0126::Init()
{
    row_ = nullptr;
    attack_ = static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
    // An id with no row leaves row_ null and Init fails. Row() data is needed from here on, by
    // IsSecond's callers and by CreateChildren.
    for (const cLinkedPieceRow& r : kLinkedPieces)
        if (r.id == objId)
            row_ = &r;
    if (row_ == nullptr || cPlayerWeapon::LoadIdModel(*this, "wp0126", row_->modelId) == 0)
        return 0;
    if (motion.AllocLayers() == 0)
        return 0;
    layerMotion = nullptr;
    layerWeight = 0.0f;
    layerType = 0;
    hudIcon = row_->hudIcon;
    // Asked for only by rows with an icon; Release gives it back under the same icon test, so the
    // two conditions have to stay alike.
    if (row_->hudIcon >= 0 && EnemyWeaponHooks().requestIdData != nullptr)
        EnemyWeaponHooks().requestIdData(&layoutId, objId);
    UpdateMatrices();
    throwA = throwB = flightAllowed = returning = caughtPlayer = 0;
    returnRequested = holdProgram = noHolderMotions = playerThrow = breakOff = 0;
    durability = kDurability;
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    return 1;
}

void wp0126::CreateChildren()
{
    packHolder.Set(cPlayerWeapon::CreateChild(kHolderId));
    // Bit 0x40000000 of the variant suppresses the partner. The variant is handed on to the
    // partner, whose own row has partnerId 0, so the creation stops after one level.
    if (row_->partnerId != 0 && (static_cast<std::uint32_t>(variant) & 0x40000000u) == 0) {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        // wp0164 sits 0.7 units ahead, turned round: the offset is taken
        // on the bone it hangs from, so it holds wherever the first piece
        // stands.
        if (row_->partnerId == 0x30164) {
            spawn.position = D3DXVECTOR4(0.0f, 0.0f, kPartnerAhead, 1.0f);
            spawn.angles[1] = kLinkedPi;
        }
        if (auto* p = static_cast<cGameObj*>(ObjManager::CreateWithFiles(row_->partnerId, &spawn, -1))) {
            p->AttachToBone(this, 0);
            partner.Set(p);
            attachedPiece.Set(p);
        }
    }
    cEnemyWeapon::CreateChildren();
    PlayIdleMotion();
    effectBankId = kBank;
    const bool second = row_->second;
    gripA[0] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gripA[1] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    gripA[2] = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
    gripABone = gripAAltBone = second ? 18 : 12;
    gripB[0] = second ? D3DXVECTOR4(0.091f, 0.291f, -0.114f, 1.0f) : D3DXVECTOR4(-0.168f, 0.306f, -0.149f, 1.0f);
    gripB[1] = second ? D3DXVECTOR4(1.0883874f, 2.9480357f, 0.7756243f, 0.0f)
                      : D3DXVECTOR4(1.5596262f, -2.6700046f, -1.0060078f, 0.0f);
    gripB[2] = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
    gripBBone = 3;
    StartFromVariant();
}

void wp0126::PlayPieceMotion(const char* number, float blend)
{
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, "em004f.dat\\%s_%s.mot", IsSecond() != 0 ? "wp0127" : "wp0126", number);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, blend, timeScale);
}

void wp0126::PlayIdleMotion()
{
    // While the hold program owns the motions, requests for the idle or a typed motion are
    // dropped, so that they can't replace the one StepHold is playing.
    if (noHolderMotions != 0)
        return;
    cPlayerWeapon::PlayPackMotionOn(*this, IsSecond() != 0 ? "wp0162.dat\\wp0127_000.mot" : "wp0162.dat\\wp0126_000.mot",
                                    nullptr, 0.0f, timeScale);
    motionEnded = 0;
}

// Gives null for a type outside 1 to kTypes, for a motion of the other piece and for the idle
// entry; PlayMotion answers each with the idle motion. Type 26 gives "311" to the first piece,
// while the second one idles.
const char* wp0126::MotionByType(int type, const char** seq) const
{
    *seq = nullptr;
    if (type < 1 || type > kTypes)
        return nullptr;
    const cLinkedMotion& m = kLinkedMotions[type - 1];
    const bool second = IsSecond() != 0;
    if ((m.pieces == kFirstPiece && second) || (m.pieces == kSecondPiece && !second))
        return nullptr;
    *seq = m.seq;
    return m.number;
}

void wp0126::PlayMotion(int type)
{
    if (noHolderMotions != 0)
        return;
    const char* seqSuffix = nullptr;
    const char* number = MotionByType(type, &seqSuffix);
    motionType = type;
    if (number == nullptr) {
        PlayIdleMotion();
        return;
    }
    const char* name = IsSecond() != 0 ? "wp0127" : "wp0126";
    char mot[cPlayerWeapon::kPathSize], seq[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, "em004f.dat\\%s_%s.mot", name, number);
    // The sequence path is filled only when there is a suffix, and the call below passes it under
    // the same test.
    if (seqSuffix != nullptr)
        std::snprintf(seq, sizeof seq, "em004f.dat\\%s_%s.seq", name, seqSuffix);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, seqSuffix != nullptr ? seq : nullptr, kBlend, timeScale);
    // The old layer is forgotten with the motion it lay over; Update would otherwise go on writing
    // a weight to it.
    layerMotion = nullptr;
    if (type == kLayerTypeA || type == kLayerTypeB) {
        char layer[cPlayerWeapon::kPathSize];
        std::snprintf(layer, sizeof layer, "em004f.dat\\%s_%s.mot", name, type == kLayerTypeA ? "602" : "605");
        std::uint32_t size = 0;
        if (void* data = FindFile(layer, &size)) {
            const MotFile file = MotFile::Make(data, size);
            if (file.IsValid())
                layerMotion = motion.AddLayer(file, 0.0f, 0);
        }
        layerType = type;
    }
    // The layer starts without influence. Update copies layerWeight into it each held frame, so a
    // change of this word is what brings the layer in.
    layerWeight = 0.0f;
    motionEnded = 0;
}

// Lets the piece go from its parent and sets up the flight. Returns 0 and changes nothing when
// there is no parent or the parent lacks the game object flag. StepFlight does the moving from the
// next Update on.
int wp0126::StartThrow(const D3DXVECTOR4& velocity, int program)
{
    cGameObj* parent = GetAttachParent();
    if (parent == nullptr || (parent->flags.load() & ObjFlags::kFlagGameObj) == 0)
        return 0;
    thrower.Set(parent);
    throwerBone = attachBone;
    // Taken before Detach: while attached, Position() is an offset from the bone, and the flight
    // needs a world position to start from.
    const D3DXVECTOR4 at = BoneWorld(*this, 0);
    Detach(0);
    returning = caughtPlayer = bounced = 0;
    (program == kProgramA ? throwA : program == kProgramB ? throwB : playerThrow) = 1;
    flightAllowed = 1;
    flightVelocity = velocity;
    Position() = at;
    SetRotationMatrix(parent->RotationMatrix());
    RebuildInverseRotation();
    // Program B keeps the thrower's heading; A and C add a quarter turn. With the thrower at 3.0,
    // A gives 3.0 + 1.571 = 4.571, wrapped to -1.712.
    Angles().y = LinkedWrap(parent->Angles().y + (program == kProgramB ? 0.0f : kLinkedPi / 2.0f));
    step = 0;
    weaponOut = 1;
    return 1;
}

void wp0126::Throw(const D3DXVECTOR4& velocity)
{
    StartThrow(velocity, kProgramA);
}

void wp0126::ThrowB(const D3DXVECTOR4& velocity)
{
    StartThrow(velocity, kProgramB);
}

void wp0126::ReturnToHolder()
{
    // noHolderMotions has to be cleared before PlayIdleMotion, which does nothing while it is set.
    // The flags are cleared even when the thrower is gone and the piece can't be hung back.
    holdProgram = throwA = throwB = noHolderMotions = 0;
    cGameObj* t = Thrower();
    if (t == nullptr)
        return;
    PlayIdleMotion();
    // From here the position and angles are offsets from the thrower's bone, so zero puts the
    // piece right on it.
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    AttachToBone(t, throwerBone);
    if (cModelNode* bone = GetBone(0)) {
        bone->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        bone->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    timeScale = timeScaleHandle.SetChannel(kHeldChannel);
}

void wp0126::StartHold(int kind)
{
    holdProgram = 1;
    noHolderMotions = 1;
    throwA = throwB = 0;
    // Kinds 1 and 2 skip the pull-in and the hidden wait and begin at the throw-out motion of step
    // 4; another kind runs from step 0. Kind 2 also makes the first piece play motion 402 in place
    // of 401.
    step = kind == 1 || kind == 2 ? 4 : 0;
    parameter = kind == 2 ? 1 : 0;
}

void wp0126::SetAttack(int program)
{
    cAtHit* attack = Attack();
    cGameObj* t = Thrower();
    if (attack == nullptr || t == nullptr)
        return;
    const cLinkedFlight& f = kFlights[program];
    attack->SetTypePower(f.attackType, f.attackPower, 0.0f);
    // Called again on each flying frame, so the attack sphere stays at the piece's present place
    // and direction.
    attack->SetSphereDir(f.attackKind, &hitOwner, Position(), kAttackRadius, flightVelocity);
    attack->SetSecondOwner(&t->hitOwner);
}

// Program A's return motions are the first piece's, B's the second's, C's
// the piece's own.
bool wp0126::OwnsFlightMotion(int program) const
{
    // The second piece on program A compares true with false and so leaves its motion alone.
    return program == kProgramC || (IsSecond() != 0) == (program == kProgramB);
}

void wp0126::EndFlight()
{
    throwA = throwB = playerThrow = returning = weaponOut = weaponStuck = 0;
}

// Turns a flight back toward the thrower: the piece is freed at its present world position, faces
// a quarter turn from the thrower, and step 3 hands the next frames to FlyHome.
void wp0126::StartReturn(int program)
{
    cGameObj* t = Thrower();
    if (t == nullptr) {
        // Nobody to fly back to: the piece drops where it is.
        EndFlight();
        // The flags are cleared before the drop, so the next Update doesn't enter the flight
        // again.
        if (IsAttached())
            Detach(1);
        SetAction(0, kDropped, 0, 0);
        return;
    }
    returning = 1;
    // Read while a piece stuck to a target is still attached, for the same reason as in
    // StartThrow.
    const D3DXVECTOR4 at = BoneWorld(*this, 0);
    if (IsAttached())
        Detach(0);
    Position() = at;
    SetRotationMatrix(t->RotationMatrix());
    RebuildInverseRotation();
    Angles().y = LinkedWrap(t->Angles().y + kLinkedPi / 2.0f);
    if (OwnsFlightMotion(program))
        PlayIdleMotion();
    step = 3;
}

void wp0126::FlyHome(int program)
{
    cGameObj* t = Thrower();
    // A thrower lost on the way home is handled by StartReturn, which drops the piece.
    if (t == nullptr) {
        StartReturn(program);
        return;
    }
    const D3DXVECTOR4 home = BoneWorld(*t, throwerBone);
    const D3DXVECTOR4 d(home.x - Position().x, home.y - Position().y, home.z - Position().z, 0.0f);
    const float distance2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // Compared as a square, so no root is needed for the arrival test. Within 1 unit the piece is
    // put on the bone with no offset and the flight flags are cleared.
    if (distance2 < 1.0f) {
        Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        AttachToBone(t, throwerBone);
        EndFlight();
        if (OwnsFlightMotion(program))
            PlayIdleMotion();
        return;
    }
    // At least 1 unit off: the direction is defined.
    const float k = kReturnSpeed * timeScale / std::sqrt(distance2);
    // The factor divides by the distance, so a frame covers kReturnSpeed times timeScale units
    // however far the thrower is.
    Position().x += d.x * k;
    Position().y += d.y * k;
    Position().z += d.z * k;
}

// One frame of a flight. Step 0 launches, 1 flies, 3 returns, 5 holds a target caught by the
// player's throw and 6 pins the player; any other step turns back. The motion is advanced once at
// the end, whichever step ran.
void wp0126::StepFlight(int program)
{
    const cLinkedFlight& f = kFlights[program];
    const D3DXVECTOR4 previous = Position();
    previousPosition = previous;
    cAtHit* attack = Attack();
    switch (step) {
    case 0:
        if (f.startMotion != nullptr && OwnsFlightMotion(program))
            cPlayerWeapon::PlayPackMotionOn(*this, f.startMotion, nullptr, 0.0f, timeScale);
        timer = f.flightFrames;
        // A victim left from an earlier flight would read as a hit on the first flying frame.
        if (attack != nullptr)
            attack->firstVictim.store(nullptr);
        if (gPlayer != nullptr && program != kProgramC)
            CopyGround(gPlayer);
        step = 1;
        break;
    case 1: {
        Position().x += flightVelocity.x * timeScale;
        Position().y += flightVelocity.y * timeScale;
        Position().z += flightVelocity.z * timeScale;
        timer -= timeScale;
        // Program B may bounce once per flight. Closeness is measured on the ground plane, height
        // left out.
        if (program == kProgramB && bounced == 0 && gPlayer != nullptr) {
            const float dx = gPlayer->Position().x - Position().x, dz = gPlayer->Position().z - Position().z;
            if (dx * dx + dz * dz < kBounceRange * kBounceRange) {
                bounced = 1;
                const D3DXMATRIX& r = RotationMatrix();
                // Half the speed is kept and 0.3 added along the matrix's second row: with that
                // row at (0, 1, 0), a y speed of 1.0 becomes 0.5 + 0.3 = 0.8.
                flightVelocity.x = flightVelocity.x * 0.5f + 0.3f * r._21;
                flightVelocity.y = flightVelocity.y * 0.5f + 0.3f * r._22;
                flightVelocity.z = flightVelocity.z * 0.5f + 0.3f * r._23;
                // Replaces the flight time left, so the bounce has its own length.
                timer = kBounceFrames;
            }
        }
        // These ends are tested before a hit, so a flight that runs out on the very frame it
        // strikes turns back without catching.
        if (timer <= 0.0f || flightAllowed == 0 || breakOff != 0) {
            StartReturn(program);
        } else if (attack != nullptr && attack->firstVictim.load() != nullptr && program == kProgramC) {
            // The player's throw looks for a target to hang on to, rather than pinning the player.
            StopLinkEffect();
            CatchNear();
            step = 5;
        } else if (attack != nullptr && attack->firstVictim.load() != nullptr && gPlayer != nullptr) {
            caughtPlayer = 1;
            ClearGround();
            // Zero offset again, this time from the player's bone 0.
            Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
            AttachToBone(gPlayer, 0);
            if (OwnsFlightMotion(program))
                cPlayerWeapon::PlayPackMotionOn(*this, f.pinMotion, nullptr, 0.0f, timeScale);
            // Two clocks start together. For program A at normal speed the pin lasts 60 frames,
            // but from frame 35 it ends sooner if the thrower's bone comes within 2.0 units.
            pinTimer = f.pinFrames;
            weaponStuck = 1;
            earlyTimer = f.earlyFrames;
            step = 6;
        } else {
            cColInfo info;
            // No move this frame: nothing to test against the walls.
            const bool moving = Position().x != previous.x || Position().y != previous.y || Position().z != previous.z;
            if (moving && WallTest(&info, previous, Position()) != 0)
                StartReturn(program);
            else
                SetAttack(program);
        }
        break;
    }
    case 3: FlyHome(program); break;
    case 5:
        if (program == kProgramC) {
            // Held on the caught target for a while; with none it comes
            // back at once.
            timer -= timeScale;
            // When CatchNear attached nothing, the first test sends the piece home on the next
            // step.
            if (!IsAttached() || cPlayerWeapon::LiveRef(caughtTarget) == nullptr || timer <= 0.0f)
                StartReturn(program);
            break;
        }
        [[fallthrough]];
    case 6: {
        pinTimer -= timeScale;
        earlyTimer -= timeScale;
        cGameObj* t = Thrower();
        bool home = false;
        if (earlyTimer <= 0.0f && t != nullptr) {
            // The piece is attached here, so its place is taken from the bone's world matrix and
            // not from Position().
            const D3DXVECTOR4 at = BoneWorld(*this, 0), bone = BoneWorld(*t, throwerBone);
            const float dx = bone.x - at.x, dy = bone.y - at.y, dz = bone.z - at.z;
            home = dx * dx + dy * dy + dz * dz < f.homeRange * f.homeRange;
        }
        if (pinTimer <= 0.0f || home)
            StartReturn(program);
        break;
    }
    default: StartReturn(program); break;
    }
    // Permission to fly lasts for one step. Step 1 carries on only if the word has been set again
    // since, and otherwise turns the piece back.
    flightAllowed = 0;
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
}

// The player's hold: the pull-in motion and the blend to the hand, hidden
// until the player lets go (hold state 2), the throw-out motion, then the
// piece on the thrower's bone 2 in the ready pose.
void wp0126::StepHold()
{
    const bool second = IsSecond() != 0;
    const char* idle = second ? "wp0162.dat\\wp0127_000.mot" : "wp0162.dat\\wp0126_000.mot";
    bool updated = false;
    switch (step) {
    case 0:
        cPlayerWeapon::PlayPackMotionOn(*this, second ? idle : "em004f.dat\\wp0126_400.mot", nullptr, 0.0f,
                                        timeScale);
        motionEnded = 0;
        step = 1;
        break;
    case 1:
        // The blend step leaves out the common motion update at the end of the method.
        updated = true;
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    case 2: step = 3; break;
    case 3:
        // Asked again on each waiting frame, which keeps the piece hidden. With no player or no
        // hook the wait doesn't end by itself.
        deactivateRequest[0] = 1;
        if (gPlayer != nullptr && EnemyWeaponHooks().weaponHold != nullptr &&
            EnemyWeaponHooks().weaponHold(gPlayer) == kHoldReleased)
            step = 4;
        break;
    case 4:
        cPlayerWeapon::PlayPackMotionOn(
            *this, second ? idle : parameter != 0 ? "em004f.dat\\wp0126_402.mot" : "em004f.dat\\wp0126_401.mot", nullptr,
            0.0f, timeScale);
        motionEnded = 0;
        Activate();
        step = 5;
        break;
    case 5:
        // motionEnded comes from the update at the end of the previous frame, so the step changes
        // one frame after the motion finishes.
        if (motionEnded != 0)
            step = 6;
        break;
    case 6:
        // Without a thrower the piece stays where it is, yet still takes the ready pose and goes
        // on to step 7.
        if (cGameObj* t = Thrower()) {
            Detach(0);
            Position() = D3DXVECTOR4(-0.163f, 0.343f, 0.836f, 1.0f);
            Angles() = D3DXVECTOR4(-0.7592182f, -1.7104226f, 0.034906585f, Angles().w);
            AttachToBone(t, 2);
            D3DXMATRIX identity;
            D3DXMatrixIdentity(&identity);
            // Any turn left from before is cleared, so the angles above alone set the pose on the
            // bone; the inverse is rebuilt to match.
            SetRotationMatrix(identity);
            RebuildInverseRotation();
        }
        cPlayerWeapon::PlayPackMotionOn(*this, second ? idle : "em004f.dat\\wp0126_311.mot", nullptr, 0.0f,
                                        timeScale);
        motionEnded = 0;
        step = 7;
        break;
    // Step 7 rests here: the motion keeps running until the hold program is cleared.
    default: break;
    }
    if (!updated)
        motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
}

void wp0126::CatchNear()
{
    // Set before the search, so the timer and the request hold even when no target is found.
    returnRequested = 1;
    timer = kCatchFrames;
    cGameObj* target = TargetManager::FindNearestCatchable(Position(), kCatchRange);
    if (target == nullptr || target->IsCaughtFromAfar() == 0 || target->CanBeCaught() == 0)
        return;
    // Reached only by a target that passed both tests; a refused one is neither told of the catch
    // nor remembered.
    target->OnCaught();
    caughtTarget.Set(target);
    targetPoint = BoneWorld(*target, 0);
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.4f, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, -kLinkedPi / 2.0f, -1.9198622f, Angles().w);
    AttachToBone(target, 0);
}

void wp0126::TurnAxisToward(int row, float sign, const D3DXVECTOR4& to)
{
    // A copy, since the matrix is replaced below while its old rows are still in use.
    const D3DXMATRIX r = RotationMatrix();
    // Row 0 with sign -1 is the negative x axis in world space, and row 2 with sign 1 the z axis.
    const D3DXVECTOR3 from(r.m[row][0] * sign, r.m[row][1] * sign, r.m[row][2] * sign);
    const D3DXVECTOR3 hint(r._21, r._22, r._23);
    // A zero direction turns nothing (the turn is the identity).
    D3DXMATRIX turn, turned;
    MatrixTurnToward(&turn, from, D3DXVECTOR3(to.x, to.y, to.z), hint, 1.0f, kLinkedPi);
    // The turn is multiplied on the right, so it acts in world space after the present rotation.
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    RebuildInverseRotation();
}

void wp0126::StartPlayerThrow(const D3DXVECTOR4& direction)
{
    // StartThrow also records the thrower whose bone is used for the second turn, so a refused
    // throw has nothing to aim.
    if (StartThrow(direction, kProgramC) == 0)
        return;
    // Its -x axis along the throw, its z axis at the thrower's bone, then
    // -x along the throw again.
    TurnAxisToward(0, -1.0f, direction);
    if (cGameObj* t = Thrower()) {
        const D3DXVECTOR4 bone = BoneWorld(*t, throwerBone);
        TurnAxisToward(2, 1.0f,
                       D3DXVECTOR4(bone.x - Position().x, bone.y - Position().y, bone.z - Position().z, 0.0f));
    }
    TurnAxisToward(0, -1.0f, direction);
    // A target from an earlier throw must not pass the live test of step 5.
    caughtTarget.Clear();
    // No victim of an earlier flight reads as this throw's hit.
    if (cAtHit* attack = Attack())
        attack->firstVictim.store(nullptr);
}

int wp0126::ThrownHit()
{
    const cAtHit* attack = Attack();
    // Either source counts: the first victim of the piece's own attack or the base class's answer.
    return (attack != nullptr && attack->firstVictim.load() != nullptr) || cEnemyWeapon::ThrownHit() != 0 ? 1 : 0;
}

// Chooses the frame's movement by rank: hold, flight A, flight B, then the player's throw, the
// held states and the base class. A paused hold or flight still keeps its rank, so the piece
// freezes instead of falling through to a held motion.
void wp0126::Update()
{
    Partner();
    if (attachedPiece.Get() != nullptr && cPlayerWeapon::LiveRef(attachedPiece) == nullptr)
        attachedPiece.Clear();
    const bool enemyPaused = LinkedPaused(ObjFlags::kPauseEnemy);
    if (holdProgram != 0) {
        if (!enemyPaused) {
            timeScale = timeScaleHandle.SetChannel(kTimeChannel);
            StepHold();
        }
    } else if (throwA != 0) {
        if (!enemyPaused)
            StepFlight(kProgramA);
    } else if (throwB == 0) {
        // Being taken ends a player's throw at once.
        if (taken != 0)
            playerThrow = 0;
        if (playerThrow != 0) {
            // The player's throw stops with the player's pause bit, whereas A, B and the hold stop
            // with the enemies'.
            if (!LinkedPaused(ObjFlags::kPausePlayer))
                StepFlight(kProgramC);
        } else if (action == kHeldByPlayer) {
            HeldMotionSwitch::Step(*this, IsSecond() != 0 ? HeldMotionSwitch::kWp0127 : HeldMotionSwitch::kWp0126);
            Publish();
        } else if (action == kHeldByEnemy) {
            timeScale = timeScaleHandle.GetScale();
            motion.SetSpeed(timeScale);
            ClearGround();
            // The layer is weighted only while its own motion type is the current one, and before
            // the update that uses the weight.
            if (layerMotion != nullptr && (motionType == kLayerTypeA || motionType == kLayerTypeB))
                layerMotion->weight = layerWeight;
            motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
            motionStepped = 1;
            Publish();
        } else {
            cEnemyWeapon::Update();
        }
    }
    // Outside the chain above, whose last branch is closed while throwB is set; B is thus the
    // frame's only movement unless a hold or flight A is on too.
    if (throwB != 0 && !enemyPaused)
        StepFlight(kProgramB);
    // A break-off request counts for one Update and is dropped if no flight read it.
    breakOff = 0;
}

void wp0126::PostUpdate()
{
    // These four ids are hidden while the state hook answers nonzero, and skip the base
    // post-update; the other rows go straight to it.
    const bool onlyHide = objId == 0x30126 || objId == 0x30127 || objId == 0x30160 || objId == 0x30161;
    if (onlyHide && EnemyWeaponHooks().stateFlag != nullptr && EnemyWeaponHooks().stateFlag(1) != 0) {
        Deactivate();
        return;
    }
    cEnemyWeapon::PostUpdate();
}

void wp0126::Release()
{
    cPlayerWeapon::DropChild(packHolder);
    effectBankId = kNoBank;
    hudIcon = -1;
    // row_ is null when Init found no row, and nothing was requested then.
    if (row_ != nullptr && row_->hudIcon >= 0 && EnemyWeaponHooks().releaseIdData != nullptr)
        EnemyWeaponHooks().releaseIdData(&layoutId);
    cEnemyWeapon::Release();
}
