#pragma once
// A text player: resolves a message id through the message cache, lays the
// text out page by page and line by line and reveals it code by code like a
// typewriter, each glyph and button icon placed at the pen as one glyph
// object. Page ends wait for the advance or back input; a scroll window
// shows part of a long page. The base of every text player.

#include "ui/mess/MessDataManager.h"

#include <climits>
#include <cstdint>
#include <vector>

struct MessDataEntry;
struct cMessIconRow;
class cHudWork;
class cIdWorkGlyph;
class cMessPlayerHud;

// One placed glyph or icon (layout coordinates: origin at the screen centre,
// y up).
struct cMessGlyphObject {
    bool icon = false;
    std::uint16_t glyph = 0; // glyph number in its font
    const MessDataEntry* font = nullptr;
    std::uint16_t texture = 0;
    int iconSet = 0, iconIndex = 0;
    float cx = 0.0f, cy = 0.0f, w = 0.0f, h = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f; // 0-255 scale
    std::uint16_t tag = 0;
    int layer = 0;
    std::uint8_t priority = 0;
};

// What the players read of the rest of the UI; every hook may stay null
// (game pad, no input, no key bound).
struct cMessPlayerHooks {
    int (*inputMode)() = nullptr;               // 1: game pad
    std::uint32_t (*menuTriggers)() = nullptr;  // menu trigger bits of this frame
    std::uint32_t (*menuRepeats)() = nullptr;   // menu repeat bits
    int (*advanceKey)() = nullptr;              // a key of game button 2 pressed
    void (*clearPressed)() = nullptr;           // the keyboard's pressed state
    // The key bound to an action: its icon set, index and width factor.
    int (*keyGlyph)(int action, int* set, int* index, float* widthFactor) = nullptr;
    int (*appPaused)() = nullptr;               // application pause bit
    float (*random)() = nullptr;                // [0, 1]
    void (*clearAppPause)() = nullptr;
    void (*anchorOffset)(int anchor, float* dx, float* dy) = nullptr; // HUD position slot
    std::uint16_t (*tagOverride)() = nullptr;   // the pool's glyph tag override
    // The call-effect element (0x1100) playing effect k, and a UI element of
    // the call table, made for the player; null when none is made. The
    // player enters what they make in CallEffectList.
    cHudWork* (*callEffect)(cMessPlayerHud* player, int effect) = nullptr;
    cHudWork* (*createElement)(cMessPlayerHud* player, std::uint32_t element) = nullptr;
    // The message window element (0x300) of a player placed in it: made and
    // shown with the window argument on the layer (null: none), closed,
    // its alpha read and set, the anchor moved into its text area (centred
    // or not), and its layout restarted.
    cHudWork* (*openWindow)(int windowArg, int layer, int priority) = nullptr;
    void (*closeWindow)(cHudWork* window) = nullptr;
    float (*windowAlpha)(const cHudWork* window) = nullptr;
    void (*setWindowAlpha)(cHudWork* window, float alpha) = nullptr;
    void (*windowAnchor)(const cHudWork* window, bool centreH, bool centreV, float* x, float* y) = nullptr;
    void (*restartWindow)(cHudWork* window) = nullptr;
};
void SetMessPlayerHooks(const cMessPlayerHooks& hooks);
const cMessPlayerHooks& GetMessPlayerHooks();

class cMessPlayerHud {
public:
    enum eState : int { kIdle, kStart, kTyping, kStopped, kPageEnd, kPageTurn, kClosing, kFinished };
    enum : std::uint32_t {
        kActive = 0x80000000u,
        kStopRequest = 0x40000000u,
        kCentreV = 0x20000000u,
        kCentreH = 0x10000000u,
        kAutoAdvance = 0x4000000u,
        kInputIgnored = 0x2000000u,
        kRightAlign = 0x1000000u,
        kOwnsPause = 0x800000u,
        kStayOpen = 0x400000u,
        kLineCentre = 0x200000u,
    };
    static constexpr int kPageSlots = 32;
    static constexpr int kDefaultLayer = 66;
    static constexpr int kVisibleLines = 15;
    static constexpr float kDefaultAnchorX = -340.0f;
    static constexpr float kDefaultAnchorY = -200.0f;
    static constexpr std::uint32_t kGlyphDisplayMask = 0xFFFFFFFFu;

    cMessPlayerHud();
    virtual ~cMessPlayerHud() = default;
    cMessPlayerHud(const cMessPlayerHud&) = default;
    cMessPlayerHud& operator=(const cMessPlayerHud&) = default;

    virtual void Release();
    virtual void Init(void* owner = nullptr);
    virtual void Step();
    virtual void DebugDraw();
    // Executes the code at the position; 0 when typing must stop (a wait).
    virtual int ExecuteCode();
    virtual void LayoutLine();

    int CreatePageList();
    int Play(int id, int centreH, int centreV, int windowArg, int priority);
    int PlayNoInput(int id, int centreH, int centreV, int windowArg, int priority);
    // x, y in pixels of the 1280 x 720 screen.
    int PlayAt(int id, int x, int y, int centreH, int centreV, int priority, int anchor);
    int PlayAtWithValue(int id, int x, int y, int centreH, int centreV, int priority, int anchor, int value);
    int PlayScroll(int id, int x, int y, int centreH, int centreV, int visibleLines, int priority);
    // A text of a file cached under kind kNoMessId (a player without a
    // message kind: no waits, no auto-advance); no window.
    int PlayFromFile(int id, int centreH, int centreV, int framesPerCode, int priority);
    int Load();
    void Reset(int centreH, int centreV);
    // State 6; the window element closed. 1 when there was one.
    int Close();
    int CloseIfNone(int id);
    void Finish();

    // From position `from`: the line's width, height and glyphs; size and
    // jitter carried in and out. The position of the stopping code.
    std::uint32_t MeasureLine(std::uint32_t from, float* size, float* jitter, float* width, float* height,
                              int* glyphs) const;
    void MeasurePage(std::uint32_t from);
    void LayoutPage();
    void SetupScale();
    // Position mode 0, once glyphs are on the page or no wait is pending:
    // show makes the window element when there is none (and at the start
    // of the message sets up the scale and lays out the first page); hide
    // closes it.
    void UpdateWindow(bool show);
    void RestartWindow();
    const cHudWork* Window() const { return window_; }

    // Drawing.
    void DrawGlyph(std::uint16_t code);
    void DrawIcon(int set, int index, float widthAdjust, float heightAdjust, float widthFactor = 1.0f);
    void DrawKeyIcon(const cMessIconRow& row);
    void Call(int n);
    void GetMirror(float* fx, float* fy) const;
    void ReleaseEffects();

    // Properties.
    void SetAutoClose(int frames) { autoClose_ = frames; }
    void SetSpeed(int frames) { framesPerCode_ = frames; }
    void SetGlyphOption(int on) { glyphOption_ = on; }
    // Also on the glyph objects already shown.
    void SetLayer(int layer);
    int GetLayer() const { return layer_; }
    void SetDisplayValue(int value) { displayValue_ = value; }
    void SetAlpha(float alpha);
    float GetAlpha() const { return glyphAlpha_; }
    void SetRightAlign() { flags_ |= kRightAlign; }
    void SetOwnsPause() { flags_ |= kOwnsPause; }
    void SetStayOpen() { flags_ |= kStayOpen; }
    void SetLineCentre() { flags_ |= kLineCentre; }
    void ClearLineCentre() { flags_ &= ~kLineCentre; }
    int IsLineCentre() const { return (flags_ & kLineCentre) != 0 ? 1 : 0; }
    int OwnsPause() const { return (flags_ & kOwnsPause) != 0 ? 1 : 0; }
    int GetScrollTop() const { return scrollTop_; }
    void SetScroll(int line);
    int GetScrollMax() const { return scrollMax_; }
    int GetPageNumber() const { return pageNumber_; }
    int GetLineCount() const { return pageLines_; }
    void SetAdvanceMask(std::uint32_t mask) { advanceMask_ = mask; }
    void SetBackMask(std::uint32_t mask) { backMask_ = mask; }
    float GetIconSpacing() const { return iconSpacing_; }
    void SetLineGap(float gap) { lineGap_ = gap; }
    float GetLineGap() const { return lineGap_; }
    void SetCompactLines(bool on) { lineGap_ = on ? 0.0f : -3.0f; }
    void SetPriority(int priority) { priority_ = static_cast<std::uint8_t>(priority); }
    int GetPriority() const { return priority_; }
    void SetObjectValue(int value) { objectValue_ = value; }
    void MarkA() { markA_ = true; }
    int IsMarkedA() const { return markA_ ? 1 : 0; }
    void MarkB() { markB_ = true; }
    int IsMarkedB() const { return markB_ ? 1 : 0; }
    void SetVisible(int on);
    int IsVisible() const { return visible_ ? 1 : 0; }
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    int CountPageEnds() const;
    // Text colour x alpha, and alpha x 255.
    void GetColour(float out[4]) const;

    int GetState() const { return state_; }
    int GetId() const { return id_; }
    int GetKind() const { return kind_; }
    int GetNumber() const { return number_; }
    std::uint32_t GetFlags() const { return flags_; }
    int IsActive() const { return (flags_ & kActive) != 0 ? 1 : 0; }
    std::uint32_t GetPosition() const { return position_; }
    std::uint32_t GetCodeCount() const { return codeCount_; }
    // The text's code at i, 0 past its end.
    std::uint16_t GetCode(std::uint32_t i) const { return i < codeCount_ ? CodeAt(i) : 0; }
    float GetPageWidth() const { return pageWidth_; }
    float GetPageHeight() const { return pageHeight_; }
    int GetPageGlyphs() const { return pageGlyphs_; }
    // The glyph objects of the shown page, in drawing order, and the layout
    // group of their layout objects (-1 none).
    const std::vector<cMessGlyphObject>& Objects() const { return objects_; }
    int GetGlyphGroup() const { return glyphGroup_; }
    const MessDataEntry* OwnFile() const { return own_; }
    std::uint16_t GetTag() const { return tag_; }
    void SetAnchor(float x, float y) { anchorX_ = x, anchorY_ = y; }
    // The explicit placement in layout coordinates (PlayAt's x, y).
    float GetBaseX() const { return baseX_; }
    float GetBaseY() const { return baseY_; }
    // The display modes the glyph objects show in (also on those shown).
    void SetDisplayMask(std::uint32_t mask);
    std::uint32_t GetDisplayMask() const { return displayMask_; }
    // The text colour and the default colour a reset returns to (0-255).
    void SetColours(float r, float g, float b)
    {
        colour_[0] = defaultColour_[0] = r, colour_[1] = defaultColour_[1] = g, colour_[2] = defaultColour_[2] = b;
    }
    void SetBaseColour(float r, float g, float b) { baseColour_[0] = r, baseColour_[1] = g, baseColour_[2] = b; }
    void GetDefaultColour(float out[3]) const { out[0] = defaultColour_[0], out[1] = defaultColour_[1], out[2] = defaultColour_[2]; }
    // The cache is about to drop the file: a player holding its text closes
    // at once.
    void ForgetFile(const MessDataEntry* entry);

protected:
    struct cNoInit {};
    explicit cMessPlayerHud(cNoInit) {}
    std::uint16_t CodeAt(std::uint32_t i) const { return text_.Code(i); }
    virtual bool LineShown() const;
    // The game-pad icon table (else the keyboard one, with bound keys).
    virtual bool UsePadIcons() const;
    bool AdvancePressed() const;
    bool BackPressed() const;
    void TurnPage(int page);
    void ApplyScroll();
    int Resolve(int id, int kind);
    const cMessFile* FontFor(std::uint16_t code, std::uint16_t* glyph, const MessDataEntry** entry) const;
    const cMessIconRow& IconRow(std::uint16_t code) const;
    void StepStates();
    void AddObject(cMessGlyphObject& o);
    // With a glyph tag, the tag's animation taken.
    cIdWorkGlyph* NewGlyphObject(std::uint16_t tag);
    void ReleaseGlyphObjects();

    // Resolution.
    const MessDataEntry* own_ = nullptr;
    const MessDataEntry* common_ = nullptr;
    cMessText text_;
    int positionMode_ = -1;
    int windowArg_ = 0;
    int kind_ = INT_MAX;
    int number_ = 0;
    int id_ = INT_MAX;
    // Stepping.
    int state_ = kIdle;
    std::uint32_t pageStart_ = 0;
    std::uint32_t codeCount_ = 0;
    int lineCounter_ = 0;
    std::uint32_t position_ = 0;
    int framesPerCode_ = 1;
    int delay_ = 0;
    // Style.
    float size_ = 1.0f;
    float jitter_ = 0.0f;
    float colour_[3] = {247.0f, 242.0f, 217.0f};
    float defaultColour_[3] = {247.0f, 242.0f, 217.0f};
    float alpha_ = 1.0f;
    int mirror_ = -1;
    std::uint16_t tag_ = 0;
    std::uint8_t priority_ = 255;
    // Pen.
    float penX_ = 0.0f, penY_ = 0.0f;
    float anchorX_ = kDefaultAnchorX, anchorY_ = kDefaultAnchorY;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float lineAdvance_ = 0.0f;
    float baseX_ = 0.0f, baseY_ = 0.0f;
    float altX_ = 0.0f, altY_ = 0.0f;
    // Flow.
    int nextId_ = INT_MAX;
    int pageGlyphCounter_ = 0;
    int wait_ = 0;
    std::uint32_t flags_ = 0;
    int autoClose_ = -1;
    bool runsPaused_ = false;
    bool markA_ = false, markB_ = false;
    int glyphOption_ = 1;
    bool scrollMode_ = false;
    int layer_ = kDefaultLayer;
    int displayValue_ = 1;
    bool visible_ = true;
    float glyphAlpha_ = 1.0f;
    float iconSpacing_ = 2.0f;
    float lineGap_ = -3.0f;
    int startDelayMode_ = 0;
    int hold_ = 0;
    int startDelay_ = 0;
    int objectValue_ = 1;
    // Scrolling and pages.
    int scrollTop_ = 0;
    int scrollApplied_ = 0;
    int scrollRequest_ = -1;
    int scrollMax_ = 0;
    int visibleLines_ = kVisibleLines;
    int pageNumber_ = 0;
    std::uint32_t advanceMask_ = 0;
    std::uint32_t backMask_ = 0;
    float pageWidth_ = 0.0f, pageHeight_ = 0.0f;
    int pageGlyphs_ = 0, pageLines_ = 0;
    std::vector<std::uint32_t> pages_; // page starts, at most kPageSlots
    bool pageList_ = false;
    int currentPage_ = 0;
    cHudWork* window_ = nullptr;
    float baseColour_[3] = {68.0f, 38.0f, 3.0f};
    int glyphObjectValue_ = 1;
    void* owner_ = nullptr;
    std::vector<cMessGlyphObject> objects_;
    // The layout group of the shown glyph objects, -1 none.
    int glyphGroup_ = -1;
    std::uint32_t displayMask_ = kGlyphDisplayMask;
};
