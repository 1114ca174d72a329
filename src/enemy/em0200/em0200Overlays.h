#pragma once
// The two passive overlays em0200 carries on its bone 0: em0205, a model
// that copies the boss's skeleton bone by bone (meshes 0 and 2 the A arm's
// side, 1 and 3 the B arm's; 0 and 1 fade near the camera), and em0208,
// five glowing pieces that light up at the collapse and go out one by one
// as the chest weak points break. Neither takes hits nor is a target.
//
// Threads: the boss writes them only through their command queues (drained
// as their Update starts); the direct operations are for their own worker
// and the tests.

#include "obj/cEnemyPart.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class em0205 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x20205;
    // The boss's command: value 0 hides the A side, 1 the B side.
    static constexpr std::int32_t kCommandHideSide = 0x7e60;
    // The fading meshes and the bones they fade by.
    static constexpr int kFadeMeshes[2] = {0, 1};
    static constexpr int kFadeBones[2] = {7, 32};
    static constexpr float kFadeStep = 0.1f;
    using cCatalogueObj<cEnemyPart>::cCatalogueObj;
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override;

    void HideSideA();
    void HideSideB();
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The target alpha of a mesh whose bone lies dB2 (squared) from the eye
    // while the player lies dP2 from it, the two directions' cosine `cosine`.
    static float FadeTarget(float dP2, float dB2, float cosine);

    float fadeAlpha[2] = {1.0f, 1.0f};
    // Once it had a parent it follows it, and goes inactive when it retired.
    std::int32_t hadParent = 0;
};

class em0208 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x20208, kOwner = 0x20200;
    static constexpr int kPieces = 5, kMeshes = 10;
    static constexpr int kFirstEffect = 12;
    static constexpr float kEndFrames = 30.0f;
    // The boss's commands: the break view (value k), the ignition (the
    // parent is the boss), the pose (value n).
    static constexpr std::int32_t kCommandShowBreak = 0x7e61, kCommandIgnite = 0x7e62, kCommandPlayPose = 0x7e63;
    using cCatalogueObj<cEnemyPart>::cCatalogueObj;
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    // 1 plays the break pose 114, anything else the rest pose 00a.
    void PlayPose(int n);
    // Lights the five pieces on the boss and on itself; on difficulties
    // below 3 pieces 0 and 3 go out at once. Nothing without a boss.
    void Ignite(cGameObj* boss);
    // Puts piece k out (1-4; any other k is piece 0).
    void ShowBreak(int k);
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The piece's two meshes (k out of range: piece 0's).
    static void PieceMeshes(int k, int& first, int& second);

    float scrollPhase = 0.0f;
    // Which pieces are lit (bit k) and the effects started (the tests).
    std::uint32_t litPieces = 0;
    std::int32_t effectsStarted = 0;
    std::int32_t hadParent = 0;
};

em0205* AsEm0205(cObj* object);
em0208* AsEm0208(cObj* object);
