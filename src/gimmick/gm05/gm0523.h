#pragma once
// The platform em0500 works (gm0523). It plays the motion its users ask for
// by type number and places a partner at the start pose of such a motion;
// in its launch motion (types 7, 8) it sends the player standing on it
// bouncing to the next platform ahead. A blink request (raised through the
// command queue) pulses its brightness; em0500 breaks it for good.
// Callers that hold it as a game object use the static forms: on a plain
// game object they play and place alike, without the platform's state.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <array>
#include <cstdint>

class cCollider;
class cHitScr;

class gm0523 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50523;
    static constexpr int kLastType = 27;
    static constexpr char kPack[] = "gm0523.dat";
    // em0500's effect bank: 28 on the start motion, 0 on the break.
    static constexpr std::uint32_t kEffectBank = 0x20500;
    static constexpr std::uint32_t kCollapseBank = kEffectBank;
    static constexpr int kStartEffect = 28, kBreakEffect = 0;
    static constexpr int kTimeChannel = 3;
    static constexpr float kBounceAngle = 1.0471976f, kBounceReach = 100.0f;
    static constexpr float kBlinkStep = 0.17453292f;
    static constexpr float kColliderRadius = 20.0f;
    static constexpr int kColliderBone = 1;
    static constexpr int kInactiveFlag = 7;
    static constexpr int kKillFlag = 272;
    static constexpr std::uint32_t kCollisionFlag = 64;
    static constexpr std::int32_t kCommandBlink = 0x7e01;

    // A row of the motion table: the file's number ("gm0523_NNN.mot" in
    // hex digits), whether its "_0.seq" binds, whether the platform goes
    // back to rest at its end.
    struct cMotionRow {
        std::uint16_t number;
        bool sequence;
        bool toRest;
    };
    static constexpr std::array<cMotionRow, kLastType + 1> kMotionTable = {{
        {0x000, false, false}, {0x001, false, false}, {0x002, true, false},  {0x003, false, true},
        {0x004, false, false}, {0x005, false, false}, {0x006, false, false}, {0x040, true, false},
        {0x040, true, false},  {0x041, false, true},  {0x007, false, false}, {0x008, false, false},
        {0x010, false, false}, {0x011, false, false}, {0x012, false, false}, {0x013, false, false},
        {0x014, false, false}, {0x016, false, true},  {0x016, false, true},  {0x017, false, false},
        {0x020, false, false}, {0x021, false, false}, {0x022, false, false}, {0x023, false, true},
        {0x030, false, false}, {0x031, false, false}, {0x032, false, false}, {0x034, false, true},
    }};
    // The placement's table ends at 23: every later type places by rest.
    static constexpr int kLastPlaceType = 23;
    static constexpr cMotionRow MotionRow(int type)
    {
        return type >= 1 && type <= kLastType ? kMotionTable[static_cast<std::size_t>(type)] : kMotionTable[0];
    }
    static constexpr std::uint16_t PlaceMotionNumber(int type)
    {
        return type >= 1 && type <= kLastPlaceType ? kMotionTable[static_cast<std::size_t>(type)].number : 0x000;
    }

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    // The fade slot runs the brightness pulse.
    void UpdateFade() override { UpdateBlink(); }
    void UpdateBlink();
    void Release() override;
    // The platform search's pick: the blink, a frame later through the queue.
    void MarkInUse(int which) override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // The type's motion at the current time scale (its sequence for 2, 7
    // and 8; effect 28 for 2); 0 when its file is missing.
    int PlayMotion(int type);
    // The partner at the start pose of `bone` in the type's motion; 0 when
    // nothing was placed (no partner, no bone 0, no motion).
    int PlacePartnerAtStart(int type, cGameObj* partner, int bone);
    void Break();
    // The rest motion at speed 1, matrices refreshed.
    void ResetPose();
    void SelectVariantMesh();
    float Brightness() const { return fadeAlpha; }

    // The forms of the callers that hold the platform as a game object.
    static void PlayMotion(cGameObj* machine, int type);
    static int PlacePartnerAtStart(cGameObj* machine, int type, cGameObj* partner, int bone);
    static int PlaceByStartPose(cGameObj* machine, int type, cGameObj* partner, int bone)
    {
        return PlacePartnerAtStart(machine, type, partner, bone);
    }
    static void Break(cGameObj* machine);
    static void Collapse(cGameObj* machine) { Break(machine); }
    // Broken: inactive with its collision off.
    static bool IsCollapsed(cGameObj* machine);
    static void ResetPose(cObj* machine);
    static void PlayIdle(cObj* machine) { ResetPose(machine); }

    cHitScr* collision = nullptr;
    std::int32_t motionFinished = 0;
    std::int32_t motionType = 0;
    std::int32_t blinkRequest = 0;
    float blinkPhase = 1.0f;
    std::int32_t broken = 0;
    cCollider* collider = nullptr;
};

// The object as the platform's class, or null.
gm0523* AsGm0523(cObj* object);
