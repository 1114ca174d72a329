// The stage-driven bosses (47, 50, 51): the large-enemy skeleton with the
// situation taken from the enemy's script step (47, through its table),
// its arena words (50, the eye held inside the arena) or its platforms and
// parts (51). Without a special enemy the view turn is skipped.

#include "camera/CameraFollowMath.h"
#include "camera/CameraSystemCalls.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "obj/ObjCameraRecord.h"
#include "hit/ColMeshManager.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr std::uint32_t kKindEm0200 = 0x20200, kKindEm0400 = 0x20400, kKindEm0600 = 0x20600;
constexpr std::uint32_t kKindEm020b = 0x2020b;
constexpr float kEm020bRange = 150.0f, kEm020bDistance = 15.0f;
constexpr float kTurnDeadBand = Degrees(10.0f);
constexpr float kOverrideRate = 0.1f, kOverrideLimit = Degrees(10.0f);

D3DXVECTOR3 BoneOrigin(const cModelNode& n) { return D3DXVECTOR3(n.world._41, n.world._42, n.world._43); }

D3DXVECTOR4 TargetPos(cGameObj& o)
{
    D3DXVECTOR4 p;
    o.GetTargetPos(&p);
    return p;
}

float LengthSq(const D3DXVECTOR3& v) { return Dot(v, v); }

bool Em020bNear() { return TargetManager::CountIdNearPlayer(kKindEm020b, kEm020bRange) > 0; }

// Sub-mode 47: one row per script step (0: a step of no row).
enum eAim : std::uint8_t { kSecond, kBone17, kBone42, kPiece, kO1Far, kBone10Rule, kBone35Rule, kO3 };
enum eRule : std::uint8_t { kFixed, kCloseRule, kFlagRule };
struct cScriptRow {
    eAim aim;
    float yaw;      // the yaw offset
    std::int8_t o;  // +1 / -1: the piece offset added / taken away
    eRule rule;     // the pitch and height (and for kFlagRule the distance) rule
    float pitch, height, distance;
};
constexpr int kScriptSteps = 33;
constexpr float D(float d) { return Degrees(d); }
constexpr cScriptRow kScriptRows[kScriptSteps + 1] = {
    {kSecond, 0, 0, kFixed, 0, 2.0f, 15},            // 0
    {kSecond, D(20), 0, kFixed, 0, 1.0f, 30},        // 1
    {kSecond, D(-20), 0, kFixed, 0, 1.0f, 30},       // 2
    {kBone17, 0, 0, kFixed, 0, 2.0f, 30},            // 3
    {kBone42, 0, 0, kFixed, 0, 2.0f, 30},            // 4
    {kSecond, D(15), 0, kFixed, D(-5), 2.0f, 20},    // 5
    {kSecond, D(-15), 0, kFixed, D(-5), 2.0f, 20},   // 6
    {kBone17, D(-30), 0, kFixed, D(-10), 2.0f, 15},  // 7
    {kBone42, D(30), 0, kFixed, D(-10), 2.0f, 15},   // 8
    {kBone17, D(-15), 0, kFixed, D(-5), 2.0f, 30},   // 9
    {kBone42, D(15), 0, kFixed, D(-5), 2.0f, 30},    // 10
    {kPiece, 0, 1, kFixed, D(-15), 2.0f, 15},        // 11
    {kPiece, 0, -1, kFixed, D(-15), 2.0f, 15},       // 12
    {kO1Far, D(-30), 0, kFixed, D(-5), 2.0f, 15},    // 13
    {kO1Far, D(30), 0, kFixed, D(-5), 2.0f, 15},     // 14
    {kSecond, 0, 0, kFixed, D(-5), 2.0f, 15},        // 15
    {kSecond, 0, 0, kFixed, D(-5), 2.0f, 15},        // 16
    {kSecond, 0, 0, kFixed, 0, 2.0f, 15},            // 17
    {kSecond, 0, 0, kFixed, 0, 2.0f, 15},            // 18
    {kSecond, D(30), 0, kFixed, D(5), 2.0f, 15},     // 19
    {kSecond, D(-30), 0, kFixed, D(5), 2.0f, 15},    // 20
    {kSecond, D(-60), 0, kFixed, D(-30), 1.0f, 15},  // 21
    {kSecond, D(60), 0, kFixed, D(-30), 1.0f, 15},   // 22
    {kSecond, 0, 0, kFixed, D(-15), 2.0f, 15},       // 23
    {kSecond, 0, 0, kFixed, D(-15), 2.0f, 15},       // 24
    {kSecond, D(20), 0, kFixed, D(-60), 1.0f, 20},   // 25
    {kSecond, D(-20), 0, kFixed, D(-60), 1.0f, 20},  // 26
    {kSecond, 0, 0, kFixed, D(-20), 4.0f, 35},       // 27
    {kBone10Rule, 0, 0, kCloseRule, 0, 0, 20},       // 28
    {kBone10Rule, 0, 0, kCloseRule, 0, 0, 20},       // 29
    {kBone35Rule, 0, 0, kCloseRule, 0, 0, 20},       // 30
    {kSecond, 0, 0, kFixed, 0, 2.0f, 15},            // 31
    {kO3, 0, 0, kFixed, D(-20), 1.2f, 12},           // 32
    {kSecond, 0, 0, kFlagRule, 0, 0, 0},             // 33
};
constexpr int kPieceAside = 2;
constexpr float kPieceOffset = D(-30);
constexpr float kCloseRange2 = 225.0f, kCloseSide = 2.0f;
constexpr int kLastStep = 33;
constexpr int kOverrideLagSteps[] = {11, 12};
constexpr int kObstructedSteps[] = {28, 29, 30, 32, 33};

template <std::size_t N> bool In(int n, const int (&set)[N])
{
    for (int m : set)
        if (m == n)
            return true;
    return false;
}

// Sub-mode 50: the view of each situation (2 adds the per-c terms).
struct cArenaView {
    float pitch, pitchPerC, height, heightPerC, distance;
};
constexpr cArenaView kArenaViews[8] = {
    {0, 0, 1.2f, 0, 18},         {D(-80), 0, 1.2f, 0, 60}, {D(-10), D(-10), 2.0f, 0.5f, 15},
    {D(20), 0, 2.0f, 0, 20},     {D(20), 0, 3.0f, 0, 25},  {0, 0, 2.0f, 0, 18},
    {D(-15), 0, 1.2f, 0, 15},    {D(10), 0, 0.5f, 0, 8},
};
constexpr int kArenaStageWords = 6;
constexpr int kArenaStageViews[kArenaStageWords] = {5, 1, 2, 3, 4, 6};
constexpr int kArenaFar = 7, kArenaTop = 1, kArenaRun = 2, kArenaWide = 4;
constexpr float kArenaFar2 = 6400.0f;
constexpr int kFlankBones[4] = {140, 142, 141, 143};
constexpr float kFlankEdges[4] = {D(-30), D(-100), D(30), D(100)};
constexpr float kArenaRadius = 30.5f, kArenaCentreZ = -5000.0f, kEyeLift = 1.5f;

// Sub-mode 51: the view of each situation.
struct cStageView {
    float pitch, height, distance;
};
constexpr cStageView kStageViews[16] = {
    {D(50), 0.5f, 15},  {0, 0.5f, 6},       {D(-10), 1.0f, 6},  {D(-10), 1.0f, 6},
    {D(-5), 1.5f, 15},  {D(-10), 0.5f, 8},  {D(85), 0.5f, 15},  {D(-5), 1.0f, 6},
    {D(5), 1.0f, 8},    {D(-10), 0.5f, 10}, {D(-10), 1.0f, 8},  {D(-20), 3.0f, 10},
    {D(-30), 1.0f, 20}, {D(-20), 1.0f, 7},  {D(-20), 2.0f, 15}, {D(40), 4.0f, 15},
};
constexpr int kStageWordViews[10] = {1, 11, 15, 2, 3, 4, 6, 13, 14, 7};
constexpr int kStageWideWord = 5; // the word that gives 4
constexpr int kStageEngaged = 10, kStageCounter = 12, kStagePlatform = 5, kStageOnPlatform = 8, kStageOnSecond = 9;
constexpr int kStageTop = 6;
constexpr float kStageFarPitch = D(10);
constexpr float kPlatformNear2 = 25.0f, kPlatformFar2 = 1600.0f;
constexpr int kSpecialStateLow = 4;
constexpr float kLowHeight = -0.5f, kLowDistance = 1.7f;

} // namespace

void cCamera::TurnOrDrift(bool aimed, float bearing, float rate, float limit)
{
    if (aimed)
        TurnToBearing(bearing, GetViewYaw(), rate, limit, kTurnDeadBand);
    else
        DriftYawToFacing();
}

void cCamera::FollowEnemyScripted()
{
    cGameObj* enemy = specialEnemy;
    const bool em0200 = KindOf(enemy) == kKindEm0200;
    static const cObjCameraRecord kNone;
    const cObjCameraRecord* r = em0200 ? enemy->CameraRecord() : nullptr;
    const cObjCameraRecord& w = r != nullptr ? *r : kNone;
    const int n = em0200 ? w.special : 0;
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    const cPlayerCameraWords& pw = PlayerCameraWords();
    // A step outside the table takes the row of every other step (row 0).
    const cScriptRow& row = kScriptRows[n >= 0 && n <= kScriptSteps ? n : 0];
    cGameObj* O1 = em0200 ? w.links[0] : nullptr;
    cGameObj* O3 = em0200 ? w.links[2] : nullptr;
    const bool F1 = em0200 && w.links[1] != nullptr && w.secondLinkFlags[0] != 0;
    const bool F2 = em0200 && w.links[1] != nullptr && w.secondLinkFlags[1] != 0;
    bool close = false;
    ApplyManualRotation();
    if (enemy != nullptr) {
        D3DXVECTOR4 A = SubTargetPos(*enemy);
        bool valid = true;
        float rate = 0.02f, limit = kDegree, o = 0.0f;
        const cModelNode* bone = nullptr;
        switch (row.aim) {
        case kBone17:
        case kBone42:
            if ((bone = enemy->GetBone(row.aim == kBone17 ? 17 : 42)) != nullptr)
                A = Point(BoneOrigin(*bone));
            break;
        case kPiece:
            rate = 0.05f, limit = Degrees(1.5f), valid = false;
            if (pw.aimOverride != 0) {
                A = AheadOfPlayer();
                valid = true, rate = kOverrideRate, limit = kOverrideLimit;
            } else if (D3DXVECTOR4 p; ObjManager::FindStagePiecePoint(&p, w.piece) != 0) {
                A = p, valid = true;
                if (w.piece == kPieceAside)
                    o = kPieceOffset;
            }
            break;
        case kO1Far:
            rate = 0.05f, limit = Degrees(1.5f);
            if (O1 != nullptr && (bone = O1->GetBone(0)) != nullptr)
                A = Point(TransformPoint(D3DXVECTOR3(0.0f, 5.0f, -100.0f), bone->world));
            break;
        case kBone10Rule:
        case kBone35Rule:
            if ((bone = enemy->GetBone(row.aim == kBone10Rule ? 10 : 35)) != nullptr) {
                A = Point(TransformPoint(D3DXVECTOR3(0.0f, 300.0f, 0.0f), bone->world));
                const D3DXVECTOR3 L = TransformPoint(Centre(player), Inverse(bone->world));
                const bool side = row.aim == kBone10Rule ? L.x > -kCloseSide : L.x < kCloseSide;
                if (L.y * L.y + L.z * L.z < kCloseRange2 && side) {
                    A = Point(TransformPoint(D3DXVECTOR3(0.0f, 0.0f, 20.0f), bone->world));
                    close = true;
                }
            }
            break;
        case kO3:
            valid = false;
            if (O3 != nullptr && (bone = O3->GetBone(0)) != nullptr)
                A = Point(BoneOrigin(*bone)), valid = true;
            break;
        case kSecond:
            break;
        }
        const float Y = WrapAngle(BearingInFrame(Centre(player), Xyz(A)) + row.yaw + row.o * o);
        TurnOrDrift(valid, Y, rate, limit);
    }
    float g = row.pitch, h = row.height, dist = row.distance;
    if (row.rule == kCloseRule) {
        g = close ? D(-40) : D(-25);
        h = close ? 1.0f : 2.0f;
    } else if (row.rule == kFlagRule) {
        g = F2 ? D(-10) : F1 ? D(30) : 0.0f;
        h = F1 ? 2.0f : 1.2f;
        dist = F2 ? 12.0f : 8.0f;
    }
    LargeEnemyPitch(g, h);
    PlaceFollowTarget();
    TargetFovy = n == kLastStep ? D(50) : D(70);
    UpdateGoalDistance();
    if (dist < kEm020bDistance && Em020bNear())
        dist = kEm020bDistance;
    TargetDistance = n == kLastStep ? dist : dist * 0.5f;
    PlaceFollowEyeFromAngles(0);
    UpdateFollowLag();
    if (In(n, kOverrideLagSteps) && pw.aimOverride != 0)
        for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagFovy})
            FollowLag[lag] = 10.0f;
    if (In(n, kObstructedSteps))
        ResolveObstruction(0);
    SetDistanceRates(2.0f, 2.0f);
    UpdateUpVector();
}

void cCamera::FollowEnemyArena()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    const cPlayerCameraWords& pw = PlayerCameraWords();
    int s = 0;
    bool X = false, K = false;
    if (KindOf(enemy) == kKindEm0400) {
        if (LengthSq(Centre(player) - Xyz(enemy->Position())) > kArenaFar2)
            s = kArenaFar;
        // Its six view words, then its flag word.
        if (const cObjCameraRecord* w = enemy->CameraRecord()) {
            for (int i = 0; i < kArenaStageWords; ++i)
                if (w->stage[i] != 0)
                    s = kArenaStageViews[i];
            X = w->stage[kArenaStageWords] != 0;
        }
    }
    if (s != kArenaRun)
        ApplyManualRotation();
    float c = 0.0f;
    if (enemy != nullptr) {
        D3DXVECTOR4 A = enemy->Position();
        const float rb = WrapAngle(enemy->GetAngleToPos(player.centre) - enemy->Angles().y);
        for (int i = 0; i < 4; ++i) {
            const bool pass = kFlankEdges[i] < 0.0f ? rb < kFlankEdges[i] : rb > kFlankEdges[i];
            if (!pass)
                continue;
            K = true;
            if (const cModelNode* bone = enemy->GetBone(kFlankBones[i]); bone != nullptr)
                A = Point(BoneOrigin(*bone));
        }
        if (pw.enemyLinks[0] != nullptr)
            A = TargetPos(*pw.enemyLinks[0]);
        if (s == 1 || s == 2 || s == 5)
            A = enemy->Position();
        float Y = BearingInFrame(Centre(player), Xyz(A));
        const float d = Length(Xyz(A) - Centre(player));
        const float b = d < 15.0f ? Clamp(1.0f - (d - 5.0f) * 0.1f, 0.0f, 1.0f) : 0.0f;
        if (s == 0 || s == 6 || s == kArenaFar) {
            Y = WrapAngle(Y - D(45) * b);
        } else if (s == kArenaRun) {
            const D3DXVECTOR3 Q = TransformPoint(D3DXVECTOR3(0.0f, 0.0f, 45.0f), enemy->Root().world);
            c = Clamp(1.0f - Length(Centre(player) - Q) * 0.1f, 0.0f, 1.0f);
            Y = WrapAngle(Y - (X ? D(20) : D(45)) * c);
        }
        TurnToBearing(Y, GetViewYaw(), 0.25f, kDegree, D(2));
    }
    const cArenaView& v = kArenaViews[s];
    const float g = s == 0 && K ? D(10) : v.pitch + v.pitchPerC * c;
    LargeEnemyPitch(g, v.height + v.heightPerC * c);
    PlaceFollowTarget();
    FollowLag[kLagFovy] = 60.0f;
    TargetFovy = s == kArenaWide ? D(60) : D(50);
    UpdateGoalDistance();
    SetDistanceRates(4.0f, 2.0f); // 2 a frame, 4 while moving away
    float dist = v.distance;
    if (s == kArenaTop)
        SetDistanceRates(10.0f, 10.0f);
    if (s == kArenaRun && enemy != nullptr)
        dist = X ? 20.0f : player.Position().y - enemy->Position().y < 60.0f ? 15.0f : 5.0f;
    if (s == 0 && K)
        dist = 8.0f;
    TargetDistance = dist;
    PlaceFollowEyeFromAngles(0);
    if (s == kArenaRun) {
        // Held inside the arena; outside the circle the offset is never zero.
        const float x = NewEye.x, z = NewEye.z - kArenaCentreZ, r2 = x * x + z * z;
        if (r2 > kArenaRadius * kArenaRadius) {
            const float k = kArenaRadius / std::sqrt(r2);
            NewEye.x = x * k;
            NewEye.z = kArenaCentreZ + z * k;
        }
    } else {
        float m = NewEye.y;
        const float steps[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            float height = 0.0f;
            const D3DXVECTOR4 at(NewEye.x + step[0], NewEye.y, NewEye.z + step[1], 1.0f);
            if (CameraEffectHeightAt(at, &height) != 0)
                m = std::max(m, height);
        }
        NewEye.y = m + kEyeLift;
    }
    UpdateFollowLag();
    if (s == kArenaRun)
        ResolveObstruction(0);
    UpdateUpVector();
}

void cCamera::FollowEnemyStages()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    const cPlayerCameraWords& pw = PlayerCameraWords();
    int a = 0;
    float f = D(70);
    cGameObj* R = nullptr;
    const cObjCameraRecord* r = KindOf(enemy) == kKindEm0600 ? enemy->CameraRecord() : nullptr;
    const cObjCameraRecord w = r != nullptr ? *r : cObjCameraRecord{};
    if (r != nullptr) {
        for (int i = 0; i < 7; ++i)
            if (w.stage[i] != 0)
                a = kStageWordViews[i];
        if (w.engaged != 0)
            a = kStageEngaged;
        if (w.secondQuery != 0)
            a = kStageCounter;
        for (int i = 7; i < 10; ++i)
            if (w.stage[i] != 0)
                a = kStageWordViews[i];
        if (w.platforms[0] != nullptr) {
            a = kStagePlatform;
            if (ColMeshManager::IsStandingOn(&player.colOwner, &w.platforms[0]->colOwner) != 0)
                a = kStageOnPlatform;
        }
        if (w.platforms[1] != nullptr &&
            ColMeshManager::IsStandingOn(&player.colOwner, &w.platforms[1]->colOwner) != 0)
            a = kStageOnSecond;
        if (a == kStageOnPlatform || a == kStageOnSecond || w.stage[kStageWideWord] != 0)
            f = D(40);
        R = w.nearestPart;
    }
    bool far = false;
    const float z = localEyeOffset.z;
    if (enemy != nullptr) {
        const D3DXVECTOR4 below =
            enemy->Position() + Point(TransformDirection(D3DXVECTOR3(0.0f, -10.0f, 0.0f), enemy->Root().world), 0.0f);
        bool aimed = true;
        D3DXVECTOR4 A = below;
        const cModelNode* bone = nullptr;
        switch (a) {
        case 0:
            break;
        case 1: case 2: case 3: case 4: case 15:
            aimed = R != nullptr;
            if (aimed)
                A = TargetPos(*R);
            break;
        case kStagePlatform:
            aimed = false;
            if (w.platforms[0] != nullptr && (bone = w.platforms[0]->GetBone(9)) != nullptr) {
                const float d2 = LengthSq(BoneOrigin(*bone) - Centre(player));
                if (d2 > kPlatformNear2)
                    A = Point(BoneOrigin(*bone)), aimed = true;
                far = d2 > kPlatformFar2;
            }
            break;
        case kStageOnPlatform:
            A = enemy->Position();
            break;
        case kStageOnSecond:
        case kStageEngaged:
            if ((bone = enemy->GetBone(6)) != nullptr)
                A = Point(BoneOrigin(*bone));
            break;
        default:
            aimed = false;
            break;
        }
        float rate = 0.02f, limit = kDegree;
        if (pw.aimOverride != 0) {
            A = AheadOfPlayer(), aimed = true;
            rate = kOverrideRate, limit = kOverrideLimit;
        }
        const float Y = BearingInFrame(Centre(player), Xyz(A));
        float v = Y;
        const cModelNode* face = R != nullptr && a >= 2 && a <= 4 ? R->GetBone(10) : nullptr;
        if (face != nullptr) {
            D3DXVECTOR3 F(face->world._31, face->world._32, face->world._33);
            if (TransformPoint(Centre(player), Inverse(face->world)).z <= 0.0f)
                F = -F;
            const D3DXVECTOR3 Fr = ToFrame(Point(F));
            const float Yf = std::atan2(-Fr.x, -Fr.z);
            if (std::fabs(WrapAngle(Yf - v)) > D(30))
                v = ApproachAngle(Yf, v, 1.0f, D(30));
        }
        if (a == kStageOnSecond) {
            v = Y - D(45);
            localEyeOffset.z = 1.0f;
        }
        TurnOrDrift(aimed, v, rate, limit);
    }
    const cStageView& view = kStageViews[a];
    const bool low = pw.specialState == kSpecialStateLow && a != kStageTop;
    float g = view.pitch;
    if (a == kStagePlatform && far)
        g = kStageFarPitch;
    if (a == kStageTop)
        pitchLimitHold = 1;
    LargeEnemyPitch(g, low ? kLowHeight : view.height);
    PlaceFollowTarget();
    localEyeOffset.z = z;
    TargetFovy = a == kStageTop ? D(30) : f;
    UpdateGoalDistance();
    float dist = low ? kLowDistance : view.distance;
    if (dist < kEm020bDistance && Em020bNear())
        dist = kEm020bDistance;
    TargetDistance = dist;
    SetDistanceRates(4.0f, 4.0f);
    PlaceFollowEyeFromAngles(0);
    UpdateFollowLag();
    if (pw.aimOverride != 0)
        for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagFovy})
            FollowLag[lag] = 10.0f;
    ResolveObstruction(0);
    UpdateUpVector();
}
