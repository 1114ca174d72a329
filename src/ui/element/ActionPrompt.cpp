/*
 * Runs one prompt at a time through the shared state gPrompt. Show picks a row and requests its
 * layout; Update then creates the element when the layout is ready, builds the text and keeps both
 * going. StartClose begins the closing animation and leaves Update to call Close when the fade
 * part has finished, while Close called directly drops everything at once. While idle is 0,
 * gPrompt.row is a valid table index, which Close and Update rely on.
 */
#include "ui/element/ActionPrompt.h"

#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/HwOs.h"
#include "scene/SceneManager.h"
#include "ui/element/HudId.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>

namespace ActionPrompt {

namespace {

constexpr std::uint32_t N = kNoMessage;
constexpr cRow kTable[kRows] = {
    {0x80000020u, {0x21100000u, 0x21100000u, 0x21100000u}, 0},
    {0x80000021u, {0x21100003u, 0x21100004u, 0x21100003u}, 0},
    {0x80000022u, {0x21100001u, 0x21100001u, 0x21100001u}, 0},
    {0x80000023u, {0x21100002u, 0x21100002u, 0x21100002u}, 0},
    {0x80000024u, {0x21200000u, 0x21200000u, 0x21200000u}, 0},
    {0x80000025u, {0x21200001u, 0x21200001u, 0x21200001u}, 0},
    {0x80000026u, {N, N, N}, 0},
    {0x80000027u, {0x21200002u, 0x21200002u, 0x21200002u}, 0},
    {0x80000028u, {0x21200003u, 0x21200003u, 0x21200003u}, 0},
    {0x80000029u, {0x21b00000u, 0x21b00000u, 0x21b00000u}, 0},
    {0x80000031u, {0x21b00001u, 0x21b00001u, 0x21b00001u}, 0},
    {0x80000032u, {0x21b00002u, 0x21b00002u, 0x21b00002u}, 0},
    {0x80000030u, {0x21c00000u, 0x21c00000u, 0x21c00000u}, 0},
    {0x80000033u, {0x22000000u, 0x22000000u, 0x22000001u}, 0},
    {0x80000033u, {0x23100000u, 0x23100000u, 0x23100001u}, 1},
    {0x80000033u, {0x25200000u, 0x25200000u, 0x25200001u}, 1},
    {0x80000034u, {0x21c00001u, 0x21c00001u, 0x21c00001u}, 0},
};

constexpr int kWord2 = 2, kWord14 = 14;
constexpr std::uint32_t kHideBits = 0x80000000u | 0x40000000u | 0x4000000u;
constexpr std::uint32_t kLayerOffBit = 0x8;
constexpr std::uint32_t kQuietBit = 0x4;
constexpr std::uint32_t kFinishedTrack = 0x800;
constexpr int kPriority = 51;
constexpr float kTextOffsetX = 87.0f, kTextOffsetY = 90.0f;
// Languages 3-6 put the text at a fixed point, centred (-540, -240).
constexpr float kFixedTextX = 100.0f, kFixedTextY = 600.0f;

// While idle is 0 the element may still be null: that is the wait for the row's layout, so code
// that uses the element checks both.
struct cPrompt {
    cHudWork* element = nullptr;
    std::int32_t text = 0;
    std::int32_t closing = 0;
    std::int32_t idle = 1;
    std::int32_t row = -1;
    std::int32_t timeWord = kNoLimit;
    std::int32_t seenDevice = 0;
    std::int32_t waitFrames = 0;
};
cPrompt gPrompt;
cTextHooks gText;

void PlayCue(int cue)
{
    if (ArePromptsQuiet() == 0 && gText.playCue != nullptr)
        gText.playCue(cue);
}

void KillText()
{
    if (gPrompt.text != 0 && gText.kill != nullptr)
        gText.kill(gPrompt.text);
    // Zeroed even when no kill hook is set, so the next BuildText passes 0 and asks for a new
    // player.
    gPrompt.text = 0;
}

// The colour alpha (0..1) of part 990's child: the prompt's fade.
float PromptAlpha()
{
    const cIdWorkBase* carrier = gPrompt.element != nullptr ? gPrompt.element->GetPart(kFadePart) : nullptr;
    const cIdWorkBase* child = carrier != nullptr ? carrier->firstChild : nullptr;
    // Without an element, fade part or child the answer is 1, so a layout that has no fade shows
    // its text fully opaque.
    return child != nullptr ? std::clamp(child->colour.w, 0.0f, 1.0f) : 1.0f;
}

} // namespace

const cRow& ActionPromptTable(int row)
{
    return kTable[row >= 0 && row < kRows ? row : 0];
}

void SetTextHooks(const cTextHooks& hooks)
{
    gText = hooks;
}

void Init()
{
    // Forgets the element and text handle without closing them, so call it only when no prompt is
    // up; Shutdown is the call that releases.
    gPrompt = cPrompt{};
}

void LoadData()
{
    HudSystem::LoadWorkData(kDataId);
}

int IsDataReady()
{
    return HudSystem::IsWorkDataReady(kDataId);
}

void Shutdown()
{
    Close();
    HudSystem::ReleaseWorkData(kDataId);
}

int ArePromptsQuiet()
{
    // The conditional binds last, so either test alone makes the result 1.
    return GameFlags::Test(kWord14, kQuietBit) || SceneManager::IsChapterMarked() == 0 ? 1 : 0;
}

int Show(int row, int frames)
{
    if (row < 0 || row >= kRows)
        return 0;
    if (gPrompt.idle != 0) {
        Close();
        HudSystem::LoadWorkData(kTable[row].hudId);
    } else if (row == 1 && gPrompt.row != 1) {
        // Row 1 never replaces another row, not even one that is already closing; the caller has
        // to ask again once the prompt is idle.
        return 0;
    } else if (row != gPrompt.row) {
        Close();
        HudSystem::LoadWorkData(kTable[row].hudId);
    } else {
        // Asking again for the row already up changes nothing, so a repeated call does not restart
        // its time. Only a closing prompt is revived, with its element reused and the new time
        // taken.
        if (gPrompt.closing == 0)
            return 0;
        if (gPrompt.element != nullptr) {
            if (gPrompt.element->HasPart(kBodyPart) != 0)
                gPrompt.element->PlayPart(kBodyPart, cHudWork::kStop, 1);
            gPrompt.element->PlayAll(cHudWork::kPlay);
            BuildText();
            PlayCue(kShowCue);
        }
    }
    UpdateLayer();
    gPrompt.row = row;
    gPrompt.idle = 0;
    gPrompt.closing = 0;
    gPrompt.timeWord = frames;
    gPrompt.waitFrames = 0;
    return 1;
}

void StartClose()
{
    if (gPrompt.idle != 0 || gPrompt.closing != 0)
        return;
    if (gPrompt.element != nullptr) {
        if (gPrompt.element->HasPart(kClosePart) != 0)
            gPrompt.element->PlayPart(kClosePart, cHudWork::kPlayReverse, 1);
        if (gPrompt.element->HasPart(kBodyPart) != 0)
            gPrompt.element->PlayPart(kBodyPart, cHudWork::kPlay, 1);
    }
    gPrompt.closing = 1;
}

void Close()
{
    if (gPrompt.idle != 0)
        return;
    if (gPrompt.element != nullptr)
        gPrompt.element->Close();
    gPrompt.element = nullptr;
    // The row must be read before it becomes -1 below, and the element is closed before the layout
    // data it was created from is released.
    HudSystem::ReleaseWorkData(kTable[gPrompt.row].hudId);
    KillText();
    gPrompt.row = -1;
    gPrompt.idle = 1;
    gPrompt.closing = 0;
}

void UpdateLayer()
{
    if (gPrompt.idle != 0 && gPrompt.row < 0)
        return;
    const int row = gPrompt.row >= 0 ? gPrompt.row : 0;
    bool hidden = false;
    // The flag tests apply to rows whose restricted word is 0. Rows 14 and 15 hold 1 and skip
    // them, so only kLayerOffBit can hide those.
    if (kTable[row].restricted == 0)
        hidden = ArePromptsQuiet() != 0 || (GameFlags::Get(kWord2) & kHideBits) != 0 || IsStateFlag(9) != 0 ||
                 IsStateFlag(8) != 0 || IsStateFlag(6) != 0;
    if (GameFlags::Test(kWord2, kLayerOffBit))
        hidden = true;
    IdWorkManager::SetLayerHidden(kLayer, hidden ? 1 : 0);
}

void BuildText()
{
    if (gPrompt.element == nullptr || gPrompt.row < 0)
        return;
    const int variant = HudVariant::Get();
    // Noted before the early returns below, so the device counts as seen even when no text gets
    // built.
    gPrompt.seenDevice = HudInputDevice;
    if (variant < 0 || variant > 2)
        return;
    const std::uint32_t message = kTable[gPrompt.row].message[variant];
    if (message == kNoMessage || gText.play == nullptr)
        return;
    float x = 0.0f, y = 0.0f;
    int style = 0;
    const int language = GetLanguage();
    if (language >= 3 && language <= 6) {
        x = kFixedTextX;
        y = kFixedTextY;
        style = 1;
    } else if (const D3DXVECTOR4* at = gPrompt.element->GetPartCentredPosition(kTextPart)) {
        // Moves the origin from the centre to the top left corner of a 1280 by 720 area and turns
        // y downwards: a part at (0, 0) puts the text at (553, 270).
        x = at->x + 640.0f - kTextOffsetX;
        y = 360.0f - at->y - kTextOffsetY;
    }
    // The held handle goes in and its replacement comes out, so a revived prompt can reuse its
    // player. The priority is one above the element's.
    gPrompt.text = gText.play(gPrompt.text, message, x, y, style, gPrompt.element->GetPriority() + 1, kLayer);
    // The text starts invisible and Update gives it the element's alpha, which keeps it from
    // showing ahead of the fade.
    if (gPrompt.text != 0 && gText.setAlpha != nullptr)
        gText.setAlpha(gPrompt.text, 0.0f);
}

// Once a frame: the layer, the element once its layout is in, the loop of
// part 2 and the time word, the close once part 990 has played out, and the
// text's alpha following the element's.
int Update()
{
    if (gPrompt.idle != 0)
        return 0;
    UpdateLayer();
    const cRow& row = kTable[gPrompt.row];
    if (gPrompt.element == nullptr) {
        if (HudSystem::IsWorkDataReady(row.hudId) == 0) {
            // Testing for equality prints the line once, at frame 600, while the wait itself goes
            // on without limit.
            if (++gPrompt.waitFrames == kLayoutWatchFrames)
                HwDebugPrint("[ActionPrompt] row %d: layout 0x%x not ready after %d frames", gPrompt.row, row.hudId,
                             kLayoutWatchFrames);
            return 0;
        }
        gPrompt.element = HudWorkManager::Create(row.hudId, kPriority, -1);
        // A failed creation leaves the element null, so the next Update tries again.
        if (gPrompt.element == nullptr)
            return 0;
        gPrompt.element->SetAllVisible(1);
        gPrompt.element->PlayAll(cHudWork::kPlay);
        gPrompt.element->SetLayer(kLayer);
        BuildText();
        PlayCue(kShowCue);
    }
    cHudWork* e = gPrompt.element;
    if (gPrompt.closing == 0) {
        if (e->HasPart(kBodyPart) != 0 && e->TestPart(kBodyPart, kFinishedTrack, 1) != 0) {
            // The end of the loop is the only place where -2 takes effect, so such a prompt
            // finishes its current pass before closing.
            if (gPrompt.timeWord == kAfterLoop) {
                StartClose();
            } else {
                e->PlayPart(kBodyPart, cHudWork::kStop, 1);
                e->PlayPart(kBodyPart, cHudWork::kPlay, 1);
            }
        }
        // Counts only frames with an element, so waiting for the layout uses up no time. With 3,
        // closing starts on the third such Update; 0 is never counted down and acts as no limit.
        if (gPrompt.timeWord > 0 && --gPrompt.timeWord == 0) {
            StartClose();
            gPrompt.timeWord = kNoLimit;
        }
    } else if (e->HasPart(kFadePart) == 0 || e->TestPart(kFadePart, kFinishedTrack, 1) != 0) {
        // A layout without the fade part closes on the first Update that finds it closing. Return
        // straight away, because e has just been closed and must not be used below.
        Close();
        return 0;
    }
    const float alpha = PromptAlpha();
    if (e->HasPart(kBodyPart) != 0)
        e->SetPartAlpha(kBodyPart, alpha);
    if (gPrompt.text != 0) {
        // The message may depend on the device, so the old player is killed first and BuildText
        // starts a fresh one and notes the new device.
        if (HudInputDevice != gPrompt.seenDevice) {
            KillText();
            BuildText();
        }
        if (gPrompt.text != 0 && gText.setAlpha != nullptr)
            gText.setAlpha(gPrompt.text, alpha);
    }
    return 1;
}

cHudWork* GetElement()
{
    return gPrompt.element;
}

int IsIdle()
{
    return gPrompt.idle;
}

int IsClosing()
{
    return gPrompt.closing;
}

int GetRow()
{
    return gPrompt.row;
}

int GetTimeWord()
{
    return gPrompt.timeWord;
}

int GetTextHandle()
{
    return gPrompt.text;
}

} // namespace ActionPrompt
