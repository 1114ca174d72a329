/*
 * Runs a trophy statue from a table row chosen by its object id. Init places it, registers and
 * starts its effect bank and plays the entrance motion; Update counts frames, starts the sound cue
 * and switches to the held motion when the entrance ends. PreUpdate sets the main camera every
 * frame, and Release undoes the effect bank.
 */
#include "event/figure/id1200.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "event/figure/FigureOps.h"
#include "file/FileRegistry.h"
#include "model/MotFile.h"
#include "obj/ObjManager.h"
#include "sound/SoundApi.h"

#include <cstdio>
#include <iterator>

namespace {

// Indexed by id minus kFirstId, so the order matters. The two empty rows keep the place of 0xa1206
// and 0xa1207; removing them would shift every later statue.
constexpr id1200::Statue kStatues[] = {
    {0.0f, 0, nullptr, 985},
    {0.2f, 0, "id1210.dat\\id1201.eff", 986},
    {0.0f, 2, "id1210.dat\\id1202.eff", 987},
    {0.0f, 2, "id1210.dat\\id1203.eff", 988},
    {0.0f, 0, "id1210.dat\\id1204.eff", 989},
    {0.0f, 2, "id1210.dat\\id1205.eff", 990},
    {0.0f, 0, nullptr, -1},
    {0.0f, 0, nullptr, -1},
    {0.0f, 0, "id1210.dat\\id1208.eff", 991},
    {0.0f, 2, "id1210.dat\\id1209.eff", 992},
    {0.0f, 0, "id1210.dat\\id120a.eff", 993},
    {0.0f, 0, "id1210.dat\\id120b.eff", 994},
};

constexpr const char* kEntrance = "id1210.dat\\id1200_000.mot";
constexpr const char* kHeld = "id1210.dat\\id1200_001.mot";
constexpr float kFovyPreset2 = 0.94247776f;

} // namespace

const id1200::Statue* id1200::Find(std::uint32_t id)
{
    // 0xa1203 gives index 3, while 0xa120c gives 12, one past the last row, and so null. An id
    // below the first wraps to a large unsigned value, which the first test rejects.
    const std::uint32_t n = id - kFirstId;
    return id >= kFirstId && n < std::size(kStatues) ? &kStatues[n] : nullptr;
}

int id1200::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    const Statue* row = Find(objId);
    cameraPreset = 0;
    timeScale = timeScaleHandle.SetChannel(3);
    Position() = D3DXVECTOR4(0.0f, row != nullptr ? row->y : 0.0f, 0.0f, 1.0f);
    if (row != nullptr) {
        cameraPreset = row->cameraPreset;
        if (row->bank != nullptr) {
            char name[8];
            // The low 16 bits give names such as id1201: six characters and the terminator, which
            // fit the eight bytes.
            std::snprintf(name, sizeof name, "id%04x", static_cast<unsigned>(objId & 0xffff));
            std::uint32_t size = 0;
            const void* data = FindFile(row->bank, &size);
            EspManager::RegisterBank(objId, name, data, size);
            EspManager::CallEffectOnObject(objId, 0, &timeScaleHandle, this, 0, this, 0);
        }
    }
    motion.Play(FigureMotion(kEntrance), 0.0f, 0.0f, timeScale, 0, 0);
    UpdateMatrices();
    frameCount = 0;
    return 1;
}

void id1200::PreUpdate()
{
    cCamera& camera = CameraManager::MainCamera();
    if (cameraPreset == 2) {
        camera.SetScriptView(D3DXVECTOR4(-0.39f, 0.42f, 3.54f, 1.0f), D3DXVECTOR4(-1.02f, 1.09f, 0.7f, 1.0f), nullptr);
        camera.SetFovy(kFovyPreset2);
        camera.SetFov(kFovyPreset2);
    } else {
        // This branch leaves the field of view as it finds it; preset 2 alone sets one.
        camera.SetScriptView(D3DXVECTOR4(-0.378f, 0.876f, 3.616f, 1.0f), D3DXVECTOR4(-1.02f, 1.0f, 0.7f, 1.0f),
                             nullptr);
    }
}

void id1200::Update()
{
    // Falls through to the next test, so the first update already counts as frame 1.
    if (action == 0) {
        frameCount = 0;
        action = 1;
    }
    if (action == 1) {
        // Counting stops once the entrance is over, so the cue needs an entrance of at least 100
        // updates. It is tested before the motion advances, so an entrance ending in exactly the
        // 100th update still gets it.
        if (++frameCount == kCueFrame) {
            const Statue* row = Find(objId);
            if (row != nullptr && row->cue >= 0) {
                cueHandle = SoundPlaySe("room", row->cue);
                cueFrame = frameCount;
            }
        }
        if (motion.Update() != 0) {
            motion.Play(FigureMotion(kHeld), 0.0f, 0.0f, timeScale, 0, 0);
            action = 2;
        }
        return;
    }
    motion.Update();
}

void id1200::Release()
{
    // Effects tied to this statue are killed before their bank is released. The bank test mirrors
    // the one in Init, so statues without a bank release nothing.
    EspManager::KillByKey(0, this, 0);
    if (const Statue* row = Find(objId); row != nullptr && row->bank != nullptr)
        EspManager::ReleaseBank(objId, 0);
    cCatalogueObj<cGameObj>::Release();
}
