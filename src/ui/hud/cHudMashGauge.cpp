/*
 * Runs a countdown in life that drives the gauge: Start sets it to 160, and Update lowers it by
 * one and acts when it equals a threshold, so the number appears on the 10th Update. SetCountA and
 * SetAnchor feed what Update draws.
 */
#include "ui/hud/cHudMashGauge.h"

namespace {
D3DXVECTOR4 (*gMashOffset)() = nullptr;
} // namespace

void cHudMashGauge::SetOffsetSource(D3DXVECTOR4 (*offset)())
{
    gMashOffset = offset;
}

int cHudMashGauge::Start()
{
    cHudWork::Start();
    life = kLife;
    countA = countB = 0;
    SetPartVisible(1, 0, 1);
    SetPartVisible(20, 0, 1);
    return 1;
}

void cHudMashGauge::Update()
{
    const D3DXVECTOR4 offset = gMashOffset != nullptr ? gMashOffset() : D3DXVECTOR4(0, 0, 0, 0);
    const D3DXVECTOR4 at(anchor.x + offset.x, anchor.y + offset.y, anchor.z + offset.z, 1.0f);
    SetPartPosition(1, D3DXVECTOR4(at.x + kNumberX, at.y, at.z, 1.0f));
    // Part 2 moves 32 left once the count passes 900: 900 stays at the anchor, 901 shifts.
    SetPartPosition(2, D3DXVECTOR4(countA > kWideCount ? at.x - kWideShift : at.x, at.y, at.z, 1.0f));
    if (life > 0)
        --life;
    if (numberFlag == 0) {
        SetPartVisible(1, 0, 1);
    } else if (life == kNumberLife) {
        SetPartVisible(1, 1, 1);
        SetPartVisible(20, 0, 1);
        PlayPart(1, kStop, 1);
        PlayPart(1, kPlayReverse, 1);
        ShowNumber(static_cast<std::uint32_t>(countA < 0 ? 0 : countA), 0, 13, 12, 11, 10);
    }
    if (life == kReplayLife) {
        if (numberFlag != 0) {
            PlayPart(2, kStop, 1);
            PlayPart(2, kPlay, 1);
        } else {
            PlayAll(kStop);
            PlayAll(kPlay);
        }
    } else if (life == kFadeLife) {
        FadeOut(kFadeRate);
    }
    WatchInputDevice();
}

void cHudMashGauge::Expire(int n)
{
    // Life may jump past the fade threshold here, so the fade is started directly.
    life -= n;
    FadeOut(kFadeRate);
}
