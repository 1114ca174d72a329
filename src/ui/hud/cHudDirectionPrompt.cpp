/*
 * Shows a direction as a turned arrow for input device 1 or as a key glyph for other devices, and
 * runs a short burst that closes itself. The last direction is remembered so that a device change
 * can redraw it. Start clears it, so nothing is redrawn until ShowDirection has been called.
 */
#include "ui/hud/cHudDirectionPrompt.h"

#include "ui/hud/HudWorkOps.h"

#include <cmath>
#include <initializer_list>

namespace {
constexpr float kDirectionPi = 3.14159265f;
// Per direction (left, up, right, down): pad angle, part-150 cell, game
// button of the keyboard glyph.
constexpr float kDirectionAngles[4] = {180.0f, 90.0f, 0.0f, 270.0f};
constexpr int kDirectionCells[4] = {0, 2, 1, 3};
constexpr int kDirectionButtons[4] = {2, 0, 1, 3};
constexpr int kDirectionTurnedParts[4] = {110, 120, 130, 160};
} // namespace

int cHudDirectionPrompt::Start()
{
    HudReplay(this, 1, 1);
    PlayPart(170, kStop, 1);
    direction = -1;
    angle = 0.0f;
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudDirectionPrompt::SetAngle(float degrees)
{
    angle = degrees;
    const float r = degrees * kDirectionPi / 180.0f;
    for (int part : {100, 140}) {
        D3DXVECTOR4 rot = GetPartBaseRotation(part);
        rot.z = -r;
        SetPartRotation(part, rot);
    }
    D3DXVECTOR4 rot = GetPartBaseRotation(150);
    rot.z = r;
    SetPartRotation(150, rot);
    const float c = std::cos(r), s = std::sin(r);
    for (int part : kDirectionTurnedParts) {
        if (HasPart(part) == 0)
            continue;
        ResetPartPosition(part);
        // Turning the base position, not the current one, stops repeated calls from adding up: at
        // 90 degrees a base of (10, 0) lands on (0, 10).
        const D3DXVECTOR4 p = GetPartBasePosition(part);
        SetPartPosition(part, D3DXVECTOR4(p.x * c - p.y * s, p.x * s + p.y * c, p.z, p.w));
    }
}

void cHudDirectionPrompt::ShowDirection(int d)
{
    if (d < kLeft || d > kDown)
        return;
    direction = d;
    // Each branch hides the other's picture, since the device may have changed since the last
    // call. The key branch leaves the angle alone.
    if (HudInputDevice == 1) {
        SetAngle(kDirectionAngles[d]);
        SetPartCell(150, kDirectionCells[d], 1, 0);
        SetPartVisible(150, 1, 1);
        SetPartVisible(14, 0, 1);
    } else {
        SetPartVisible(14, 1, 1);
        SetPartKeyGlyph(24, kDirectionButtons[d], 19, 0);
        FitPartToKeyGlyph(25, kDirectionButtons[d], 21);
        FitPartToKeyGlyph(26, kDirectionButtons[d], 20);
        SetPartVisible(150, 0, 1);
    }
    NoteInputDevice(HudInputDevice);
}

void cHudDirectionPrompt::OnInputModeChanged(int)
{
    if (direction >= 0)
        ShowDirection(direction);
}

// A later SetAngle moves these four parts off the centre again, but does not bring back parts 100
// and 140.
void cHudDirectionPrompt::Centre()
{
    SetPartVisible(100, 0, 1);
    SetPartVisible(140, 0, 1);
    for (int part : kDirectionTurnedParts)
        SetPartPosition(part, D3DXVECTOR4(0, 0, 0, 1));
}

void cHudDirectionPrompt::SetTypeGlyph(int type)
{
    static constexpr int kTypeButtons[4] = {3, 1, 2, 0};
    if (type < 0 || type > 3)
        return;
    SetPartKeyGlyph(24, kTypeButtons[type], 19, 0);
}

void cHudDirectionPrompt::ShowType(int type)
{
    // Must agree with kTypeButtons through kDirectionButtons: type 0 is down, whose button is 3,
    // the same as kTypeButtons[0].
    static constexpr int kTypeDirections[4] = {kDown, kRight, kLeft, kUp};
    if (type >= 0 && type <= 3)
        ShowDirection(kTypeDirections[type]);
}

void cHudDirectionPrompt::SetLayerMask(int value, std::uint32_t mask)
{
    SetLayer(value);
    SetDisplayMask(mask);
    displayMask = mask;
}

int cHudMashBurst::Start()
{
    HudReplay(this, 1, 1);
    frames = 0;
    return 1;
}

void cHudMashBurst::Update()
{
    ++frames;
    // The equality makes the switch to reverse happen once per run; Start sets frames back to 0.
    if (frames == kReverseFrame)
        {
        PlayPart(100, kStop, 1);
        PlayPart(100, kPlayReverse, 1);
    }
    if (frames >= kLifeFrames)
        Close();
}
