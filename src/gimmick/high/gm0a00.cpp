/*
 * Drives several gimmick ids with one class, choosing effects, poses and banks by id in Init.
 * Update advances the motion for some ids only. Event commands start effects on numbered parts
 * under two keys, one for singles and one for rows, so that each group can be killed apart from
 * the other. Release kills both groups and frees the own bank before the base class lets go.
 */
#include "gimmick/high/gm0a00.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "gimmick/high/HighCostume.h"
#include "scene/SceneManager.h"

namespace {

int CostumeOffset()
{
    // The offset picks a pair of effects per costume mode: singles use 1, 3 or 5 and rows 2, 4 or
    // 6.
    switch (PlayerCostumeMode()) {
    case 1: return 2;
    case 2: return 4;
    default: return 0;
    }
}

} // namespace

void gm0a00::PoseFirstMotion(float frame)
{
    // Without the motion the model keeps its pose. Otherwise one update applies the given frame at
    // once.
    if (const MotFile m = OwnPackMotion(ownPack, 0)) {
        motion.Play(m, 0.0f, frame, 1.0f, 0, 0);
        motion.Update();
    }
}

int gm0a00::StartOnPart(int n, int effect, int key)
{
    EspHandle* h = Handle(n);
    if (h == nullptr)
        return 0;
    // n is both the handle's index and the part number the effect is given.
    h->SetPartNo(static_cast<std::uint16_t>(n));
    return EspManager::CallEffectOnHandle(h, kSharedBank, effect, &timeScaleHandle, this, key, this, 0);
}

int gm0a00::Init()
{
    if (InitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(3);
    switch (objId) {
    case 0x50a00:
        PoseFirstMotion(1.0f);
        break;
    case 0x50a01:
        if (SceneManager::GetRoomId() == kLitRoom) {
            StartOnPart(0, 0, 0);
            StartOnPart(1, 0, 0);
            PoseFirstMotion(0.0f);
        } else {
            // In other rooms this id starts no effects or motion; only its mesh settings change.
            SetMeshFlag2000(1);
            SetMeshWord84(0);
        }
        break;
    case 0x50a02:
        for (int part : {1, 2, 3})
            StartOnPart(part, 0, 0);
        break;
    case 0x50a03:
        StartOnPart(1, 0, 0);
        StartOnPart(2, 0, 0);
        ownBank.Load(*this, objId, GetName());
        ownBank.Start(*this, 0);
        break;
    case 0x50a05:
        // Loaded but not started: StartEffect plays from this id's effects on request.
        ownBank.Load(*this, objId, GetName());
        break;
    case 0x50a08:
        StartOnPart(2, 0, 0);
        StartOnPart(4, 0, 0);
        PoseFirstMotion(0.0f);
        break;
    default:
        break;
    }
    return 1;
}

void gm0a00::Update()
{
    timeScale = timeScaleHandle.GetScale();
    // Id 0x50a00 is left out, so it holds the frame 1 pose from Init.
    if ((objId == 0x50a01 || objId == 0x50a02 || objId == 0x50a08) && motion.GetMotion())
        motion.Update();
    UpdateMatrices();
}

void gm0a00::Release()
{
    EspManager::KillByKey(kSingleKey, this, 0);
    EspManager::KillByKey(kRowKey, this, 0);
    ownBank.Release();
    cRoomObj::Release();
}

void gm0a00::OnEventCommand(int command)
{
    if (objId != kId)
        return;
    const int m = CostumeOffset();
    if (command == kKillSingles) {
        EspManager::KillByKey(kSingleKey, this, 0);
        return;
    }
    // Compared unsigned: negative numbers fall outside both ranges.
    const auto n = static_cast<unsigned>(command);
    if (n < static_cast<unsigned>(kHandles)) {
        // A single is added to whatever is already running; nothing is killed first.
        StartOnPart(command, m + 1, kSingleKey);
        return;
    }
    if (n - static_cast<unsigned>(kRowFirst) < static_cast<unsigned>(kHandles)) {
        // A row replaces earlier rows and singles. Command kRowFirst lights part 0 alone,
        // kRowFirst + 2 lights parts 0 to 2.
        EspManager::KillByKey(kRowKey, this, 0);
        EspManager::KillByKey(kSingleKey, this, 0);
        for (int i = 0; i <= command - kRowFirst; ++i)
            StartOnPart(i, m + 2, kRowKey);
    }
}

void gm0a00::StartEffect(int n)
{
    // n is both effect number and key, so different effects on this object have different keys.
    if (objId == 0x50a05)
        EspManager::CallEffectOnObject(objId, n, &timeScaleHandle, this, n, this, 0);
}
