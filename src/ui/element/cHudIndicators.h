#pragma once
// Small HUD pieces fed by their owners: six parts that keep turning at the
// speed they had when measured (0x20000012), the two-way selector with its
// moving frame and flash (0x10000022, reads HudMenuTriggerAlt), a group
// held at 0.985 of a stored alpha (0x10000102), a mode lamp with a marker
// that plays up to ten times (0x10000301) and a part tracker that saves
// and restores one part's colour (0x10000311).

#include "ui/element/cHudWork.h"

class cHudSpinPieces : public cHudWork {
public:
    static constexpr int kParts[6] = {100, 200, 300, 400, 500, 600};
    static constexpr float kMaxSpeed = 6.0f;

    void Update() override;
    int Start() override;
    void SetSpeed(float value) { speed = value; }
    void SetPiecesScale(float x);
    const D3DXVECTOR4& GetSpin(int i) const { return spin[i]; }

private:
    D3DXVECTOR4 rotation[6] = {};
    D3DXVECTOR4 spin[6] = {};
    float speed = 1.0f;
};

class cHudTwoWaySelector : public cHudWork {
public:
    static constexpr int kItem1 = 100, kItem0 = 101, kFrame = 900, kFrameShape = 910, kFlash = 920,
                         kFlashSource = 921, kMarkLeft = 930, kMarkRight = 931;
    static constexpr int kFlashPauseFrame = 32, kFlashFadeFrame = 60;

    void Update() override;
    int Start() override;
    int GetSelection() const { return selection; }
    int IsFlashing() const { return flashRunning; }

private:
    std::int32_t selection = 0;
    std::int32_t shownSelection = -1;
    std::int32_t flashRunning = 0;
    std::int32_t flashFrame = 0;
};

class cHudAlphaHold : public cHudWork {
public:
    static constexpr float kHold = 0.985f;

    void Update() override;
    int Start() override;
    void SetStoredAlpha(float value) { storedAlpha = value; }

private:
    float storedAlpha = 1.0f;
    std::int32_t frames = 0;
};

class cHudModeLamp : public cHudWork {
public:
    static constexpr int kMarkerPart = 903, kMarkerPlays = 10;

    void Update() override;
    int Start() override;
    void SetMode(int mode);
    void StartMarker()
    {
        markerRunning = 1;
        markerCount = 0;
    }
    int IsMarkerRunning() const { return markerRunning; }
    int GetLamp() const { return lamp; }

private:
    std::int32_t lamp = 103;
    std::int32_t markerRunning = 0;
    std::int32_t markerCount = 0;
};

class cHudPartTracker : public cHudWork {
public:
    static constexpr int kFollowerFrames = 100;

    void Update() override;
    void Close() override;
    int Start() override;
    void Select(int part) { selected = part; }
    void SetFollower(cHudWork* element)
    {
        follower = element;
        followerCount = 0;
    }
    cHudWork* GetFollower() const { return follower; }
    int GetFinishedFrames() const { return finishedFrames; }

private:
    D3DXVECTOR4 savedColour{0, 0, 0, 0};
    std::int32_t selected = 0;
    std::int32_t finishedFrames = 0;
    std::int32_t followerCount = 0;
    cHudWork* follower = nullptr;
};
