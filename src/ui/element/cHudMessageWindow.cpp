/*
 * Runs a message box from opening to answer as a state machine stepped by Update. Start resets the
 * choice and creates the cursor; Update then fades the text in, reads input through UpdateInput,
 * waits for the cursor's flash, closes the box and writes result. The mouse wheel and guide clicks
 * do not act directly: they add game-button bits to the shared HudMenuDirection and HudMenuTrigger
 * words, so they count as button input. Start also sets the flow mode to 0, which OnClose undoes.
 */
#include "ui/element/cHudMessageWindow.h"

#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudItemCursor.h"

namespace {

cHudMessageWindow::cFlowModeHooks gFlowMode;

constexpr std::uint32_t kAltTextBit = 0x200;
constexpr int kChoiceDownWord = 35, kChoiceUpWord = 36, kDecideWord = 27;
constexpr int kConfirmAction = 26;

// The pointer hit maps by controller type: 0, 3, 4, 5, 6 and the default;
// the rectangles belong to the pointer selection.
constexpr int kWindowHitMaps[6] = {0, 3, 4, 5, 6, -1};

const void* WindowHitMap()
{
    // Types 3 to 6 sit at indexes 1 to 4, hence the minus 2: type 5 reads index 3, which holds 5.
    switch (HudControllerType) {
    case 0:
        return &kWindowHitMaps[0];
    case 3:
    case 4:
    case 5:
    case 6:
        return &kWindowHitMaps[HudControllerType - 2];
    default:
        return &kWindowHitMaps[5];
    }
}

// Gives 0 when the mapper has no buttons, so or-ing the result into an input word changes nothing.
std::uint32_t GameButtonWord(int word)
{
    const std::uint32_t* buttons = gInputMapper.GetButtons(0);
    return buttons != nullptr ? buttons[word] : 0;
}

} // namespace

void cHudMessageWindow::SetFlowModeHooks(const cFlowModeHooks& hooks)
{
    gFlowMode = hooks;
}

// Overwrites the message id, choice, cancel and pause fields, so values given through setters such
// as SetMessageId, SetNoChoice or RequestPause before this call are lost.
int cHudMessageWindow::Start()
{
    cHudMenuWork::Start();
    PlayAll(kStop);
    PlayAll(kPlay);
    SetPartVisible(kHidden, 0, 1);
    timer = kOpenFrames;
    messageId = 0;
    textPlayer = nullptr;
    cursor = nullptr;
    result = kRunning;
    cursorIndex = 1;
    pauseRequested = pausePending = keepOnFirstAnswer = noChoice = 0;
    // The cast leaves cursor null when creation fails or yields another type; the window then runs
    // without a cursor, which is why later uses test it.
    cursor = dynamic_cast<cHudItemCursor*>(
        HudWorkManager::Create(cHudItemCursor::kId, (GetPriority() + 1) & 0xFF, -1));
    if (cursor != nullptr) {
        cursor->SetLayer(GetLayer());
        cHudItemCursor::AttachHighlight(cursor, this, kSecondItem, GetPartCell(kSecondItem));
        cHudItemCursor::AttachHighlight(cursor, this, kFirstItem, GetPartCell(kFirstItem));
        UpdateCursor();
    }
    cancelSelectsSecond = 0;
    ChangeState(0, 0, 0, 0);
    savedFlowMode = gFlowMode.get != nullptr ? gFlowMode.get() : 0;
    if (gFlowMode.set != nullptr)
        gFlowMode.set(0);
    return 1;
}

int cHudMessageWindow::UpdateCursor()
{
    if (cursor != nullptr)
        cursor->MoveTo(this, cursorIndex == 0 ? kFirstItem : kSecondItem, -1, 1);
    return 0;
}

void cHudMessageWindow::TextPosition(int* x, int* y) const
{
    D3DXVECTOR4 screen(0, 0, 0, 1);
    if (const D3DXVECTOR4* at = GetPartCentredPosition(kAnchor))
        FromCentred(&screen, *at);
    *x = static_cast<int>(screen.x);
    *y = static_cast<int>(screen.y);
}

void cHudMessageWindow::ApplyTextSettings()
{
    if (GameFlags::Test(2, kAltTextBit))
        HudTextPlayer::SetAltMode(textPlayer);
    HudTextPlayer::SetLayer(textPlayer, GetLayer());
}

// Returns 0 only when no message id is set; a player that could not be created still gives 1.
// textPlayer is overwritten, so a running player has to be killed first, as ReplaceMessage does.
int cHudMessageWindow::StartText(float alpha)
{
    if (messageId == 0)
        return 0;
    int x = 0, y = 0;
    TextPosition(&x, &y);
    if (noChoice != 0)
        y += 35;
    const int priority = (GetPriority() + 1) & 0xFF;
    // The line count is read from a started player, so a probe is played, measured and killed
    // before the real one starts at the final height. A three-line message without choices ends at
    // the anchor's y + 35 - 20 = y + 15.
    if (cMessPlayerHud* probe = HudTextPlayer::PlayAt(messageId, x, y, 1, 1, priority, -1)) {
        if (HudTextPlayer::LineCount(probe) > 2)
            y -= 20;
        HudTextPlayer::Kill(probe);
    }
    textPlayer = HudTextPlayer::PlayAt(messageId, x, y, 1, 1, priority, -1);
    if (textPlayer == nullptr)
        return 1;
    if (GameFlags::Test(2, kAltTextBit))
        HudTextPlayer::SetAltMode(textPlayer);
    HudTextPlayer::SetStyleFlag200000(textPlayer);
    HudTextPlayer::SetLayer(textPlayer, GetLayer());
    textAlpha = alpha;
    HudTextPlayer::SetAlpha(textPlayer, alpha);
    return 1;
}

// Id 0 is stored but leaves running text as it is. With no player yet only the id is kept, and
// state 0 of Update starts it through StartText.
int cHudMessageWindow::ChangeMessage(std::uint32_t id)
{
    messageId = id;
    if (id == 0)
        return 0;
    if (textPlayer != nullptr) {
        int x = 0, y = 0;
        TextPosition(&x, &y);
        HudTextPlayer::RestartAt(&textPlayer, id, x, y, 1, 1, (GetPriority() + 1) & 0xFF, -1);
        ApplyTextSettings();
    }
    return 1;
}

// Ignored once result holds an answer. The new text starts at full alpha, so a swap during the
// fade-in does not fade again: the next step clamps 1.05 to 1.
void cHudMessageWindow::ReplaceMessage(std::uint32_t id)
{
    if (result != kRunning)
        return;
    messageId = id;
    HudTextPlayer::Kill(textPlayer);
    textPlayer = nullptr;
    StartText(1.0f);
}

void cHudMessageWindow::Update()
{
    cHudMenuWork::Update();
    if (cursor != nullptr)
        cursor->SetLayer(GetLayer());
    HudTextPlayer::SetLayer(textPlayer, GetLayer());
    // pausePending lets the bit be set once per request, while pauseRequested stays set so that
    // state 6 knows to clear it.
    if (pauseRequested != 0 && pausePending != 0) {
        GameFlags::SetBits(2, HudPauseBit);
        pausePending = 0;
    }
    if (noChoice != 0) {
        if (cursor != nullptr)
            cursor->SetAllVisible(0);
        SetPartVisible(kSecondItem, 0, 1);
        SetPartVisible(kFirstItem, 0, 1);
    }
    switch (GetState()) {
    case 0:
        StartText(0.0f);
        UpdateCursor();
        ChangeState(1);
        [[fallthrough]];
    case 1:
        if (textPlayer != nullptr) {
            textAlpha = textAlpha + 0.05f > 1.0f ? 1.0f : textAlpha + 0.05f;
            HudTextPlayer::SetAlpha(textPlayer, textAlpha);
        }
        timer -= 1.0f;
        // timer goes from 20 to 0 in 20 updates; the 21st, at -1, moves on to input. Decide and
        // cancel are not read before that, though the choice can already be moved.
        if (timer < 0.0f) {
            ChangeState(2);
            UpdateCursor();
            return;
        }
        if (noChoice == 0) {
            UpdateCursor();
            if (MoveGridCursor(&cursorIndex, 2, 2, 1, kCursorCue) != 0)
                UpdateCursor();
        }
        return;
    case 2:
        if (UpdateInput() == 1)
            ChangeState(3);
        return;
    // With a cursor the update ends here, and state 4 waits until flashRequest reads 0 again.
    // Without one the code falls straight through to closing.
    case 3:
        if (cursor != nullptr)
            cursor->flashRequest = 1;
        ChangeState(4);
        if (cursor != nullptr)
            return;
        [[fallthrough]];
    case 4:
        if (cursor != nullptr && cursor->flashRequest != 0)
            return;
        ChangeState(5);
        [[fallthrough]];
    case 5:
        // With keepOnFirstAnswer set and the first item chosen, box and text stay up; the closing
        // delay still runs before the result appears.
        if (keepOnFirstAnswer == 0 || cursorIndex != 0) {
            HudTextPlayer::Kill(textPlayer);
            textPlayer = nullptr;
            KillParticles();
            PlayAll(kPlayReverse);
            if (cursor != nullptr)
                cursor->ColorFadeOut(1.0f / 15.0f);
        }
        timer = kCloseFrames;
        ChangeState(6);
        [[fallthrough]];
    case 6:
        timer -= 1.0f;
        if (timer > 0.0f)
            return;
        if (pauseRequested != 0) {
            GameFlags::ClearBits(2, HudPauseBit);
            pauseRequested = pausePending = 0;
        }
        // Reached on the 15th countdown update, when timer is 0. SetNoChoice puts cursorIndex at
        // 0, so confirming such a window gives kFirst.
        result = cursorIndex == 0 ? kFirst : kSecond;
        return;
    default:
        return;
    }
}

// Returns 1 for a decision, otherwise 0. Cancel also returns 0: it writes result at once and does
// not enter the flash and closing states. Decide is tested first and wins when both arrive in one
// frame.
int cHudMessageWindow::UpdateInput()
{
    HudPointerSelection.hitMap = WindowHitMap();
    HudPointerSelection.mode = 2;
    HudPointerSelection.owner = this;
    if (gKeyState.IsPressed(kWheelUpKey) != 0)
        HudMenuDirection |= GameButtonWord(kChoiceDownWord);
    if (gKeyState.IsPressed(kWheelDownKey) != 0)
        HudMenuDirection |= GameButtonWord(kChoiceUpWord);
    if (noChoice == 0 && MoveGridCursor(&cursorIndex, 2, 2, 1, kCursorCue) != 0)
        UpdateCursor();
    if (IsDecideTriggered() != 0) {
        PlaySe(kDecideCue);
        return 1;
    }
    if (IsCancelTriggered() != 0) {
        if (cancelSelectsSecond != 0) {
            if (cursorIndex == 0)
                PlaySe(kCursorCue);
            cursorIndex = 1;
            UpdateCursor();
        } else {
            PlaySe(kCancelCue);
        }
        result = kCancelled;
    }
    return 0;
}

// Returns 0 for a refused click: kind 4 off the sub guide layer, or kind 5 with a message other
// than the three ids. Kinds without a case return 1 and change nothing.
int cHudMessageWindow::OnGuideClick(int kind)
{
    switch (kind) {
    case 0:
        HudMenuDirection |= GameButtonWord(kChoiceDownWord);
        return 1;
    case 2:
        HudMenuDirection |= GameButtonWord(kChoiceUpWord);
        return 1;
    case 4:
        if (GetLayer() != HudSystem::kSubGuideLayer)
            return 0;
        HudMenuTrigger |= GameButtonWord(kDecideWord);
        return 1;
    case 5:
        if (messageId != 0x2A100001u && messageId != 0x2A100002u && messageId != 0x2A100003u)
            return 0;
        HudMenuTrigger |= GameButtonWord(kDecideWord);
        return 1;
    default:
        return 1;
    }
}

void cHudMessageWindow::OnInputModeChanged(int device)
{
    ResetPartScale(kGlyph);
    if (device == 1) {
        SetPartPattern(kGlyph, 1, 3, 0, 0);
        return;
    }
    const KeyGlyphEntry* glyph = HudSystem::GetKeyGlyph(kConfirmAction, 0);
    if (glyph == nullptr)
        return;
    SetPartPattern(kGlyph, glyph->pattern, glyph->cell, 0, 0);
    ResetPartScale(kGlyph);
    D3DXVECTOR4 scale = GetPartBaseScale(kGlyph);
    // The width is a multiple of the base scale: widthClass 2 doubles x and leaves y alone.
    scale.x *= static_cast<float>(glyph->widthClass);
    SetPartScale(kGlyph, scale);
}

void cHudMessageWindow::OnClose()
{
    HudTextPlayer::Kill(textPlayer);
    textPlayer = nullptr;
    if (cursor != nullptr)
        cursor->Close();
    cursor = nullptr;
    // Start wrote 0, so a saved 0 needs no write; a nonzero saved mode is written back as 1.
    if (savedFlowMode != 0 && gFlowMode.set != nullptr)
        gFlowMode.set(1);
}

int HudMessageWindowGuideCallback(cHudWork* work, int kind)
{
    auto* window = dynamic_cast<cHudMessageWindow*>(work);
    return window != nullptr ? window->OnGuideClick(kind) : 0;
}
