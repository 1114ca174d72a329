// The offers: one table row per offer (request kind, prompt, priority,
// request form, gate, tests, distances, callback), the shared tests and the
// callbacks that resolve the object's handle and call an entry point.

#include "player/PlayerOffers.h"

#include "effectobj/et0011.h"
#include "gimmick/arena/gm0244.h"
#include "gimmick/gm0110.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/cEnemyObj.h"
#include "player/pl0000.h"
#include "scene/BattleEntries.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

#include <cfloat>
#include <cmath>

// Set to 120 each time prompt 124 is accepted, so a second acceptance starts it over.
float gPrompt124Timer = 0.0f;

// The angle to the point by FastAtan2; only a facing within its error (and
// the subtraction's rounding) of the limit is decided by std::atan2.
bool OfferFaces(pl0000& p, const D3DXVECTOR4& point, float limit)
{
    // The yaw is taken off the angle to the point, so 0 means the player looks straight at it and
    // the limit is the same to either side.
    const float yaw = p.Angles().y;
    const D3DXMATRIX& inverse = p.InverseRotationMatrix();
    // Both points go through the same matrix before the subtraction, so only their difference
    // counts.
    const D3DXVECTOR3 d = ObjMath::Through(point, inverse) - ObjMath::Through(p.Position(), inverse);
    // A point straight above or below the player gives x and z of 0 and so no direction; it takes
    // the exact path, as does a value that is not finite.
    if (std::isfinite(d.x) && std::isfinite(d.z) && (d.x != 0.0f || d.z != 0.0f)) {
        // Wrapped because the raw difference can jump by a full turn: an angle of -3.1 against a
        // yaw of 3.1 differs by -6.2, which is really about 0.08.
        const float off = std::fabs(WrapAngle(Hw::FastAtan2(d.x, d.z) - yaw));
        // The second term grows with the yaw, as float rounding does. At yaw 0 it is about
        // 0.000006.
        const float slack = 2.0f * Hw::kFastAtan2Error + 8.0f * FLT_EPSILON * (std::fabs(yaw) + Hw::kTwoPi);
        // A NaN offset fails the test and goes the exact way.
        if (std::fabs(off - limit) > slack)
            return off <= limit;
    }
    return std::fabs(WrapAngle(p.GetAngleToPos(point) - yaw)) <= limit;
}

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kThirdPi = 1.0471976f;
// Compared as a square, so a marker point more than 20 away has a squared distance above 400.
constexpr float kMarkerReach = 20.0f;
constexpr std::uint32_t kScriptControl = 0x80000000u;
constexpr std::uint32_t kWord2Bit245 = 0x2000000u;
constexpr std::uint32_t kWord2Bit9 = 0x100000u;
constexpr std::uint32_t kInteractionBlock = 0x4000000u;
// An objId, compared with the player's partner and with the object on offer in Test245 and
// Test367.
constexpr std::uint32_t kSpecialWeapon = 0x30128;
constexpr std::uint32_t kForwardMarkerGimmick = 0x5011c;
constexpr int kShowPriority = 17;

// What the request carries besides the handle: R nothing, T an object or null, A an object and a
// position.
enum eForm : std::uint8_t { kFormR, kFormT, kFormA };
// kGateNone and kGateP both pass whenever a player exists; such rows rely on their own tests or
// want no more than that.
enum eGate : std::uint8_t { kGateNone, kGateP, kGateB, kGateE, kGateEPlus, kGateF, kGateBInteract };

// Tests of a row.
enum : std::uint32_t {
    // Tests rules 2, 3, 5 and 6 of the challenge; kRules236 leaves out rule 5.
    kRules = 1u << 0,
    kRules236 = 1u << 1,
    kSight = 1u << 2,
    kGrounded = 1u << 3,
    kNotForced = 1u << 4,
    kNoAutoPause = 1u << 5,
    kObjectAlive = 1u << 6,
    kRotatedMarker = 1u << 7,
    // Sends the marker, not the offered object, as the object of a T or A request.
    kMarkerTarget = 1u << 8,
    // Replaces the row's priority with 9 or 8 by the object's height scale.
    kScalePriority = 1u << 9,
    kNoMarkerReach = 1u << 10,
    kNoObject = 1u << 11,
};

// Describes one offer completely, so a new one needs a row and a call to Offer. Rows are filled by
// position, so the field order must not change. A row with kNoObject must leave the distances,
// kObjectAlive, kScalePriority and kSight unset, because those tests use the object.
struct cOfferRow {
    std::int16_t kind;
    std::int16_t prompt;
    std::int16_t priority;
    eForm form;
    eGate gate;
    std::uint32_t tests;
    // Distances are in world units and face is in radians. Offer squares the distances itself, so
    // rows hold plain lengths.
    float dist;     // 0: none
    float face;     // 0: none
    float head;     // 0: none
    // Here 0 is a real height, at the object's root, which is why off is a negative value and not
    // 0 as in the other fields.
    float markerUp; // below 0: no marker point
    float localDy;  // 0: none
    float localH;   // 0: none
    // Gets only the handle, so it must find the object and the player again by itself.
    ActionPromptManager::Callback callback;
    // Further tests of single offers.
    bool (*extra)(pl0000& p, cGameObj* o);
};

pl0000* Player() { return MainPlayer(); }

bool ScriptControl() { return GameFlags::Test(2, kScriptControl); }
bool InteractionBlocked() { return GameFlags::Test(6, kInteractionBlock); }

// The base of the stricter gates: no event mode, no hurt, busy or forced action this frame, and no
// interaction block in the game flags.
bool GateB(const pl0000& p)
{
    return p.mode != cObj::kModeEvent && p.frame.mHurtFlag == 0 && p.frame.mActionBusy == 0 &&
           p.frame.forcedActionFrame == 0 && !InteractionBlocked();
}

bool GateE(const pl0000& p)
{
    return GateB(p) && p.mDoubleDamageFlag == 0 && p.mFormRequest != 4 && p.mCarryPl0045On == 0;
}

// Opens only in the neutral stance with the interaction window up and no lock-on held.
bool InteractReady(const pl0000& p)
{
    return p.frame.mInteractWindow != 0 && p.frame.moves.mNeutralMove != 0 && p.mLockOnHeld == 0;
}

bool PassesGate(pl0000& p, eGate gate)
{
    switch (gate) {
    case kGateNone:
    case kGateP: return true;
    case kGateB: return GateB(p);
    case kGateE: return GateE(p);
    // Lock-on alone or a partner alone is fine; only the two together close this gate.
    case kGateEPlus: return GateE(p) && !(p.mLockOnHeld != 0 && p.mPartner != nullptr);
    // The same as kGateBInteract plus solid ground. The fall action is named apart from the
    // grounded test, so it closes the gate even when IsGrounded says yes.
    case kGateF: return GateB(p) && InteractReady(p) && p.IsGrounded() != 0 && p.action != pl0000::kActionFall;
    case kGateBInteract: return GateB(p) && InteractReady(p);
    }
    // Reached only by a value outside the enum, and then the offer is refused.
    return false;
}

// Rules 2 and 3 stop the offers that ask for this. Rule 5 does too unless only236 is set, and rule
// 6 stops them except while slow motion runs.
bool PassesRules(const pl0000& p, bool only236)
{
    const cPlayerChallenge& c = p.challenge;
    if (c.mChallengeRule2 != 0 || c.mChallengeRule3 != 0)
        return false;
    if (!only236 && c.mChallengeRule5 != 0)
        return false;
    return c.mChallengeRule6 == 0 || SlowMotionManager::IsRunning() != 0;
}

// Squared, so callers compare against squared limits and save the root. The w component is left
// out.
float Distance2(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Carries a point given in a node's own space into the space of the matrix, translation included.
// The result has w 1, ready to be used as a position.
D3DXVECTOR4 Through(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR3 v(x, y, z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

// The bone's world translation sits in the fourth row of its matrix. An object without that bone
// answers with its own position.
D3DXVECTOR4 RootBonePoint(cGameObj* o)
{
    if (const cModelNode* bone = o->GetBoneAt(0))
        return D3DXVECTOR4(bone->world.m[3][0], bone->world.m[3][1], bone->world.m[3][2], 1.0f);
    return o->Position();
}

// The point in the player's space against the player's own position.
void Local(pl0000& p, const D3DXVECTOR4& point, float* dy, float* horizontal)
{
    // The difference is taken first and then turned as a direction, so the matrix contributes its
    // rotation only. Height and horizontal distance are therefore measured along the player's own
    // axes, also when the player is tilted.
    const D3DXVECTOR3 d(point.x - p.Position().x, point.y - p.Position().y, point.z - p.Position().z);
    D3DXVECTOR3 l;
    D3DXVec3TransformNormal(&l, &d, &p.InverseRotationMatrix());
    *dy = l.y;
    *horizontal = std::sqrt(l.x * l.x + l.z * l.z);
}

bool Faces(pl0000& p, const D3DXVECTOR4& point, float limit) { return OfferFaces(p, point, limit); }

// pl0000's offer: the gate, the rules, the row's tests and geometry, then
// the request. In: the row, the object (null for the object-less offers),
// the marker and a point for the positioned form. Out: 1 when requested.
int Offer(const cOfferRow& row, cGameObj* o, cGameObj* marker, const float* point = nullptr,
          int prompt = -1, int priority = -1)
{
    // Scripted control comes before everything else, so no row can get round it.
    if (ScriptControl())
        return 0;
    pl0000* pp = Player();
    // From here on the object may be null only for rows marked kNoObject.
    if (pp == nullptr || ((row.tests & kNoObject) == 0 && o == nullptr))
        return 0;
    pl0000& p = *pp;
    const std::uint32_t t = row.tests;
    if (!PassesGate(p, row.gate))
        return 0;
    if ((t & kRules) != 0 && !PassesRules(p, false))
        return 0;
    if ((t & kRules236) != 0 && !PassesRules(p, true))
        return 0;
    if ((t & kNoAutoPause) != 0 && p.mAutoPauseTimer > 0.0f)
        return 0;
    // Counts an object with no hit points left as gone, even though its handle still resolves.
    if ((t & kObjectAlive) != 0 && o->hp < 1)
        return 0;
    if ((t & kNotForced) != 0 && p.mForcedAction != 0)
        return 0;
    if ((t & kGrounded) != 0 && p.IsGrounded() == 0)
        return 0;
    // -1 means take the row's value, so 0 is a usable override. OfferAction245 and OfferPrompt95
    // use this to swap the prompt.
    const int pr = prompt >= 0 ? prompt : row.prompt;
    int prio = priority >= 0 ? priority : row.priority;
    // Comes after the override and wins over it: an object with a height scale of 1 or more gets
    // 9, a smaller one 8.
    if ((t & kScalePriority) != 0)
        prio = o->Scale().y >= 1.0f ? 9 : 8;
    // An offer without an object carries handle 0.
    const std::uint32_t user = OfferHandle(o);
    // A request the manager would drop needs no geometry.
    ActionPromptManager& m = gActionPromptManager;
    // A refusal here also leaves the marker where it was, since it is placed further down.
    if (!m.WouldTake(row.kind, prio, user))
        return 0;
    D3DXVECTOR4 markerPoint;
    if (row.markerUp >= 0.0f && o != nullptr) {
        // The height is along the object's own up axis, so the marker point tilts with the object.
        markerPoint = Through(o->Root().world, 0.0f, row.markerUp, 0.0f);
        if (marker != nullptr) {
            if ((t & kRotatedMarker) != 0)
                et0011::Place(marker, markerPoint, o, 1);
            else
                et0011::Place(marker, markerPoint, nullptr, 0);
        }
        // The marker has already been moved by now, but its prompt layer is requested only at the
        // very end, after every test has passed.
        if ((t & kNoMarkerReach) == 0 && Distance2(markerPoint, p.Position()) > kMarkerReach * kMarkerReach)
            return 0;
    }
    // Measured between the two positions in three dimensions: a limit of 4 lets a squared distance
    // of 16 pass.
    if (row.dist > 0.0f && Distance2(p.Position(), o->Position()) > row.dist * row.dist)
        return 0;
    if (row.face > 0.0f && !Faces(p, o->Position(), row.face))
        return 0;
    // Measures from 3 above the player's root to the object's root bone, for objects that must be
    // near head height and not merely near the feet.
    if (row.head > 0.0f &&
        Distance2(Through(p.Root().world, 0.0f, 3.0f, 0.0f), RootBonePoint(o)) > row.head * row.head)
        return 0;
    // Each limit works alone. k368 with 1 and 3 takes an object 0.8 higher and 2.5 away but
    // refuses one 1.2 higher at the same distance.
    if (row.localDy > 0.0f || row.localH > 0.0f) {
        float dy = 0.0f, h = 0.0f;
        Local(p, o->Position(), &dy, &h);
        if ((row.localDy > 0.0f && std::fabs(dy) > row.localDy) || (row.localH > 0.0f && h > row.localH))
            return 0;
    }
    // Runs after the shared tests, so it can count on the object unless the row is marked
    // kNoObject.
    if (row.extra != nullptr && !row.extra(p, o))
        return 0;
    // Left to the end because it is a collision query, which would be wasted on an offer that a
    // cheaper test refuses.
    if ((t & kSight) != 0 && p.OfferLineBlocked(o) != 0)
        return 0;

    switch (row.form) {
    case kFormR: m.Request(row.kind, pr, prio, row.callback, user); break;
    // A row without kMarkerTarget, such as k317, sends null as the object here.
    case kFormT: m.RequestObj(row.kind, pr, prio, row.callback, user, (t & kMarkerTarget) != 0 ? marker : nullptr); break;
    // The position is the caller's point if one was given, otherwise the object's own target
    // position.
    case kFormA: {
        D3DXVECTOR4 at;
        if (point != nullptr)
            at = D3DXVECTOR4(point[0], point[1], point[2], 1.0f);
        else
            o->GetTargetPos(&at);
        const float position[3] = {at.x, at.y, at.z};
        m.RequestAt(row.kind, pr, prio, row.callback, user, (t & kMarkerTarget) != 0 ? marker : o, position);
        break;
    }
    }
    // The offer is live this frame: its marker shows the prompt layer.
    et0011::RequestPrompt(marker);
    return 1;
}

// ---- callbacks
template <void (pl0000::*Entry)(cGameObj*)>
void Accept(std::uint32_t user)
{
    // The press can come after the object has gone. The lookup then gives null and nothing
    // happens, where a kept pointer would be stale.
    cGameObj* o = ResolveOfferHandle(user);
    pl0000* p = Player();
    if (o != nullptr && p != nullptr)
        (p->*Entry)(o);
}

// Ignores the handle, so it also works for handle 0. k400 uses it although its offer needs an
// object, so that object need not exist any more when the press comes.
template <void (pl0000::*Entry)()>
void AcceptNoObject(std::uint32_t)
{
    if (pl0000* p = Player())
        (p->*Entry)();
}

// Runs f on the living object with the player present.
template <typename F>
void WithObject(std::uint32_t user, F&& f)
{
    // The shared guard for callbacks that do more than call one entry point; f gets references and
    // needs no null checks.
    cGameObj* o = ResolveOfferHandle(user);
    pl0000* p = Player();
    if (o != nullptr && p != nullptr)
        f(*p, *o);
}

// Starts no player action; the acceptance is left on the object as promptAccepted.
void RaiseWord(std::uint32_t user)
{
    WithObject(user, [](pl0000&, cGameObj& o) { o.promptAccepted = 1; });
}

void RaiseWordFlagGauge(std::uint32_t user)
{
    WithObject(user, [](pl0000&, cGameObj& o) {
        o.promptAccepted = 1;
        // The gauge flag belongs to enemies only, so another kind of object just gets
        // promptAccepted.
        if (cEnemyObj* e = dynamic_cast<cEnemyObj*>(&o))
            e->SetGaugeFlagA();
    });
}

void Accept19B(std::uint32_t user)
{
    // Does not set promptAccepted, unlike the other callback for prompt 19 just above. The object
    // gets 60 on its no-damage timer and its pair timer is cleared.
    WithObject(user, [](pl0000&, cGameObj& o) {
        o.noDamageTimer = 60.0f;
        o.pairTimer = 0.0f;
        GameFlags::SetBits(18, 0x1000000u);
        // The release ends an enemy's stun as well (runs at the serial point).
        if (cEnemyObj* e = dynamic_cast<cEnemyObj*>(&o)) {
            e->stunTimer = 0.0f;
            e->SetGaugeFlagA();
        }
    });
}

// Puts time scale channels 1 to 3 back to normal speed; channel 0 is not touched.
void ChannelsToOne()
{
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::SetChannelScale(c, 1.0f);
}

void Accept44(std::uint32_t user)
{
    WithObject(user, [](pl0000&, cGameObj& o) {
        o.promptAccepted = 1;
        ChannelsToOne();
    });
}

// Shared by prompts 51 and 53. The hold is the player's own state, so no object is looked up.
void AcceptHoldBreak(std::uint32_t)
{
    if (pl0000* p = Player()) {
        p->mHoldState = 2;
        ChannelsToOne();
    }
}

void Accept102(std::uint32_t)
{
    // The player is only checked for presence. The object that made the offer is not looked up, so
    // the flag is set even if it has gone.
    if (Player() != nullptr)
        GameFlags::SetBits(18, 0x10000u);
}

void Accept324(std::uint32_t user)
{
    WithObject(user, [](pl0000& p, cGameObj& o) {
        // Read before SetAction, so the object is restarted with the same parameter that decides
        // the player's: 0 gives 0 and any other value gives 1.
        const int own = o.parameter;
        o.SetAction(cObj::kModeNormal, 15, 0, own);
        p.EnterAction324(own != 0 ? 1 : 0);
    });
}

void Accept245(std::uint32_t user)
{
    WithObject(user, [](pl0000& p, cGameObj& o) {
        o.promptAccepted = 1;
        p.EnterAction245(&o);
    });
}

void Accept367(std::uint32_t user)
{
    WithObject(user, [](pl0000& p, cGameObj& o) {
        // Test367 asked this when the offer was made, but the object may have finished between the
        // offer and the press.
        if (o.IsFinished() != 0)
            return;
        o.OnPlayerBound();
        p.EnterAction367(&o);
    });
}

// A thrown object caught: the player's action 372, the object batted away
// at its own next Update.
void Accept372(std::uint32_t user)
{
    WithObject(user, [](pl0000& p, cGameObj& o) {
        // Only a liftable object is sent the command; the player enters the action in either case.
        if (AsLiftable(&o) != nullptr)
            ObjCommandQueue::Push(&o, gm0110::kCommandBatAway, 1);
        p.EnterAction372(&o);
    });
}

// em0200's prompt point: the action against its owner (the point itself
// once the owner is gone), the point used at its next Update.
void Accept318(std::uint32_t user)
{
    WithObject(user, [](pl0000& p, cGameObj& o) {
        cGameObj* against = &o;
        if (gm0261* point = AsGm0261(&o)) {
            // Uses up the prompt point itself, while the player's action is aimed at its owner. An
            // object of another kind is its own target.
            point->EnterPairedAction(0, 0);
            if (cGameObj* owner = point->Owner())
                against = owner;
        }
        p.EnterAction318(against);
    });
}

// gm013a's wall starts the player's action with parameter 1.
constexpr std::uint32_t kWallGm013a = 0x5013a;

void Accept387(std::uint32_t user)
{
    WithObject(user, [](pl0000& p, cGameObj& o) {
        // The object enters its side first, and then the player's action starts against it.
        o.EnterPairedAction(3, 0);
        p.EnterAction387(&o, o.objId == kWallGm013a ? 1 : 0);
    });
}

void Accept124(std::uint32_t user)
{
    // The player starts no action here: the object enters its paired action and the global timer
    // is set.
    WithObject(user, [](pl0000&, cGameObj& o) {
        o.EnterPairedAction(3, 0);
        gPrompt124Timer = 120.0f;
    });
}

// The ride jump taken: while the vehicle is ridden, the short jump (kind 0)
// or the long one.
void Accept125(std::uint32_t)
{
    // The ride is checked again, as it may have ended since the prompt was offered.
    pl0000* p = Player();
    if (p == nullptr || p->rideVehicle.Get() == nullptr || p->rideActive == 0)
        return;
    p->rideJumpStarted = 1;
    p->SetAction(cObj::kModeNormal, 391, p->rideJumpKind == 0 ? 18 : 20, 1);
}

// ---- further tests of single offers
// The haul is not offered while the player holds a link: a hand press
// mashes the running haul and would take the offer again, starting it over.
bool TestNoLinkHeld(pl0000& p, cGameObj*)
{
    return p.pairedHold.linkedFrame == 0;
}

bool Test131(pl0000& p, cGameObj* o)
{
    // The target filter belongs to enemies, so any other object fails here.
    cEnemyObj* e = dynamic_cast<cEnemyObj*>(o);
    if (e == nullptr || e->GetTargetFilterA() == 0 || e->hp <= 0)
        return false;
    if (p.IsInteractionWindowOpen() == 0)
        return false;
    const D3DXMATRIX& a = p.RotationMatrix();
    const D3DXMATRIX& b = o->RotationMatrix();
    // The dot product of the two forward axes: 0.9 is about 26 degrees. Player and enemy must look
    // the same way, so a player facing the enemy head on is refused.
    if (a.m[2][0] * b.m[2][0] + a.m[2][1] * b.m[2][1] + a.m[2][2] * b.m[2][2] < 0.9f)
        return false;
    float dy = 0.0f, h = 0.0f;
    Local(p, o->Position(), &dy, &h);
    // A height within 0.2 and a distance below 3. With 0.1 and 2.9 the sum is 0.01 + 8.41 = 8.42,
    // under 9, so it passes.
    return dy > -0.2f && dy < 0.2f && dy * dy + h * h < 9.0f;
}

bool TestInteractPrompt(pl0000& p, cGameObj*)
{
    // Together with the row's gate B this comes to kGateEPlus, plus the interaction window and
    // free paired props.
    return p.mDoubleDamageFlag == 0 && p.mFormRequest != 4 && !(p.mLockOnHeld != 0 && p.mPartner != nullptr) &&
           p.mCarryPl0045On == 0 && p.frame.mInteractWindow != 0 && p.ArePairedPropsFree() != 0;
}

// Compares the up axes: 0.8 is about 37 degrees, so an object tilted further than that against the
// player is refused.
bool TestUpAxes(pl0000& p, cGameObj* o)
{
    const D3DXMATRIX& a = p.RotationMatrix();
    const D3DXMATRIX& b = o->RotationMatrix();
    return a.m[1][0] * b.m[1][0] + a.m[1][1] * b.m[1][1] + a.m[1][2] * b.m[1][2] >= 0.8f;
}

bool TestCanStart1(pl0000& p, cGameObj*) { return p.CanStartInteraction(1) != 0; }

// 100 is 10 squared. It is measured from the player's centre, where the row distances start at the
// position.
bool TestNearRootBone10(pl0000& p, cGameObj* o) { return Distance2(p.centre, RootBonePoint(o)) <= 100.0f; }

bool TestBattleEnded(pl0000&, cGameObj*) { return BattleIsOver() != 0 && GameFlags::Test(2, kWord2Bit9); }

bool TestRoomCarry(pl0000& p, cGameObj*) { return p.mRoomCarryEnable != 0; }

// The point 0.5 up on the object in the player's space.
bool TestCarryPoint(pl0000& p, cGameObj* o)
{
    // The rows that use this have kGateP, which checks nothing, so gate B and the interaction
    // window are tested here.
    if (!GateB(p) || !InteractReady(p))
        return false;
    float dy = 0.0f, h = 0.0f;
    Local(p, Through(o->Root().world, 0.0f, 0.5f, 0.0f), &dy, &h);
    return std::fabs(dy) <= 2.0f && h <= 3.5f;
}

bool Test398(pl0000& p, cGameObj* o) { return TestRoomCarry(p, o) && TestCarryPoint(p, o); }

// Its row has no gate. This is gate E without the carry condition, and without a need for the
// interaction window.
bool Test372(pl0000& p, cGameObj*) { return GateB(p) && p.mDoubleDamageFlag == 0 && p.mFormRequest != 4; }

// The object's root bone in the player's root-node space.
bool Test375(pl0000& p, cGameObj* o)
{
    // Working in the player's space makes this a box that turns with the player: 1.7 to each side,
    // 2 up and down, and from 0 to 3 ahead. An object behind has a negative z and fails.
    D3DXMATRIX inverse;
    MatrixInverse(&inverse, p.Root().world);
    const D3DXVECTOR4 b = RootBonePoint(o);
    const D3DXVECTOR4 l = Through(inverse, b.x, b.y, b.z);
    return l.x >= -1.7f && l.x <= 1.7f && l.y >= -2.0f && l.y <= 2.0f && l.z >= 0.0f && l.z <= 3.0f;
}

// The player's centre in the object's root-bone space.
bool Test376(pl0000& p, cGameObj* o)
{
    // The reverse of Test375: the box belongs to the object and the player must stand in it. x
    // runs from -4 to 0, so one side only is accepted. Without the bone the root node serves.
    const cModelNode* bone = o->GetBoneAt(0);
    D3DXMATRIX inverse;
    MatrixInverse(&inverse, bone != nullptr ? bone->world : o->Root().world);
    const D3DXVECTOR4 l = Through(inverse, p.centre.x, p.centre.y, p.centre.z);
    return l.x >= -4.0f && l.x <= 0.0f && std::fabs(l.y) <= 3.0f && std::fabs(l.z) <= 3.0f;
}

bool Test369(pl0000& p, cGameObj* o)
{
    D3DXMATRIX inverse;
    MatrixInverse(&inverse, o->Root().world);
    // The box lies on the object's positive z side and is only 0.5 high either way. The player
    // must also look within 60 degrees of the object.
    const D3DXVECTOR4 l = Through(inverse, p.centre.x, p.centre.y, p.centre.z);
    return l.x >= -2.0f && l.x <= 2.0f && l.y >= -0.5f && l.y <= 0.5f && l.z >= 0.0f && l.z <= 2.5f &&
           Faces(p, o->Position(), kThirdPi);
}

bool Test404(pl0000& p, cGameObj* o)
{
    const cModelNode* bone = o->GetBone(1);
    // The spot is 1.5 back along the bone's z axis, and the player's position must be within 1.2
    // of it, as 1.44 is 1.2 squared.
    const D3DXVECTOR4 point = Through(bone != nullptr ? bone->world : o->Root().world, 0.0f, 0.0f, -1.5f);
    return Distance2(p.Position(), point) <= 1.44f && Faces(p, o->Position(), kThirdPi);
}

bool Test367(pl0000& p, cGameObj* o)
{
    // Needs a partner with this one objId. CanStartInteraction(3) stands in for the gate that the
    // row leaves out.
    if (o->IsFinished() != 0 || p.mPartner == nullptr || p.mPartner->objId != kSpecialWeapon ||
        p.CanStartInteraction(3) == 0)
        return false;
    // The spot is on the front of one gimmick and on the back of the others. The player must be
    // within 1.5 of it, 2.25 being the square.
    const float z = o->objId == kForwardMarkerGimmick ? 1.5f : -1.0f;
    return Distance2(p.Position(), Through(o->Root().world, 0.0f, 0.0f, z)) <= 2.25f;
}

bool Test124(pl0000& p, cGameObj* o)
{
    // Both centres within 3, and the object anywhere in the half circle ahead of the player.
    return GateB(p) && InteractReady(p) && Distance2(p.centre, o->centre) <= 9.0f && Faces(p, o->centre, kHalfPi);
}

bool Test245(pl0000& p, cGameObj* o)
{
    if (GameFlags::Test(2, kWord2Bit245) || !GateB(p) || !InteractReady(p) || p.pickupDelay > 0.0f)
        return false;
    // While the partner has this objId, only another object with the same id is offered.
    if (o->objId != kSpecialWeapon && p.mPartner != nullptr && p.mPartner->objId == kSpecialWeapon)
        return false;
    float dy = 0.0f, h = 0.0f;
    Local(p, o->Position(), &dy, &h);
    // Measured along the player's axes: at most 1 up or down and 3 across.
    return std::fabs(dy) <= 1.0f && h <= 3.0f;
}

constexpr float kNoMarker = -1.0f;

// Pastes the text onto the method name, so ENTRY(382Alt2) names EnterAction382Alt2. The entry
// point is a template argument, which makes each result a plain function that takes just the
// handle.
#define ENTRY(n) &Accept<&pl0000::EnterAction##n>
#define ENTRY0(n) &AcceptNoObject<&pl0000::EnterAction##n>

// kind, prompt, priority, form, gate, tests, dist, face, head, marker, local dy, local h, callback, extra
const cOfferRow k282 = {10, 0, 4, kFormA, kGateE, kNoAutoPause | kSight, 0, 0, 4.5f, kNoMarker, 0, 0, ENTRY(282), &TestNoLinkHeld};
const cOfferRow k322 = {1, 3, 4, kFormA, kGateE, kSight | kNotForced | kRotatedMarker, 4, kHalfPi, 0, 3, 0, 0, ENTRY(322), nullptr};
const cOfferRow k131 = {11, 0, 4, kFormA, kGateE, kRules | kSight | kGrounded, 0, 0, 0, kNoMarker, 0, 0, ENTRY(131), &Test131};
// No gate and no rules: being within 10 of the object and 20 of its marker point is enough.
const cOfferRow k388 = {1, 90, 4, kFormA, kGateP, kMarkerTarget, 10, 0, 0, 3, 0, 0, ENTRY(388), nullptr};
const cOfferRow k295 = {2, 9, 9, kFormA, kGateEPlus, kRules | kSight | kScalePriority, 4, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(295), nullptr};
const cOfferRow k296 = {2, 10, 9, kFormA, kGateEPlus, kRules | kSight | kScalePriority, 4, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(296), nullptr};
const cOfferRow k297 = {2, 11, 9, kFormA, kGateEPlus, kRules | kSight | kScalePriority, 4, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(297), nullptr};
const cOfferRow k298 = {2, 12, 9, kFormA, kGateEPlus, kRules | kSight | kScalePriority, 4, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(298), nullptr};
const cOfferRow kInteract = {1, 87, 1, kFormR, kGateB, 0, 4, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(380), &TestInteractPrompt};
const cOfferRow k293 = {2, 5, 5, kFormA, kGateE, kRules | kGrounded, 4, 0, 0, kNoMarker, 0.4f, 0, ENTRY(293), &TestUpAxes};
// This row and the next use kRules236, so rule 5 does not stop them.
const cOfferRow k299 = {2, 13, 10, kFormA, kGateEPlus, kRules236, 0, 0, 0, kNoMarker, 0, 0, ENTRY(299), nullptr};
const cOfferRow k300 = {2, 14, 10, kFormA, kGateEPlus, kRules236, 0, 0, 0, kNoMarker, 0, 0, ENTRY(300), nullptr};
const cOfferRow k284 = {2, 15, 6, kFormA, kGateEPlus, kObjectAlive | kRules | kSight | kRotatedMarker, 0, 0, 3, 3, 0, 0, ENTRY(284), nullptr};
// Distances and marker height are off because OfferAction285 tests them itself against a second
// object. TestCanStart1 takes the place of a gate.
const cOfferRow k285 = {2, 86, 16, kFormT, kGateNone, kObjectAlive | kRules | kMarkerTarget, 0, 0, 0, kNoMarker, 0, 0, ENTRY(285), &TestCanStart1};
const cOfferRow k301 = {2, 16, 11, kFormA, kGateEPlus, kRules | kSight, 4, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(301), nullptr};
const cOfferRow k302 = {2, 17, 12, kFormA, kGateEPlus, kRules | kSight, 5, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(302), nullptr};
const cOfferRow k303 = {2, 18, 11, kFormA, kGateEPlus, kRules | kSight, 4, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(303), nullptr};
const cOfferRow k304 = {2, 19, 14, kFormA, kGateEPlus, kRules, 30, 0, 0, kNoMarker, 0, 0, ENTRY(304), nullptr};
// k304, k19B and k19C ask for the same prompt under the same conditions; only what happens on the
// press differs.
const cOfferRow k19B = {2, 19, 14, kFormA, kGateEPlus, kRules, 30, 0, 0, kNoMarker, 0, 0, &Accept19B, nullptr};
const cOfferRow k19C = {2, 19, 14, kFormA, kGateEPlus, kRules, 30, 0, 0, kNoMarker, 0, 0, &RaiseWordFlagGauge, nullptr};
const cOfferRow k305 = {2, 20, 16, kFormA, kGateE, kRules | kGrounded, 30, 0, 0, kNoMarker, 0, 0, ENTRY(305), nullptr};
const cOfferRow k306 = {2, 21, 12, kFormA, kGateEPlus, kRules | kSight, 4, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(306), nullptr};
const cOfferRow k307 = {2, 22, 11, kFormA, kGateEPlus, kRules, 10, kHalfPi, 0, kNoMarker, 0, 0, ENTRY(307), nullptr};

// Shortens rows without any geometry: the distances are 0 and the marker is off, so just the gate,
// the flags and the extra test decide.
cOfferRow Plain(int kind, int prompt, int priority, eForm form, eGate gate, std::uint32_t tests,
                ActionPromptManager::Callback callback, bool (*extra)(pl0000&, cGameObj*) = nullptr)
{
    return {static_cast<std::int16_t>(kind), static_cast<std::int16_t>(prompt), static_cast<std::int16_t>(priority),
            form, gate, tests, 0, 0, 0, kNoMarker, 0, 0, callback, extra};
}

const cOfferRow k308 = Plain(2, 23, 16, kFormA, kGateE, 0, ENTRY(308));
const cOfferRow k309 = Plain(2, 24, 16, kFormA, kGateE, 0, ENTRY(309));
const cOfferRow k310 = Plain(2, 25, 16, kFormA, kGateE, 0, ENTRY(310));
const cOfferRow k311 = Plain(2, 26, 16, kFormA, kGateE, 0, ENTRY(311));
const cOfferRow k312 = Plain(2, 27, 16, kFormA, kGateE, 0, ENTRY(312));
// From here to k317 the player must stand on the ground; the five rows above also take an airborne
// player.
const cOfferRow k313 = Plain(2, 28, 16, kFormA, kGateE, kGrounded, ENTRY(313));
const cOfferRow k314 = Plain(2, 29, 16, kFormA, kGateE, kGrounded, ENTRY(314));
const cOfferRow k315 = Plain(2, 30, 16, kFormA, kGateE, kGrounded, ENTRY(315));
const cOfferRow k316 = Plain(2, 31, 16, kFormA, kGateE, kGrounded, ENTRY(316));
const cOfferRow k317 = Plain(2, 32, 16, kFormT, kGateE, kGrounded, ENTRY(317));
// This row and the next show the same prompt and differ only in the entry point called.
const cOfferRow k448 = Plain(2, 34, 16, kFormR, kGateP, 0, ENTRY(448));
const cOfferRow k448b = Plain(2, 34, 16, kFormR, kGateP, 0, ENTRY(448Alt2));
const cOfferRow k318 = Plain(2, 35, 16, kFormT, kGateEPlus, kGrounded, &Accept318, &TestNearRootBone10);
const cOfferRow k329 = Plain(2, 37, 16, kFormR, kGateE, 0, ENTRY(329));
const cOfferRow k330 = Plain(2, 37, 16, kFormR, kGateE, 0, ENTRY(330));
const cOfferRow k331 = Plain(2, 38, 16, kFormR, kGateP, 0, ENTRY(331));
const cOfferRow k333 = Plain(2, 39, 16, kFormR, kGateP, 0, ENTRY(333));
const cOfferRow k335 = Plain(2, 42, 16, kFormR, kGateE, 0, ENTRY(335));
const cOfferRow k336 = Plain(2, 43, 16, kFormR, kGateE, 0, ENTRY(336));
const cOfferRow k44 = Plain(2, 44, 16, kFormR, kGateP, 0, &Accept44);
const cOfferRow k338 = Plain(2, 45, 16, kFormR, kGateEPlus, 0, ENTRY(338));
const cOfferRow k340 = Plain(2, 46, 16, kFormR, kGateEPlus, 0, ENTRY(340));
const cOfferRow k347 = Plain(2, 47, 16, kFormR, kGateEPlus, 0, ENTRY(347));
const cOfferRow k348 = Plain(2, 48, 16, kFormR, kGateE, kSight, ENTRY(348));
const cOfferRow k349 = Plain(2, 49, 16, kFormR, kGateE, kSight, ENTRY(349));
const cOfferRow k350 = Plain(2, 50, 16, kFormR, kGateE, 0, ENTRY(350));
const cOfferRow k51 = Plain(2, 51, 16, kFormR, kGateP, kNoObject, &AcceptHoldBreak);
const cOfferRow k354 = Plain(2, 52, 16, kFormR, kGateP, 0, ENTRY(354));
const cOfferRow k53 = Plain(2, 53, 16, kFormR, kGateP, kNoObject, &AcceptHoldBreak);
const cOfferRow k358 = Plain(2, 54, 16, kFormR, kGateP, 0, ENTRY(358));
const cOfferRow k55 = Plain(2, 55, 16, kFormR, kGateP, 0, &RaiseWord);
const cOfferRow k361 = Plain(2, 56, 16, kFormR, kGateP, 0, ENTRY(361));
const cOfferRow k362 = Plain(2, 57, 16, kFormR, kGateP, 0, ENTRY(362));
const cOfferRow k324 = Plain(2, 58, 16, kFormR, kGateP, 0, &Accept324);
const cOfferRow k365 = {2, 7, 5, kFormT, kGateE, kRules | kGrounded, 6, 0, 0, kNoMarker, 0, 0, ENTRY(365), nullptr};
const cOfferRow k33 = Plain(3, 33, 16, kFormR, kGateP, 0, &RaiseWord);
const cOfferRow k102 = Plain(19, 102, 18, kFormR, kGateP, 0, &Accept102);
// The gate lets everything through because Test245 checks the state itself. The prompt here is the
// ordinary one; OfferAction245 passes the final choice.
const cOfferRow k245 = {1, 81, 2, kFormA, kGateP, kSight | kMarkerTarget, 0, 0, 0, kNoMarker, 0, 0, &Accept245, &Test245};
const cOfferRow k374 = Plain(1, 83, 1, kFormR, kGateF, 0, ENTRY(374));
const cOfferRow k375 = Plain(1, 84, 4, kFormR, kGateF, 0, ENTRY(375), &Test375);
const cOfferRow k376 = Plain(1, 85, 4, kFormR, kGateBInteract, 0, ENTRY(376), &Test376);
const cOfferRow k378 = Plain(1, 87, 1, kFormR, kGateF, 0, ENTRY(378));
const cOfferRow k379 = Plain(1, 87, 1, kFormR, kGateF, 0, ENTRY(379));
const cOfferRow k382 = Plain(1, 129, 1, kFormR, kGateF, 0, ENTRY(382));
const cOfferRow k382b = Plain(1, 129, 1, kFormR, kGateF, 0, ENTRY(382Alt2));
const cOfferRow k382c = Plain(1, 87, 1, kFormR, kGateF, 0, ENTRY(382Alt3));
const cOfferRow k384 = Plain(1, 87, 3, kFormR, kGateF, 0, ENTRY(384));
const cOfferRow k385 = Plain(1, 89, 1, kFormR, kGateF, 0, ENTRY(385));
const cOfferRow k9 = Plain(1, 92, 0, kFormR, kGateF, kNoObject, ENTRY0(9), &TestBattleEnded);
const cOfferRow k367 = {1, 114, 1, kFormT, kGateNone, kMarkerTarget | kNoMarkerReach, 0, 0, 0, 2, 0, 0, &Accept367, &Test367};
// The only row that limits both local height and local distance.
const cOfferRow k368 = {1, 115, 1, kFormT, kGateF, kMarkerTarget, 0, 0, 0, 2, 1, 3, ENTRY(368), nullptr};
const cOfferRow k369 = Plain(1, 116, 1, kFormR, kGateF, 0, ENTRY(369), &Test369);
// Holds no geometry on purpose: OfferAction370 fills the limits into a copy for each call.
const cOfferRow k370 = Plain(1, 131, 1, kFormR, kGateF, 0, ENTRY(370));
const cOfferRow k371 = {1, 89, 1, kFormT, kGateF, kMarkerTarget | kNoMarkerReach, 0, 0, 0, 5, 0, 0, ENTRY(371), nullptr};
// Shares prompt 89 with k371 but has priority 16 instead of 1 and no gate, so it does not need the
// neutral stance.
const cOfferRow k372 = {1, 89, 16, kFormT, kGateNone, kMarkerTarget | kNoMarkerReach, 0, 0, 0, 5, 0, 0, &Accept372, &Test372};
const cOfferRow k387 = Plain(1, 121, 1, kFormR, kGateF, 0, &Accept387);
const cOfferRow k404 = Plain(1, 88, 1, kFormR, kGateF, 0, ENTRY(404), &Test404);
const cOfferRow k397 = Plain(1, 117, 16, kFormR, kGateP, kNoObject, ENTRY0(397), &TestRoomCarry);
const cOfferRow k398 = Plain(1, 118, 2, kFormR, kGateP, 0, ENTRY(398), &Test398);
const cOfferRow k399 = Plain(1, 119, 16, kFormR, kGateP, kNoObject, ENTRY0(399));
// The object is needed to make the offer, for its position, but not to carry it out.
const cOfferRow k400 = Plain(1, 120, 2, kFormR, kGateP, 0, ENTRY0(400), &TestCarryPoint);
const cOfferRow k401 = Plain(1, 121, 16, kFormR, kGateF, kNoObject, ENTRY0(401));
const cOfferRow k124 = Plain(1, 124, 1, kFormR, kGateNone, 0, &Accept124, &Test124);
const cOfferRow k125 = Plain(14, 125, 16, kFormR, kGateP, kNoObject, &Accept125);
// This row and the next two have no callback: they show a prompt and start nothing themselves.
const cOfferRow k95 = Plain(1, 95, 17, kFormR, kGateNone, kNoObject, nullptr);
const cOfferRow k130 = Plain(1, 130, 17, kFormR, kGateNone, kNoObject, nullptr);
const cOfferRow k132 = Plain(14, 132, 17, kFormR, kGateNone, kNoObject, nullptr);

#undef ENTRY
#undef ENTRY0

// Goes straight to the manager, past the gates, the rules and the scripted control check in Offer.
void Show(int prompt) { gActionPromptManager.Show(prompt, kShowPriority); }

void ShowWithPlayer(int prompt)
{
    if (Player() != nullptr)
        Show(prompt);
}

} // namespace

// Serials stand in for pointers because a request can outlive its object. 0 is kept for no object.
std::uint32_t OfferHandle(const cObj* object) { return object != nullptr ? object->serial : 0; }

cGameObj* ResolveOfferHandle(std::uint32_t handle)
{
    cObj* o = ObjManager::FindBySerial(handle);
    // The flag proves that the object is a cGameObj, which the unchecked cast below depends on. A
    // retired object counts as gone although the manager still finds it.
    if (o == nullptr || o->IsRetired() || (o->flags.load() & cObj::kFlagGameObj) == 0)
        return nullptr;
    return static_cast<cGameObj*>(o);
}

// ---- the player's shared tests

int pl0000::CanStartInteraction(int kind)
{
    // These conditions hold for every kind. They are those of gate B plus the scripted control
    // flag and the form's own interaction block.
    if (ScriptControl() || mode == kModeEvent || frame.mHurtFlag != 0 || frame.mActionBusy != 0 || InteractionBlocked() ||
        formFrame.interactionBlock != 0 || frame.forcedActionFrame != 0)
        return 0;
    const bool window = frame.mInteractWindow != 0 && frame.moves.mNeutralMove != 0;
    switch (kind) {
    // The mildest kind: it asks neither for the interaction window nor for solid ground, and it
    // ignores lock-on.
    case 1: return mDoubleDamageFlag == 0 && mFormRequest != 4 ? 1 : 0;
    case 2:
    case 3:
        // Kinds 2 and 3 need the ground; 4 and 5 below have the same conditions without it.
        if (!window || IsGrounded() == 0 || action == kActionFall)
            return 0;
        return mLockOnHeld != 0 ? 0 : 1;
    case 4:
    case 5:
        if (!window)
            return 0;
        return mLockOnHeld != 0 ? 0 : 1;
    case 6:
        if (mDoubleDamageFlag != 0 || mFormRequest == 4)
            return 0;
        return mCarryPl0045On == 0 ? 1 : 0;
    // An unknown kind gets the strict set, the same as kGateEPlus, and is not refused outright.
    default:
        if (mDoubleDamageFlag != 0 || mFormRequest == 4 || (mLockOnHeld != 0 && mPartner != nullptr) ||
            mCarryPl0045On != 0)
            return 0;
        return 1;
    }
}

int pl0000::OfferLineBlocked(cGameObj* object)
{
    // No object means nothing in the way, so a caller must check for null itself if that matters.
    if (object == nullptr)
        return 0;
    // Both ends are raised by 1 along each root's own up axis, so the segment does not run along
    // the floor at their feet.
    const D3DXVECTOR4 a = Through(Root().world, 0.0f, 1.0f, 0.0f);
    const D3DXVECTOR4 b = Through(object->Root().world, 0.0f, 1.0f, 0.0f);
    cColInfo info;
    return ColQueryThreadSegment(&info, a, b, 0, 0, &colOwner) != 0 ? 1 : 0;
}

// ---- the offers

void OfferAction282(cGameObj* o) { Offer(k282, o, nullptr); }
void OfferAction322(cGameObj* o, cGameObj* marker) { Offer(k322, o, marker); }
void OfferAction131(cGameObj* o) { Offer(k131, o, nullptr); }
void OfferAction388(cGameObj* o, cGameObj* marker) { Offer(k388, o, marker); }
void OfferAction295(cGameObj* o) { Offer(k295, o, nullptr); }
void OfferAction296(cGameObj* o) { Offer(k296, o, nullptr); }
void OfferAction297(cGameObj* o) { Offer(k297, o, nullptr); }
void OfferAction298(cGameObj* o) { Offer(k298, o, nullptr); }
void OfferPlayerInteractPrompt(cGameObj* o) { Offer(kInteract, o, nullptr); }

// Lets callers pick an offer by the action number. Only 284, 285 and 388 use the marker, and a
// number that is not listed is ignored without a message.
void pl0000::OfferEnemyAction(int action, cGameObj* enemy, cGameObj* marker)
{
    switch (action) {
    case 131: OfferAction131(enemy); break;
    case 318: OfferAction318(enemy); break;
    case 282: OfferAction282(enemy); break;
    case 295: OfferAction295(enemy); break;
    case 296: OfferAction296(enemy); break;
    case 297: OfferAction297(enemy); break;
    case 284: OfferStunnedHoldPrompt(enemy, marker); break;
    // The weapon strike on a piece the enemy holds out (the piece given as
    // the marker), no marker of its own.
    case 285: OfferAction285(enemy, marker, nullptr); break;
    case 298: OfferAction298(enemy); break;
    case 301: OfferAction301(enemy); break;
    case 302: OfferPlayerGaugePrompt(enemy); break;
    case 303: OfferAction303(enemy); break;
    case 307: OfferAction307(enemy); break;
    case 350: OfferAction350(enemy); break;
    case 354: OfferAction354(enemy); break;
    case 358: OfferAction358(enemy); break;
    case 380: OfferPlayerInteractPrompt(enemy); break;
    case 388: OfferAction388(enemy, marker); break;
    default: break;
    }
}
void OfferLiftableObject(cGameObj* o)
{
    pl0000* p = Player();
    if (o == nullptr || p == nullptr)
        return;
    // Kind 2 also demands the ground and the neutral stance, so the offer stays silent in the air.
    if (p->CanStartInteraction(2) == 0)
        return;
    const std::uint32_t handle = OfferHandle(o);
    // An object is offered again and again while the player is near, so the message is printed
    // only when the handle changes.
    if (handle != p->liftOfferHandle)
        HwDebugPrint("[pl0000] lift offered: object %05x serial %u\n", o->objId, handle);
    p->liftOfferHandle = handle;
    // The lift is the draw to the object (371).
    OfferAction371(o, nullptr);
}

void pl0000::OfferLiftable(cGameObj* object)
{
    OfferLiftableObject(object);
}
void OfferAction293(cGameObj* o) { Offer(k293, o, nullptr); }
void OfferAction299(cGameObj* o) { Offer(k299, o, nullptr); }
void OfferAction300(cGameObj* o) { Offer(k300, o, nullptr); }
void OfferAction284(cGameObj* o, cGameObj* marker) { Offer(k284, o, marker); }
void OfferAction285(cGameObj* o, cGameObj* headObject, cGameObj* marker)
{
    // The marker sits above the second object, whose root bone also serves
    // the head test.
    pl0000* p = Player();
    // Checked here because the second object's matrix is read before Offer would make its own null
    // check.
    if (o == nullptr || headObject == nullptr || p == nullptr || o->hp < 1)
        return;
    const D3DXVECTOR4 point = Through(headObject->Root().world, 0.0f, 1.0f, 0.0f);
    // Placed before the distance checks, so the marker follows the second object even while no
    // offer is made.
    if (marker != nullptr)
        et0011::Place(marker, point, nullptr, 0);
    // The limits are 20 from the player to the marker point and 5 from 3 above the player's root
    // to the second object's root bone, 25 being 5 squared.
    if (Distance2(point, p->Position()) > kMarkerReach * kMarkerReach ||
        Distance2(Through(p->Root().world, 0.0f, 3.0f, 0.0f), RootBonePoint(headObject)) > 25.0f)
        return;
    Offer(k285, o, marker);
}
void OfferAction301(cGameObj* o) { Offer(k301, o, nullptr); }
void OfferAction302(cGameObj* o) { Offer(k302, o, nullptr); }
void OfferAction303(cGameObj* o) { Offer(k303, o, nullptr); }
void OfferAction304(cGameObj* o) { Offer(k304, o, nullptr); }
void OfferPrompt19B(cGameObj* o) { Offer(k19B, o, nullptr); }
void OfferPrompt19C(cGameObj* o) { Offer(k19C, o, nullptr); }
void OfferAction305(cGameObj* o) { Offer(k305, o, nullptr); }
void OfferAction306(cGameObj* o) { Offer(k306, o, nullptr); }
void OfferAction307(cGameObj* o) { Offer(k307, o, nullptr); }
void OfferAction308(cGameObj* o, const float point[3]) { Offer(k308, o, nullptr, point); }
void OfferAction309(cGameObj* o, const float point[3]) { Offer(k309, o, nullptr, point); }
void OfferAction310(cGameObj* o, const float point[3]) { Offer(k310, o, nullptr, point); }
void OfferAction311(cGameObj* o, const float point[3]) { Offer(k311, o, nullptr, point); }
void OfferAction312(cGameObj* o, const float point[3]) { Offer(k312, o, nullptr, point); }
void OfferAction313(cGameObj* o, const float point[3]) { Offer(k313, o, nullptr, point); }
void OfferAction314(cGameObj* o, const float point[3]) { Offer(k314, o, nullptr, point); }
void OfferAction315(cGameObj* o, const float point[3]) { Offer(k315, o, nullptr, point); }
void OfferAction316(cGameObj* o, const float point[3]) { Offer(k316, o, nullptr, point); }
void OfferAction317(cGameObj* o) { Offer(k317, o, nullptr); }
void OfferAction448(cGameObj* o) { Offer(k448, o, nullptr); }
void OfferAction448Alt2(cGameObj* o) { Offer(k448b, o, nullptr); }
void OfferAction318(cGameObj* o) { Offer(k318, o, nullptr); }
void OfferAction329(cGameObj* o) { Offer(k329, o, nullptr); }
void OfferAction330(cGameObj* o) { Offer(k330, o, nullptr); }
void OfferAction331(cGameObj* o) { Offer(k331, o, nullptr); }
void OfferAction333(cGameObj* o) { Offer(k333, o, nullptr); }
void OfferAction335(cGameObj* o) { Offer(k335, o, nullptr); }
void OfferAction336(cGameObj* o) { Offer(k336, o, nullptr); }
void OfferPrompt44(cGameObj* o) { Offer(k44, o, nullptr); }
void OfferAction338(cGameObj* o) { Offer(k338, o, nullptr); }
void OfferAction340(cGameObj* o) { Offer(k340, o, nullptr); }
void OfferAction347(cGameObj* o) { Offer(k347, o, nullptr); }
void OfferAction348(cGameObj* o) { Offer(k348, o, nullptr); }
void OfferAction349(cGameObj* o) { Offer(k349, o, nullptr); }
void OfferAction350(cGameObj* o) { Offer(k350, o, nullptr); }
void OfferPrompt51() { Offer(k51, nullptr, nullptr); }
void OfferAction354(cGameObj* o) { Offer(k354, o, nullptr); }
void OfferPrompt53() { Offer(k53, nullptr, nullptr); }
void OfferAction358(cGameObj* o) { Offer(k358, o, nullptr); }
void OfferPrompt55(cGameObj* o) { Offer(k55, o, nullptr); }
void OfferAction361(cGameObj* o) { Offer(k361, o, nullptr); }
void OfferAction362(cGameObj* o) { Offer(k362, o, nullptr); }
void OfferAction324(cGameObj* o) { Offer(k324, o, nullptr); }
void OfferAction365(cGameObj* o) { Offer(k365, o, nullptr); }
void OfferPrompt33(cGameObj* o)
{
    // A retired object makes no offer, since the callback could no longer resolve its handle.
    if (o != nullptr && !o->IsRetired())
        Offer(k33, o, nullptr);
}
void OfferPrompt102(cGameObj* o) { Offer(k102, o, nullptr); }

void OfferAction245(cGameObj* o, cGameObj* marker)
{
    if (o == nullptr)
        return;
    // The marker on the ground below the root bone, within 20 of the player.
    const D3DXVECTOR4 bone = RootBonePoint(o);
    const D3DXMATRIX& r = o->RotationMatrix();
    // The segment runs from 0.5 above the bone to 3.5 below it along the object's up axis, 4 in
    // all. Starting above the bone still finds the ground when the bone lies level with it or
    // slightly under.
    const D3DXVECTOR4 from = bone + D3DXVECTOR4(r.m[1][0] * 0.5f, r.m[1][1] * 0.5f, r.m[1][2] * 0.5f, 0.0f);
    const D3DXVECTOR4 to = bone - D3DXVECTOR4(r.m[1][0] * 3.5f, r.m[1][1] * 3.5f, r.m[1][2] * 3.5f, 0.0f);
    // The fallback when no ground is hit: the marker point stays at the object's root.
    D3DXVECTOR4 point(o->Root().world.m[3][0], o->Root().world.m[3][1], o->Root().world.m[3][2], 1.0f);
    cColInfo info;
    // Raised by 0.05 so that the marker does not lie exactly in the ground surface.
    if (ColQueryThreadSegment(&info, from, to, 0, 0, nullptr) != 0)
        point = D3DXVECTOR4(info.position.x, info.position.y + 0.05f, info.position.z, 1.0f);
    pl0000* p = Player();
    // The row has no marker height, so Offer skips its own reach check and this one replaces it.
    if (p == nullptr || Distance2(point, p->Position()) > kMarkerReach * kMarkerReach)
        return;
    if (marker != nullptr)
        et0011::Place(marker, point, o, 2);
    Offer(k245, o, marker, nullptr, o->objId == kSpecialWeapon ? 82 : 81);
}
void OfferAction374(cGameObj* o) { Offer(k374, o, nullptr); }
void OfferAction375(cGameObj* o) { Offer(k375, o, nullptr); }
void OfferAction376(cGameObj* o) { Offer(k376, o, nullptr); }
void OfferAction378(cGameObj* o) { Offer(k378, o, nullptr); }
void OfferAction379(cGameObj* o) { Offer(k379, o, nullptr); }
void OfferAction382(cGameObj* o) { Offer(k382, o, nullptr); }
void OfferAction382Alt2(cGameObj* o) { Offer(k382b, o, nullptr); }
void OfferAction382Alt3(cGameObj* o) { Offer(k382c, o, nullptr); }
void OfferAction384(cGameObj* o) { Offer(k384, o, nullptr); }
void OfferAction385(cGameObj* o) { Offer(k385, o, nullptr); }
void OfferAction9() { Offer(k9, nullptr, nullptr); }
void OfferAction367(cGameObj* o, cGameObj* marker)
{
    // The marker 2 forward on gimmick 0x5011c, 2 back on the others.
    if (o != nullptr && marker != nullptr) {
        const float z = o->objId == kForwardMarkerGimmick ? 2.0f : -2.0f;
        et0011::Place(marker, Through(o->Root().world, 0.0f, 2.0f, z), nullptr, 0);
    }
    Offer(k367, o, marker);
}
void OfferAction368(cGameObj* o, cGameObj* marker) { Offer(k368, o, marker); }
void OfferAction369(cGameObj* o) { Offer(k369, o, nullptr); }
int OfferAction370(cGameObj* o, float heightLimit, float radius, float angleLimit)
{
    // A copy, so one caller's limits never reach the next. A limit of 0 switches its test off, and
    // the result tells the caller whether the request was made.
    cOfferRow row = k370;
    row.localDy = heightLimit;
    row.localH = radius;
    row.face = angleLimit;
    return Offer(row, o, nullptr);
}
void OfferAction371(cGameObj* o, cGameObj* marker) { Offer(k371, o, marker); }
void OfferAction372(cGameObj* o, cGameObj* marker) { Offer(k372, o, marker); }
void OfferAction387(cGameObj* o) { Offer(k387, o, nullptr); }
void OfferAction404(cGameObj* o) { Offer(k404, o, nullptr); }
void OfferAction397() { Offer(k397, nullptr, nullptr); }
void OfferAction398(cGameObj* o) { Offer(k398, o, nullptr); }
void OfferAction399() { Offer(k399, nullptr, nullptr); }
void OfferAction400(cGameObj* o) { Offer(k400, o, nullptr); }
void OfferAction401() { Offer(k401, nullptr, nullptr); }
void OfferPrompt124(cGameObj* o) { Offer(k124, o, nullptr); }
void OfferPrompt125() { Offer(k125, nullptr, nullptr); }
void OfferPrompt95()
{
    // The player is read only to choose between prompts 94 and 95; without one, Offer returns
    // before it makes a request.
    const pl0000* p = Player();
    Offer(k95, nullptr, nullptr, nullptr, p != nullptr && p->altPickup != 0 ? 94 : 95);
}
void OfferPrompt130() { Offer(k130, nullptr, nullptr); }
void OfferPrompt132() { Offer(k132, nullptr, nullptr); }

// These prompts are shown even when there is no player, unlike the last three below.
void ShowActionPrompt62() { Show(62); }
void ShowActionPrompt63() { Show(63); }
void ShowActionPrompt64() { Show(64); }
void ShowActionPrompt65() { Show(65); }
void ShowActionPrompt66() { Show(66); }
void ShowActionPrompt67() { Show(67); }
void ShowActionPrompt68() { Show(68); }
void ShowActionPrompt69() { Show(69); }
void ShowActionPrompt72() { Show(72); }
void ShowActionPrompt79() { Show(79); }
void ShowActionPrompt80() { Show(80); }
void ShowActionPrompt106() { Show(106); }
void ShowActionPrompt107() { Show(107); }
void ShowActionPrompt111() { Show(111); }
void ShowActionPrompt74() { ShowWithPlayer(74); }
void ShowActionPrompt122() { ShowWithPlayer(122); }
void ShowActionPrompt123() { ShowWithPlayer(123); }
