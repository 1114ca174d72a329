#pragma once
// The held props of the ambient figure pl0047: es0022 (held on its bone 12,
// types 0-4 from its actions) and es0050 (in hand, one motion for every
// type). Each steps its motion and follows its owner's active state; the
// figure's calls record the state they give and log it when it changes.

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
