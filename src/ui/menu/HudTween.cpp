/*
 * Moves a part's colour, position or alpha from a start to a target value. Set or SetFromPart
 * fixes both ends, Advance moves t and Apply writes the interpolated value into the part. For
 * HudTween, Run does both each frame; HudFloatTween has no Run, so its owner calls the two itself.
 */
#include "ui/menu/HudTween.h"

#include "ui/element/cHudWork.h"

namespace {

float ClampUnit(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

} // namespace

void HudTween::SetFromPart(const cHudWork* work, int part, eKind kind, const D3DXVECTOR3& to, int immediate)
{
    // A missing work or colour leaves the start at 0, 0, 0.
    D3DXVECTOR3 from{0, 0, 0};
    if (work != nullptr) {
        if (kind == kColour) {
            const D3DXVECTOR4* c = work->GetPartCurrentColor(part);
            if (c != nullptr)
                from = D3DXVECTOR3(c->x, c->y, c->z);
        } else {
            const D3DXVECTOR4 p = work->GetPartBasePosition(part);
            from = D3DXVECTOR3(p.x, p.y, p.z);
        }
    }
    Set(from, to, immediate);
}

void HudTween::Set(const D3DXVECTOR3& from, const D3DXVECTOR3& to, int immediate)
{
    start = from;
    target = to;
    t = immediate != 0 ? 1.0f : 0.0f;
    // An immediate set starts at t = 1, where Run would stop at once; pending lets that one value
    // through.
    pending = true;
}

void HudTween::Run(float step, cHudWork* work, int part, eKind kind)
{
    // The test comes before the advance, so the frame that reaches 1 is still applied: from 0 with
    // step 0.25, four frames write 25, 50, 75 and 100 percent of the way.
    if (t >= 1.0f && !pending)
        return;
    Advance(step);
    Apply(work, part, kind);
    pending = false;
}

void HudTween::Advance(float step) { t = ClampUnit(t + step); }

D3DXVECTOR3 HudTween::Value() const
{
    return D3DXVECTOR3(start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t,
                       start.z + (target.z - start.z) * t);
}

void HudTween::Apply(cHudWork* work, int part, eKind kind) const
{
    if (work == nullptr || work->HasPart(part) == 0)
        return;
    const D3DXVECTOR3 v = Value();
    if (kind == kColour) {
        const D3DXVECTOR4* c = work->GetPartCurrentColor(part);
        const float alpha = c != nullptr ? c->w : 255.0f;
        work->SetPartTint(part, D3DXVECTOR4(v.x, v.y, v.z, alpha));
    } else {
        const D3DXVECTOR4 p = work->GetPartBasePosition(part);
        work->SetPartPosition(part, D3DXVECTOR4(v.x, v.y, v.z, p.w));
    }
}

void HudFloatTween::Set(float from, float to, int immediate)
{
    start = from;
    target = to;
    t = immediate != 0 ? 1.0f : 0.0f;
}

void HudFloatTween::Advance(float step) { t = ClampUnit(t + step); }

void HudFloatTween::Apply(cHudWork* work, int part) const
{
    if (work != nullptr)
        work->SetPartAlpha(part, Value());
}
