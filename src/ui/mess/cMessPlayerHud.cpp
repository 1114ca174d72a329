/*
 * Types a message out code by code, turning glyphs and icons into layout objects while it tracks
 * the pen, size, colour and page. A Play call resolves the id to a text and its fonts, sets
 * defaults with Reset and takes the first Step. Later Steps run StepStates, which leads from start
 * through typing, page end and page turn to closing and Finish. Pages are measured before they are
 * drawn, because centring needs their size. Input, windows, pause and effects are reached through
 * one hook table shared by the players, where a null hook has a fallback.
 */
#include "ui/mess/cMessPlayerHud.h"

#include "hw/graphic/cWtbView.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/IdWorkTypeTable.h"
#include "ui/layout/cIdWorkGlyph.h"
#include "ui/mess/CallEffectList.h"
#include "ui/mess/MessButtonIcons.h"
#include "ui/mess/MessFontBanks.h"
#include "ui/mess/MessCodes.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/MessPath.h"
#include "ui/mess/MessTagAnimations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

cMessPlayerHooks gMessPlayerHooks;

// Rows 0x8030-0x803E of the colour table (0-255 scale; above 255
// brightens).
constexpr float kMessColours[15][3] = {
    {500, 0, 0}, {0, 0, 500}, {70, 240, 70}, {276, 270, 210}, {50, 50, 50}, {255, 100, 90}, {200, 0, 300}, {0, 0, 0},
    {0, 0, 0},   {0, 0, 0},   {0, 0, 0},     {0, 0, 0},       {0, 0, 0},    {0, 0, 0},      {0, 0, 0}};

constexpr float kScreenHalfWidth = 640.0f;
constexpr float kScreenHalfHeight = 360.0f;
// Also serves as a marker: AdvancePressed asks the advanceKey hook only while the mask equals this
// value.
constexpr std::uint32_t kDefaultAdvanceMask = 0x70;
constexpr std::uint32_t kScrollUpBits = 0x8 | 0x40000;
constexpr std::uint32_t kScrollDownBits = 0x4 | 0x80000;

float MessRandom()
{
    // Without the hook the answer is 0, so jitter adds nothing and RandomSign gives -1.
    return gMessPlayerHooks.random != nullptr ? gMessPlayerHooks.random() : 0.0f;
}

float RandomSign()
{
    return MessRandom() < 0.5f ? -1.0f : 1.0f;
}

int MessInputMode()
{
    // Mode 1, the fallback, selects the pad icons.
    return gMessPlayerHooks.inputMode != nullptr ? gMessPlayerHooks.inputMode() : 1;
}

std::uint32_t MessTriggers()
{
    return gMessPlayerHooks.menuTriggers != nullptr ? gMessPlayerHooks.menuTriggers() : 0;
}

void MessClearPressed()
{
    if (gMessPlayerHooks.clearPressed != nullptr)
        gMessPlayerHooks.clearPressed();
}

// Textures in a font's bank (0 when the bank does not hold together).
std::uint32_t BankTextures(const cMessFile& f)
{
    cWtbView view;
    if (f.Bank() == nullptr || !view.Attach(const_cast<std::uint8_t*>(f.Bank()), f.BankSize()))
        return 0;
    return view.GetCount();
}

} // namespace

void SetMessPlayerHooks(const cMessPlayerHooks& hooks)
{
    gMessPlayerHooks = hooks;
}

const cMessPlayerHooks& GetMessPlayerHooks()
{
    return gMessPlayerHooks;
}

cMessPlayerHud::cMessPlayerHud()
{
    // During construction this reaches the Init of this class even for a derived object; a derived
    // Init has to be called afterwards.
    Init();
}

void cMessPlayerHud::Init(void* owner)
{
    // The window and the glyph group go first, because the assignment below overwrites their
    // handles.
    UpdateWindow(false);
    ReleaseGlyphObjects();
    // The two lists are moved out and back to keep their memory across the reset. The reset copies
    // a cNoInit object, since the default constructor calls Init and would recurse without end.
    std::vector<std::uint32_t> pages = std::move(pages_);
    std::vector<cMessGlyphObject> objects = std::move(objects_);
    const bool pageList = pageList_;
    *this = cMessPlayerHud(cNoInit{});
    pages_ = std::move(pages);
    pages_.clear();
    objects_ = std::move(objects);
    objects_.clear();
    pageList_ = pageList;
    owner_ = owner;
    lineGap_ = MessGameLanguage() == 0 ? 0.0f : -3.0f;
}

int cMessPlayerHud::CreatePageList()
{
    if (pageList_)
        return 0;
    // Resolve stores no more than kPageSlots pages, so the list does not grow past this.
    pages_.reserve(kPageSlots);
    pageList_ = true;
    return 1;
}

void cMessPlayerHud::Release()
{
    Finish();
    // Finish may start a follow-on message, so the window is closed after it.
    UpdateWindow(false);
    pages_.clear();
    pages_.shrink_to_fit();
    pageList_ = false;
    if (OwnsPause() && gMessPlayerHooks.clearAppPause != nullptr)
        gMessPlayerHooks.clearAppPause();
}

void cMessPlayerHud::DebugDraw()
{
    char line[48];
    std::snprintf(line, sizeof line, "pos:%5.2f,%5.2f", penX_, penY_);
}

int cMessPlayerHud::Resolve(int id, int kind)
{
    id_ = id;
    kind_ = kind;
    number_ = (id >> 16) & 0xFFF;
    const MessDataEntry* common = MessDataManager::Find(kMessCommon, 0);
    // The common file is required even for a text that never uses its glyphs, as codes below
    // kOwnFontFirst are drawn from it.
    if (common == nullptr || MessDataManager::IsReady(kind_, number_) == 0)
        return 0;
    const MessDataEntry* own = MessDataManager::Find(kind_, number_);
    if (own == nullptr)
        return 0;
    cMessText text;
    if (!own->file.Text(static_cast<std::uint32_t>(id) & 0xFFFFu, &text))
        return 0;
    // The fonts and the text are replaced once each lookup has succeeded; the id, kind and number
    // above change even on failure.
    common_ = common;
    own_ = own;
    text_ = text;
    codeCount_ = text.count;
    scrollTop_ = scrollApplied_ = 0;
    pages_.clear();
    pages_.push_back(0);
    // Builds the table of page starts. For the codes glyph, page end, new line, glyph the starts
    // are 0 and 3: line breaks after a page end are skipped, and a page end that closes the text
    // adds no empty page. Pages beyond kPageSlots are left out.
    for (std::uint32_t p = 0; p < codeCount_;) {
        const std::uint16_t c = CodeAt(p);
        p += 1 + MessCode::Operands(c);
        if (c != MessCode::kPageEnd)
            continue;
        std::uint32_t q = p;
        while (q < codeCount_ && CodeAt(q) == MessCode::kNewLine)
            ++q;
        if (q < codeCount_ && pages_.size() < static_cast<std::size_t>(kPageSlots))
            pages_.push_back(q);
    }
    currentPage_ = 0;
    pageNumber_ = 0;
    MeasurePage(0);
    // The highest line that can stand at the top: 12 lines with 8 visible give 4.
    scrollMax_ = std::max(0, pageLines_ - visibleLines_);
    return 1;
}

int cMessPlayerHud::Load()
{
    return Resolve(id_, static_cast<int>(static_cast<std::uint32_t>(id_) >> 28));
}

int cMessPlayerHud::PlayFromFile(int id, int centreH, int centreV, int framesPerCode, int priority)
{
    positionMode_ = 1;
    ReleaseEffects();
    // INT_MAX stands in for the id's own kind; for it the auto-advance and wait codes and the
    // follow-on message are ignored.
    if (Resolve(id, INT_MAX) == 0)
        return 0;
    Reset(centreH, centreV);
    priority_ = static_cast<std::uint8_t>(priority);
    framesPerCode_ = framesPerCode;
    advanceMask_ = kDefaultAdvanceMask;
    backMask_ = 0;
    Step();
    return 1;
}

void cMessPlayerHud::Reset(int centreH, int centreV)
{
    std::copy(defaultColour_, defaultColour_ + 3, colour_);
    pageGlyphCounter_ = 0;
    // Holds the first code back until the second Step, which gives callers time to change settings
    // after the first one.
    wait_ = 1;
    // A default that the Play functions replace after Reset, so their own priority must be written
    // later than this call.
    priority_ = 255;
    pageStart_ = position_ = 0;
    delay_ = 0;
    lineCounter_ = 0;
    autoClose_ = -1;
    nextId_ = INT_MAX;
    state_ = kStart;
    flags_ |= kActive;
    // Just these flags are cleared; others, such as kRightAlign and kLineCentre, keep what was set
    // before the message.
    flags_ &= ~(kCentreH | kCentreV | kAutoAdvance | kInputIgnored | kStayOpen);
    if (centreH != 0)
        flags_ |= kCentreH;
    if (centreV != 0)
        flags_ |= kCentreV;
    startDelayMode_ = 0;
    // A message started while the application is paused keeps running through the pause; one
    // started earlier is halted by Step.
    runsPaused_ = gMessPlayerHooks.appPaused != nullptr && gMessPlayerHooks.appPaused() != 0;
    markA_ = markB_ = false;
    glyphOption_ = 1;
    scrollMode_ = false;
    layer_ = kDefaultLayer;
    glyphAlpha_ = 1.0f;
}

int cMessPlayerHud::Play(int id, int centreH, int centreV, int windowArg, int priority)
{
    // Asking again for the running message leaves it where it is instead of restarting it.
    if (id == id_ && IsActive())
        return 1;
    // Mode 0 is the one that opens a window; SetupScale then replaces the zero anchors.
    positionMode_ = 0;
    anchorX_ = anchorY_ = 0.0f;
    ReleaseEffects();
    if (Resolve(id, static_cast<int>(static_cast<std::uint32_t>(id) >> 28)) == 0)
        return 0;
    Reset(centreH, centreV);
    windowArg_ = windowArg;
    priority_ = static_cast<std::uint8_t>(priority);
    framesPerCode_ = 1;
    advanceMask_ = kDefaultAdvanceMask;
    backMask_ = 0;
    Step();
    return 1;
}

int cMessPlayerHud::PlayNoInput(int id, int centreH, int centreV, int windowArg, int priority)
{
    if (Play(id, centreH, centreV, windowArg, priority) == 0)
        return 0;
    // Set after Play, because Reset clears this flag and Play writes the masks. If the message was
    // already running, it stops taking input from here on.
    flags_ |= kInputIgnored;
    advanceMask_ = backMask_ = 0;
    return 1;
}

int cMessPlayerHud::PlayAt(int id, int x, int y, int centreH, int centreV, int priority, int anchor)
{
    positionMode_ = -1;
    // Turns 1280x720 coordinates with y down into centred ones with y up: (640, 360) becomes (0,
    // 0) and (100, 60) becomes (-540, 300). The base values keep the position without the anchor's
    // offset.
    anchorX_ = baseX_ = static_cast<float>(x) - kScreenHalfWidth;
    anchorY_ = baseY_ = -(static_cast<float>(y) - kScreenHalfHeight);
    if (anchor != -1 && gMessPlayerHooks.anchorOffset != nullptr) {
        float dx = 0.0f, dy = 0.0f;
        gMessPlayerHooks.anchorOffset(anchor, &dx, &dy);
        anchorX_ += dx;
        anchorY_ += dy;
    }
    ReleaseEffects();
    if (Resolve(id, static_cast<int>(static_cast<std::uint32_t>(id) >> 28)) == 0)
        return 0;
    Reset(centreH, centreV);
    priority_ = static_cast<std::uint8_t>(priority);
    // No delay between codes, so a page appears at once unless a wait code stops it.
    framesPerCode_ = 0;
    Step();
    return 1;
}

int cMessPlayerHud::PlayAtWithValue(int id, int x, int y, int centreH, int centreV, int priority, int anchor,
                                    int value)
{
    objectValue_ = value;
    return PlayAt(id, x, y, centreH, centreV, priority, anchor);
}

int cMessPlayerHud::PlayScroll(int id, int x, int y, int centreH, int centreV, int visibleLines, int priority)
{
    // Set before PlayAt, as Resolve works out scrollMax_ from it.
    visibleLines_ = visibleLines;
    if (PlayAt(id, x, y, centreH, centreV, priority, -1) == 0)
        return 0;
    // Set after PlayAt, because Reset clears it. That is still in time: wait_ holds the codes back
    // during the first Step.
    scrollMode_ = true;
    return 1;
}

int cMessPlayerHud::Close()
{
    // The message does not end here: one Step moves kClosing to kFinished and the next one calls
    // Finish.
    state_ = kClosing;
    const int had = window_ != nullptr ? 1 : 0;
    UpdateWindow(false);
    return had;
}

void cMessPlayerHud::UpdateWindow(bool show)
{
    if (!show) {
        // Closed in any position mode: a mode change leaves none open.
        if (window_ != nullptr && gMessPlayerHooks.closeWindow != nullptr)
            gMessPlayerHooks.closeWindow(window_);
        window_ = nullptr;
        return;
    }
    // Windows belong to mode 0, and none opens while the opening wait runs and no glyph has been
    // drawn.
    if (positionMode_ != 0 || (pageGlyphCounter_ == 0 && wait_ > 0))
        return;
    // The window's priority is one below the text's, and a priority of 0 stays 0 instead of
    // becoming -1.
    if (window_ == nullptr && gMessPlayerHooks.openWindow != nullptr)
        window_ = gMessPlayerHooks.openWindow(windowArg_, layer_, std::max<int>(priority_, 1) - 1);
    // Nothing is typed yet, so the layout is made again now that the window can supply the anchor.
    if (position_ == 0) {
        SetupScale();
        LayoutPage();
    }
}

void cMessPlayerHud::RestartWindow()
{
    if (window_ != nullptr && gMessPlayerHooks.restartWindow != nullptr)
        gMessPlayerHooks.restartWindow(window_);
}

int cMessPlayerHud::CloseIfNone(int id)
{
    if (id != INT_MAX)
        return 1;
    Close();
    return 0;
}

void cMessPlayerHud::Finish()
{
    if (!IsActive())
        return;
    ReleaseEffects();
    if (kind_ != INT_MAX && nextId_ != INT_MAX) {
        const int next = nextId_;
        // Cleared before Play, so the follow-on is tried once even if it cannot be resolved. It
        // takes over the centring of this message.
        nextId_ = INT_MAX;
        Play(next, (flags_ & kCentreH) != 0, (flags_ & kCentreV) != 0, 1, 100);
        wait_ = 0;
    }
    flags_ &= ~kActive;
}

void cMessPlayerHud::ForgetFile(const MessDataEntry* entry)
{
    // Entries this player does not use are ignored. For its own or the common file, everything
    // that points into the file must go, and a count of 0 keeps later steps from reading codes.
    if (entry == nullptr || (entry != own_ && entry != common_))
        return;
    objects_.clear();
    ReleaseGlyphObjects();
    text_ = cMessText{};
    codeCount_ = position_ = 0;
    own_ = common_ = nullptr;
    id_ = INT_MAX;
    nextId_ = INT_MAX;
    state_ = kFinished;
    flags_ &= ~kActive;
}

bool cMessPlayerHud::LineShown() const
{
    return !scrollMode_ || (scrollTop_ <= lineCounter_ && lineCounter_ <= scrollTop_ + visibleLines_);
}

bool cMessPlayerHud::AdvancePressed() const
{
    if ((flags_ & kInputIgnored) != 0)
        return false;
    if ((advanceMask_ & MessTriggers()) != 0)
        return true;
    return advanceMask_ == kDefaultAdvanceMask && gMessPlayerHooks.advanceKey != nullptr &&
           gMessPlayerHooks.advanceKey() != 0;
}

bool cMessPlayerHud::BackPressed() const
{
    return (flags_ & kInputIgnored) == 0 && (backMask_ & MessTriggers()) != 0;
}

void cMessPlayerHud::SetScroll(int line)
{
    if (scrollMode_ && line != scrollTop_)
        scrollRequest_ = line;
}

void cMessPlayerHud::SetLayer(int layer)
{
    // The stored value serves glyphs made later, and the group call changes those already made.
    // SetDisplayMask and SetAlpha work the same way.
    layer_ = layer;
    if (glyphGroup_ >= 0 && IdWorkManager::IsStarted() != 0)
        IdWorkManager::SetGroupLayer(glyphGroup_, layer);
}

void cMessPlayerHud::SetDisplayMask(std::uint32_t mask)
{
    displayMask_ = mask;
    if (glyphGroup_ >= 0 && IdWorkManager::IsStarted() != 0)
        IdWorkManager::SetGroupDisplayMask(glyphGroup_, mask);
}

void cMessPlayerHud::SetAlpha(float alpha)
{
    glyphAlpha_ = alpha;
    if (glyphGroup_ >= 0 && IdWorkManager::IsStarted() != 0)
        IdWorkManager::SetGroupAlpha(glyphGroup_, 2, alpha);
}

void cMessPlayerHud::SetVisible(int on)
{
    // The window's alpha is touched on a real change only, so a repeated call does not disturb it.
    if (window_ != nullptr && (on != 0) != visible_ && gMessPlayerHooks.setWindowAlpha != nullptr)
        gMessPlayerHooks.setWindowAlpha(window_, on != 0 ? 1.0f : 0.0f);
    visible_ = on != 0;
    if (glyphGroup_ >= 0 && IdWorkManager::IsStarted() != 0)
        IdWorkManager::SetGroupHideBits(glyphGroup_, on, 0, 1);
}

int cMessPlayerHud::CountPageEnds() const
{
    int n = 0;
    for (std::uint32_t p = 0; p < codeCount_;) {
        const std::uint16_t c = CodeAt(p);
        n += c == MessCode::kPageEnd ? 1 : 0;
        p += 1 + MessCode::Operands(c);
    }
    return n;
}

void cMessPlayerHud::GetColour(float out[4]) const
{
    // The colour is scaled by alpha as well: 200 at alpha 0.5 gives 100, with 127.5 in the fourth
    // value.
    for (int i = 0; i < 3; ++i)
        out[i] = colour_[i] * alpha_;
    out[3] = alpha_ * 255.0f;
}

bool cMessPlayerHud::UsePadIcons() const
{
    return MessInputMode() == 1;
}

const cMessIconRow& cMessPlayerHud::IconRow(std::uint16_t code) const
{
    // There is no range check here; the code must lie between kIconFirst and kIconLast, which both
    // MeasureLine and ExecuteCode test first.
    const int row = code - MessCode::kIconFirst;
    return UsePadIcons() ? MessPadIcons[row] : MessKeyboardIcons[row];
}

const cMessFile* cMessPlayerHud::FontFor(std::uint16_t code, std::uint16_t* glyph, const MessDataEntry** entry) const
{
    // Codes from 4096 on name glyphs of the text's own font at code - 4096
    // (for the "common" file's own texts too).
    const MessDataEntry* e = code >= MessCode::kOwnFontFirst ? own_ : common_;
    *glyph = code >= MessCode::kOwnFontFirst ? static_cast<std::uint16_t>(code - MessCode::kOwnFontFirst) : code;
    *entry = e;
    return e != nullptr && e->file.IsAttached() ? &e->file : nullptr;
}

std::uint32_t cMessPlayerHud::MeasureLine(std::uint32_t from, float* size, float* jitter, float* width, float* height,
                                          int* glyphs) const
{
    *width = *height = 0.0f;
    *glyphs = 0;
    // The walk draws nothing and returns the position of the line break or page end, or codeCount_
    // at the end of the text. Size and jitter are passed in and out, so a change on one line
    // carries on to the next.
    const float lineHeight = own_ != nullptr ? static_cast<float>(own_->file.LineHeight()) : 0.0f;
    float lastSpacing = 0.0f;
    std::uint32_t p = from;
    for (; p < codeCount_; ++p) {
        const std::uint16_t c = CodeAt(p);
        if (MessCode::IsGlyph(c)) {
            std::uint16_t n = 0;
            const MessDataEntry* e = nullptr;
            const cMessFile* f = FontFor(c, &n, &e);
            MessGlyph g;
            if (f != nullptr && f->Glyph(n, &g)) {
                // The last spacing is remembered and taken off after the loop, since no glyph
                // follows it: two glyphs of width 20 with spacing 2 measure 42, not 44.
                lastSpacing = MessSpacing(g.spacingClass);
                *width += g.advance * scaleX_ * *size + lastSpacing;
                *height = std::max(*height, g.height * scaleY_ * *size);
                ++*glyphs;
            }
            continue;
        }
        if (c >= MessCode::kIconFirst && c <= MessCode::kIconLast) {
            const cMessIconRow& row = IconRow(c);
            lastSpacing = iconSpacing_;
            *width += (row.widthAdjust + lineHeight) * *size + iconSpacing_;
            *height = std::max(*height, (row.heightAdjust + lineHeight) * *size);
            continue;
        }
        // A line closed by a line break is at least one line height tall, so blank lines take up
        // space.
        if (c == MessCode::kNewLine) {
            *height = std::max(*height, *size * lineHeight);
            break;
        }
        if (c == MessCode::kPageEnd)
            break;
        if (c == MessCode::kSize)
            *size = static_cast<float>(CodeAt(p + 1)) * 0.01f;
        else if (c == MessCode::kSizeReset)
            *size = 1.0f;
        else if (c == MessCode::kJitter)
            *jitter = static_cast<float>(CodeAt(p + 1)) * 0.01f;
        else if (c == MessCode::kJitterReset)
            *jitter = 0.0f;
        p += MessCode::Operands(c);
    }
    *width -= lastSpacing;
    // Operands cut off at the end of the text may carry the position past it.
    return std::min(p, codeCount_);
}

void cMessPlayerHud::MeasurePage(std::uint32_t from)
{
    pageWidth_ = pageHeight_ = 0.0f;
    pageGlyphs_ = 0;
    pageLines_ = 0;
    if (from >= codeCount_ || CodeAt(from) == MessCode::kPageEnd)
        return;
    float size = size_, jitter = jitter_;
    int line = 0;
    for (std::uint32_t p = from;; ++line) {
        // The same test as LineShown; the two must agree, or a centred page would not sit around
        // the lines it draws.
        const bool shown = !scrollMode_ || (scrollTop_ <= line && line <= scrollTop_ + visibleLines_);
        float w = 0.0f, h = 0.0f;
        int glyphs = 0;
        const std::uint32_t stop = MeasureLine(p, &size, &jitter, &w, &h, &glyphs);
        // Hidden lines count for the width, so a centred page does not shift sideways while it
        // scrolls.
        pageWidth_ = std::max(pageWidth_, w);
        if (shown)
            pageHeight_ += h;
        pageGlyphs_ += glyphs;
        if (stop >= codeCount_ || CodeAt(stop) == MessCode::kPageEnd)
            break;
        // The gap is added between lines and not after the last: three lines of 30 with a gap of
        // -3 make 84.
        if (shown)
            pageHeight_ += lineGap_;
        p = stop + 1;
    }
    pageLines_ = line + 1;
}

void cMessPlayerHud::LayoutLine()
{
    // Copies, because the measuring changes them and the codes of this line have yet to run.
    float size = size_, jitter = jitter_, w = 0.0f, h = 0.0f;
    int glyphs = 0;
    MeasureLine(position_, &size, &jitter, &w, &h, &glyphs);
    penX_ = anchorX_;
    // With the anchor at 0, a page 300 wide and a line of 100, the pen starts at -150, or at -50
    // with kLineCentre. Right alignment is tested last and wins over both.
    if ((flags_ & kCentreH) != 0)
        penX_ = anchorX_ - ((flags_ & kLineCentre) != 0 ? w : pageWidth_) / 2.0f;
    if ((flags_ & kRightAlign) != 0)
        penX_ = anchorX_ - w;
    // Holds this line's height until its line break runs; ExecuteCode lowers the pen by it before
    // it lays out the next line.
    lineAdvance_ = lineGap_ + h;
}

void cMessPlayerHud::LayoutPage()
{
    MeasurePage(position_);
    LayoutLine();
    // y grows upwards, so the top of a centred page is half its height above the anchor.
    penY_ = (flags_ & kCentreV) != 0 ? anchorY_ + pageHeight_ / 2.0f : anchorY_;
}

void cMessPlayerHud::SetupScale()
{
    // Mode -1 keeps the position given by the caller; in the other modes the anchor starts from
    // defaults, which an open window may then replace.
    if (positionMode_ != -1) {
        anchorX_ = startDelayMode_ == 1 ? altX_ : kDefaultAnchorX;
        anchorY_ = startDelayMode_ == 1 ? altY_ : kDefaultAnchorY;
    }
    scaleX_ = scaleY_ = own_ != nullptr ? own_->file.Scale() : 1.0f;
    if (positionMode_ != -1 && window_ != nullptr && gMessPlayerHooks.windowAnchor != nullptr)
        gMessPlayerHooks.windowAnchor(window_, (flags_ & kCentreH) != 0, (flags_ & kCentreV) != 0, &anchorX_,
                                      &anchorY_);
}

void cMessPlayerHud::GetMirror(float* fx, float* fy) const
{
    // Negative factors flip the drawn size. Modes 2, 3 and 5 pick the sign anew for each glyph,
    // and -1 leaves both factors alone.
    switch (mirror_) {
    case 0:
        *fx *= -1.0f;
        break;
    case 1:
        *fy *= -1.0f;
        break;
    case 2:
        *fx *= RandomSign();
        break;
    case 3:
        *fy *= RandomSign();
        break;
    case 4:
        *fx *= -1.0f;
        *fy *= -1.0f;
        break;
    case 5:
        *fx *= RandomSign();
        *fy *= RandomSign();
        break;
    default:
        break;
    }
}

// The player's alpha, tag (the pool's override first), layer and priority.
void cMessPlayerHud::AddObject(cMessGlyphObject& o)
{
    o.a = alpha_ * 255.0f;
    const std::uint16_t override = gMessPlayerHooks.tagOverride != nullptr ? gMessPlayerHooks.tagOverride() : 0;
    o.tag = override != 0 ? override : tag_;
    o.layer = layer_;
    o.priority = priority_;
    objects_.push_back(o);
}

// A glyph object in the player's group (made with the first), on the
// player's layer, alpha and visibility; null without the layout runtime.
cIdWorkGlyph* cMessPlayerHud::NewGlyphObject(std::uint16_t tag)
{
    cIdWorkBase* o = IdWorkManager::CreateTypedObject(IdWorkManager::kListObjects, IdWorkTypeTable::kGlyphType, layer_,
                                                      glyphGroup_, displayMask_, 0);
    if (o == nullptr)
        return nullptr;
    glyphGroup_ = o->groupHandle;
    o->SetAlpha(2, glyphAlpha_);
    if (!visible_)
        o->SetVisible(0);
    auto* glyph = static_cast<cIdWorkGlyph*>(o);
    glyph->TakeAnimation(MessTagAnimations::Find(tag));
    return glyph;
}

// After the runtime's shut-down its groups are gone: the handle is only
// forgotten.
void cMessPlayerHud::ReleaseGlyphObjects()
{
    if (glyphGroup_ >= 0 && IdWorkManager::IsStarted() != 0)
        IdWorkManager::ReleaseGroup(&glyphGroup_);
    glyphGroup_ = -1;
}

void cMessPlayerHud::DrawGlyph(std::uint16_t code)
{
    std::uint16_t n = 0;
    const MessDataEntry* entry = nullptr;
    const cMessFile* f = FontFor(code, &n, &entry);
    MessGlyph g;
    MessGlyphUv uv;
    // An unknown glyph neither draws nor moves the pen, which matches MeasureLine skipping it.
    if (f == nullptr || !f->Glyph(n, &g))
        return;
    float sx = scaleX_ * size_, sy = scaleY_ * size_;
    if (jitter_ > 0.0f) {
        // One random factor scales both sides, so a jittered glyph keeps its proportions.
        const float r = MessRandom() * jitter_;
        sx *= 1.0f + r;
        sy *= 1.0f + r;
    }
    float fx = 1.0f, fy = 1.0f;
    GetMirror(&fx, &fy);
    const float w = g.advance * sx, h = g.height * sy;
    // A texture the bank does not hold draws nothing; the pen still moves.
    if (f->GlyphUv(n, &uv) && g.texture < BankTextures(*f)) {
        cMessGlyphObject o;
        o.glyph = n;
        o.font = entry;
        o.texture = g.texture;
        // The pen marks the top left corner and the object is placed by its centre. The unmirrored
        // size is used, so a flipped glyph stays in place.
        o.cx = penX_ + w / 2.0f;
        o.cy = penY_ - h / 2.0f;
        o.w = w * fx;
        o.h = h * fy;
        o.u0 = uv.u0, o.v0 = uv.v0, o.u1 = uv.u1, o.v1 = uv.v1;
        cIdWorkGlyph::WidenUv(&o.u0, &o.u1, w);
        o.r = colour_[0], o.g = colour_[1], o.b = colour_[2];
        // Must come before the layout object is made, as it fills in the alpha, tag and priority
        // that object is built from.
        AddObject(o);
        if (cIdWorkGlyph* object = NewGlyphObject(o.tag)) {
            const float rect[4] = {uv.u0, uv.v0, uv.u1, uv.v1};
            const float colour[4] = {o.r, o.g, o.b, o.a};
            object->SetupGlyph(n, MessFontBanks::Get(entry), g.texture, rect, o.tag, o.cx, o.cy, o.w, o.h, colour,
                               o.priority);
        }
    }
    // Moves by the same sum that MeasureLine adds up, apart from jitter, which the measured width
    // leaves out.
    penX_ += g.advance * sx + MessSpacing(g.spacingClass);
    ++pageGlyphCounter_;
}

void cMessPlayerHud::DrawIcon(int set, int index, float widthAdjust, float heightAdjust, float widthFactor)
{
    float s = size_;
    if (jitter_ > 0.0f)
        s *= 1.0f + MessRandom() * jitter_;
    float fx = 1.0f, fy = 1.0f;
    GetMirror(&fx, &fy);
    const float l = own_ != nullptr ? static_cast<float>(own_->file.LineHeight()) : 0.0f;
    cMessGlyphObject o;
    o.icon = true;
    o.iconSet = set;
    o.iconIndex = index;
    o.cx = penX_ + (widthAdjust + l) * s / 2.0f;
    o.cy = penY_ - (heightAdjust + l) * s / 2.0f;
    o.w = l * s * fx * widthFactor;
    o.h = l * s * fy;
    // Icons ignore the text colour and keep full brightness.
    o.r = o.g = o.b = 255.0f;
    AddObject(o);
    if (cIdWorkGlyph* object = NewGlyphObject(o.tag)) {
        const float colour[4] = {o.r, o.g, o.b, o.a};
        object->SetupIcon(set, index, o.tag, o.cx, o.cy, o.w, o.h, colour, o.priority);
    }
    penX_ += l * s + iconSpacing_;
}

void cMessPlayerHud::DrawKeyIcon(const cMessIconRow& row)
{
    int set = row.set, index = row.index;
    float widthFactor = 1.0f;
    // A row with action -1 names a fixed icon. For the others the hook supplies the key bound to
    // the action; without an answer, set 0 and index 0 are drawn.
    if (row.action != -1) {
        set = index = 0;
        int keySet = 0, keyIndex = 0;
        float keyWidth = 1.0f;
        if (gMessPlayerHooks.keyGlyph != nullptr && gMessPlayerHooks.keyGlyph(row.action, &keySet, &keyIndex, &keyWidth)) {
            index = keyIndex;
            const bool wide = (keySet >= 0x5A && keySet <= 0x5C) || keySet == 0x64;
            // In input modes other than 1, a key outside sets 0x5A-0x5C and 0x64 keeps its index
            // but is drawn from set 0x5B at normal width.
            set = MessInputMode() == 1 || wide ? keySet : 0x5B;
            widthFactor = MessInputMode() == 1 || wide ? keyWidth : 1.0f;
        }
    }
    DrawIcon(set, index, row.widthAdjust, row.heightAdjust, widthFactor);
}

void cMessPlayerHud::Call(int n)
{
    int effect = -1;
    std::uint32_t element = 0;
    // Calls 0-14 are effects of the same number, 15-22 move up by one and 23 takes the free effect
    // 15: call 16 is effect 17. Calls 30-34 create elements, 33 being 0x90202000. Numbers 25-29
    // choose nothing.
    if (n >= 0 && n <= 14)
        effect = n;
    else if (n >= 15 && n <= 22)
        effect = n + 1;
    else if (n == 23)
        effect = 15;
    else if (n == 24)
        effect = 24;
    else if (n == 30)
        element = 0xA0100000u;
    else if (n >= 31 && n <= 34)
        element = 0x90200000u + static_cast<std::uint32_t>(n - 31) * 0x1000u;
    cHudWork* made = nullptr;
    if (effect >= 0 && gMessPlayerHooks.callEffect != nullptr)
        made = gMessPlayerHooks.callEffect(this, effect);
    if (element != 0 && gMessPlayerHooks.createElement != nullptr)
        made = gMessPlayerHooks.createElement(this, element);
    // Filed under this player, so that ReleaseEffects can remove it with the page.
    CallEffectList::Add(this, made);
}

void cMessPlayerHud::ReleaseEffects()
{
    objects_.clear();
    ReleaseGlyphObjects();
    CallEffectList::RemoveByPlayer(this);
}

int cMessPlayerHud::ExecuteCode()
{
    const std::uint16_t c = CodeAt(position_);
    const bool shown = LineShown();
    int result = 1;
    std::uint32_t next = position_ + 1 + MessCode::Operands(c);
    if (MessCode::IsGlyph(c)) {
        if (shown)
            DrawGlyph(c);
    } else if (c == MessCode::kNewLine) {
        // Lines scrolled out above do not lower the pen, so the first visible line starts at the
        // page's top.
        if (shown)
            penY_ -= lineAdvance_;
        ++lineCounter_;
        // Moved on before LayoutLine, which measures from position_. The early return keeps the
        // common ending from running for this code.
        position_ = std::min(next, codeCount_);
        LayoutLine();
        delay_ = framesPerCode_;
        return 1;
    } else if (c == MessCode::kPageEnd) {
        pageGlyphCounter_ = 0;
        // Ends the typing loops; position_ still moves past the code below.
        state_ = kPageEnd;
    } else if (c == MessCode::kSize) {
        // The operand is a percentage: 150 gives 1.5.
        size_ = static_cast<float>(CodeAt(position_ + 1)) * 0.01f;
    } else if (c == MessCode::kSizeReset) {
        size_ = 1.0f;
    } else if (c == MessCode::kJitter) {
        jitter_ = static_cast<float>(CodeAt(position_ + 1)) * 0.01f;
    } else if (c == MessCode::kJitterReset) {
        jitter_ = 0.0f;
    } else if (c >= MessCode::kColourFirst && c <= MessCode::kColourLast) {
        std::copy(kMessColours[c - MessCode::kColourFirst], kMessColours[c - MessCode::kColourFirst] + 3, colour_);
    } else if (c == MessCode::kColourDefault) {
        std::copy(defaultColour_, defaultColour_ + 3, colour_);
    } else if (c >= MessCode::kMirrorFirst && c <= MessCode::kMirrorLast) {
        mirror_ = c - MessCode::kMirrorFirst;
    } else if (c == MessCode::kMirrorNone) {
        mirror_ = -1;
    } else if (c >= MessCode::kIconFirst && c <= MessCode::kIconLast) {
        if (shown) {
            const cMessIconRow& row = IconRow(c);
            if (UsePadIcons())
                DrawIcon(row.set, row.index, row.widthAdjust, row.heightAdjust);
            else
                DrawKeyIcon(row);
        }
    } else if (c == MessCode::kAutoAdvance) {
        if (kind_ != INT_MAX)
            flags_ |= kAutoAdvance;
    } else if (c == MessCode::kWait) {
        if (kind_ != INT_MAX && position_ + 1 < codeCount_) {
            wait_ = CodeAt(position_ + 1);
            // 0 tells the skipping loop in StepStates to stop at the wait. Step counts wait_ down,
            // so an operand of 30 lets typing resume 30 steps later.
            result = wait_ > 0 ? 0 : 1;
        }
    } else if (c == MessCode::kNextId) {
        // The low half comes first: operands 0x0002 and 0x3005 give 0x30050002.
        if (position_ + 2 < codeCount_)
            nextId_ = static_cast<int>(CodeAt(position_ + 1) | static_cast<std::uint32_t>(CodeAt(position_ + 2)) << 16);
    } else if (c >= MessCode::kCallFirst && c <= MessCode::kCallLast) {
        Call(c - MessCode::kCallFirst);
    } else if (c >= MessCode::kTagFirst && c <= MessCode::kTagLast) {
        tag_ = static_cast<std::uint16_t>(c - MessCode::kTagFirst);
    } else if (c == MessCode::kTagNone) {
        tag_ = 0;
    }
    // Limited, so that operands missing at the end of the text cannot carry the position beyond
    // it.
    position_ = std::min(next, codeCount_);
    delay_ = framesPerCode_;
    return result;
}

void cMessPlayerHud::TurnPage(int page)
{
    currentPage_ = page;
    // The page must be an index into pages_; StepStates keeps currentPage_ within that range
    // before it asks for a turn.
    pageStart_ = position_ = pages_[static_cast<std::size_t>(page)];
    lineCounter_ = 0;
    state_ = kTyping;
    ReleaseEffects();
    scrollTop_ = scrollApplied_ = 0;
    LayoutPage();
    scrollMax_ = std::max(0, pageLines_ - visibleLines_);
}

void cMessPlayerHud::ApplyScroll()
{
    ReleaseEffects();
    // Scrolling does not move finished glyphs: the page is typed again from its start, and
    // LineShown picks the lines for the new top.
    position_ = pageStart_;
    lineCounter_ = 0;
    scrollApplied_ = scrollTop_;
    LayoutPage();
    state_ = kTyping;
}

void cMessPlayerHud::StepStates()
{
    switch (state_) {
    case kStart:
        UpdateWindow(true);
        state_ = kTyping;
        // Drops a stop request left from before the message started, so that Step does not stop it
        // at once.
        flags_ &= ~kStopRequest;
        alpha_ = 1.0f;
        currentPage_ = 0;
        pageNumber_ = 0;
        pageStart_ = position_ = pages_.empty() ? 0 : pages_[0];
        SetupScale();
        LayoutPage();
        [[fallthrough]];
    case kTyping: {
        if (startDelayMode_ == 1) {
            // While the hold is on, the start delay does not count down either.
            if (hold_ != 0)
                return;
            if (startDelay_ > 0) {
                --startDelay_;
                return;
            }
        }
        UpdateWindow(true);
        if ((AdvancePressed() || BackPressed()) && (flags_ & kAutoAdvance) == 0) {
            // The press is used up here; otherwise it could also turn the page once typing has
            // finished.
            MessClearPressed();
            // Runs the rest of the page without the delay between codes, but never past a wait.
            while (wait_ == 0 && state_ == kTyping && position_ < codeCount_)
                if (ExecuteCode() == 0)
                    break;
            delay_ = 0;
        }
        while (state_ == kTyping && position_ < codeCount_) {
            // With framesPerCode_ 1 the delay set by a code is used up at once and the loop
            // leaves, so one code runs per step; with 2 it is one code in two steps.
            if (delay_ > 0) {
                --delay_;
                return;
            }
            if (wait_ > 0)
                return;
            ExecuteCode();
        }
        // A text without a closing page end code still reaches the page end.
        if (state_ == kTyping && position_ >= codeCount_)
            state_ = kPageEnd;
        return;
    }
    case kPageEnd: {
        UpdateWindow(true);
        if (scrollMode_) {
            const std::uint32_t held = gMessPlayerHooks.menuRepeats != nullptr ? gMessPlayerHooks.menuRepeats() : 0;
            const int before = scrollTop_;
            if ((held & kScrollUpBits) != 0 && scrollTop_ > 0)
                --scrollTop_;
            else if ((held & kScrollDownBits) != 0 && scrollTop_ < scrollMax_)
                ++scrollTop_;
            // A line asked for by SetScroll replaces the move made by input in the same step.
            if (scrollRequest_ >= 0) {
                scrollTop_ = std::clamp(scrollRequest_, 0, scrollMax_);
                scrollRequest_ = -1;
            }
            if (scrollTop_ != before) {
                ApplyScroll();
                return;
            }
        }
        if (AdvancePressed() || (flags_ & kAutoAdvance) != 0) {
            MessClearPressed();
            // The flag lasts for one page: a text must carry the code on each page that is to
            // advance alone.
            flags_ &= ~kAutoAdvance;
            if (currentPage_ + 1 < GetPageCount()) {
                ++currentPage_;
                ++pageNumber_;
                state_ = kPageTurn;
            } else if ((flags_ & kStayOpen) == 0) {
                Close();
            }
        } else if (BackPressed()) {
            flags_ &= ~kAutoAdvance;
            MessClearPressed();
            // On the first page a back press is used up without effect.
            if (currentPage_ > 0) {
                --currentPage_;
                --pageNumber_;
                state_ = kPageTurn;
            }
        }
        return;
    }
    case kPageTurn:
        TurnPage(currentPage_);
        // TurnPage has set kTyping, so this goes one level deep and starts typing the new page in
        // the same step.
        StepStates();
        return;
    case kClosing:
        state_ = kFinished;
        return;
    case kFinished:
        Finish();
        return;
    default:
        return;
    }
}

void cMessPlayerHud::Step()
{
    if (state_ == kIdle)
        return;
    if (gMessPlayerHooks.appPaused != nullptr && gMessPlayerHooks.appPaused() != 0 && !runsPaused_)
        return;
    StepStates();
    // Tested after StepStates, since kStart clears old requests there. StepStates does nothing in
    // kStopped, so the text stays as it is.
    if ((flags_ & kStopRequest) != 0)
        state_ = kStopped;
    // Counted down after the states have run, so a wait of 1 lasts for exactly the current step.
    if (wait_ > 0)
        --wait_;
    // -1, set by Reset, means no automatic closing; a positive count closes the message when it
    // reaches 0.
    if (autoClose_ > 0 && --autoClose_ == 0)
        Close();
    // The glyphs follow the window's fade; while a window is open, this replaces the group alpha
    // set by SetAlpha.
    if (glyphGroup_ >= 0 && window_ != nullptr && gMessPlayerHooks.windowAlpha != nullptr &&
        IdWorkManager::IsStarted() != 0)
        IdWorkManager::SetGroupAlpha(glyphGroup_, 2, gMessPlayerHooks.windowAlpha(window_));
}
