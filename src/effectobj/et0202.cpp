/*
 * Polls each frame whether the spot is noticed and turns that into a single start of effect and
 * sound. Update joins the camera test with the player's distance and hands the result to SetSeen,
 * which compares it with the stored state. Init registers the effect bank that SetSeen plays from,
 * and Release gives it back.
 */
#include "effectobj/et0202.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjCameraPort.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "sound/SoundApi.h"

#include <cmath>

int et0202::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    std::uint32_t size = 0;
    if (const void* bank = FindFile("et0202.dat\\et0202.eff", &size)) {
        EspManager::RegisterBank(kId, "et0202", bank, size);
        bankRegistered = EspManager::HasBank(kId);
    }
    Deactivate();
    return 1;
}

int et0202::IsInView()
{
    const Hw::cCameraView* view = ObjCurrentCameraView();
    if (view == nullptr)
        return 0;
    const D3DXVECTOR4 d = view->GetTarget() - view->GetEye();
    const D3DXVECTOR4 t = Position() - view->GetEye();
    const float ld = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float lt = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    // Guards the division below; a camera standing exactly on the spot counts as not looking at
    // it.
    if (ld <= 0.0f || lt <= 0.0f)
        return 0;
    // A cosine of 0.9 is an angle of about 26 degrees off the view axis.
    return (d.x * t.x + d.y * t.y + d.z * t.z) / (ld * lt) > kViewCosine ? 1 : 0;
}

void et0202::Update()
{
    const bool near = gPlayer != nullptr && Hw::Distance(gPlayer->Position(), Position()) <= kNear;
    SetSeen(IsInView() != 0 || near ? 1 : 0);
}

void et0202::SetSeen(int on)
{
    // Only the change from 0 to 1 starts anything; the spot must go unseen before it can play
    // again.
    if (seen == 0 && on != 0) {
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        SoundPlaySe("et0202", 1);
        ++sightings;
    }
    seen = on;
}

void et0202::Release()
{
    if (bankRegistered != 0)
        EspManager::ReleaseBank(kId, 0);
    bankRegistered = 0;
    cGameObj::Release();
}
