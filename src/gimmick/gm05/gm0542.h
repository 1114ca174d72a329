#pragma once
// gm0542, one cell of room r520's moving block columns: it rises out of the
// floor after a random delay and idles; told to sink, it warns, sinks and
// removes itself. Its effects follow its spawner's shown state (hidden:
// inactive, no collision, effects killed once) and RoomEffectsAllowed; it
// shows a proximity effect near the player and rumbles the pad under them
// while it moves.
//
// Threads: the spawner's link and its sink order arrive through the
// command queue and are taken as the cell's Update starts.

#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cModelNode;

class gm0542 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    using Handler = void (gm0542::*)();
    static constexpr std::uint32_t kId = 0x50542, kObjectId = kId;
    enum : std::int32_t { kRise = 0, kSink = 1, kIdle = 2, kHold = 3, kActionCount = 4 };
    static constexpr float kDown = -15.0f, kStepY = 0.1f;
    static constexpr float kNearSq = 400.0f, kCueRange = 30.0f;
    static constexpr float kRemoveFrames = 180.0f;
    static constexpr int kNearEffect = 3, kWarnKey = 2;
    // The spawner (the value: its serial) and the sink order.
    static constexpr std::int32_t kCmdSetLink = 0x7542, kCmdStartSink = 0x7543;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void ApplyCommand(std::int32_t command, std::int32_t value);

    void SetLink(cObj* spawner) { Link.Set(spawner); }
    void StartSink() { SetAction(kModeNormal, kSink, 0, 0); }
    void StartRise() { SetAction(kModeNormal, kRise, 0, 0); }
    int IsPlayerNear(float d2);
    // The spawner's writes, queued for the cell's next frame.
    static void PostLink(cObj* cell, const cObj* spawner);
    static void PostSink(cObj* cell);

    void ExecRise();
    void ExecSink();
    void ExecIdle();
    void ExecHold();

    void SyncLink();
    void UpdateNear();
    void UpdateRumble();
    // The effect on the block, keyed by its number, when effects may run.
    void StartEffect(int effect, int key);
    int PlayMotionNamed(const char* path);
    float BoneY() const;
    void SetBoneY(float y);

    cModelNode* Bone0 = nullptr;
    float WaitTimer = 0.0f;
    std::uint32_t NearEffectOn = 0;
    std::uint32_t Moving = 0;
    cObjRef Link;
    std::uint32_t EffectsOn = 1;
    std::uint32_t Suppressed = 0;
    std::uint32_t EffectRise = 0;
    std::uint32_t EffectSink = 5;
    std::uint32_t EffectWarn = 6;
    // The updates of the current rise or sink (the height is counted, not
    // summed, so 150 of them cover the 15 exactly).
    std::int32_t moveSteps = 0;
    // The rumbles asked for (tests).
    std::int32_t rumbles = 0;
};
