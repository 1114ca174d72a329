/*
 * Drives short-lived display elements, which mostly count frames in Update and close themselves or
 * raise a finished flag. Owners fill them in after Start, through calls such as SetValue,
 * ShowSequence or Setup, and end some of them with a dismiss or close call that only starts the
 * ending. Two constant tables supply the button sequences and the icon pairs.
 */
#include "ui/element/cHudNoticeElements.h"

#include "sound/SoundApi.h"

// ---- sprite

int cHudSprite::Start()
{
    cHudWork::Start();
    SetPartCell(kPart, 0, 1, 0);
    rememberedScale = GetPartBaseScale(kPart);
    if (const D3DXVECTOR4* s = GetPartCurrentScale(kPart))
        rememberedScale = *s;
    // The stored y is negated, so SetScale writes a y of the opposite sign: a remembered 1 with
    // factor 2 gives -2.
    rememberedScale.y = -rememberedScale.y;
    return 1;
}

// Factors apply to the remembered scale, not to the last one set, so calls do not compound: 2 and
// then 3 ends at three times the scale.
void cHudSprite::SetScale(const D3DXVECTOR4& f)
{
    SetPartScale(kPart, D3DXVECTOR4(rememberedScale.x * f.x, rememberedScale.y * f.y, rememberedScale.z * f.z,
                                    rememberedScale.w * f.w));
}

// ---- status icon

void cHudStatusIcon::Update()
{
    cHudBasicWork::Update();
    if (GetState() == 0) {
        counter = 1;
        return;
    }
    // State 0 holds counter at 1. After Dismiss the old value is compared before the increment, so
    // 60 updates pass and the 61st, comparing 61, closes.
    if (counter++ > 60)
        Close();
}

// ---- count pop-up

int cHudCountPopup::Start()
{
    cHudBasicWork::Start();
    // As an unsigned value this is 0xFFFFFDF8: bits 0, 1, 2 and 9 are clear and the rest are set.
    SetDisplayMask(static_cast<std::uint32_t>(-520));
    value = closing = placed = 0;
    return 1;
}

void cHudCountPopup::SetValue(int v)
{
    value = v;
    const std::uint8_t ones = static_cast<std::uint8_t>(v % 10);
    // Only the last two digits are shown: 47 gives 4 and 7, and 123 gives (23 - 3) / 10 = 2 and 3.
    const std::uint8_t tens = static_cast<std::uint8_t>((v % 100 - ones) / 10);
    if (v > 9) {
        SetPartCellFromByte(10, &tens);
        SetPartCellFromByte(20, &ones);
    } else {
        SetPartVisible(20, 0, 0);
        SetPartVisible(21, 0, 0);
        SetPartCellFromByte(10, &ones);
        // The offset is added to the current position, so placed limits it to the first call;
        // repeated single-digit values would otherwise push the part further each time.
        if (placed == 0)
            AddPartPosition(1, D3DXVECTOR4(20, 0, 0, 0));
    }
    placed = 1;
}

void cHudCountPopup::Update()
{
    cHudBasicWork::Update();
    if (closing == 0) {
        // Part 1 is held once it passes frame 14, until StartClose sets closing and lets it play
        // on to its end.
        if (GetPartTrackFrame(1, HudTrackBits::kAll) > 14.0f) {
            PlayPart(1, kPause, 1);
            PlayPart(300, kPlay, 1);
        }
        return;
    }
    if (TestPart(1, HudTrackBits::kAll, 1) != 0)
        Close();
}

void cHudCountPopup::StartClose()
{
    // Has to be set, or the next Update past frame 14 would pause part 1 again and the pop-up
    // would not close.
    closing = 1;
    PlayPart(1, kPlay, 1);
    SetGroupFrame(1.0f, HudTrackBits::kPosition | HudTrackBits::kAlpha);
}

void cHudCountPopup::SetVisible(int visible)
{
    SetAllVisible(visible);
    // Showing all parts would bring back part 20, which SetValue hides for a single digit.
    if (visible != 0 && value < 10)
        SetPartVisible(20, 0, 0);
}

// ---- timed notice

void cHudTimedNotice::Update()
{
    cHudBasicWork::Update();
    switch (GetState()) {
    case 0:
        timer = 120.0f;
        ChangeState(1);
        return;
    case 1:
        // Counts on below zero without closing; only Dismiss leads to the states that close the
        // notice.
        timer -= 1.0f;
        return;
    case 10:
        timer = 300.0f;
        ChangeState(11);
        return;
    case 11:
        timer -= 1.0f;
        // From 300 the 301st decrement is the first below zero, so the notice stays that long for
        // the reverse animation. Calling Dismiss again restarts the count.
        if (timer < 0.0f)
            Close();
        return;
    default:
        return;
    }
}

void cHudTimedNotice::Dismiss()
{
    ChangeState(10);
    PlayAll(kStop);
    PlayAll(kPlayReverse);
}

namespace {

// Button sequences: length and codes (0, 1 or 19) of rows 0..20.
struct cSequenceRow {
    // Number of codes in use, at most 7, because ShowSequence indexes both codes and
    // kSequenceParts with it.
    int length;
    std::uint8_t codes[7];
};
constexpr cSequenceRow kSequences[21] = {
    {5, {0, 0, 0, 0, 0}},       {3, {1, 1, 1}},          {3, {0, 1, 0}},          {4, {0, 0, 1, 1}},
    {4, {1, 0, 0, 0}},          {5, {0, 0, 0, 1, 1}},    {4, {0, 1, 1, 0}},       {5, {1, 1, 0, 0, 0}},
    {3, {0, 0, 19}},            {4, {0, 0, 0, 19}},      {5, {1, 0, 1, 0, 19}},   {6, {0, 0, 1, 1, 0, 19}},
    {4, {1, 1, 0, 19}},         {5, {0, 1, 0, 1, 0}},    {6, {0, 0, 0, 1, 1, 0}}, {7, {0, 0, 0, 1, 1, 19, 0}},
    {3, {1, 0, 19}},            {6, {1, 1, 1, 0, 0, 19}}, {7, {0, 1, 0, 1, 0, 1, 19}}, {5, {1, 0, 0, 1, 19}},
    {4, {0, 0, 0, 1}},
};
constexpr int kSequenceParts[7] = {10, 12, 13, 14, 15, 16, 17};

constexpr cHudPairIcons kPairIcons[HudPairIconTable::kRows] = {
    {250, 0, 250, 1}, {250, 0, 250, 2}, {251, 0, 251, 1}, {252, 0, 252, 2}, {252, 1, 252, 3},
    {-1, 0, 294, 4},  {-1, 0, 253, 4},  {253, 0, 253, 3}, {253, 1, 253, 5}, {253, 2, 253, 6},
    {-1, 0, 254, 2},  {254, 0, 254, 3}, {254, 1, 254, 4}, {254, 0, 254, 5}, {255, 0, 255, 1},
    {256, 0, 256, 1}, {257, 0, 257, 1}, {258, 0, 258, 1}, {-1, 0, 259, 0},
};

} // namespace

void cHudTimedNotice::ShowSequence(int row)
{
    if (row < 0 || row > 20)
        return;
    // Parts left from a longer earlier row must go first. Row 1, with three codes, then shows only
    // parts 10, 12 and 13.
    for (int part : kSequenceParts)
        SetPartVisible(part, 0, 1);
    const cSequenceRow& r = kSequences[row];
    for (int i = 0; i < r.length; ++i) {
        SetPartVisible(kSequenceParts[i], 1, 1);
        SetPartCellFromByte(kSequenceParts[i], &r.codes[i]);
    }
}

const cHudPairIcons* HudPairIconTable::Get(int index)
{
    return index >= 0 && index < kRows ? &kPairIcons[index] : nullptr;
}

// ---- pair notice

int cHudPairNotice::Start()
{
    cHudBasicWork::Start();
    index = -1;
    SetAllVisible(0);
    PlayAll(kStop);
    // Counts as finished until Setup succeeds, so Update does nothing for an idle notice.
    finished = 1;
    return 1;
}

void cHudPairNotice::Setup(int i)
{
    const cHudPairIcons* icons = HudPairIconTable::Get(i);
    if (icons == nullptr)
        return;
    SetAllVisible(1);
    PlayAll(kPlay);
    // A missing icon hides its four parts and moves part 1 by 50 in y, with opposite signs for the
    // two icons. Row 5 has no first icon, so y gets +50 and part 20 shows pattern 294, cell 4.
    if (icons->patternA == -1) {
        for (int part = 201; part <= 204; ++part) {
            SetPartVisible(part, 0, 1);
            PlayPart(part, kStop, 1);
        }
        AddPartPosition(1, D3DXVECTOR4(0, 50, 0, 0));
    } else {
        SetPartPattern(10, icons->patternA, icons->cellA, 1, 0);
    }
    if (icons->patternB == -1) {
        for (int part = 101; part <= 104; ++part) {
            SetPartVisible(part, 0, 1);
            PlayPart(part, kStop, 1);
        }
        AddPartPosition(1, D3DXVECTOR4(0, -50, 0, 0));
    } else {
        SetPartPattern(20, icons->patternB, icons->cellB, 1, 0);
    }
    index = i;
    finished = 0;
}

void cHudPairNotice::Update()
{
    if (finished != 0)
        return;
    cHudBasicWork::Update();
    if (IsGroupFinished() != 0)
        finished = 1;
}

// ---- caption

int cHudCaption::Start()
{
    cHudBasicWork::Start();
    secondCueFrames = 90;
    secondCuePlayed = 0;
    // Heard over the transition's master fade.
    SoundPlayParam param;
    param.Init();
    param.flags |= SoundPlayParam::kIgnoreMaster;
    SoundPlaySeParam("core", kOpenCue, param);
    return 1;
}

void cHudCaption::Update()
{
    cHudBasicWork::Update();
    if (secondCuePlayed != 0)
        return;
    // Starting from 90, the 91st update is the first to go below zero and plays the cue; the flag
    // keeps it from sounding again.
    if (--secondCueFrames < 0) {
        PlaySe(kSecondCue);
        secondCuePlayed = 1;
    }
}
