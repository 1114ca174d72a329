// The large-enemy fights (34, 37, 38, 45, 46, 49): the view itself turns toward
// a point on the enemy, and pitch, height lift and distance come from a
// situation that the enemy's words decide each frame (45 and 46 keep their
// distance band and 49 its flank side in SubModeStep). Without the enemy (or the
// gimmick's ride) the view turn is skipped or the automatic yaw runs.

#include "camera/CameraFollowMath.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCameraRecord.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr int kStageWord = 18;
constexpr std::uint32_t kBoneAim = 0x400000, kLowView = 0x2000000, kHighView = 0x4000000, kRideNear = 0x8000000;
constexpr std::uint32_t kKindEm00b0 = 0x200b0, kKindEm00d0 = 0x200d0, kKindEm0300 = 0x20300;
constexpr float kAside = Degrees(60.0f);
constexpr float kWideFovy = Degrees(40.0f);

// Sub-mode 46: the bands (squared horizontal distances) and their rules.
constexpr float kBandOut = 225.0f, kBandIn = 169.0f, kBandNear = 64.0f, kBandNearOut = 100.0f;
struct cBandRule {
    float pitch, height, distance;
};
// Bands 0, 1 and 2, the special word (5), the dead enemy.
constexpr cBandRule kBandFar{Degrees(10.0f), 0.5f, 8.0f}, kBandClose{Degrees(-10.0f), 1.8f, 15.0f};
constexpr cBandRule kBandSpecial{Degrees(15.0f), 1.5f, 10.0f}, kBandDead{Degrees(-5.0f), 1.5f, 25.0f};
// Lies outside bands 0 to 2 on purpose: once the special word clears, the band is chosen afresh
// with the entry thresholds.
constexpr int kBandSpecialStep = 5;

// Sub-mode 49's stage flags S1..S8 (0-7).
enum eFlank { kFar, kSideA, kSideB, kSideC, kWide, kFlank, kHighA, kHighB, kFlanks };
constexpr float kQuarter = Degrees(45.0f), kFlankFlip = Degrees(3.0f);

// Sub-mode 45: the bands (squared horizontal distances), the situations
// its words give (in the order they are tested; later wins) and the view
// of each situation.
constexpr float kBands45Out = 900.0f, kBands45In = 625.0f, kBands45Near = 225.0f, kBands45NearOut = 400.0f;
constexpr std::uint32_t kKindEm0100 = 0x20100;
constexpr std::uint32_t kFilterFlag = 0x40000, kSecondLinkView = 0x80000;
constexpr int kFilterSituation = 14, kLinkSituation = 11, kAboveSituation = 3, kMarkSituation = 8;
constexpr int kWideSituation = 10, kQuickSituation = 13, kNoTurnA = 7, kNoTurnB = 8;
constexpr float kAboveHeight = 20.0f;
constexpr const int (&kStageSituations)[cObjCameraRecord::kBossStages] = cObjCameraRecord::kBossStageSituations;
// Has to cover each situation number that can reach kSituationViews, those in kBossStageSituations
// included, since the number is used as the index.
constexpr int kSituations45 = 18;
constexpr cBandRule kSituationViews[kSituations45] = {
    {Degrees(15.0f), 0.5f, 6.0f},   {Degrees(5.0f), 2.5f, 16.0f},   {0.0f, 3.5f, 20.0f},
    {0.0f, 0.5f, 10.0f},            {Degrees(30.0f), 0.0f, 4.0f},   {Degrees(15.0f), 1.5f, 10.0f},
    {Degrees(23.0f), 0.5f, 4.0f},   {Degrees(-20.0f), 0.0f, 20.0f}, {Degrees(-30.0f), 0.0f, 40.0f},
    {Degrees(-5.0f), 1.0f, 20.0f},  {Degrees(5.0f), 0.5f, 8.0f},    {Degrees(-20.0f), 0.0f, 20.0f},
    {Degrees(-15.0f), 2.0f, 20.0f}, {Degrees(15.0f), 0.5f, 4.0f},   {Degrees(-20.0f), 0.0f, 20.0f},
    {Degrees(-15.0f), 1.5f, 12.0f}, {Degrees(-5.0f), 1.5f, 12.0f},  {Degrees(-15.0f), 3.0f, 25.0f},
};
// Situation 3 while the filter answers yes.
constexpr cBandRule kAboveFiltered{Degrees(-30.0f), 0.5f, 30.0f};
constexpr float kWideAside = Degrees(10.0f), kWideFovy45 = Degrees(50.0f);

bool Word18(std::uint32_t mask) { return GameFlags::Test(kStageWord, mask); }

// The translation sits in the fourth row of a D3DX matrix.
D3DXVECTOR3 BoneOrigin(const cModelNode& n) { return D3DXVECTOR3(n.world._41, n.world._42, n.world._43); }

// Rises from 0 at 5 units to 1 at 10; at 7.5 units it is 0.5.
float FlankFactor(float f) { return Clamp((f - 5.0f) * 0.2f, 0.0f, 1.0f); }

} // namespace

// The pitch part shared by these handlers. The bias is zeroed before UpdateAngles so that none
// left by another sub-mode enters the angles.
void cCamera::LargeEnemyPitch(float g, float h, float rate)
{
    PitchStep(g, rate);
    pitchSettling = 1;
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;
    UpdateAngles();
    SetHeightParams(h, 0.1f, 0.05f);
}

float cCamera::BearingInFrame(const D3DXVECTOR3& from, const D3DXVECTOR3& to) const
{
    return Bearing(ToFrame(Point(to)) - ToFrame(Point(from)));
}

void cCamera::FollowGimmickBoss()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    const cObjCameraRecord& g = Gm0180RecordOf(specialEnemy);
    // A ride object with a bone 0 selects the ride view below; without one the ordinary follow
    // runs with the automatic yaw.
    const cModelNode* bone = g.rideObject != nullptr ? g.rideObject->GetBone(0) : nullptr;
    if (bone != nullptr) {
        // While riding, the eye goal is the eye already shown and only the target moves, to the
        // bone. The angles are not updated, and the return skips distance and obstruction
        // handling.
        NewEye = view_.GetEye();
        NewTarget = Point(BoneOrigin(*bone), view_.GetTarget().w);
        FollowLag[kLagTargetXZ] = FollowLag[kLagTargetY] = 8.0f;
        TargetFovy = kWideFovy;
        UpdateUpVector();
        BindPlayer();
        return;
    }
    ApplyManualRotation();
    AutoYaw();
    const bool near = Word18(kRideNear);
    LargeEnemyPitch(Degrees(5.0f), near ? 1.0f : 0.8f, 0.05f);
    const float z = localEyeOffset.z;
    // A temporary offset for PlaceFollowTarget alone. It is put back at once, because the calls
    // that follow use the member too.
    localEyeOffset.z = 0.4f;
    PlaceFollowTarget();
    localEyeOffset.z = z;
    UpdateGoalDistance();
    PlaceFollowEyeFromAngles(0);
    TargetDistance = near ? 7.0f : 4.0f;
    UpdateFollowLag();
    ResolveObstruction(3);
}

void cCamera::FollowEnemyPhase(int subMode)
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    const D3DXVECTOR3 P = Centre(player);
    ApplyManualRotation();
    const float view = GetViewYaw();
    bool near = false;
    if (enemy != nullptr) {
        const D3DXVECTOR3 d = Xyz(enemy->Position()) - P;
        // Within 8 units horizontally, and only in sub-mode 38; in 37 near stays false.
        near = subMode == 38 && d.x * d.x + d.z * d.z < 64.0f;
        float Y = BearingInFrame(P, Xyz(SubTargetPos(*enemy)));
        int side = 0; // +1 / -1 across the bone's axis (37)
        const cModelNode* bone = subMode == 37 && Word18(kBoneAim) ? enemy->GetBone(18) : nullptr;
        if (bone != nullptr) {
            const D3DXVECTOR3 O = BoneOrigin(*bone);
            // The bearing of the bone's negative x axis is compared with that of the player, both
            // seen from the bone, to tell on which side the player stands. The view then aims at a
            // right angle to the axis: axis 0 and player 30 degrees give side 1 and Y = -90.
            const D3DXVECTOR3 Q = TransformPoint(D3DXVECTOR3(-2.0f, 0.0f, 0.0f), bone->world);
            const float a3 = BearingInFrame(O, Q), p = BearingInFrame(O, P);
            side = WrapAngle(p - a3) > 0.0f ? 1 : -1;
            Y = WrapAngle(side > 0 ? a3 - kPi * 0.5f : a3 + kPi * 0.5f);
        } else if (specialDistanceTime > 0.0f) {
            // While the special distance runs, the aim stops 60 degrees short of the enemy on the
            // side the view comes from: view 0 and bearing 100 give 40.
            Y = WrapAngle(WrapAngle(Y - view) > 0.0f ? Y - kAside : Y + kAside);
        }
        const float e = WrapAngle(Y - view);
        if (std::fabs(e) > Degrees(10.0f)) {
            float step = e * 0.02f;
            // The side fixes the turning direction, even if that is the long way round. An error
            // of -40 degrees gives a step of -0.8, which side 1 makes +0.8.
            if (side != 0)
                step = side > 0 ? std::fabs(step) : -std::fabs(step);
            TargetYaw = WrapAngle(TargetYaw + Clamp(step, -kDegree, kDegree));
        }
    }
    float g = Degrees(-13.0f);
    if (subMode == 38) {
        g = Degrees(-15.0f);
        if (Word18(kHighView))
            g = Degrees(5.0f);
        // Tested after the high view, so the low view or a near enemy wins when both hold.
        if (Word18(kLowView) || near)
            g = Degrees(-15.0f);
    }
    LargeEnemyPitch(g, 0.5f);
    PlaceFollowTarget();
    UpdateGoalDistance();
    // Comes after UpdateGoalDistance so that the fixed distance is the one that stands.
    TargetDistance = subMode == 37 ? 8.0f : near ? 10.0f : 7.0f;
    PlaceFollowEyeFromAngles(0);
    if (subMode == 38 && Word18(kHighView) && !Word18(kLowView))
        TargetFovy = kWideFovy;
    UpdateFollowLag();
    ResolveObstruction(0);
    UpdateUpVector();
}

void cCamera::FollowEnemyBandsAlt()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    bool dead = false;
    if (enemy != nullptr) {
        const D3DXVECTOR3 d = Xyz(enemy->Position()) - Centre(player);
        const float d2 = d.x * d.x + d.z * d.z;
        int band = SubModeStep;
        // Each band is left at a greater distance than it is entered: band 1 is entered below 13
        // units and left above 15, band 2 entered below 8 and left above 10. At 14 units band 0
        // stays 0 and band 1 stays 1, so the view does not flicker at an edge.
        if (band == 1) {
            band = d2 > kBandOut ? 0 : d2 < kBandNear ? 2 : 1;
        } else if (band == 2) {
            band = d2 > kBandOut ? 0 : d2 > kBandNearOut ? 1 : 2;
        } else {
            band = d2 < kBandNear ? 2 : d2 < kBandIn ? 1 : 0;
        }
        const cObjCameraRecord* record = enemy->CameraRecord();
        if (KindOf(enemy) == kKindEm00b0 && record != nullptr && record->special != 0)
            band = kBandSpecialStep;
        // Stored only with an enemy present. Without one the last band goes on choosing the rule.
        SubModeStep = band;
        dead = enemy->hp < 1;
    }
    ApplyManualRotation();
    if (enemy != nullptr)
        TurnToBearing(BearingInFrame(Centre(player), Xyz(SubTargetPos(*enemy))), GetViewYaw(), 0.1f, kDegree,
                      Degrees(5.0f));
    const int band = SubModeStep;
    // Death comes first, then the special word. Bands 1 and 2 share one view, so telling them
    // apart only affects when the band changes.
    const cBandRule& rule = dead                          ? kBandDead
                            : band == kBandSpecialStep    ? kBandSpecial
                            : band == 1 || band == 2      ? kBandClose
                                                          : kBandFar;
    LargeEnemyPitch(rule.pitch, rule.height);
    PlaceFollowTarget();
    TargetFovy = kWideFovy;
    UpdateGoalDistance();
    TargetDistance = rule.distance;
    if (dead)
        SetDistanceRates(5.0f, 5.0f);
    PlaceFollowEyeFromAngles(0);
    for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY})
        FollowLag[lag] = 10.0f;
    ResolveObstruction(0);
    UpdateUpVector();
}

void cCamera::FollowEnemyFlanks()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    bool S[kFlanks] = {};
    D3DXVECTOR4 aimOffset(0.0f, 0.0f, 0.0f, 0.0f);
    const std::uint32_t kind = KindOf(enemy);
    if (kind == kKindEm0300) {
        // This kind fills all eight flags from its stage words. Kind 0x200d0 has three, which are
        // spread over kFar, kWide and kFlank. For another kind, or without a record, the flags
        // stay false and the aim offset zero.
        if (const cObjCameraRecord* w = enemy->CameraRecord()) {
            for (int i = 0; i < kFlanks; ++i)
                S[i] = w->stage[i] != 0;
            aimOffset = w->aimOffset;
        }
    } else if (kind == kKindEm00d0) {
        if (const cObjCameraRecord* w = enemy->CameraRecord()) {
            S[kFar] = w->stage[0] != 0, S[kWide] = w->stage[1] != 0, S[kFlank] = w->stage[2] != 0;
            aimOffset = w->aimOffset;
        }
    }
    ApplyManualRotation();
    float f = 0.0f;
    if (enemy != nullptr) {
        const D3DXVECTOR4 aim = SubTargetPos(*enemy) + D3DXVECTOR4(aimOffset.x, aimOffset.y, aimOffset.z, 0.0f);
        f = Length(Xyz(aim) - Centre(player));
        const float Y = BearingInFrame(Centre(player), Xyz(aim));
        const std::int32_t* m = PlayerCameraWords().movementState;
        // While the player moves, the view leans to one side by up to 45 degrees: facing at a
        // right angle to the enemy gives the full 45, facing straight toward or away gives 0.
        float v = m[0] != 0 || m[1] != 0 || m[2] != 0 || m[3] != 0
                      ? kQuarter * std::sin(WrapAngle(player.Angles().y - Y))
                      : 0.0f;
        if (S[kSideB])
            v = kQuarter;
        if (S[kSideC])
            v = -kQuarter;
        if (S[kFlank]) {
            // The angle between player and aim point as seen from the enemy picks the side.
            // Between -3 and 3 degrees SubModeStep keeps its value, so crossing the middle does
            // not swap sides back and forth.
            const float q = WrapAngle(enemy->GetAngleToPos(player.centre) - enemy->GetAngleToPos(aim));
            if (q > kFlankFlip)
                SubModeStep = 0;
            else if (q < -kFlankFlip)
                SubModeStep = 1;
            // Replaces the leans chosen above. The side angle fades with closeness: 45 degrees
            // from 10 units on, 22.5 at 7.5 and none at 5 or less.
            v = (SubModeStep == 1 ? kQuarter : -kQuarter) * FlankFactor(f);
        }
        TurnToBearing(v + Y, GetViewYaw(), 0.02f, kDegree, Degrees(5.0f));
    }
    // These are defaults, and the tests below overwrite them one value at a time, later ones
    // winning. With kFar and kFlank both set, the height is 1.2 and the distance 12, not 2 and 15.
    float g = Degrees(10.0f), h = 1.2f, D = 8.0f;
    if (S[kFar])
        g = 0.0f, h = 2.0f, D = 15.0f;
    if (S[kSideA] || S[kSideB] || S[kSideC])
        g = Degrees(-20.0f), h = 2.0f, D = 25.0f;
    if (S[kWide])
        g = Degrees(-15.0f), D = 12.0f;
    // Runs from -15 degrees at 5 units or less to -25 at 10 or more.
    if (S[kFlank])
        g = Degrees(-10.0f) * FlankFactor(f) - Degrees(15.0f);
    if (S[kHighA])
        g = Degrees(10.0f);
    if (S[kHighB])
        g = Degrees(-10.0f);
    if (S[kHighA] || S[kHighB])
        h = 3.0f, D = 15.0f;
    if (S[kFlank])
        h = 1.2f, D = 12.0f;
    // Off the ground this pitch replaces all those above, while height and distance keep their
    // values.
    if (PlayerIsGrounded() == 0)
        g = Degrees(-25.0f);
    LargeEnemyPitch(g, h);
    PlaceFollowTarget();
    UpdateGoalDistance();
    TargetDistance = D;
    SetDistanceRates(4.0f, 4.0f);
    PlaceFollowEyeFromAngles(0);
    UpdateFollowLag();
    ResolveObstruction(0);
    UpdateUpVector();
}

D3DXVECTOR4 cCamera::AheadOfPlayer() const
{
    // The point 100 units along the player's own z axis.
    return Point(TransformPoint(D3DXVECTOR3(0.0f, 0.0f, 100.0f), TargetObject->Root().world));
}

void cCamera::FollowEnemyBands()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    const cPlayerCameraWords& pw = PlayerCameraWords();
    // A situation another sub-mode left behind counts as band 0.
    int s = SubModeStep >= 0 && SubModeStep < kSituations45 ? SubModeStep : 0;
    bool filtered = false;
    if (enemy != nullptr) {
        const D3DXVECTOR3 d = Xyz(enemy->Position()) - Centre(player);
        // The bands work as in FollowEnemyBandsAlt with wider limits: band 1 from 25 units, left
        // at 30; band 2 from 15, left at 20. At 28 units band 0 stays 0 and band 1 stays 1. A
        // situation above 2 from the last frame uses the entry limits.
        const float d2 = d.x * d.x + d.z * d.z;
        if (s == 1)
            s = d2 > kBands45Out ? 0 : d2 < kBands45Near ? 2 : 1;
        else if (s == 2)
            s = d2 > kBands45Out ? 0 : d2 > kBands45NearOut ? 1 : 2;
        else
            s = d2 < kBands45Near ? 2 : d2 < kBands45In ? 1 : 0;
        filtered = enemy->GetFilterWordA() != 0;
        if ((enemy->flags.load() & kFilterFlag) != 0 && filtered)
            s = kFilterSituation;
        if (KindOf(enemy) == kKindEm0100) {
            // A default record takes the place of a missing one, so the tests below need no null
            // check.
            static const cObjCameraRecord kNone;
            const cObjCameraRecord* r = enemy->CameraRecord();
            const cObjCameraRecord& w = r != nullptr ? *r : kNone;
            // Unlinked needs all four to be empty: the enemy's own link, the player's link word
            // and both link pointers.
            const bool unlinked = w.link == 0 && pw.enemyLinkWord == 0 && pw.enemyLinks[0] == nullptr &&
                                  pw.enemyLinks[1] == nullptr;
            if (w.bossStage[0] != 0)
                s = kStageSituations[0];
            if (unlinked || w.bossStage[1] != 0 || Word18(kSecondLinkView))
                s = kLinkSituation;
            // The loop has no break, so the highest stage set wins over lower ones and over the
            // link view. Situation 3 also needs the player's centre above height 20; otherwise
            // that stage is passed over and the earlier result stays.
            for (int i = 2; i < cObjCameraRecord::kBossStages; ++i) {
                const int next = kStageSituations[i];
                if (w.bossStage[i] != 0 && (next != kAboveSituation || player.centre.y > kAboveHeight))
                    s = next;
            }
        } else {
            filtered = false;
        }
        // Tested last, so the mark point overrides band, filter and stage alike.
        if (IsPlayerNearMarkPoint(s) != 0)
            s = kMarkSituation;
    }
    // The situation doubles as next frame's band state, which is why it is stored after all
    // overrides.
    SubModeStep = s;
    ApplyManualRotation();
    // Situations 7 and 8 leave the yaw alone unless the aim override is set. That override
    // replaces the enemy as the aim, yet the turn still needs an enemy to be present.
    if (enemy != nullptr && (pw.aimOverride != 0 || (s != kNoTurnA && s != kNoTurnB))) {
        const D3DXVECTOR4 aim = pw.aimOverride != 0 ? AheadOfPlayer() : SubTargetPos(*enemy);
        float Y = BearingInFrame(Centre(player), Xyz(aim));
        if (s == kWideSituation)
            Y -= kWideAside;
        // Situations 10 and 13 may turn 3 degrees per frame, the others 1. With an error of 20
        // degrees the share of 0.1 asks for 2, which only the wider limit lets through.
        const float limit = s == kWideSituation || s == kQuickSituation ? Degrees(3.0f) : kDegree;
        TurnToBearing(Y, GetViewYaw(), 0.1f, limit, Degrees(5.0f));
    }
    // filtered was cleared above for other kinds, so the alternative view of situation 3 belongs
    // to kind 0x20100 alone.
    const cBandRule& rule = s == kAboveSituation && filtered ? kAboveFiltered : kSituationViews[s];
    LargeEnemyPitch(rule.pitch, rule.height);
    PlaceFollowTarget();
    TargetFovy = s == kWideSituation ? kWideFovy45 : kWideFovy;
    UpdateGoalDistance();
    TargetDistance = rule.distance;
    PlaceFollowEyeFromAngles(0);
    for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY})
        FollowLag[lag] = 10.0f;
    ResolveObstruction(0);
    UpdateUpVector();
}
