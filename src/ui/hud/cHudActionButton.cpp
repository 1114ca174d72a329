/*
 * Draws the main action button and the key prompt that stands in for it on hold prompts. SetAction
 * does the main work: it compares the request with the stored glyph, type, style and icon, and on
 * a change restarts the animations, lays out the arrows through ShowDirection and makes or closes
 * child elements. Children may be null and are tested before use. SetLayerMask keeps its values
 * for the icon, key prompt and gauge made later. Closing runs from BeginClose, with
 * StartCloseTimer as an extra delay counted down by Update, until IsClosed answers 1.
 */
#include "ui/hud/cHudActionButton.h"

#include "ui/hud/HudCueLog.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/HudWorkOps.h"
#include "ui/hud/cHudChargeGauge.h"

#include <initializer_list>

namespace {

constexpr float kActionPi = 3.14159265f;
constexpr float kKeyFade = 0.2f, kKeyChildFade = 0.05f, kIconFade = 0.2f;
constexpr int kCorePlayParts[] = {10, 11, 12, 13, 100, 200, 301};
constexpr int kRotatingGlyphs[] = {16, 17, 39};
constexpr int kEmphasisIcon = 26, kGroupedIcon = 15;

// Shared by the buttons; an entry left null reads as room 0 or variant 0, and a null closeMain is
// skipped.
cHudActionButton::cSource gActionSource;

// One icon cell per glyph number 0..55; -1 none.
constexpr int kGlyphIcons[56] = {
    -1, 1,  -1, -1, -1, 15, 15, 15, 15, 15, // 0-9
    15, -2, -2, 17, 21, 3,  18, 4,  0,  -3, // 10-19 (-2 model variant, -3/-4 alternate)
    -4, 19, 35, -1, -1, -1, -1, 1,  1,  1,  // 20-29
    1,  -1, -1, -1, -1, -1, 6,  9,  10, 24, // 30-39
    13, 26, 16, 8,  8,  14, 2,  1,  3,  7,  // 40-49
    15, 20, 25, 27, 31, 33,                 // 50-55
};

int IsHoldType(int type)
{
    // Types 4 to 7 and 8 to 11 are two runs of four in the same order: KeyButtonOf gives the first
    // run button 2 and the second button 3.
    return type >= 4 && type <= 11 ? 1 : 0;
}

} // namespace

void cHudActionButton::SetSource(const cSource& source)
{
    gActionSource = source;
}

int cHudActionButton::IconOfGlyph(int g) const
{
    // kNoGlyph is 56, one past the table, so it ends here as -1.
    if (g < 0 || g >= static_cast<int>(sizeof(kGlyphIcons) / sizeof(kGlyphIcons[0])))
        return -1;
    const int cell = kGlyphIcons[g];
    if (cell == -2) {
        const int variant = gActionSource.modelVariant != nullptr ? gActionSource.modelVariant() : 0;
        return variant == 0 ? 22 : variant == 1 ? 32 : 34;
    }
    if (cell == -3)
        return alternateIcon != 0 ? 29 : 11;
    if (cell == -4)
        return alternateIcon != 0 ? 28 : 12;
    return cell;
}

void cHudActionButton::PlayCoreParts(int mode)
{
    for (int part : {1, 2, 3})
        PlayPart(part, mode, 0);
    for (int part : kCorePlayParts)
        PlayPart(part, mode, 1);
}

int cHudActionButton::Start()
{
    reserved = padOffset = keyboardOffset = D3DXVECTOR4(0, 0, 0, 0);
    icon = -1;
    spare = -1;
    glyph = kNoGlyph;
    promptType = kNoPromptType;
    style = 0;
    arrowPart = 10;
    closeTimer = chargeA = chargeB = closing = alternateIcon = lastFlag = hold = 0;
    displayMask = 0xFFFFFFFFu;
    dial = 600.0f;
    PlayCoreParts(kPlay);
    PlayPart(300, kStop, 1);
    PlayPart(301, kPlay, 1);
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudActionButton::OnOpen()
{
    // The caption is stopped because the button uses it as a store: SetAction copies colours and
    // scales from its nodes, and SetHighlight shows parts from them.
    caption = CreateChild(kCaptionId, GetPriority());
    if (caption != nullptr)
        caption->PlayAll(kStop);
    accentChild = CreateChild(kAccentId, GetPriority());
    if (accentChild != nullptr)
        HudReplay(accentChild, 901, 1);
}

void cHudActionButton::Update()
{
    if (closeTimer > 0) {
        // With the timer at 1 this step brings it to 0 and, in room 0x150, closes the button
        // through the source. In other rooms the timer only holds back IsClosed.
        --closeTimer;
        const int room = gActionSource.room != nullptr ? gActionSource.room() : 0;
        if (closeTimer == 0 && room == kShortCloseRoom && gActionSource.closeMain != nullptr)
            gActionSource.closeMain();
    }
    // The dial runs opposite to the frames: 600 is frame 0 and 450 is frame 150.
    if (rotating != nullptr)
        rotating->SetGroupFrame(600.0f - dial, HudTrackBits::kAll);
    WatchInputDevice();
}

void cHudActionButton::OnClose()
{
    HudCloseHeld(caption);
    HudCloseHeld(accentChild);
    HudCloseHeld(rotating);
    HudCloseHeld(iconChild);
    HudCloseHeld(keyPrompt);
    HudCloseHeld(charge);
}

void cHudActionButton::OnInputModeChanged(int)
{
    // The prompt type stays and only its pictures change. With no prompt, type 23 matches no
    // branch and the direction parts stay hidden.
    ShowDirection(promptType);
    if (keyPrompt != nullptr)
        keyPrompt->SetKey(promptType, HudInputDevice);
    NoteInputDevice(HudInputDevice);
}

void cHudActionButton::ShowKeyParts(int button, int nodePart)
{
    for (int part : {14, 24, 26})
        SetPartVisible(part, 1, 1);
    SetPartKeyGlyph(24, button, 0, 0);
    FitPartToKeyGlyph(26, button, 1);
    ShowPartAsAll(26, nodePart, kPlay, 1, 1);
}

int cHudActionButton::KeyButtonOf(int type)
{
    if (type == 0 || (type >= 8 && type <= 11))
        return 3;
    if (type == 2 || (type >= 4 && type <= 7))
        return 2;
    return type == 15 ? 15 : -1;
}

void cHudActionButton::ShowDirection(int type)
{
    // Hiding the parts of every direction first lets a branch show just its own, whichever prompt
    // or device came before.
    for (int part : {10, 11, 12, 13, 14, 24, 26})
        SetPartVisible(part, 0, 1);
    const int pad = HudInputDevice == 1 ? 1 : 0;
    const int pattern = pad != 0 ? 1 : 37;
    float angle = 0.0f;
    if (type == 0 || (type >= 8 && type <= 11)) {
        if (pad != 0)
            SetPartVisible(13, 1, 1);
        else
            ShowKeyParts(KeyButtonOf(type), 28);
        arrowPart = 13;
        angle = 90.0f;
    } else if (type == 1) {
        SetPartVisible(10, 1, 1);
        SetPartPattern(32, pattern, 1, 1, 0);
        ResetPartScale(32);
        arrowPart = 10;
    } else if (type == 2 || (type >= 4 && type <= 7)) {
        if (pad != 0)
            SetPartVisible(12, 1, 1);
        else
            ShowKeyParts(KeyButtonOf(type), 29);
        arrowPart = 12;
        angle = 180.0f;
    } else if (type == 3) {
        SetPartVisible(11, 1, 1);
        SetPartPattern(31, pattern, 2, 1, 0);
        ResetPartScale(31);
        arrowPart = 11;
        angle = 270.0f;
    } else if (type == 15) {
        if (pad != 0) {
            SetPartVisible(10, 1, 1);
            SetPartVisible(11, 1, 1);
            SetPartPattern(32, 1, 1, 1, 0);
            SetPartPattern(31, 1, 2, 1, 0);
            ResetPartScale(31);
            ResetPartScale(32);
        } else {
            ShowKeyParts(KeyButtonOf(type), 30);
        }
        // Here 1 is no arrow part but a mark that 10 and 11 are both in use; SetHighlight reads it
        // to flash parts 21 and 20 instead of 20 + arrowPart.
        arrowPart = 1;
        angle = -45.0f;
    }
    // Only raised here; SetAction clears it for a type that is not held.
    if (IsHoldType(type) != 0)
        hold = 1;
    for (int part : {101, 102}) {
        // Starting from the base rotation keeps repeated calls from adding up. Only z changes: 90
        // degrees becomes about 1.571 radians.
        D3DXVECTOR4 rot = GetPartBaseRotation(part);
        rot.z = angle * kActionPi / 180.0f;
        SetPartRotation(part, rot);
    }
}

void cHudActionButton::SetAction(int newGlyph, int type, int newStyle)
{
    const int newIcon = IconOfGlyph(newGlyph);
    // An unchanged request, repeated every frame, must stop here or the animations would keep
    // restarting. A glyph with the same icon counts as unchanged: going from 5 to 6, both cell 15,
    // with the same type and style returns and leaves glyph at 5.
    if (type == promptType && newStyle == style && (newGlyph == glyph || newIcon == icon))
        return;
    // 2. a closing button reopens
    if (closing != 0) {
        glyph = kNoGlyph;
        promptType = kNoPromptType;
        arrowPart = 10;
        chargeA = chargeB = closing = 0;
        // The core parts are played here as well because a hold prompt skips the replay in step 4.
        PlayCoreParts(kPlay);
        ResetPartPosition(1);
    }
    // 3.
    HudCloseHeld(charge);
    if (type == 15)
        PlayPart(300, kPlay, 1);
    // 4. the hold flag is this prompt's alone
    hold = IsHoldType(type);
    // After a hold prompt the key child fades out rather than closing at once, and part 1, hidden
    // by step 7, comes back. The stop before the play rewinds the parts, so the new action starts
    // from the first frame.
    if (hold == 0) {
        if (keyPrompt != nullptr)
            keyPrompt->FadeOut(kKeyFade);
        SetPartVisible(1, 1, 1);
        PlayAll(kStop);
        PlayCoreParts(kStop);
        PlayCoreParts(kPlay);
        PlayPart(300, kStop, 1);
        HudReplay(this, 301, 1);
    }
    // 5. cue and cell
    const int emphasised = HudIsEmphasisPromptType(newGlyph);
    if (newIcon == kEmphasisIcon)
        HudPlayCue(this, kIconCue);
    else
        HudPlayCue(this, emphasised != 0 ? kEmphasisCue : kOrdinaryCue);
    SetPartCell(102, emphasised != 0 ? 1 : 0, 1, 0);
    // 6.
    ShowDirection(type);
    // 7. the key prompt of hold types
    if (hold != 0) {
        // A key prompt still fading from step 4 is closed and made anew, so a hold prompt that
        // follows quickly does not get a half-faded child.
        if (keyPrompt != nullptr && keyPrompt->GetPartFade(1) != 1.0f)
            HudCloseHeld(keyPrompt);
        if (keyPrompt == nullptr) {
            keyPrompt = dynamic_cast<cHudActionKeyPrompt*>(CreateChild(kKeyPromptId, GetPriority()));
            if (keyPrompt != nullptr) {
                keyPrompt->SetKey(type, HudInputDevice);
                HudSetLayerMask(keyPrompt, buttonLayer, displayMask);
            }
        }
        // The key prompt draws in place of part 1, which stays hidden until a prompt that is not
        // held.
        SetPartVisible(1, 0, 1);
    }
    // 8. the rotating child
    bool rotatingGlyph = false;
    for (int g : kRotatingGlyphs)
        rotatingGlyph = rotatingGlyph || g == newGlyph;
    if (rotatingGlyph) {
        if (rotating == nullptr) {
            rotating = CreateChild(kRotatingId, GetPriority());
            // SetPosition adds the child's own base position to the button's, so it is read as the
            // child is made.
            if (rotating != nullptr)
                padOffset = rotating->GetPartBasePosition(1);
        } else {
            rotating->SetAlpha(1.0f);
        }
        if (rotating != nullptr)
            rotating->PlayAll(kStop), rotating->PlayAll(kPlay);
        keyboardOffset = D3DXVECTOR4(45, 0, 0, 1);
    } else {
        HudCloseHeld(rotating);
    }
    // 9. the icon child
    if (newIcon != icon) {
        HudCloseHeld(iconChild);
        if (newIcon >= 0) {
            iconChild = CreateChild(kIconId, GetPriority() + 1);
            if (iconChild != nullptr) {
                iconChild->SetPartCell(10, newIcon, 1, 0);
                HudSetLayerMask(iconChild, buttonLayer, displayMask);
                if (caption != nullptr) {
                    const int source = newIcon == kGroupedIcon ? 912 : emphasised != 0 ? 910 : 911;
                    iconChild->SetPartColor(10, caption->GetPartBaseColor(source));
                    iconChild->SetPartScale(3, caption->GetPartBaseScale(source));
                }
            }
        }
    }
    // 10.
    if (newIcon == kGroupedIcon && caption != nullptr)
        ShowPartFrom(101, caption, 905, kPlay, 1, 0, 512);
    // 11.
    glyph = newGlyph;
    // Stored last, because step 9 compares newIcon with the icon of the previous action.
    promptType = type;
    style = newStyle;
    icon = newIcon;
    if (style == 0)
        ShowCaptionChild(1);
}

void cHudActionButton::SetPosition(const D3DXVECTOR4& at)
{
    SetPartPosition(1, at);
    if (caption != nullptr)
        caption->SetPartPosition(903, at);
    for (cHudWork* child : {accentChild, iconChild, static_cast<cHudWork*>(keyPrompt)}) {
        if (child != nullptr)
            child->SetPartPosition(1, at);
    }
    if (charge != nullptr)
        charge->SetPosition(at);
    if (rotating != nullptr) {
        // With at.x 100 and padOffset.x 10 the child stands at 110 on the pad and, with
        // keyboardOffset.x 45, at 155 on the keyboard.
        D3DXVECTOR4 p(at.x + padOffset.x, at.y + padOffset.y, at.z + padOffset.z, 1.0f);
        if (HudInputDevice != 1) {
            p.x += keyboardOffset.x;
            p.y += keyboardOffset.y;
            p.z += keyboardOffset.z;
        }
        rotating->SetPartPosition(1, p);
    }
}

void cHudActionButton::SetLayerMask(int value, std::uint32_t mask)
{
    buttonLayer = value;
    displayMask = mask;
    SetLayer(value);
    SetDisplayMask(mask);
    for (cHudWork* child : {caption, accentChild, rotating, iconChild, static_cast<cHudWork*>(keyPrompt),
                            static_cast<cHudWork*>(charge)}) {
        HudSetLayerMask(child, value, mask);
    }
}

void cHudActionButton::SetHighlight(int pressed)
{
    if (pressed == 0 || caption == nullptr || (chargeB != 0 && GetPartFade(1) == 0.0f))
        return;
    if (HudInputDevice == 1) {
        if (arrowPart == 1) {
            for (int part : {21, 20}) {
                ShowPartFromAll(part, caption, 902, kStop, 1, 1);
                PlayPart(part, kPlay, 1);
            }
        } else {
            ShowPartFromAll(20 + arrowPart, caption, 902, kStop, 1, 1);
            PlayPart(20 + arrowPart, kPlay, 1);
        }
    } else {
        ShowPartFromAll(27, caption, 907, kStop, 1, 1);
        PlayPart(27, kPlay, 1);
    }
    // Restarted only once it has ended, so a button held over several frames lets this flash run
    // through; the arrow parts above restart on each call.
    if (IsPartPlaying(100, 0xFFFFFFFFu) == 0) {
        ShowPartFromAll(100, caption, 901, kStop, 1, 1);
        PlayPart(100, kPlay, 1);
    }
    if (caption->IsPartPlaying(902, 0xFFFFFFFFu) == 0)
        HudReplay(caption, 902, 1);
}

void cHudActionButton::SetCharge(float current, int maximum, int flagA, int flagB, int variantFlag)
{
    if (maximum == 0 || style != 0)
        return;
    if (charge == nullptr) {
        // Made on the first charge after an action change, since SetAction closes the gauge.
        charge = dynamic_cast<cHudChargeGauge*>(CreateChild(kChargeId, GetPriority()));
        if (charge == nullptr)
            return;
    }
    chargeA = flagA;
    chargeB = flagB;
    // Prompt types 2, 3, 1 and 0 complete toward the left, second, third
    // and fourth arrows.
    for (int c = 0; c < cHudChargeMeter::kCompletions; ++c)
        charge->SetCompletion(c, 0);
    const int completion = promptType == 2   ? cHudChargeMeter::kLeft
                           : promptType == 3 ? cHudChargeMeter::kSecond
                           : promptType == 1 ? cHudChargeMeter::kThird
                           : promptType == 0 ? cHudChargeMeter::kFourth
                                             : -1;
    charge->SetCompletion(completion, 1);
    charge->SetStyles(flagA, flagB, 0, 0);
    charge->SetVariant(variantFlag);
    charge->SetMaximum(maximum);
    charge->SetCurrent(current);
    charge->EnsureMeter();
    charge->SetLayerMask(buttonLayer, displayMask);
    // At 100 of 100 with flagB set, the button itself goes transparent.
    if (flagB != 0 && current >= static_cast<float>(maximum))
        SetAlpha(0.0f);
}

void cHudActionButton::SetChargeVisible(int visible)
{
    if (charge != nullptr)
        charge->SetFillVisible(visible);
}

void cHudActionButton::SetRotatingStopped(int on)
{
    if (rotating != nullptr)
        rotating->PlayAll(on != 0 ? kPause : kPlay);
}

void cHudActionButton::ShowCaptionChild(int on)
{
    if (on != 0 && accentChild != nullptr) {
        ShowPartFromAll(2, accentChild, 900, kStop, 1, 1);
        PlayPart(2, kPlay, 1);
        HudReplay(accentChild, 901, 1);
        accentChild->SetPriority(GetPriority() + 1);
    }
    if (charge != nullptr)
        charge->RefreshVector();
}

void cHudActionButton::FadeKeyChild()
{
    if (keyPrompt != nullptr)
        keyPrompt->FadeOut(kKeyChildFade);
}

void cHudActionButton::BeginClose()
{
    // A second call would rewind the closing animation and put off IsClosed, which waits for part
    // 3 to stop playing.
    if (closing != 0)
        return;
    closing = 1;
    PlayPart(3, kStop, 1);
    PlayPart(3, kPlayReverse, 1);
    if (iconChild != nullptr)
        iconChild->FadeOut(kIconFade);
    if (rotating != nullptr)
        rotating->SetAlpha(0.0f);
}

int cHudActionButton::IsClosed() const
{
    return closing != 0 && closeTimer <= 0 && IsPartPlaying(3, 0xFFFFFFFFu) == 0 ? 1 : 0;
}

void cHudActionButton::StartCloseTimer()
{
    if (charge != nullptr)
        charge->Fade();
    const int room = gActionSource.room != nullptr ? gActionSource.room() : 0;
    // Room 0x150 waits 70 updates and other rooms 120. The closing flag is not set here, so
    // IsClosed stays 0 until BeginClose has run.
    closeTimer = room == kShortCloseRoom ? kCloseFramesShort : kCloseFrames;
    lastFlag = 0;
}

// ---- the key prompt of hold directions

int cHudActionKeyPrompt::Start()
{
    // 23 means no type yet: SetKey ignores it, so an input change before the first real type does
    // nothing.
    promptType = 23;
    inputMode = 0;
    PlayAll(kStop);
    PlayAll(kPlay);
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudActionKeyPrompt::OnInputModeChanged(int)
{
    SetKey(promptType, HudInputDevice);
}

void cHudActionKeyPrompt::SetKey(int type, int mode)
{
    if (type == 23)
        return;
    promptType = type;
    inputMode = mode;
    NoteInputDevice(mode);
    // Clears what either device mode may have shown, as the same child is reused when the device
    // changes.
    for (int part : {500, 200, 201, 600})
        SetPartVisible(part, 0, 1);
    const int holdType = IsHoldType(type);
    if (mode == 1) {
        for (int part : {100, 110, 120})
            SetPartVisible(part, 1, 1);
        if (holdType != 0)
            SetPartVisible(type == 6 || type == 10 ? 201 : type == 7 || type == 11 ? 200 : 500, 1, 1);
        for (int part : {102, 30, 31, 32, 33})
            PlayPart(part, kStop, 1);
        if (type >= 4 && type <= 7)
            PlayPart(30, kPlay, 1);
        else if (type >= 8 && type <= 11)
            PlayPart(31, kPlay, 1);
        return;
    }
    SetPartVisible(600, 1, 1);
    for (int part : {100, 110, 120})
        SetPartVisible(part, 0, 1);
    // Two glyphs make up a held prompt: type 9 shows button 60 with second button 3, type 5 the
    // same 60 with second button 2.
    const int button = type == 5 || type == 9    ? 60
                       : type == 6 || type == 10 ? 62
                       : type == 7 || type == 11 ? 61
                       : type == 4 || type == 8  ? 59
                                                 : 255;
    SetPartKeyGlyph(24, button, 5, 0);
    FitPartToKeyGlyph(25, button, 7);
    FitPartToKeyGlyph(26, button, 6);
    const int second = type >= 8 && type <= 11 ? 3 : 2;
    SetPartKeyGlyph(29, second, 8, 0);
    FitPartToKeyGlyph(35, second, 10);
    FitPartToKeyGlyph(36, second, 9);
}
