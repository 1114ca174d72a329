#pragma once
// Room 0xa80, the gallery's model viewer: one figure at a time on the stand
// ef0000, staged by the event view player; the player turns it, tilts and
// zooms the camera and pans along the model, and picks the next model from
// the list. One scenario task does it all.

#include "platform/math/D3DXMath.h"
#include "scene/cRoom.h"
#include "ui/ModelViewerUi.h"

#include <cstdint>

class cCamera;
class cGameObj;

// One frame's input as the viewer reads it.
struct ModelViewerInput {
    std::uint32_t menuTrigger = 0; // decide 0x10, back 0x20, info 0x100
    std::uint32_t padHeld = 0;
    int padMode = 1; // 0: keyboard and mouse
    float mouseX = 0.0f, mouseY = 0.0f;
    int mouseRight = 0;
    int wheel = 0;
    // Keys held / pressed this frame by key code.
    int (*keyHeld)(int key) = nullptr;
    int (*keyPressed)(int key) = nullptr;
};

class cRa80 : public cRoom {
public:
    static constexpr int kRoom = 0xa80;
    static constexpr std::uint32_t kStandId = 0x70000; // ef0000
    static constexpr float kTurnStep = 0.05f;
    static constexpr float kZoomStep = 0.02f;
    static constexpr float kPanStep = 0.02f;
    static constexpr float kPanMinZoom = 0.2f;
    static constexpr float kMouseTurn = 0.01f;
    static constexpr float kMousePan = 0.001f;
    static constexpr int kSettleFrames = 30;

    enum eState { kLoad = 0, kInteractive = 1, kChange = 2, kLeave = 3, kSettle = 100 };

    const char* ClassName() const override { return "cRa80"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    void LoadView(std::int32_t view);
    void StopView();
    void ApplyRow(std::int32_t key);
    void ApplyView();
    void ApplyCamera(cCamera* camera);
    void HandleInput(const ModelViewerInput& in);
    // The stand turned to the yaw.
    void TurnStand();
    // One pass of the viewer loop (the waits of loading and stopping are the
    // task's own).
    void Step(cCamera* camera, const ModelViewerInput& in);
    // The input of this frame from the pads, keys and mouse.
    static ModelViewerInput ReadInput();

    std::int32_t state = 0;
    std::int32_t count = 0;
    std::int32_t view = 0;
    D3DXVECTOR4 target{0, 0, 0, 0};
    D3DXVECTOR4 baseTarget{0, 0, 0, 0};
    D3DXVECTOR4 baseAngles{0, 0, 0, 0};
    std::int32_t selectRequest = 0;
    std::int32_t leaveRequest = 0;
    std::int32_t resetRequest = 0;
    std::int32_t controlMode = 0;
    std::int32_t infoShown = 1;
    ModelViewerUi ui;
    float yaw = 0.0f;
    float rowYaw = 0.0f;
    float cameraValue = 0.0f;
    float fov = 0.0f;
    float rowPitch = 0.0f;
    float baseFov = 0.0f;
    float pitch = 0.0f;
    float height = 0.0f;
    float heightRange = 0.0f;
    float pitchLimit = 20.0f;
    float distance = 0.0f;
    float distanceRange = 0.0f;
    float zoomFov = 15.0f;
    float zoom = 0.0f;
    float pan = 0.0f;
    cGameObj* stand = nullptr;
    // Bit 31 of GameFlags word 14 at the task's start.
    std::uint32_t savedShaderBit = 0;
    std::uint32_t taskStarted = 0;

private:
    static void ViewerTask(void* room);
};
