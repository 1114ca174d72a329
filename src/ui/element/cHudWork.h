#pragma once
// The UI element base. An element is named by its HudId, owns at most one
// layout group (one scene of one layout file) and drives the group's
// objects by part number (the node number, 1..999). Elements are made only
// by HudWorkManager::Create, from the element heap zero-filled: Init takes
// the group and a reference to the layout file, Start runs, the manager
// lists the element and calls OnOpen. Close runs OnClose and marks it dead;
// it and its group live until the end-of-frame sweep, which calls Destroy.
//
// Derived classes run their frame as a state machine on the four state
// words (ChangeState moves on and drops the pointer hit map of the state
// before). Every part operation does nothing and answers its neutral value
// (0, -1 where noted, 0.0, a shared zero or default vector) for an element
// without a group or a part the group lacks.

#include "platform/math/D3DXMath.h"
#include "ui/element/HudMenuInput.h"

#include <cstdint>

class cIdWorkBase;
class cTextureBank;

// Animation tracks of a part: 1 cell, 2 mask cell, 0x10 position, 0x20,
// 0x40 and 0x80 rotation x, y and z, 0x100 scale, 0x200 colour, 0x400
// alpha, 0x800 all.
namespace HudTrackBits {
constexpr std::uint32_t kCell = 0x1, kMaskCell = 0x2, kPosition = 0x10, kRotationX = 0x20, kRotationY = 0x40,
                        kRotationZ = 0x80, kScale = 0x100, kColour = 0x200, kAlpha = 0x400, kAll = 0x800;
// The IdTrackMask of a selection: 0x800 every bit; cells do not pass.
std::uint32_t ToTrackMask(std::uint32_t tracks);
} // namespace HudTrackBits

// A key or button glyph: pattern, cell and width class 1..4.
struct cHudKeyGlyph {
    int pattern = 0;
    int cell = 0;
    int widthClass = 1;
};

// HudKeyGlyphSizeTable: 33 styles x 4 width classes of {width, height};
// entry style x 4 + width class (entry 0 unused).
namespace HudKeyGlyphSizeTable {
constexpr int kStyles = 33;
constexpr int kWidthClasses = 4;
// Null outside the table.
const float* Get(int style, int widthClass);
} // namespace HudKeyGlyphSizeTable

class cHudWork {
public:
    static constexpr std::uint32_t kDead = 0x1;
    static constexpr std::uint32_t kReleased = 0x6;
    // Play modes.
    enum ePlayMode : int { kPlay, kPause, kJumpToEnd, kStop, kPlayReverse };
    // Cues of the "core" table.
    static constexpr int kDecideCue = 30, kCursorCue = 31, kCancelCue = 32;

    cHudWork() = default;
    virtual ~cHudWork() = default;
    cHudWork(const cHudWork&) = delete;
    cHudWork& operator=(const cHudWork&) = delete;

    // The nine operations, in their order.
    virtual void Update() { TrackInputMode(); }
    virtual void Close();
    virtual int Start();
    virtual void OnSetup() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnInputModeChanged(int) {}
    virtual void SetAlpha(float alpha);
    virtual void SetColor(float factor);

    // ---- life and identity
    int Init(std::uint32_t hudId, int priority);
    // The group and the layout-file reference released; the manager's sweep
    // alone calls it.
    void Destroy();
    void SetDead() { flags |= kDead; }
    int IsDead() const { return (flags & kDead) != 0 ? 1 : 0; }
    std::uint32_t GetFlags() const { return flags; }
    std::uint32_t GetHudId() const { return hudId; }
    int GetGroupHandle() const { return groupHandle; }
    int GetInstanceKey() const { return instanceKey; }
    void SetInstanceKey(int key) { instanceKey = key; }
    int GetLayer() const { return layer; }
    int GetPriority() const { return priority; }
    int GetGroupParam() const { return drawPass; }
    int GetOffsetIndex() const { return offsetIndex; }
    void SetOffsetIndex(int index) { offsetIndex = index; }
    void SetPriorityByte(int value) { priority = static_cast<std::uint8_t>(value); }
    int GetLastInputDevice() const { return lastInputDevice; }
    // The device a redraw was made for, kept without OnInputModeChanged.
    void NoteInputDevice(int device) { lastInputDevice = device; }
    // The input-mode follow of Update, for a derived Update that does not
    // call it: OnInputModeChanged when UiInputMode changed, unless
    // GameFlags word 14 bit 1 holds the glyphs.
    void TrackInputMode()
    {
        if (UiInputMode != lastInputDevice)
            InputDeviceChanged();
    }
    // The mode an element passes when it calls OnInputModeChanged itself:
    // 1 (the pad) while GameFlags word 14 holds the pad glyphs.
    static int InputModeForLayout();
    // The older name of TrackInputMode, kept for its many callers.
    void WatchInputDevice() { TrackInputMode(); }

    // ---- state words
    int ChangeState(int state, int subState = 0, int parameter1 = 0, int parameter2 = 0);
    void SetStateQuiet(int state, int subState = 0, int parameter1 = 0, int parameter2 = 0);
    int IsState(int state) const { return stateWords[0] == state ? 1 : 0; }
    int IsState(int state, int subState) const
    {
        return stateWords[0] == state && stateWords[1] == subState ? 1 : 0;
    }
    int GetState() const { return stateWords[0]; }
    int GetSubState() const { return stateWords[1]; }
    int GetStateParameter1() const { return stateWords[2]; }
    int GetStateParameter2() const { return stateWords[3]; }

    // ---- menu input (0 while input is disabled: only menu elements enable
    // it). The moves test HudMenuDirection: the first press, or with
    // withRepeat also the repeat bit.
    void SetInputEnabled();
    void ClearInputEnabled();
    int IsInputEnabled() const;
    int IsDecideTriggered() const;
    int IsCancelTriggered() const;
    int IsAltDecideTriggered() const;
    int IsButton9Triggered() const;
    int IsPrevPageTriggered() const;
    int IsNextPageTriggered() const;
    int IsTriggerMask(std::uint32_t mask) const;
    int IsUpMoved(int withRepeat) const;
    int IsDownMoved(int withRepeat) const;
    int IsRightMoved(int withRepeat) const;
    int IsLeftMoved(int withRepeat) const;
    int IsUpTriggered(int withRepeat) const { return IsUpMoved(withRepeat); }
    int IsDownTriggered(int withRepeat) const { return IsDownMoved(withRepeat); }
    int IsRightTriggered(int withRepeat) const { return IsRightMoved(withRepeat); }
    int IsLeftTriggered(int withRepeat) const { return IsLeftMoved(withRepeat); }
    int IsKeyTriggered() const;
    int IsPointerClicked() const;
    void PlaySe(int cue);
    void PlayDecideSe() { PlaySe(kDecideCue); }
    void PlayCancelSe() { PlaySe(kCancelCue); }

    // Cursor moves over count items row by row in columns x rows; 1 when a
    // direction moved the index (the masked form: 1 when it did not).
    int MoveGridCursorWrap(int* index, int count, int columns, int rows, int cue);
    int MoveGridCursor(int* index, int count, int columns, int rows, int cue);
    // Item i enabled at bit (31 - i % 32) of word i / 32; null: MoveGridCursor.
    int MoveGridCursorMasked(int* index, const std::uint32_t* enabled, int count, int columns, int rows, int cue);

    // ---- lookup and visibility
    cIdWorkBase* GetPart(int part) const;
    int HasPart(int part) const;
    int IsPartVisible(int part) const;
    void SetPartVisible(int part, int visible, int withChildren);
    void SetAllVisible(int visible);
    void SetPartHideInReducedHud(int part, int flag);
    void SetDisplayMask(std::uint32_t mask);

    // ---- play state
    int PlayAll(int mode);
    int PlayPart(int part, int mode, int withChildren);
    int ReplayPart(int part, int mode, int withChildren);
    int GetPartShownNode(int part) const;
    int IsPartPlaying(int part, std::uint32_t tracks) const;
    int TestPart(int part, std::uint32_t tracks, int withChildren) const;
    int IsGroupFinished() const;
    void SetPartTrackFrame(int part, float frame, std::uint32_t tracks, int withChildren);
    void SetPartFrame(int part, float frame, std::uint32_t tracks, int withChildren)
    {
        SetPartTrackFrame(part, frame, tracks, withChildren);
    }
    void SetGroupFrame(float frame, std::uint32_t tracks);
    void SetGroupTrackFrame(float frame, std::uint32_t tracks) { SetGroupFrame(frame, tracks); }
    float GetPartTrackFrame(int part, std::uint32_t tracks) const;
    float GetPartEndFrame(int part, int withChildren) const;
    void SetPartSpeed(int part, float speed, int withChildren);
    void DisablePartTracks(int part, std::uint32_t tracks);
    void KillParticles();

    // ---- another node shown
    int ShowPartAsAll(int part, int sourcePart, int mode, int withChildren, int keepPosition);
    int ShowPartAs(int part, int sourcePart, int mode, int withChildren, std::uint32_t blockTracks,
                   std::uint32_t ownTracks);
    int ShowPartFromAll(int part, const cHudWork* other, int otherPart, int mode, int withChildren, int keepPosition);
    int ShowPartFrom(int part, const cHudWork* other, int otherPart, int mode, int withChildren,
                     std::uint32_t blockTracks, std::uint32_t ownTracks);
    // The menus' names for the all-tracks forms.
    int LinkPartTo(int part, const cHudWork* other, int otherPart, int mode, int withChildren, int keepPosition)
    {
        return ShowPartFromAll(part, other, otherPart, mode, withChildren, keepPosition);
    }
    int PlayPartAs(int part, int sourcePart, int mode, int withChildren, int keepPosition)
    {
        return ShowPartAsAll(part, sourcePart, mode, withChildren, keepPosition);
    }
    void CopyPartPatternFrom(int part, const cHudWork* other, int otherPart);
    void SetPartOwner(int part, cHudWork* other, int otherPart);
    void ClearPartOwner(int part);

    // ---- transform (base values in the node, rotations in radians)
    void SetPartPosition(int part, const D3DXVECTOR4& position);
    void AddPartPosition(int part, const D3DXVECTOR4& delta);
    int ApplyPartOffset(int part, int force);
    void ApplyPartOffsetPair(int partA, int partB);
    int ApplyPositionOffset();
    void SetPartRotation(int part, const D3DXVECTOR4& angles);
    void SetPartScale(int part, const D3DXVECTOR4& scale);
    int SetPartScaleX(int part, float factor, int alsoRepeat);
    int SetPartScaleY(int part, float factor, int alsoRepeat);
    int SetPartScaleXY(int part, float factor, int alsoRepeat);
    void ResetPartPosition(int part);
    void ResetPartRotation(int part);
    void ResetPartScale(int part);
    D3DXVECTOR4 GetPartBasePosition(int part) const;
    // The scale stored in the own node (SetPartScale's, else the layout's).
    D3DXVECTOR4 GetPartNodeScale(int part) const;
    D3DXVECTOR4 GetPartBaseScale(int part) const { return GetPartNodeScale(part); }
    D3DXVECTOR4 GetPartBaseRotation(int part) const;
    // Marks the object so its screen position stays current.
    const D3DXVECTOR4* GetPartPosition(int part);
    const D3DXVECTOR4* GetPartCentredPosition(int part) const;
    const D3DXVECTOR4* GetPartAnchoredPosition(int part);
    const D3DXVECTOR4* GetPartCurrentRotation(int part);
    const D3DXVECTOR4* GetPartCurrentScale(int part);
    static void ToCentred(D3DXVECTOR4* destination, const D3DXVECTOR4& source);
    static void FromCentred(D3DXVECTOR4* destination, const D3DXVECTOR4& source);

    // ---- colour and alpha (factors 0..1, tint and current values 0..255)
    void SetPartColor(int part, const D3DXVECTOR4& colour);
    // The node's colour as bytes r, g, b, a (0..255 floats), which
    // GetPartBaseColor answers.
    void SetPartTint(int part, const D3DXVECTOR4& colour);
    void SetPartColorRaw(int part, const D3DXVECTOR4& colour) { SetPartTint(part, colour); }
    D3DXVECTOR4 GetPartBaseColor(int part) const;
    void ResetPartColor(int part);
    const D3DXVECTOR4* GetPartCurrentColor(int part) const;
    void CopyPartCurrentColor(D3DXVECTOR4* out, int part) const;
    float GetPartAlpha(int part);
    float GetPartFade(int part) const;
    void SetPartAlpha(int part, float alpha);
    void FadeIn(float rate);
    void FadeOut(float rate);
    void ColorFadeOut(float rate);

    // ---- pattern, cell and texture
    int SetPartPattern(int part, int pattern, int cell, int apply, int flags);
    int SetPartCell(int part, int cell, int apply, int flags);
    void SetPartCellKeepSize(int part, int cell, int keepWidth);
    void SetPartCellKeepHeight(int part, int cell);
    void SetPartCellFromByte(int part, const std::uint8_t* cell);
    void SetPartTreePattern(int part, int pattern);
    int GetPartPattern(int part) const;
    int GetPartCell(int part) const;
    void ResetPartPattern(int part);
    void SetPartPreviousFrame(int part);

    // ---- element-wide settings
    void SetPriority(int value);
    void SetPriorityOffset(int delta, std::int64_t hudIdOrMinus1 = -1);
    void SetPartPriority(int part, int value, int withChildren);
    void SetLayer(int value);
    int SetGroupParam(int pass);
    void SetPartDrawPass(int part, int pass);
    cHudWork* CreateChild(std::uint32_t childId, int childPriority);

    // ---- type-specific node values (grid and emitter nodes)
    // Type vector 0..2 of the node header (w 0 on read; w not stored).
    D3DXVECTOR4 GetPartVectorAt(int part, int index) const;
    void SetPartVectorAt(int part, int index, const D3DXVECTOR4& vector);
    D3DXVECTOR4 GetPartTypeVector(int part, int index) const { return GetPartVectorAt(part, index); }
    void SetPartTypeVector(int part, int index, const D3DXVECTOR4& vector) { SetPartVectorAt(part, index, vector); }
    // Type vector 1, the second colour vector: x, y, z with w 1.0 (the
    // zero vector for a missing part).
    D3DXVECTOR4 GetPartVector(int part) const;
    void SetPartVector(int part, float x, float y, float z);
    // The grid node's gravity (type vector 2) turned by the rotation
    // (radians about x, y and z).
    void RotatePartGravity(int part, const D3DXVECTOR4& rotation);
    // Entry 0..3 of the emitter block's particle colour keys.
    int GetPartParticleColorKey(int part, int index, int* r, int* g, int* b, int* a, int* colourFrame,
                                int* alphaFrame) const;
    void SetPartParticleColorKey(int part, int index, int r, int g, int b, int a, int colourFrame, int alphaFrame);
    void SetPartParticleLife(int part, int frames);
    // The blink interval of an emitter part, in frames (0..255).
    void SetPartWord(int part, int frames);
    void SetPartEmitInterval(int part, int frames) { SetPartWord(part, frames); }
    void SetPartNodeFlag15(int part, int on);
    // The fill (0..1, clamped) of a radial part; with alsoNode the node's
    // fill angle too, so a rebind keeps it. 1 for a radial part, else 0.
    int SetPartFill(int part, float value, int alsoNode);
    // The scale block's jitter amplitudes x and y and the float after them,
    // as x, y, z (w 1.0).
    D3DXVECTOR4 GetPartScaleJitter(int part) const;
    void SetPartScaleJitter(int part, const D3DXVECTOR4& vector);
    // Colour key 0..3 of the colour block as (r, g, b, 1.0); 0 when missing.
    int GetPartColorKey(int part, int keyIndex, D3DXVECTOR4* out) const;
    // A custom texture with its eight coordinates (none: the full texture).
    void SetPartTexture(int part, const cTextureBank* texture, int value, const float* uv);

    // ---- numbers: value into up to nine digit parts (-1 none), units
    // first, the top part taking value / 10^8.
    void ShowNumber(std::uint32_t value, int cellsOnly, const int* parts, int partCount);
    void ShowNumber(std::uint32_t value, int cellsOnly, int units, int tens = -1, int hundreds = -1,
                    int thousands = -1, int tenThousands = -1, int hundredThousands = -1, int millions = -1,
                    int tenMillions = -1, int top = -1);

    // ---- key glyphs
    void SetPartKeyCap(int part, int action, int mode, int alternative);
    void SetPartKeyGlyph(int part, int action, int style, int alternative);
    void SetKeyCapParts(int widePart, int plainPart, int action, int alternative, int mode);
    void SetKeyGlyphParts(int widePart, int plainPart, int action, int style, int alternative);
    void ShowKeyGlyphPair(int widePart, int plainPart, int action, int style, int alternative)
    {
        SetKeyGlyphParts(widePart, plainPart, action, style, alternative);
    }
    // Only the part's scale, from HudKeyGlyphSizeTable by the glyph's width
    // class and the style.
    void FitPartToKeyGlyph(int part, int action, int style);
    void SizePartForKeyGlyph(int part, int action, int style) { FitPartToKeyGlyph(part, action, style); }
    static void GetKeyGlyphSize(D3DXVECTOR4* out, int style, int widthClass);
    // Wide key caps: patterns 90, 91, 92 and 100.
    static int IsWideKeyCap(const cHudKeyGlyph& glyph);
    // The glyph of the action with that alternative, else alternative 1 for
    // 0; 0 when there is none.
    static int FindKeyGlyph(int action, int alternative, cHudKeyGlyph* out);
    // The glyph bound in exactly that slot; 0 when there is none.
    static int FindKeyGlyphInSlot(int action, int slot, cHudKeyGlyph* out);
    // The part back to its layout scale, the glyph's pattern and cell, its x
    // scale times the glyph's width class; 0 (part unchanged) for a glyph of
    // pattern 0 and cell 0 or a missing part.
    int ShowKeyGlyphScaled(int part, const cHudKeyGlyph& glyph);

    // The shared vectors of the getters.
    static const D3DXVECTOR4& ZeroVector();
    static const D3DXVECTOR4& DefaultColor();

protected:
    // Menu elements point it at their input-enabled word.
    std::int32_t* inputWord = nullptr;

private:
    void InputDeviceChanged();
    void HandOffset(cIdWorkBase* object, int force) const;
    void ShowKeyGlyph(cIdWorkBase* object, const cHudKeyGlyph& glyph);
    int ShowPartNode(cIdWorkBase* object, cIdWorkBase* source, int mode, int withChildren, std::uint32_t blockMask,
                     std::uint32_t ownMask);

    std::uint32_t flags = 0;
    std::int32_t instanceKey = 0;
    std::int32_t groupHandle = -1;
    std::uint32_t hudId = 0;
    std::uint8_t priority = 0;
    std::int32_t stateWords[4] = {};
    std::int32_t drawPass = 0;
    std::int32_t layer = 0;
    std::int32_t lastInputDevice = 0;
    std::int32_t offsetIndex = 0;
};

// Closes the held element, when there is one, and forgets it.
template <typename T>
void HudCloseHeld(T*& work)
{
    if (work != nullptr)
        work->Close();
    work = nullptr;
}

// HudSystem::GetKeyGlyph as the glyph operations reach it: 1 and the
// glyph of the action bound in that slot, 0 for none. Installed by the
// facade; none: no glyphs.
using HudKeyGlyphLookup = int (*)(int action, int alternative, cHudKeyGlyph* out);
void SetHudKeyGlyphLookup(HudKeyGlyphLookup lookup);
