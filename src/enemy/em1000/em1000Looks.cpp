// em1000's looks: the camera-distance fade and tint of its body and guns,
// the hand guns' and wp0132's own fades, and the tint mesh of the timed
// state.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/math/HwGeometry.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>

namespace em1000Looks {

constexpr float kMinAlpha = 0.3f;
// Squared, like the distances it is compared with: the eye counts as near within 2 units.
constexpr float kNearEyeSq = 4.0f;
// The tint mesh of each kind.
constexpr int kTintMesh[4] = {1, 10, 8, 8};
constexpr std::uint32_t kScriptLooks = 0x40000000u;

// One step of a shown fade toward 1 (shown) or 0.
float Toward(float a, bool shown)
{
    return std::clamp(a + (shown ? EyeFade::kStep : -EyeFade::kStep), 0.0f, 1.0f);
}

} // namespace em1000Looks

namespace lk = em1000Looks;
namespace sh = em1000Shared;

// Nothing is updated without a player or bone 0, so the colours, the guns' activation and the
// texture animation keep their last state for that frame.
void em1000::UpdateFade()
{
    cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // Without a camera this distance stands, so the eye counts as far away.
    float distSq = 1.0e9f;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        distSq = Hw::DistanceSq(camera->View().GetEye(), at);
    float floor = lk::kMinAlpha;
    bool near = false;
    const cPlayerView* view = MainPlayerView();
    // While the player is linked with another object, em1000 clears the view: it fades within 10
    // units and may vanish completely within 5, where the floor drops from 0.3 to 0.
    if (view != nullptr && view->LinkedObject() != nullptr && view->LinkedObject() != this && statusActive == 0) {
        near = playerDistSq < 100.0f;
        if (playerDistSq < 25.0f)
            floor = 0.0f;
    }
    // At 0 hp the last alpha is kept. When the floor returns to 0.3, a lower alpha jumps up to it
    // at once.
    if (hp > 0)
        alpha = std::clamp(EyeFade::Step(alpha, distSq < lk::kNearEyeSq || near, EyeFade::kStep, 0.0f), floor, 1.0f);
    // True when either of the word's top two bits is set, which forces full alpha, as a paired
    // action does.
    const bool scripted = GameFlags::Get(sh::kAppWord) > 0x3fffffffu;
    if (scripted || pairedWord != 0)
        alpha = 1.0f;
    const float c = brightness;
    // The third component takes half of any brightness above 1: 2.0 gives (2.0, 2.0, 1.5).
    const float c2 = c > 1.0f ? (c - 1.0f) * 0.5f + 1.0f : c;
    SetColor(c, c, c2, alpha);
    // This must come before show(), which overwrites the colour of guns 0 and 1 with their own
    // fades.
    for (cObjRef& g : guns)
        if (cObj* o = g.Get())
            o->SetColor(c, c, c2, alpha);
    const bool hidden = GameFlags::Test(sh::kAppWord, lk::kScriptLooks) || gunsHidden != 0 || swapVisible == 1;
    // While hidden, both fades stand still and later resume from the same value.
    if (!hidden) {
        handGunsAlpha = lk::Toward(handGunsAlpha, handGunsShown != 0);
        wp0132Alpha = lk::Toward(wp0132Alpha, wp0132Shown != 0);
    }
    const auto show = [this, hidden, c, c2](cObjRef& ref, float a) {
        cObj* o = ref.Get();
        if (o == nullptr)
            return;
        if (!hidden)
            o->SetColor(c, c, c2, a * alpha);
        // A gun that fades out stays active until its own alpha reaches 0.
        if (!hidden && a > 0.0f && IsActive() != 0)
            o->Activate();
        else
            o->Deactivate();
    };
    show(guns[0], handGunsAlpha);
    show(guns[1], handGunsAlpha);
    show(wp0132Obj, wp0132Alpha);
    if (cModelMesh* mesh = GetMesh(lk::kTintMesh[Kind()])) {
        if (timedStateActive != 0)
            mesh->SetColorRgb(5.0f, 1.0f, 1.0f);
        else
            mesh->SetColorRgb(c, c, c2);
    }
    occludedAlpha = alpha;
    UpdateTextureAnim();
}
