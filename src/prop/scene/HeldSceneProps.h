#pragma once
// The held props: es0022 (held on the ambient figure pl0047's bone 12,
// types 0-4 from its actions), es0050 (in pl0047's hand, one motion for
// every type) and es0024 (em0510's, types 0-3, with its effect 0 once a
// life). Each steps its motion and follows its owner's active state; the
// figure's calls record the state they give and log it when it changes;
// em0510 writes es0024 through the command queue.

#include "obj/ObjCommandQueue.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneEventHooks.h"

#include <cstdint>

class cObj;

// The last state a figure gave a prop, and the motion it names.
struct cFigurePropState {
    const cObj* prop = nullptr;
    int state = -1;
    const char* motion = nullptr;
    float blend = 0.0f;
};

// The shared part: the model of the pack "<tag>.dat", channel 2, the motion
// stepped while not paused, the owner followed.
class cHeldSceneProp : public cSceneHooked<cCatalogueObj<cGameObj>> {
public:
    using cSceneHooked<cCatalogueObj<cGameObj>>::cSceneHooked;

    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    std::int32_t motionFinished = 0;
    std::int32_t motionType = 0;

protected:
    int InitHeld(const char* tag);
    void PlayHeld(int type, const char* motion, float blend);
};

class es0022 : public cHeldSceneProp {
public:
    using cHeldSceneProp::cHeldSceneProp;
    static constexpr std::uint32_t kId = 0xb0022;

    int Init() override { return InitHeld("es0022"); }
    // 1 "es0022_001" with blend 6; 2-4 "es0022_002" to "_004"; any other
    // "es0022_000".
    void PlayMotion(int type);
    static const char* StateMotion(int n);
    static float StateBlend(int n) { return n == 1 ? 6.0f : 0.0f; }

    // The figure's call: recorded, and played on an es0022. Nothing for null.
    static void SetState(cObj* prop, int n);
    static cFigurePropState& Last();
};

class es0050 : public cHeldSceneProp {
public:
    using cHeldSceneProp::cHeldSceneProp;
    static constexpr std::uint32_t kId = 0xb0050;
    static constexpr char kMotion[] = "es0050.dat\\es0050_002.mot";

    int Init() override { return InitHeld("es0050"); }
    // "es0050_002" whatever the type.
    void PlayMotion(int type) { PlayHeld(type, kMotion, 0.0f); }

    static void SetState(cObj* prop, int n);
    static cFigurePropState& Last();
};

class es0024 : public cHeldSceneProp {
public:
    using cHeldSceneProp::cHeldSceneProp;
    static constexpr std::uint32_t kId = 0xb0024;
    // The display word (value 0 or 1) and the state (0-3).
    static constexpr std::int32_t kSetDisplay = 0x7e81, kSetState = 0x7e82;
    static constexpr int kStates = 4;

    int Init() override;
    // Its commands, then (not paused) type 3 runs on into 0 as it ends, and
    // the motion steps.
    void Update() override;
    void Release() override;
    // 1 "es0024_002", 2 "_003", 3 "_004", any other "_001"; the first
    // play starts effect 0.
    void PlayMotion(int type);
    static void Show(cObj* prop, int on) { ObjCommandQueue::Push(prop, kSetDisplay, on != 0 ? 1 : 0); }
    static void SetState(cObj* prop, int state) { ObjCommandQueue::Push(prop, kSetState, state); }
    void ApplyCommand(std::int32_t command, std::int32_t value);

    std::int32_t effectStarted = 0;
    std::int32_t bankRegistered = 0;
    std::int32_t display = 0;
    // Out-of-range states are ignored.
    std::int32_t state = 0;
    std::int32_t stateChanges = 0;

private:
    void StartEffectOnce();
};
