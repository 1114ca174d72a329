/*
 * Offers the player a spin action at this pole and drives its glow. Within a frame PreUpdate
 * clears the highlight, Update counts down the cool-down and may make the offer, and PostUpdate
 * turns the highlight found by then into a colour. A highlight therefore has to be set between
 * PreUpdate and PostUpdate to show.
 */
#include "gimmick/high/gm7f04.h"

#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMadeLog.h"
#include "obj/cBankHolderObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int gm7f04::Init()
{
    const int ok = objId == kId ? PlaceholderModel(*this) : cCatalogueObj<cGameObj>::Init();
    ObjLogMade("gm7f04", *this);
    if (ok == 0)
        return 0;
    colMesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(3);
    return 1;
}

D3DXVECTOR4 gm7f04::ChestPoint(cObj& body)
{
    const D3DXMATRIX& m = body.Root().world;
    const D3DXVECTOR4& at = body.Position();
    return D3DXVECTOR4(at.x + m._21, at.y + m._22, at.z + m._23, 1.0f);
}

void gm7f04::Update()
{
    cCatalogueObj<cGameObj>::Update();
    // Counted down first: the frame it runs out the pole may be taken.
    if (offerCoolDown > 0.0f)
        offerCoolDown = std::max(0.0f, offerCoolDown - timeScaleHandle.GetScale());
    cPlayerView* view = MainPlayerView();
    if (view != nullptr && view->SpinningPole() == this) {
        offerCoolDown = kOfferCoolDown;
        return;
    }
    if (offerCoolDown > 0.0f)
        return;
    if (view != nullptr && gPlayer != nullptr && InColumn(ChestPoint(*gPlayer)) != 0)
        view->OfferFieldAction(this, 374);
}

void gm7f04::PreUpdate()
{
    cCatalogueObj<cGameObj>::PreUpdate();
    poleHighlight = 0;
}

float gm7f04::GlowLevel(float angle, int highlighted)
{
    // The sine spans -1 to 1, so the highlighted level swings from 1.5 to 4.5 and stays above the
    // plain 1.
    return highlighted != 0 ? 1.5f * (std::sin(angle) + 2.0f) : 1.0f;
}

void gm7f04::PostUpdate()
{
    UpdateAttach();
    cCatalogueObj<cGameObj>::PostUpdate();
    glowAngle += kGlowStepDegrees * std::numbers::pi_v<float> / 180.0f;
    const float level = GlowLevel(glowAngle, poleHighlight);
    SetColor(level, level, level, 1.0f);
}

int gm7f04::InColumn(const D3DXVECTOR4& point)
{
    const D3DXVECTOR4& at = Position();
    // The offset is turned into the pole's own frame first, so the height and radius tests follow
    // a tilted pole. A local offset of (1.5, 3, 2) just passes, since 2.25 + 4 = 6.25 equals the
    // squared radius.
    const D3DXVECTOR3 local =
        ObjMath::Turned(D3DXVECTOR3(point.x - at.x, point.y - at.y, point.z - at.z), InverseRotationMatrix());
    if (local.y < 0.0f || local.y > kColumnHeight)
        return 0;
    return local.x * local.x + local.z * local.z <= kColumnRadius * kColumnRadius ? 1 : 0;
}

gm7f04* AsGm7f04(cObj* object)
{
    return dynamic_cast<gm7f04*>(object);
}
