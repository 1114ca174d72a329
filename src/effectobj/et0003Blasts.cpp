// The attack object's timed blasts, effect holders, markers and the mortar
// bomb (actions 0 to 27), with the short blasts of the later actions that
// share their shape.

#include "effectobj/et0003.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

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
        KillKeyed();
        UnkeyedAtPosition(kEm0300, 14);
        Sound(103, kEm0300);
        NearVibration(10);
        RetireChild();
        actionTimer = 4.0f;
        step = 3;
        return;
    }
    if (step == 3) {
        if (attackLanded != 0)
            attackOn = 1;
        if (Count(actionTimer))
            End();
        return;
    }
    if (marker != nullptr) {
        D3DXVECTOR4 at, normal;
        if (Background(Position() + FrameVector(0.0f, 1.0f, 0.0f), Position() + FrameVector(0.0f, -100.0f, 0.0f),
                       &at, &normal)) {
            marker->Position() = D3DXVECTOR4(at.x, at.y + 0.05f, at.z, 1.0f);
            if (gPlayer != nullptr)
                marker->CopyGround(gPlayer);
        }
    }
}

// An action this build does not run yet: it ends at once rather than live
// on without an end.
void et0003::ActUnbuilt()
{
    if (step == 0)
        HwDebugPrint("[et0003] action %d is not built: the object ends\n", action);
    End();
}
