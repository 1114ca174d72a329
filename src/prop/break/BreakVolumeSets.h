#pragma once
// The one-part breakables guarded by several volumes or looking by their
// placement variant: bm0130-bm0134, bm0179, bm0529 and bm0100. The rows
// guarded by several capsules set the object's hit points (200, bm0100's
// 650) and keep the part's 1, so the first counted hit breaks them and
// the recount gives the object the part's. The variant looks show the
// meshes "_BREAK%02d_T%02d_" of (stage, variant), variant 0 with
// "_NOTBREAK_" too, and break with effect variant + 100.

#include "prop/break/BreakOwnLogic.h"

#include <cstdint>

struct BreakVolumeSetRow {
    static constexpr int kMostVolumes = 9;
    // Flags.
    static constexpr std::uint32_t kShowIntact = 0x1;
    static constexpr std::uint32_t kNoDrop = 0x2;
    // The variant's meshes; with kVariantEffect its break effect too.
    static constexpr std::uint32_t kVariantLook = 0x4;
    static constexpr std::uint32_t kVariantEffect = 0x8;
    // Blend mode 1, mesh flag 0x40 off.
    static constexpr std::uint32_t kBlended = 0x10;
    static constexpr std::uint32_t kNearOnly = 0x20;

    std::uint32_t id;
    std::int8_t side;
    std::int8_t count;
    float radius;
    float halfLength;
    float centres[kMostVolumes][3];
    std::int32_t objectHp; // 0: the part's hit points 1 instead
    std::uint32_t flags;
};

const BreakVolumeSetRow* BreakVolumeSetRowOf(std::uint32_t id);
const BreakVolumeSetRow* BreakVolumeSetRows(int* count);

class cBreakVolumeSet : public cBreakVariantPiece {
public:
    using cBreakVariantPiece::cBreakVariantPiece;
    static constexpr int kVariantEffectBase = 100;

    int Init() override;
    void ShowIntactMeshes() override;
    void ShowStageMeshes() override;
    void PlayBreakEffect(BreakObjData* part) override;

    const BreakVolumeSetRow* row = nullptr;

protected:
    // The row's capsules on the bone, bound to the part, and its hit points.
    void SetVolumes(int bone);
    bool Has(std::uint32_t flag) const { return row != nullptr && (row->flags & flag) != 0; }
};

// bm0179: the variant's bone (variant + 10) carries a sphere, variants 0
// and 8 a capsule; accepts type 399 only.
class bm0179 : public cBreakVolumeSet {
public:
    using cBreakVolumeSet::cBreakVolumeSet;
    static constexpr int kBoneBase = 10;
    static constexpr int kAcceptedType = 399;

    int Init() override;
};

// bm0529: its break plays cue 601 of the room bank.
class bm0529 : public cBreakVolumeSet {
public:
    using cBreakVolumeSet::cBreakVolumeSet;
    static constexpr int kRoomCue = 601;

    int PlayBreakSe(BreakObjData* part) override;
};

// bm0100: nine capsules, room-bank cues and a step machine on the step word
// that others set: 2 waits 30 scaled frames and returns to 0; 4 destroys it
// once (stage meshes, no collision, hp 0, the broken word, a marker, effect
// 0, the break cue and drop) and ends in 6 after 60. A raised request word
// starts effect 2 once. The marker is added at the serial point after the
// object phase, not from the worker.
class bm0100 : public cBreakVolumeSet {
public:
    using cBreakVolumeSet::cBreakVolumeSet;
    static constexpr int kRequestEffect = 2;
    static constexpr float kReturnFrames = 30.0f;
    static constexpr float kEndFrames = 60.0f;
    static constexpr std::uint32_t kMarkerKey = 1;
    static constexpr float kMarkerRadius = 15.0f;
    static constexpr float kMarkerLifetime = 2.0f;
    enum eCue : int { kCueBreak = 421, kCueHit = 422, kCueHitGroup4 = 423, kCueHitGroup1 = 424, kCueHitGroup5 = 425 };

    int Init() override;
    void Update() override;
    void SerialUpdate() override;
    int PlayHitSeDefault(BreakObjData* part) override;
    int PlayHitSeGroup1(BreakObjData* part) override;
    int PlayHitSeGroup4(BreakObjData* part) override;
    int PlayHitSeGroup5(BreakObjData* part) override;
    int PlayBreakSe(BreakObjData* part) override;

    std::int32_t effectRequest = 0;
    std::int32_t brokenWord = 0;
    float stepTimer = 0.0f;
    // A marker waits for the serial point.
    std::int32_t markerPending = 0;

protected:
    virtual void StartRequestEffect();

private:
    void Destroy();
    int RoomCue(int cue);
};

// bm0521: three capsules whose break is kept across room loads by progress
// flag 2760 + variant (2760 for variant 99, which reads it and never sets
// it) in room 0x520. Its stage hides the matching object of room 0x525 and
// switches off the collision group of its variant in room 0x520. Variants 0
// and 1 break with effects 3 and 4 of the room's bank, 99 with nothing,
// others with the common effect; all but 99 with room cue 602. The flag and
// the other rooms' parameters are written at the serial point after the
// object phase, not from the worker.
class bm0521 : public cBreakVolumeSet {
public:
    using cBreakVolumeSet::cBreakVolumeSet;
    static constexpr std::uint32_t kObjectId = 0xc0521;
    static constexpr int kPairFirst = 0, kPairSecond = 99, kSingle = 1;
    static constexpr int kRoom = 0x520, kShownRoom = 0x525;
    static constexpr int kFirstFlag = 2760;
    static constexpr std::uint32_t kRoomBank = 0xf520;
    static constexpr int kRoomEffectFirst = 3, kRoomEffectSingle = 4;
    static constexpr int kRoomCue = 602;
    // Pending writes.
    static constexpr std::uint32_t kWriteFlag = 0x1;
    static constexpr std::uint32_t kWriteRoomParams = 0x2;

    int Init() override;
    void SetBreakStage(int stage, int part) override;
    void ShowStageMeshes() override;
    void OnPartBroken(BreakObjData* part) override;
    void PlayBreakEffect(BreakObjData* part) override;
    void SerialUpdate() override;

    // The progress flag of the variant, or -1 for a variant above 99.
    int FlagNumber();
    // The pad's two motors at the player's distance.
    static void Vibration(float distance, float* low, float* high);

    std::uint32_t pendingWrites = 0;

protected:
    virtual int InRoom() const;
};
