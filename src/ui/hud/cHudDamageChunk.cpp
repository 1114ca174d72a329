/*
 * Builds a lost-health piece on the first update after its length or split setting changes, and
 * otherwise only counts frames. A split piece cuts its length into child pieces of the same class,
 * which take the single branch in their own updates; closing the parent closes them too.
 */
#include "ui/hud/cHudDamageChunk.h"

#include <algorithm>
#include <cmath>

int cHudDamageChunk::SplitWidths(float width, float out[kMaxChildren])
{
    // floor((width + 149) / 150) children, never more than the 16 slots.
    const int wanted = static_cast<int>(std::floor((width + kChildWidth - 1.0f) / kChildWidth));
    // A width of 320 gives floor(469 / 150) = 3 children of 150, 150 and 20. A width of 0 gives
    // none, and any width past 2400 is not covered.
    const int count = std::clamp(wanted, 0, kMaxChildren);
    float left = width;
    for (int i = 0; i < count; ++i) {
        out[i] = std::min(left, kChildWidth);
        left -= out[i];
    }
    return count;
}

int cHudDamageChunk::SingleMode(float width)
{
    // The limits are exclusive: exactly 150 gives 2, not 1.
    if (width > 150.0f)
        return 1;
    if (width > 90.0f)
        return 2;
    if (width > 10.0f)
        return 4;
    return 8;
}

void cHudDamageChunk::Update()
{
    if (built == 0) {
        built = 1;
        SetPartPosition(1, position);
        if (split != 0) {
            float widths[kMaxChildren];
            const int count = SplitWidths(length, widths);
            for (int i = 0; i < count; ++i) {
                // A rebuild reuses the children that exist; SetLength makes a child rebuild only
                // if its width changed.
                if (children[i] == nullptr)
                    children[i] = dynamic_cast<cHudDamageChunk*>(CreateChild(kId, GetPriority()));
                cHudDamageChunk* child = children[i];
                if (child == nullptr)
                    continue;
                child->SetPosition(D3DXVECTOR4(position.x + static_cast<float>(i) * kChildWidth, position.y,
                                               position.z, position.w));
                child->SetLength(widths[i]);
                child->showB = 1;
                child->SetLayerAndMask(GetLayer(), 0xFFFFFFFFu);
            }
            SetPartVisible(kChunkPart, 0, 1);
            SetPartScale(kGlowPart, D3DXVECTOR4(length, kGlowHeight, 1, 1));
        } else {
            SetPartVisible(kGlowPart, 0, 1);
            chunkMode = SingleMode(length);
            PlayPart(kChunkPart, kPlay, 1);
        }
    }
    ++frameCounter;
}

void cHudDamageChunk::OnClose()
{
    for (cHudDamageChunk*& child : children) {
        if (child != nullptr)
            child->Close();
        child = nullptr;
    }
}
