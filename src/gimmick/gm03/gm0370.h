#pragma once
// gm0370 and gm0371, the platforms the player stands on in the fights with
// em0300 and em00d0: a collision mesh and one hit point. The enemies ask a
// platform for its motions, attribute bit 0 on its mesh, a break or a sink
// through the command queue (they run on their own workers); the platform
// applies them as its Update starts.

#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class MotFile;
class cDmgWk;

class gm0370 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kIdA = 0x50370;
    static constexpr std::uint32_t kIdB = 0x50371;
    // Numbers above this play the idle motion.
    static constexpr std::uint32_t kLastMotion = 18;
    static constexpr std::uint32_t kMeshFlagHeld = 0x10;
    // Queued operations (value: the motion number for the first).
    static constexpr std::int32_t kCmdPlayMotion = 0x7ec2;
    static constexpr std::int32_t kCmdSetCollisionAttr0 = 0x7ec3;
    static constexpr std::int32_t kCmdStartSinking = 0x7ec4;
    static constexpr std::int32_t kCmdBreak = 0x7ec5;
    static constexpr std::int32_t kCmdBreakAway = 0x7ecc;
    static constexpr std::int32_t kCmdResetBlock = 0x7ecd;
    // The boss's rings-away word, sent every frame while it is set.
    static constexpr std::int32_t kCmdRingsAway = 0x7ece;
    // Frames a platform broken away lives on before it retires itself.
    static constexpr float kBreakAwayFrames = 180.0f;

    // The boss's player-on-platform word (ours: pushed to the boss, which
    // keeps no such word yet).
    static constexpr std::int32_t kCmdBossPlayerOnPlatform = 0x7ecf;

    int Init() override;
    // A hit of type 403 while it has its hit point breaks it.
    void PreUpdate() override;
    void PostUpdate() override;
    void OnEventBegin(int mode) override;
    void OnEventEnd(int value) override;
    // Each ring carries a dormant em0304 on its bone 0 (no lurker without
    // its pack).
    void CreateChildren() override;
    // The ring's lurker goes with it.
    void Release() override;
    void Update() override;

    // The operations the enemies call (on the platform's own worker).
    void PlayMotion(std::uint32_t number);
    void SetCollisionAttrBit0();
    void SetCollisionAttr0() { SetCollisionAttrBit0(); }
    void Break();
    // A break that retires the platform 180 frames later.
    void BreakAway();
    void StartSinking();
    // Whole again: hit points, no fall or sink, the idle motion, the rest
    // height.
    void ResetBlock();
    // The boss is done with its rings (its fight is over): from the first
    // call on the platform drops out of the world and stays inactive.
    void LeaveArena();
    // The parked variants 2-4: no mesh, no lurker, no reactions.
    bool IsParked() const;
    cDmgWk* Hurt() const;
    // A platform the player stands on asks its boss for the camera's sway
    // (not the parked variants 2-4).
    static bool AsksCameraSway(const cObj& platform);
    // A platform's notice from ObjManager::NotifyPlatforms: a sink, queued.
    void OnPlatformNotice() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // Queue the operations from another object's worker.
    static void QueuePlayMotion(cObj* platform, std::uint32_t number);
    static void QueueSetCollisionAttr0(cObj* platform);
    static void QueueBreak(cObj* platform);
    static void QueueBreakAway(cObj* platform);
    static void QueueResetBlock(cObj* platform);
    // kCmdRingsAway to every platform there is.
    static void QueueRingsAway();
    static bool IsPlatformId(std::uint32_t id) { return id == kIdA || id == kIdB; }

    std::int32_t motionNumber = 0;
    std::int32_t motionEnded = 0;
    std::int32_t falling = 0;
    std::int32_t sinking = 0;
    float sinkSpeed = 0.0f;
    float recoveryTimer = 0.0f;
    float sinkDelay = 0.0f;
    float restHeight = 0.0f;
    float fallTimer = 0.0f;
    std::int32_t hold = 0;
    float retireTimer = 0.0f;
    float offPlatformTimer = 0.0f;
    std::int32_t ringsAway = 0;
    // The em0304 on bone 0: dormant (spawn word 2 = 1), a random yaw, scale
    // 2.5, 10 units below the bone.
    static constexpr std::uint32_t kLurkerId = 0x20304;
    static constexpr float kLurkerScale = 2.5f, kLurkerDrop = -10.0f;
    cObjRef lurker;
    // The last motion file started (tests and the debug sink); null when the
    // pack lacked it.
    const char* motionPath = nullptr;

private:
    // A command for a platform (nothing for another object).
    static void Queue(cObj* platform, std::int32_t command, std::int32_t value);
    void Start(const char* path, float blend, std::uint32_t flags, const char* seqPath = nullptr);
    // Break's fall: the effect, the cue, the player's ground let go.
    void Fall();
    const char* IdleMotion() const;
};
