#pragma once
// The long machine run gm0163 (room 0x140's falling bridge): one long motion
// at half speed with a timed series of sounds and pad rumbles, raising two
// marks at frames 408 and 490 that the room polls. Signals: 0 rest, 1 run,
// 10 its effects fade out.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cGameObj;

class gm0163 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50163;
    enum eAction : int { kRest = 0, kRun = 1, kEnd = 2, kActionCount = 3 };
    static constexpr int kMashFrame = 408, kEndFrame = 490;
    static constexpr float kRunSpeed = 0.5f;
    static constexpr std::uint32_t kWalkableFlag = 32;
    static constexpr int kTimeChannel = 3, kHitPoints = 99999;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // The one-word command of room scripts and cut-scene events.
    void SetSwitch(int value) override { OnSignal(value); }
    void OnSignal(int value);

    int IsPast408() const { return past408 != 0 ? 1 : 0; }
    int IsPast490() const { return past490 != 0 ? 1 : 0; }
    void Finish() { SetAction(kModeNormal, kEnd, 0, 0); }

    // The room's names: nothing (0) unless `bridge` is a live gm0163.
    static int HasMashMark(cGameObj* bridge);
    static int HasEndMark(cGameObj* bridge);
    static void SetFallen(cGameObj* bridge);

    // A timed cue or rumble of the run: at frame `frame`, cue `cue` (or -1)
    // or the pad's two motors for `frames`.
    struct cRunEvent {
        float frame;
        std::int32_t cue;
        float low, high;
        std::int32_t frames;
    };
    static const cRunEvent kRunEvents[];

    std::uint32_t past408 = 0;
    std::uint32_t past490 = 0;

private:
    void ActRest();
    void ActRun();
    void ActEnd();
};
