#pragma once
// What an object tells the game camera about itself while the camera frames
// it: one record per object, read through cGameObj::CameraRecord (null for
// an object without one).

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

struct cObjCameraRecord {
    // Set while the object's fight wants the wide view.
    std::int32_t wideView = 0;
    // Set while the object asks for its special band (em00b0: while it is
    // in a flying action).
    std::int32_t special = 0;
    // The fight framing's counter word: above 0 while the object holds the
    // camera on itself (em1000: its focus frames).
    std::int32_t counter = 0;
    // The boss's stage words, each the request of one of its fight's views
    // (em00d0: far view, wide, flank mode; em0300: its six cues, the face
    // link and the exposed core; em0400: its six views and its flag word;
    // em0500: its four view requests; em0510: its first; em0600: its ten
    // camera words), and what its aim point adds to its second aim point
    // (em00d0: the front segment's in its core phase; em0300: its aim
    // hook's).
    static constexpr int kStages = 10;
    std::int32_t stage[kStages] = {};
    D3DXVECTOR4 aimOffset{0.0f, 0.0f, 0.0f, 0.0f};
    // em0500's two stage objects: the arena gimmick and the one being
    // replaced (each may be null).
    cGameObj* stageObjects[2] = {nullptr, nullptr};
    // em0600's answers: its engaged and second queries (the front blast
    // cooling), its two platform objects and its part query's (the live
    // part nearest the player's centre within 15; null: none).
    std::int32_t engaged = 0, secondQuery = 0;
    cGameObj* platforms[2] = {nullptr, nullptr};
    cGameObj* nearestPart = nullptr;
    // The point on the object toward the player's centre, while pointSet
    // (em0603 answers it each frame); the object's centre otherwise.
    std::int32_t pointSet = 0;
    D3DXVECTOR4 pointToward{0.0f, 0.0f, 0.0f, 1.0f};

    // em0100's stage words, one a situation of its fight's view (below, in
    // that order), and its link word.
    static constexpr int kBossStages = 12;
    static constexpr int kBossStageSituations[kBossStages] = {5, 11, 7, 6, 3, 9, 10, 12, 13, 16, 15, 17};
    std::int32_t bossStage[kBossStages] = {};
    std::int32_t link = 0;

    // gm0180's words: the state the automatic yaw tests for 0, the
    // sub-state that picks the ride view, the ride object (bone 0), the two
    // side objects (bone 8) and the ride view's four words (close, far, mix
    // toward side 0, mix toward side 1). The objects are those standing as
    // the body's Update ended, null otherwise.
    std::int32_t rideState = 0;
    std::int32_t rideSubState = 0;
    cGameObj* rideObject = nullptr;
    cGameObj* sideObjects[2] = {nullptr, nullptr};
    std::int32_t rideWords[4] = {0, 0, 0, 0};

    // em0200's words (its script step is `special`, its state tag): the
    // anchor matrix and the object linked to it (the partner view), the
    // stage-piece type it stands on, its three link objects and the two
    // flag words of the second.
    D3DXMATRIX anchor{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    cGameObj* linked = nullptr;
    std::int32_t piece = 0;
    cGameObj* links[3] = {nullptr, nullptr, nullptr};
    std::int32_t secondLinkFlags[2] = {0, 0};

    // The camera sub-mode the object asks for this frame (0 none): em0200's
    // 48 while it grabs or shakes the player off its laid-down arm.
    std::int32_t requestedMode = 0;

    static int CounterOf(const cObjCameraRecord* r) { return r != nullptr ? r->counter : 0; }
    // The stage word of a situation (-1: none).
    static constexpr int BossStageOf(int situation)
    {
        for (int i = 0; i < kBossStages; ++i)
            if (kBossStageSituations[i] == situation)
                return i;
        return -1;
    }
};
