#pragma once
// The launch marker of the pole spin: a point the player aims at, its up
// axis turned along a direction, shown in a display mode. The player makes
// it when a spin starts: a small model of the resident pack
// ("core.dat\marker.wmb" and its textures; without them it has no body),
// kept in the main list and hidden until posed. A pose shows it; it hides
// again when told, or by itself in the first pre-update that finds no pose
// since the one before (its poser stopped). The poser writes in
// the update phase, so the marker reads its pose only in the phases
// around it. A mode change restarts its fade.

#include "obj/cGameObj.h"

class TargetMarker : public cGameObj {
public:
    static constexpr char kModelPath[] = "core.dat\\marker.wmb";
    static constexpr char kTexturePath[] = "core.dat\\marker.wtb";

    // A marker made, its model loaded when the pack holds it, hidden, in
    // the main list; null when the object manager is not running or
    // refuses it.
    static TargetMarker* Make();

    int Init() override;
    void PreUpdate() override;
    void Update() override {}
    void PostUpdate() override;

    // Places the marker, turns its up axis onto the direction (a zero
    // direction keeps the rotation), sets the display mode and shows it.
    void SetPose(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int mode);
    // Display mode 0: not drawn.
    void HideMarker();

    int displayMode = 0;
    // Frames since the display mode last changed.
    float fadeFrames = 0.0f;
    int poses = 0;
    // The pose count the last pre-update saw.
    int posesSeen = 0;
    std::int32_t hasModel = 0;
};
