/*
 * Handles a text frame that plays open and closed, a button icon dressed from a table, and a
 * holder that owns one such icon. The frame goes from state 0 to 1 on opening and to 2 on closing,
 * where Update waits for the reverse animation and then closes the element. A holder asks the
 * table which element suits a kind, creates it and passes the kind on; the icon then looks up its
 * row for the pattern and type that decide its parts and cells.
 */
#include "ui/element/cHudTextFrame.h"

#include "hw/os/HwOs.h"
#include "ui/element/HudWorkManager.h"

#include <initializer_list>

namespace {

constexpr int kBody = 30, kCornerA = 990, kCornerB = 991;
constexpr int kJapanese = 0;

// Each row is kind, type, pattern. Kinds 20 and 23 have no row, and type -1 marks an icon outside
// the type groups.
constexpr HudButtonIconTable::cRow kButtonIcons[HudButtonIconTable::kRows] = {
    {0, 9, 919},   {1, 8, 920},   {2, 6, 921},   {3, 9, 922},   {4, 9, 923},   {5, 5, 924},
    {6, 5, 925},   {7, 4, 926},   {8, 4, 927},   {9, 7, 928},   {10, 3, 929},  {11, 1, 930},
    {12, 2, 931},  {13, 6, 932},  {14, 1, 933},  {15, 7, 940},  {16, 0, 934},  {17, 0, 935},
    {18, 0, 936},  {19, 0, 937},  {21, -1, 939}, {22, -1, 943}, {24, -1, 941}, {25, -1, 942},
};

// Type group of a type: 0; 1-3 -> 1; 4-6 -> 2; 7-9 -> 3; -1 none.
int IconTypeGroup(int type)
{
    return type < 0 ? -1 : type == 0 ? 0 : (type + 2) / 3;
}

// Parts a and b (each when present) centred as a pair after their file
// positions are back.
void CentrePair(cHudWork* w, int a, int b)
{
    const int parts[2] = {a, b};
    float sum = 0.0f, first = 0.0f;
    int present = 0;
    for (int p : parts) {
        if (w->HasPart(p) == 0)
            continue;
        // Restores the file position first, so that repeated calls do not add up their shifts.
        w->ResetPartPosition(p);
        const float scale = w->GetPartBaseScale(p).x;
        if (present == 0)
            first = scale;
        sum += scale;
        ++present;
    }
    if (present == 0)
        return;
    // The shift is the first part's scale minus the average. Scales 3 and 1 average 2, giving an
    // offset of -1, so both parts move by +1; equal scales or a single part give no shift.
    const float offset = sum / static_cast<float>(present) - first;
    for (int p : parts)
        if (w->HasPart(p) != 0)
            w->AddPartPosition(p, D3DXVECTOR4(-offset, 0, 0, 0));
}

} // namespace

// ---- text frame

void cHudTextFrame::ReadAlpha()
{
    // alpha keeps its last value when part 30 has no colour to give.
    if (const D3DXVECTOR4* c = GetPartCurrentColor(kBody))
        alpha = c->w;
}

int cHudTextFrame::Start()
{
    cHudWork::Start();
    SetAllVisible(0);
    PlayAll(kStop);
    // The corners are read once, here; later animation does not update what GetCornerA and
    // GetCornerB return.
    if (const D3DXVECTOR4* a = GetPartPosition(kCornerA)) {
        cornerAX = a->x;
        cornerAY = a->y;
    }
    if (const D3DXVECTOR4* b = GetPartPosition(kCornerB)) {
        cornerBX = b->x;
        cornerBY = b->y;
    }
    ReadAlpha();
    hold = 0;
    ChangeState(0);
    return 1;
}

void cHudTextFrame::Update()
{
    cHudWork::Update();
    if (GetState() == 0)
        return;
    // Only part 30 is tested, so the whole frame goes once that part is through, even if others
    // are still playing.
    if (GetState() == 2 && TestPart(kBody, HudTrackBits::kAll, 1) != 0) {
        SetAllVisible(0);
        PlayAll(kStop);
        Close();
    }
    ReadAlpha();
}

void cHudTextFrame::Open()
{
    SetAllVisible(1);
    PlayAll(kPlay);
    hold = 0;
    ChangeState(1);
}

void cHudTextFrame::OpenEx(int, int holdAtEnd)
{
    SetAllVisible(1);
    PlayAll(kPlay);
    if (holdAtEnd != 0)
        PlayAll(kJumpToEnd);
    // Remembered for PlayClose: a frame opened at its end also closes at once, without the reverse
    // animation or state 2.
    hold = holdAtEnd;
    ChangeState(1);
}

void cHudTextFrame::PlayClose()
{
    if (hold != 0) {
        SetAllVisible(0);
        PlayAll(kStop);
        Close();
        return;
    }
    PlayAll(kPlayReverse);
    // Has to follow the reverse play of all parts, which would otherwise leave these three running
    // backwards.
    for (int part : {501, 502, 503})
        PlayPart(part, kStop, 0);
    KillParticles();
    ChangeState(2);
}

void cHudTextFrame::GetCornerA(float* x, float* y) const
{
    if (x != nullptr)
        *x = cornerAX;
    if (y != nullptr)
        *y = cornerAY;
}

void cHudTextFrame::GetCornerB(float* x, float* y) const
{
    if (x != nullptr)
        *x = cornerBX;
    if (y != nullptr)
        *y = cornerBY;
}

// ---- button icon

void cHudButtonIcon::SetKind(int kind)
{
    const HudButtonIconTable::cRow* row = HudButtonIconTable::Find(kind);
    // An unknown kind returns before anything is touched, so the icon keeps its previous look.
    if (row == nullptr)
        return;
    SetAllVisible(1);
    PlayAll(kPlay);
    const int g = IconTypeGroup(row->type);
    // Passing each part's own cell back changes the pattern alone.
    for (int part : {10, 30, 31})
        SetPartPattern(part, row->pattern, GetPartCell(part), 1, 0);
    if (GetLanguage() != kJapanese) {
        // Group 0 takes cell 2, groups 1 to 3 take cell 3, and no group keeps the present cell.
        if (HasPart(20) != 0)
            SetPartPattern(20, row->pattern, g == 0 ? 2 : g > 0 ? 3 : GetPartCell(20), 1, 0);
        if (HasPart(21) != 0) {
            if (g >= 1)
                SetPartPattern(21, row->pattern, 2, 1, 0);
            else
                SetPartVisible(21, 0, 1);
        }
    } else if (g <= 0) {
        SetPartPattern(20, row->pattern, 2, 1, 0);
        SetPartPattern(40, row->pattern, 3, 1, 0);
    } else {
        for (int part : {20, 21})
            if (HasPart(part) != 0)
                SetPartPattern(part, row->pattern, GetPartCell(part), 1, 0);
        CentrePair(this, 20, 21);
        // Cells run opposite to groups and types. Type 5 is in group 2, so part 40 gets cell 3 - 2
        // = 1 and part 41 gets cell 9 - 5 = 4.
        SetPartPattern(40, row->pattern, 3 - g, 1, 0);
        if (row->type != -1)
            SetPartPattern(41, row->pattern, 9 - row->type, 1, 0);
        CentrePair(this, 40, 41);
    }
    if (g >= 1)
        SetPartCell(100, 3 - g, 1, 0);
    else
        SetPartPattern(100, row->pattern, 4, 1, 0);
    if (HasPart(101) != 0) {
        if (g == 0)
            SetPartPattern(101, row->pattern, 5, 1, 0);
        else if (g >= 1)
            SetPartCell(101, 3 - g, 1, 0);
    }
    // SetAllVisible(1) has already turned this part on, so other kinds must hide it explicitly.
    if (HasPart(900) != 0)
        SetPartVisible(900, kind == 17 || kind == 19 ? 1 : 0, 1);
}

// ---- icon holder

int cHudIconHolder::Start()
{
    cHudWork::Start();
    kind = -1;
    child = nullptr;
    return 1;
}

void cHudIconHolder::OnClose()
{
    if (child != nullptr)
        child->Close();
    child = nullptr;
}

void cHudIconHolder::SetKind(int k)
{
    // The holder owns a single icon, so the old one is closed before its pointer is overwritten.
    if (child != nullptr)
        child->Close();
    child = dynamic_cast<cHudButtonIcon*>(
        HudWorkManager::Create(HudButtonIconTable::ElementOfKind(k), GetPriority(), -1));
    // Reached when creation fails or yields another class; the holder then counts as empty and
    // IsShown returns 0.
    if (child == nullptr) {
        kind = -1;
        return;
    }
    child->SetKind(k);
    kind = k;
}

int cHudIconHolder::IsShown() const
{
    return kind != -1 && child != nullptr && child->IsGroupFinished() != 0 ? 1 : 0;
}

cHudWork* HudCreateIconHolder(int priority)
{
    // Keeps the low eight bits of the priority: 256 becomes 0 and -1 becomes 255.
    return HudWorkManager::Create(cHudIconHolder::kId, priority & 0xFF, -1);
}

namespace HudButtonIconTable {

const cRow* Find(int kind)
{
    for (const cRow& r : kButtonIcons)
        if (r.kind == kind)
            return &r;
    return nullptr;
}

std::uint32_t ElementOfKind(int kind)
{
    return kind == 3 || kind == 6 || kind == 14 ? 0x90500109u : 0x90500105u;
}

} // namespace HudButtonIconTable
