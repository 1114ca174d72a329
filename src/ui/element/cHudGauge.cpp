/*
 * Scales up to three HUD parts as bars and keeps two child elements in step with them. Start picks
 * the part numbers by element id and has to run before bars are set, because a bar with part 0
 * only stores its value. StartRefill arms a counter; Update advances it, moves shownLevel towards
 * bar A and writes the result back through SetBarA. The last layer and mask given are kept, so
 * pieces created later receive the same ones.
 */
#include "ui/element/cHudGauge.h"

#include "ui/hud/cHudDamageChunk.h"

namespace {

float Clamp100(float x)
{
    return x < 0.0f ? 0.0f : (x > 100.0f ? 100.0f : x);
}

} // namespace

int cHudGauge::Start()
{
    // Part 0 marks a bar that has no part. On 0x30000019 bars A and C share part 301, so whichever
    // is set last decides its scale.
    const std::uint32_t id = GetHudId();
    if (id == 0x30000011u || id == 0x30000019u) {
        barA.part = 301;
        barB.part = 302;
        barC.part = id == 0x30000011u ? 0 : 301;
    } else {
        barA.part = 100;
        barB.part = 101;
        barC.part = id == kRefillId ? 0 : 103;
    }
    barA.value = barB.value = 0.0f;
    if (barC.part != 0)
        barC.value = 0.0f;
    PlayAll(kStop);
    PlayAll(kPlay);
    extension = nullptr;
    refill = nullptr;
    refillActive = refillStarted = refillFrames = 0;
    scale = 1.0f;
    shownLevel = 0.0f;
    levelMultiplier = 1.0f;
    return 1;
}

// Closing the pieces also clears their pointers, so a second call finds nothing to close.
void cHudGauge::OnClose()
{
    CloseExtension();
    CloseRefill();
}

// The scale is applied before the limit: scale 0.5 with a = 0.8 stores 0.4 and gives the part an x
// scale of 0.4. Only the x result is kept in the bar.
void cHudGauge::SetBar(cBar& bar, float a, float b)
{
    const float x = Clamp100(scale * a), y = Clamp100(scale * b);
    bar.value = x;
    // The value is stored before this test, so a bar without a part can still be read through its
    // getter.
    if (bar.part == 0)
        return;
    SetPartScaleX(bar.part, x, 1);
    SetPartScaleY(bar.part, y, 1);
}

// Only w is replaced; red, green and blue come from the part's base colour.
void cHudGauge::SetColourAlpha(int part, float alpha255)
{
    D3DXVECTOR4 colour = GetPartBaseColor(part);
    colour.w = alpha255;
    SetPartTint(part, colour);
}

void cHudGauge::SetTrackAlpha(float x)
{
    // Takes alpha in 0..255, unlike SetEndAlpha, which takes 0..1. Anything below 1 becomes 0.
    SetColourAlpha(kTrackPart, x < 1.0f ? 0.0f : x);
}

void cHudGauge::SetEndAlpha(float x)
{
    SetColourAlpha(kEndPart, x * 255.0f);
}

void cHudGauge::PlaceExtension()
{
    if (extension == nullptr)
        return;
    // The piece goes to the attach part's x plus that part's current x scale: 40 and 25 give 65.
    D3DXVECTOR4 at = *GetPartPosition(kAttachPart);
    at.x += GetPartCurrentScale(kAttachPart)->x;
    extension->SetPosition(at);
}

void cHudGauge::UpdateExtension()
{
    // A finished piece is dropped first, so this same call can create its successor.
    if (extension != nullptr && extension->IsFinished() != 0)
        CloseExtension();
    if (extension == nullptr) {
        cHudWork* made = CreateChild(cHudDamageChunk::kId, kPiecePriority);
        extension = dynamic_cast<cHudDamageChunk*>(made);
        // An element of another type is closed at once, as no pointer to it would be kept.
        if (extension == nullptr) {
            if (made != nullptr)
                made->Close();
            return;
        }
    }
    // The length is what the track part has beyond the attach part: 200 and 150 give 50.
    extension->SetLength(GetPartCurrentScale(kTrackPart)->x - GetPartCurrentScale(kAttachPart)->x);
    PlaceExtension();
    extension->showA = extension->showB = 1;
    extension->SetLayerAndMask(gaugeLayer, displayMask);
}

void cHudGauge::CloseExtension()
{
    if (extension != nullptr) {
        extension->Close();
        extension = nullptr;
    }
}

void cHudGauge::CloseRefill()
{
    if (refill != nullptr) {
        refill->Close();
        refill = nullptr;
    }
}

void cHudGauge::StartRefill()
{
    // No refill is armed for an empty bar A, a full level of 1, or a reduced gauge whose level
    // already equals its scale, such as 0.6 at scale 0.6.
    if (barA.value == 0.0f || shownLevel == 1.0f || (scale < 1.0f && shownLevel == scale))
        return;
    // Set before the piece is created, so the level still rises when creation fails.
    refillActive = 1;
    // While a piece is open a repeated request keeps it and does not restart the wait.
    if (refill != nullptr)
        return;
    cHudWork* made = CreateChild(cHudLagOverlay::kId, kPiecePriority);
    refill = dynamic_cast<cHudLagOverlay*>(made);
    if (refill == nullptr) {
        if (made != nullptr)
            made->Close();
        return;
    }
    refillStarted = 0;
    refill->position = *GetPartPosition(kAttachPart);
    refill->SetPriority(GetPriority() - 1);
    refill->SetDisplayMask(displayMask);
    refill->SetLayer(gaugeLayer);
}

void cHudGauge::SetLayerAndMask(int value, std::uint32_t mask)
{
    SetLayer(value);
    SetDisplayMask(mask);
    SetPiecesLayerAndMask(value, mask);
}

void cHudGauge::SetPiecesLayerAndMask(int value, std::uint32_t mask)
{
    gaugeLayer = value;
    displayMask = mask;
    if (extension != nullptr)
        extension->SetLayerAndMask(value, mask);
    if (refill != nullptr) {
        refill->SetLayer(value);
        refill->SetDisplayMask(mask);
    }
}

void cHudGauge::SetPosition(const D3DXVECTOR4& position)
{
    PlaceExtension();
    SetPartPosition(kRootPart, position);
}

// The refill gauge's frame (0x30000016 only). In: bar A and B as the HUD
// manager set them this frame, the refill request. Out: the shown level
// (held 30 frames, then raised 0.01 a frame to bar A), bar A showing it,
// the pieces following part 102 and closed once finished.
void cHudGauge::Update()
{
    if (GetHudId() != kRefillId)
        return;
    if (barA.value >= barB.value)
        SetColourAlpha(kTrackPart, 0.0f);
    if (refillActive != 0) {
        if (refillStarted == 0) {
            refillStarted = 1;
            refillFrames = 0;
            if (refill != nullptr) {
                // Bar A has to be read here, because SetBarA further down replaces its value with
                // the shown level.
                refill->width = barA.value * GetPartCurrentScale(kTrackPart)->x * GetPartCurrentScale(kRootPart)->x;
                refill->position = *GetPartPosition(kAttachPart);
            }
        }
        // The level first moves on the 31st frame; going from 0.40 to 0.55 then takes about 15
        // frames. The division by scale below cancels the multiplication in SetBar: level 0.3 at
        // scale 0.6 is passed as 0.5 and stored as 0.3.
        if (++refillFrames > kRefillWaitFrames) {
            shownLevel += kRefillStep;
            // This relies on bar A being set anew before each Update. Otherwise it would still
            // hold the last shown level and the first step would end the refill.
            if (shownLevel >= barA.value) {
                shownLevel = barA.value;
                refillActive = 0;
            }
        }
        // A zero scale shows the level itself (the division has no value).
        SetBarA(scale < 1.0f && scale != 0.0f ? shownLevel / scale : shownLevel, 1.0f);
    } else {
        // Without a refill the shown level tracks bar A, which gives the next refill its starting
        // point.
        shownLevel = barA.value;
        CloseRefill();
    }
    const float rootAlpha = GetPartAlpha(kRootPart);
    if (refill != nullptr) {
        refill->y = GetPartPosition(kAttachPart)->y;
        refill->scale = scale;
        refill->SetAlpha(rootAlpha / 255.0f);
        if (refill->IsFinished() != 0)
            CloseRefill();
    }
    if (extension != nullptr) {
        extension->SetAlpha(rootAlpha / 255.0f);
        if (extension->IsFinished() != 0)
            CloseExtension();
    }
    SetColourAlpha(kTrackPart, 0.0f);
}
