// The attack object's timed blasts, effect holders, markers and the mortar
// bomb (actions 0 to 27), with the short blasts of the later actions that
// share their shape.

#include "effectobj/et0003.h"

#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

using E = et0003;
constexpr std::uint32_t kEm0100 = E::kEm0100, kEm0200 = E::kEm0200, kEm0300 = E::kEm0300, kEm0400 = E::kEm0400;
constexpr std::uint32_t kEm0500 = E::kEm0500, kEm0510 = E::kEm0510, kEm0600 = E::kEm0600, kEm00d0 = E::kEm00d0;
constexpr std::uint32_t kGm0507 = E::kGm0507;

enum class ePlace : std::uint8_t { Matrix, Object, Keyed };

// A blast: its opening, the wait, its burst and the frames to its attack.
struct cBlast {
    std::int16_t action;
    bool eventStop;
    std::uint32_t owner;
    ePlace place;
    std::int16_t openEffect;
    bool copyGround;
    // Sound of the owner at the opening (-1 none); the room's cue instead
    // when roomCue is set.
    std::int16_t openSound;
    std::int16_t roomCue;
    float wait;
    // The burst: effect (-1 none; -2 the keyed effects faded), sound
    // (-1 none; picked by soundPick when pickSounds), vibration frames.
    std::int16_t burstEffect;
    std::int16_t burstSound;
    bool pickSounds;
    bool twice;
    std::int16_t vibration;
    float finalWait;
};

constexpr cBlast kBlasts[] = {
    {0, false, kEm0100, ePlace::Matrix, 21, false, -1, 744, 45.0f, 22, 745, false, false, 10, 2.0f},
    {16, false, kEm0500, ePlace::Object, 8, true, 31, 0, 30.0f, -1, 32, true, false, 10, 10.0f},
    {23, false, kEm0510, ePlace::Object, 8, true, 31, 0, 45.0f, -1, 32, true, false, 0, 2.0f},
    {29, false, kEm0510, ePlace::Object, 62, true, 31, 0, 20.0f, -1, 32, false, false, 10, 2.0f},
    {30, false, kEm0510, ePlace::Object, 67, true, 31, 0, 10.0f, -1, 32, false, true, 10, 2.0f},
    {32, true, kEm0600, ePlace::Object, 6, false, -1, 0, 45.0f, 7, 97, false, false, 10, 2.0f},
    {40, true, kEm0600, ePlace::Object, 31, true, 104, 0, 45.0f, 32, 105, false, false, 10, 2.0f},
    {43, false, kEm0600, ePlace::Keyed, 22, false, -1, 0, 45.0f, -2, -1, false, false, 0, 2.0f},
};

const cBlast* BlastOf(int action)
{
    for (const cBlast& b : kBlasts)
        if (b.action == action)
            return &b;
    return nullptr;
}

struct cHolder {
    std::int16_t action;
    std::uint32_t owner;
    std::int16_t effect;
    bool keyed;
    bool copyGround;
    std::int16_t sound;
};

constexpr cHolder kHolders[] = {
    {3, kEm0200, 123, false, true, -1}, {8, kEm0300, 15, true, false, -1},  {10, kEm0300, 15, true, false, -1},
    {12, kEm00d0, 15, true, true, -1},  {15, kEm0400, 6, true, false, -1},   {18, kEm0500, 17, true, false, 47},
    {20, kEm0500, 17, true, false, 47}, {25, kEm0510, 17, true, false, 47}, {27, kEm0510, 17, true, false, 47},
    {47, kGm0507, 1, true, false, -1},
};

const cHolder* HolderOf(int action)
{
    for (const cHolder& h : kHolders)
        if (h.action == action)
            return &h;
    return nullptr;
}

} // namespace

// Steps: 0 opening; 1 the wait; 2 the frames to the attack frame.
void et0003::ActBlast()
{
    const cBlast* b = BlastOf(action);
    if (b == nullptr || (b->eventStop && EventStop()))
        return;
    if (step == 0) {
        if (b->place == ePlace::Matrix)
            UnkeyedAtMatrix(b->owner, b->openEffect);
        else if (b->place == ePlace::Object)
            Unkeyed(b->owner, b->openEffect);
        else
            Keyed(b->owner, b->openEffect);
        if (b->copyGround && gPlayer != nullptr)
            CopyGround(gPlayer);
        if (b->roomCue != 0)
            ObjSoundPlaySeOnObject("room", b->roomCue, this, 0);
        if (b->openSound >= 0)
            Sound(b->openSound, b->owner);
        actionTimer = b->wait;
        step = 1;
        return;
    }
    if (step == 1) {
        if (!Count(actionTimer))
            return;
        if (b->burstEffect == -2)
            EspManager::EndByKey(30.0f, 0, this, 0);
        else if (b->burstEffect >= 0 && b->place == ePlace::Matrix)
            UnkeyedAtMatrix(b->owner, b->burstEffect);
        else if (b->burstEffect >= 0)
            Unkeyed(b->owner, b->burstEffect);
        if (b->roomCue != 0)
            ObjSoundPlaySeOnObject("room", b->roomCue + 1, this, 0);
        if (b->burstSound >= 0 && b->roomCue == 0) {
            const int pick = soundPick == 1 ? 1 : (soundPick == 2 ? 2 : 0);
            Sound(b->burstSound + (b->pickSounds ? pick : 0), b->owner);
            if (b->twice)
                Sound(b->burstSound, b->owner);
        }
        if (b->vibration > 0)
            NearVibration(b->vibration);
        actionTimer = b->finalWait;
        step = 2;
        return;
    }
    if (Count(actionTimer)) {
        attackOn = 1;
        End();
    }
}

// Holders and markers: their effect once; no end of their own (the owner or
// the parent retires them, or the lost link ends them).
void et0003::ActHolder()
{
    if (step != 0)
        return;
    if (const cHolder* h = HolderOf(action)) {
        if (h->keyed)
            Keyed(h->owner, h->effect);
        else
            Unkeyed(h->owner, h->effect);
        if (h->copyGround && gPlayer != nullptr)
            CopyGround(gPlayer);
        if (h->sound >= 0)
            Sound(h->sound, h->owner);
    }
    // A holder made by an owner ends when its owner is gone; one made
    // without an owner link waits for its owner's Release.
    step = 1;
}

void et0003::ActMarker()
{
    ActHolder();
}

// Holders that end after their frames: 1 (60), 38 and 39 (60, the warning
// markers spawned without a keeper).
void et0003::ActTimedHolder()
{
    if (step == 0) {
        if (action == 1) {
            Keyed(kEm0100, 50);
            if (gPlayer != nullptr)
                CopyGround(gPlayer);
        } else {
            Keyed(kEm0600, action == 38 ? 62 : 65);
        }
        actionTimer = 60.0f;
        step = 1;
        return;
    }
    if (Count(actionTimer))
        End();
}

// The mortar bomb: rises 1.8 a frame (unscaled) slowing by 0.02 x dt, drifts
// toward its target while rising above the player, falls onto the ground.
void et0003::ActMortar()
{
    ClearLandedOnHit();
    cGameObj* marker = Child();
    if (step == 0) {
        Keyed(kEm0300, 13);
        D3DXVECTOR4 target = gPlayer != nullptr ? gPlayer->centre : Position();
        if ((serial & 3u) != 0) {
            target.x += gRandom.RangeFloat(-10.0f, 10.0f);
            target.z += gRandom.RangeFloat(-10.0f, 10.0f);
        }
        timer3 = target.x;
        timer4 = target.z;
        timer2 = 1.8f;
        actionTimer = 210.0f;
        attackLanded = 1;
        step = 1;
    } else if (step == 1) {
        attackOn = 1;
        lastPos = Position();
        timer2 -= 0.02f * timeScale;
        Position().y += timer2;
        if (timer2 > 0.0f && gPlayer != nullptr && gPlayer->centre.y < Position().y) {
            const float k = 0.1f * timeScale;
            Position().x += (timer3 - Position().x) * k;
            Position().z += (timer4 - Position().z) * k;
        }
        D3DXVECTOR4 at;
        if (timer2 <= 0.0f && Background(lastPos + FrameVector(0.0f, 1.0f, 0.0f), Position(), &at, nullptr)) {
            Position() = at;
            step = 2;
        } else if (Count(actionTimer)) {
            RetireChild();
            End();
            return;
        }
    }
    if (step == 2) {
        Burst(kEm0300, 14, 103);
        return;
    }
    if (step == 3) {
        LandedTail();
        return;
    }
    if (marker != nullptr) {
        D3DXVECTOR4 at, normal;
        if (Background(Position() + FrameVector(0.0f, 1.0f, 0.0f), Position() + FrameVector(0.0f, -100.0f, 0.0f),
                       &at, &normal)) {
            SetOnGround(*marker, at, normal);
            if (gPlayer != nullptr)
                marker->CopyGround(gPlayer);
        }
    }
}

namespace {

constexpr std::uint32_t kBlastGround = 0x40002a;
constexpr float kBlastDegree = 0.017453292f;
constexpr int kTowerRoom = 0x520;

int Difficulty()
{
    return gGameProgress.difficulty;
}

} // namespace

// The fire bomb: falls along the player's down, sticks where it lands and
// burns for 600 frames while ground stays under it.
void et0003::ActFireBomb()
{
    ClearLandedOnHit();
    if (step == 0) {
        Keyed(kEm0300, 8);
        actionTimer = 120.0f;
        attackLanded = 1;
        step = 1;
        return;
    }
    if (step == 1) {
        if (attackLanded != 0)
            attackOn = 1;
        D3DXVECTOR4 up(0.0f, 1.0f, 0.0f, 0.0f);
        if (gPlayer != nullptr) {
            const D3DXMATRIX& pm = gPlayer->Root().world;
            up = D3DXVECTOR4(pm._21, pm._22, pm._23, 0.0f);
            drift = drift - up * (0.01f * timeScale);
        }
        lastPos = Position();
        Position() = Position() + D3DXVECTOR4(drift.x, drift.y, drift.z, 0.0f) * timeScale;
        D3DXVECTOR4 at, normal;
        if (Background(lastPos + up, Position(), &at, &normal)) {
            Position() = at;
            // It sticks: carried by the ground it met, standing on its face.
            SetGround(query->Result());
            TurnUpOnto(normal, 1.0f, 3.14159265f);
            Sound(97, kEm0300);
            step = 2;
        } else if (Count(actionTimer)) {
            End();
        }
        return;
    }
    if (step == 2) {
        KillKeyed();
        Keyed(kEm0300, 9);
        actionTimer = 600.0f;
        heldSe = static_cast<std::uint32_t>(Sound(98, kEm0300));
        step = 3;
        return;
    }
    if (attackLanded != 0)
        attackOn = 1;
    actionTimer -= timeScale;
    if (ColQueryThreadTestSegment(Position() + FrameVector(0.0f, 1.0f, 0.0f), Position() + FrameVector(0.0f, -1.0f, 0.0f),
                                  kBlastGround, 0, nullptr) == 0)
        actionTimer = 0.0f;
    if (actionTimer <= 0.0f) {
        Unkeyed(kEm0300, 22);
        End();
    }
}

// The ground waves (4, 5): tracking the player until it lies more than 60
// degrees off, then only wobbling; along the ground.
void et0003::ActGroundWave()
{
    const bool crawler = action == 4;
    if (step == 0) {
        Keyed(crawler ? 0x20090u : kEm0600, crawler ? 10 : 15);
        actionTimer = crawler ? 120.0f : 180.0f;
        timer2 = 1.0f;
        timer3 = crawler ? 0.0f : 42.0f;
        attackLanded = 1;
        step = 1;
    }
    attackOn = 1;
    if (Count(actionTimer)) {
        if (!crawler)
            Sound(30, kEm0600);
        End();
        return;
    }
    if (Count(timer3)) {
        timer3 = crawler ? 66.0f : 42.0f;
        Sound(crawler ? 46 : 29, crawler ? 0x20090u : kEm0600);
    }
    if (attackLanded != 0 && gPlayer != nullptr) {
        targetAngle = GetAngleToPos(gPlayer->centre);
        if (std::fabs(WrapAngle(targetAngle - Angles().y)) > 1.0471976f)
            attackLanded = 0;
        else
            TurnToTargetAngle(0.1f, kBlastDegree);
    }
    if (attackLanded == 0 || gPlayer == nullptr) {
        Angles().y = WrapAngle(Angles().y + std::sin(timer2) * kBlastDegree * timeScale);
        timer2 = WrapAngle(timer2 + 0.08726646f);
    }
    if (crawler) {
        const D3DXMATRIX& m = Root().world;
        Position() = Position() + D3DXVECTOR4(m._31, m._32, m._33, 0.0f) * (0.3f * timeScale);
    } else {
        Position() = Position() + FrameVector(0.0f, -0.2f, 0.0f) * timeScale;
    }
    D3DXVECTOR4 at, normal;
    const D3DXVECTOR4 from = Position() + FrameVector(0.0f, crawler ? 1.0f : 2.0f, 0.0f);
    const D3DXVECTOR4 to = crawler ? Position() + FrameVector(0.0f, -2.0f, 0.0f) : Position();
    if (ColQueryThreadSegmentPosNormal(&at, &normal, from, to, kBlastGround, 0, nullptr) == 0)
        return;
    if (crawler && SceneManager::GetRoomId() == kTowerRoom) {
        // The tower's wall: up points at the room's axis.
        TurnUpOnto(D3DXVECTOR4(-Position().x, 0.0f, -Position().z, 0.0f), 1.0f, 3.14159265f);
        return;
    }
    TurnUpOnto(normal, 0.3f, 10.0f * kBlastDegree);
    Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
}

// The wandering pillar: ahead 0.5 a frame for 600 frames.
void et0003::ActWanderingPillar()
{
    if (step == 0) {
        Keyed(kEm0600, 24);
        Sound(106, kEm0600);
        actionTimer = 600.0f;
        timer2 = 1.0f;
        attackLanded = 1;
        timer3 = 0.0f;
        step = 1;
    }
    if (Count(timer3)) {
        timer3 = 42.0f;
        Sound(106, kEm0600);
    }
    attackOn = 1;
    const D3DXMATRIX& m = Root().world;
    Position() = Position() + D3DXVECTOR4(m._31, m._32, m._33, 0.0f) * (0.5f * timeScale);
    if (Count(actionTimer)) {
        Sound(108, kEm0600);
        End();
    }
}

// The falling pillars (9, 11): 60 units up, down for 60 frames onto the
// marker the parent made.
void et0003::ActFallingPillar()
{
    ClearLandedOnHit();
    const std::uint32_t bank = action == 9 ? kEm0300 : kEm00d0;
    if (step == 0) {
        Keyed(bank, 13);
        actionTimer = 60.0f;
        drift = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
        Position() = Position() - FrameVector(0.0f, -1.0f, 0.0f) * 60.0f;
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        attackLanded = 1;
        step = 1;
        return;
    }
    if (step == 1) {
        attackOn = 1;
        Position() = Position() + FrameVector(drift.x, drift.y, drift.z) * timeScale;
        if (Count(actionTimer))
            step = 2;
        return;
    }
    if (step == 2) {
        Burst(bank, 14, 103);
        return;
    }
    LandedTail();
}

// The rising mine: up by the difficulty's speed until the player comes
// near or 600 frames pass, then one burst.
void et0003::ActRisingMine()
{
    ClearLandedOnHit();
    if (step == 0) {
        Keyed(kEm0400, 2);
        Keyed(kEm0400, 124);
        actionTimer = 600.0f;
        attackLanded = 1;
        step = 1;
        return;
    }
    if (step == 1) {
        const int d = Difficulty();
        Position().y += timeScale * (d == 2 ? 0.75f : (d == 3 || d == 4 ? 1.0f : 0.5f));
        bool near = false;
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 v = gPlayer->centre - Position();
            near = v.x * v.x + v.y * v.y + v.z * v.z < 64.0f && std::fabs(v.y) < 1.5f;
        }
        if (Count(actionTimer) || near)
            step = 2;
        return;
    }
    if (step == 2) {
        Burst(kEm0400, 123, 79, true);
        return;
    }
    LandedTail();
}

// The meteors (17, 19, 24, 26): from above and behind along (0, -2, 1) a
// frame onto the player (every fourth by creation number exactly, the
// small ones otherwise within 15 of it); the parent places their marker.
void et0003::ActMeteor()
{
    ClearLandedOnHit();
    const bool small = action == 17 || action == 24;
    const std::uint32_t bank = action < 24 ? kEm0500 : kEm0510;
    if (step == 0) {
        Keyed(bank, small ? 15 : 23);
        drift = D3DXVECTOR4(0.0f, -2.0f, 1.0f, 1.0f);
        if (gPlayer != nullptr) {
            D3DXVECTOR4 target = gPlayer->centre;
            if (small && (serial & 3u) != 0) {
                target.x += gRandom.RangeFloat(-15.0f, 15.0f);
                target.z += gRandom.RangeFloat(-15.0f, 15.0f);
            }
            const int d = Difficulty();
            const float n = d == 3 || d == 4 ? 45.0f : 60.0f;
            Position() = lastPos = D3DXVECTOR4(target.x - drift.x * n, target.y - drift.y * n,
                                                target.z - drift.z * n, 1.0f);
        }
        Angles().x = -std::atan2(drift.y, std::sqrt(drift.x * drift.x + drift.z * drift.z));
        Angles().y = std::atan2(drift.x, drift.z);
        actionTimer = 90.0f;
        attackLanded = 1;
        step = 1;
        return;
    }
    Fly();
    D3DXVECTOR4 at;
    if (Background(lastPos, Position(), &at, nullptr)) {
        Position() = at;
        UnkeyedAtPosition(bank, small ? 16 : 24);
        Sound(small ? 49 : 50, bank);
        RetireChild();
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        if (small)
            NearVibration(5);
        else
            NearVibration(15, 0.6f);
        End();
        return;
    }
    if (Count(actionTimer))
        End();
}

// em0500's holders with a fade (21, 22): the scene bit jumps to the fade.
void et0003::ActFadeHolder()
{
    const bool first = action == 21;
    const int fadeStep = first ? 4 : 2;
    if (step < fadeStep && GameFlags::Test(18, 0x8000u)) {
        KillKeyed();
        step = fadeStep;
    }
    if (step == 0) {
        Keyed(kEm0500, first ? 21 : 22);
        Sound(first ? 81 : 76, kEm0500);
        actionTimer = first ? 60.0f : 130.0f;
        step = 1;
        return;
    }
    if (step == 1) {
        if (Count(actionTimer))
            step = first ? 2 : fadeStep;
        return;
    }
    if (first && step == 2) {
        actionTimer = 180.0f;
        timer2 = 0.0f;
        step = 3;
        return;
    }
    if (first && step == 3) {
        if (Count(actionTimer))
            step = fadeStep;
        return;
    }
    if (step == fadeStep) {
        EspManager::EndByKey(30.0f, 0, this, 0);
        actionTimer = 60.0f;
        step = fadeStep + 1;
        return;
    }
    if (Count(actionTimer))
        End();
}

// The lobbed rock: under gravity along drift onto a water surface above it
// or the ground, whichever it meets first.
void et0003::ActLobbedRock()
{
    ClearLandedOnHit();
    if (step == 0) {
        Keyed(kEm0400, 2);
        Angles().x = -std::atan2(drift.y, std::sqrt(drift.x * drift.x + drift.z * drift.z));
        Angles().y = std::atan2(drift.x, drift.z);
        actionTimer = 240.0f;
        attackLanded = 1;
        step = 1;
        return;
    }
    if (step == 1) {
        drift.y -= 0.02f * timeScale;
        lastPos = Position();
        Position() = Position() + D3DXVECTOR4(drift.x, drift.y, drift.z, 0.0f) * timeScale;
        float surface = 0.0f;
        D3DXVECTOR4 at;
        if (EspManager::HeightAt(Position(), &surface) == 1 && surface >= Position().y) {
            Position().y = surface;
            step = 2;
        } else if (Background(lastPos + D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), Position(), &at, nullptr)) {
            Position() = at;
            step = 2;
        } else if (Count(actionTimer)) {
            End();
        }
        return;
    }
    if (step == 2) {
        Burst(kEm0400, 42, 79);
        return;
    }
    LandedTail();
}
