#pragma once
// The shooting gallery's objects: the shots (et0004) and the nine targets,
// each an enemy (em0011, em0008 or em0010 by type) on a carrier (gm004f).
// The host spawns a target at a random point of its type, moves it with
// its carrier, fades it in and out, notices the hit that kills it (cue and
// vibration, the em0008's weak point), scores it once, shows its popup for
// a while and then lets it go. Game task only.

#include "platform/math/D3DXMath.h"

struct cGalleryHost;
class cGameObj;

namespace GalleryObjects {

constexpr std::uint32_t kShotId = 0x60004;
constexpr std::uint32_t kCarrierId = 0x5004f;
constexpr int kShotLife = 60;
constexpr int kShotAttack = 329;
constexpr float kShotRadius = 0.3f;
constexpr int kShotPower = 10000;
constexpr float kFlyInFrames = 480.0f;
constexpr float kFadeStep = 0.05f;
constexpr float kFadeOutRatio = 0.8f;
constexpr int kPopupFrames = 60;

// The host the room script hands to ShootingGallery::Init.
const cGalleryHost& Host();

// A target slot as the host keeps it.
struct cTargetView {
    cGameObj* enemy;
    cGameObj* carrier;
    int type;
    int points;
    float alpha;
    bool killed;
    bool special;
    bool loopSound;
    int popup;
    D3DXVECTOR4 position;
};
cTargetView Target(int slot);
// Every shot and target let go (scene start and tests).
void Reset();

} // namespace GalleryObjects
