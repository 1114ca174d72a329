#pragma once
// One live node of a loaded layout: a textured quad (or a derived type's
// special object) with its clocks, colour, transform and draw state. It
// reads its node record's blocks in place every frame (the own node's, or
// for the overridden views another node's), animates nine keyed channels
// (two cell channels, position along a point path, scale, rotation x, y
// and z, colour, alpha), five jitter rows and a UV scroll, and plays
// forward, backward, paused, rewound or jumped to its end.
//
// The object manager creates one per node, links the objects of a group,
// and steps each on one worker a frame: UpdateVisibility, Update,
// AdvanceFrame. The object takes no lock; setters run under the manager's.
//
// Draw writes the object's vertices (cIdWorkBaseDraw.cpp) and submits
// them as draw records.

#include "hw/math/cRandom.h"
#include "platform/math/D3DXMath.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdPatternRef.h"
#include "ui/layout/IdPlayState.h"

#include <cstddef>
#include <cstdint>

class cHudWork;
class cTextureBank;

// Tracks selected by bits: 0x10 position, 0x100 scale, 0x1000, 0x2000 and
// 0x4000 rotation x, y and z, 0x10000 colour, 0x20000 alpha.
using IdTrackMask = std::uint32_t;

class cIdWorkBase {
public:
    // Channels, in the order of their rates, starts and lengths; also the
    // block views (texture A, mask, position, scale, rotation x, y, z,
    // colour, alpha).
    enum eChannel : int {
        kCellA, kCellB, kPosition, kScale, kRotationX, kRotationY, kRotationZ, kColour, kAlpha, kChannels
    };
    enum eJitterRow : int { kJitterScaleX, kJitterScaleY, kJitterPositionX, kJitterPositionY, kJitterAlpha, kJitterRows };

    // Behaviour flags.
    static constexpr std::uint32_t kShownTextureA = 0x80000000u;
    static constexpr std::uint32_t kShownMask = 0x40000000u;
    static constexpr std::uint32_t kShownPosition = 0x20000000u;
    static constexpr std::uint32_t kShownScale = 0x10000000u;
    static constexpr std::uint32_t kShownRotationX = 0x8000000u;
    static constexpr std::uint32_t kShownRotationY = 0x4000000u;
    static constexpr std::uint32_t kShownRotationZ = 0x2000000u;
    static constexpr std::uint32_t kShownColour = 0x1000000u;
    static constexpr std::uint32_t kShownAlpha = 0x800000u;
    static constexpr std::uint32_t kOwnBasePosition = 0x100000u;
    static constexpr std::uint32_t kOwnBaseScale = 0x80000u;
    static constexpr std::uint32_t kOwnBaseRotationX = 0x40000u;
    static constexpr std::uint32_t kOwnBaseRotationY = 0x20000u;
    static constexpr std::uint32_t kOwnBaseRotationZ = 0x10000u;
    static constexpr std::uint32_t kOwnBaseColour = 0x8000u;
    static constexpr std::uint32_t kOwnBaseAlpha = 0x4000u;
    static constexpr std::uint32_t kCustomCoordinates = 0x2000u;
    static constexpr std::uint32_t kHidden = 0x1000u;
    static constexpr std::uint32_t kHiddenSubtree = 0x800u;
    static constexpr std::uint32_t kPositionMark = 0x200u;
    static constexpr std::uint32_t kNoParentScale = 0x100u;
    static constexpr std::uint32_t kPositionUnscaled = 0x80u;
    static constexpr std::uint32_t kSubtractPathAngle = 0x40u;
    static constexpr std::uint32_t kSubtractRotationX = 0x20u;
    static constexpr std::uint32_t kSubtractRotationY = 0x10u;
    static constexpr std::uint32_t kSubtractRotationZ = 0x8u;
    static constexpr std::uint32_t kOwnColour = 0x4u;
    static constexpr std::uint32_t kOwnAlpha = 0x2u;
    static constexpr std::uint32_t kDepthObject = 0x1u;
    // The bits ResolveBlocks recomputes from the blocks.
    static constexpr std::uint32_t kResolvedBits = 0x1feu;
    // The override bits: the views and base values of ShowOtherNode.
    static constexpr std::uint32_t kOverrideBits = 0xffffc000u;

    // Extra flags.
    static constexpr std::uint32_t kOwnerSet = 0x80000000u;
    static constexpr std::uint32_t kHideInReducedHud = 0x40000000u;
    // Life flags.
    static constexpr std::uint32_t kAlive = 0x40000000u;
    static constexpr std::uint32_t kRetired = 0x20000000u;
    static constexpr std::uint32_t kStateRetired = 5;

    // IdTrackMask bits.
    static constexpr IdTrackMask kTrackPosition = 0x10;
    static constexpr IdTrackMask kTrackScale = 0x100;
    static constexpr IdTrackMask kTrackRotationX = 0x1000;
    static constexpr IdTrackMask kTrackRotationY = 0x2000;
    static constexpr IdTrackMask kTrackRotationZ = 0x4000;
    static constexpr IdTrackMask kTrackColour = 0x10000;
    static constexpr IdTrackMask kTrackAlpha = 0x20000;

    // Play modes of SetPlayMode.
    enum ePlayMode : int { kPlay, kPause, kJumpToEnd, kStop, kPlayReverse };
    // Draw kinds.
    enum eDrawKind : std::uint32_t { kDrawQuad, kDrawTiled, kDrawSegments, kDrawOutlined };

    // Tracks of the queries beyond the nine channels (IsTrackRunning only).
    enum eExtraTrack : int { kTrackScroll = kChannels, kTrackEmitter, kTrackGridBurst };

    // The last emission and the jitter rows' last fire before any.
    static constexpr float kNeverFired = -2147483648.0f;

    // The shared position offsets (four floats) by index; none installed:
    // no offsets.
    using OffsetSource = const float* (*)(int index);
    static void SetOffsetSource(OffsetSource source);

    cIdWorkBase();
    virtual ~cIdWorkBase();
    cIdWorkBase(const cIdWorkBase&) = delete;
    cIdWorkBase& operator=(const cIdWorkBase&) = delete;

    // The 21 operations the derived types may replace, in their order.
    virtual void Retire();
    // Stops the movie, gives the textures and their holds back, marks the
    // node record unused and the object dead.
    virtual void Release();
    virtual void Reset();
    // 0 for no node.
    virtual int BindNode(IdNodeRecord* node);
    // 1 when Update is to run this frame.
    virtual int UpdateVisibility();
    virtual void Update();
    virtual void AdvanceFrame();
    virtual void ClearDrawState();
    virtual int IsDrawable();
    virtual int Draw();
    // Texture coordinates of the four corners (u, v each).
    virtual void GetTexture(float* uv);
    virtual void GetMaskTexture(float* uv);
    virtual int CanBatch();
    virtual int CompareBatchKey(cIdWorkBase* other);
    virtual void DebugDrawPivot(std::uint32_t) {}
    virtual void DebugDrawHidden(std::uint32_t) {}
    virtual void DebugDrawOutline(std::uint32_t) {}
    virtual void DebugDrawFill(std::uint32_t) {}
    virtual void DebugDraw(std::uint32_t, int, int, int) {}
    virtual void UpdateEmitter();
    virtual void UpdatePositionJitter();

    // Set-up by the manager.
    void SetIds(int kind, int fileNumber, int nodeId);
    void SetPauseExemptMask(std::uint32_t mask) { pauseExemptMask = mask; }

    // The four draw kinds (1 drawn, 0 not) and their submission: a draw
    // record filled from the arrays in `mode` (0 local quad units, which
    // the record transforms by the object's matrix; 1 transformed; 2 the
    // segments' strip) and entered in the object's ordering table.
    int DrawQuad();
    int DrawTiled();
    int DrawSegments();
    int DrawOutlined();
    int SubmitDraw(const float* positions, const float* uvA, const float* uvB, const float* colours,
                   std::uint32_t count, std::uint32_t mode);
    // The batch count for a batch of n objects: 6 n - 2 vertices.
    void SetBatchSize(std::uint32_t n) { batchCount = n != 0 ? 6 * n - 2 : 0; }

    // Play modes and fades.
    void SetPlayMode(int mode);
    void Play();
    void Pause();
    void JumpToEnd();
    void Stop();
    void PlayReverse();
    // Mode 0 fades out, 1 fades in (both at `value` a frame), 2 sets it.
    void SetAlpha(int mode, float value);
    void SetFade(int mode, float value);
    // The second fade, then the fade alpha, one frame on.
    void StepFades();

    void SetVisible(int visible);
    void SetHideBits(int visible, int subtree);
    int IsVisible() const { return (behaviourFlags & kHidden) == 0 ? 1 : 0; }
    void SetSpeed(float factor);
    void ResetSpeed();
    // Extra scale; with `repeat` also the own node's texture repeat.
    void SetScaleX(float value, int repeat);
    const D3DXVECTOR4& GetExtraScale() const { return extraScale; }
    void SetScaleY(float value, int repeat);
    void SetScaleXY(float value, int repeat);
    void ResetTiling();
    void SetPositionOffset(int index);
    void GetPathVelocity(D3DXVECTOR4* out, int key) const;
    // Clear the keys-on or jitter-on bit of the selected tracks in the own
    // node.
    void DisableKeyTracks(IdTrackMask tracks);
    void DisableJitter(IdTrackMask tracks);
    void ShowOtherNode(IdNodeRecord* node, IdTrackMask blockMask, IdTrackMask ownValueMask);
    void ShowOwnNode();
    void SetCustomTextureUV(const cTextureBank* texture, const float* uv, std::uint16_t value);
    // The batch key's name for it.
    void SetCustomTexture(const cTextureBank* texture, const float* uv, std::uint16_t value)
    {
        SetCustomTextureUV(texture, uv, value);
    }
    void SetCustomUV(const float* uv);
    void ShowPreviousFrame();
    void SetMovie(std::uint32_t movieHandle);
    void SetMovieById(int clear, int movieId);
    void StopMovie();
    void SetOwner(cHudWork* element);
    void SetHideInReducedHud(int on);
    void SetOutlineColor(float r, float g, float b, float a);
    void SetOutlineMode(std::uint32_t mode) { outlineMode = mode; }
    std::uint32_t GetOutlineMode() const { return outlineMode; }
    // The layout's name ("%d%03d" of kind and number without one) and
    // "name-node M:number".
    void GetName(char* buffer, std::size_t size) const;
    void GetDebugName(char* buffer, std::size_t size) const;
    void UnlinkFromGroup();
    // The object drawn right after this one (its tree in the draw walk); set
    // with the owner bit.
    void SetAttached(cIdWorkBase* object);
    // 0 while the reduced-HUD display hides the object.
    int PassesDrawFilter();
    // Particles: the new record copied from this emitter's node (flags of a
    // particle, this frame's colour), then the particle set up from it.
    void InitParticleNode(IdNodeRecord* record) const;
    void InitParticle(cIdWorkBase* emitter, int index);
    // The object type of this emitter's particles.
    std::uint8_t ParticleType() const;
    // The particles to emit this frame (0 when not due), and their spawn:
    // the number made.
    int EmissionDue();
    int SpawnEmission(int count);

    // Base values of the own node (read every frame, so a change shows in
    // the next one).
    void SetBasePosition(float x, float y, float z);
    void SetBasePosition(float x, float y);
    void SetBasePosition(const D3DXVECTOR4& v);
    void AddBasePosition(float x, float y, float z);
    void AddBasePosition(float x, float y);
    void AddBasePosition(const D3DXVECTOR4& v);
    // Radians, stored in degrees.
    void SetBaseRotation(float x, float y, float z);
    void SetBaseRotation(const D3DXVECTOR4& v);
    // Bytes 0..255; the vector form takes factors 0..1.
    void SetBaseColor(float r, float g, float b, float a);
    void SetBaseColor(const D3DXVECTOR4& unit);
    void SetBaseColorBytes(const D3DXVECTOR4& bytes);
    void SetPattern(std::uint16_t pattern);
    void SetPatternCell(std::uint8_t cell);
    void SetMaskPattern(std::uint16_t pattern);
    void SetMaskCell(std::uint8_t cell);
    void SetBaseScaleXY(float x, float y);
    // z only for a depth object (behaviour bit 0x1).
    void SetBaseScale(float x, float y, float z);
    void SetBaseScale(const D3DXVECTOR4& v);
    // 0 leaves the repeat as it is.
    void SetRepeatU(float value);
    void SetRepeatV(float value);
    void StopPositionAnimation();
    // Base scale = texels of the cell of texture A times the factors (with
    // a limit, at most the present scale); 0 when the cell has no size.
    int FitScaleToCell(std::uint32_t cell, int limitX, int limitY, float factorX, float factorY);
    // The other's blocks A and B and node flags, keeping this node's
    // patterns and first cells; only from a node with flag 0x02000000.
    void CopyPatternFrom(const cIdWorkBase* other);
    void SetPositionMark() { behaviourFlags |= kPositionMark; }
    void ClearPositionMark() { behaviourFlags &= ~kPositionMark; }
    // One value of the own node back from the file node, or its default.
    void ResetPositionFromFile();
    void ResetRotationFromFile();
    void ResetScaleFromFile();
    void ResetColorFromFile();
    void ResetPatternFromFile();
    void ResetMaskPatternFromFile();

    // Base values of the own node and of the shown node (rotation in
    // degrees); colours packed A, R, G, B with each byte clamped.
    D3DXVECTOR4 GetBasePosition() const;
    D3DXVECTOR4 GetBaseScale() const;
    D3DXVECTOR4 GetBaseColor() const;
    D3DXVECTOR4 GetShownBasePosition() const;
    D3DXVECTOR4 GetShownBaseRotation() const;
    D3DXVECTOR4 GetShownBaseScale() const;
    D3DXVECTOR4 GetShownBaseColor() const;
    std::uint32_t GetBaseColorARGB() const;
    std::uint32_t GetShownBaseColorARGB() const;
    float GetRepeatU() const;
    float GetRepeatV() const;
    // This frame's values.
    const D3DXVECTOR4* GetScreenPosition() const { return &screenPosition; }
    void GetScreenPosition(float* x, float* y, float* z = nullptr) const;
    D3DXVECTOR4 GetBaseRotationRad() const;
    const D3DXVECTOR4* GetPositionPtr() const { return &position; }
    const D3DXVECTOR4* GetRotationPtr() const { return &rotation; }
    const D3DXVECTOR4* GetScalePtr() const { return &scale; }
    const D3DXVECTOR4* GetColorPtr() const { return &colour; }
    const D3DXVECTOR4* GetAnchorPointPtr() const { return &anchorPoint; }
    const D3DXVECTOR4* GetCentredPositionPtr() const { return &centredPosition; }
    const D3DXVECTOR4* GetCentredAnchorPtr() const { return &centredAnchor; }
    float GetAlpha255() const { return alphaBeforeParent; }
    int HasParent() const { return parent != nullptr ? 1 : 0; }
    int HasNoParent() const { return parent == nullptr ? 1 : 0; }
    int HasFlag02000000() const;
    // The shown node's mark number while it is not the own node, else 0.
    int GetOtherNodeMark() const;
    void GetTextureCoords(float* uv);

    // Track-state queries by channel (kCellA ... kAlpha; IsTrackRunning
    // also the extra tracks).
    int IsTrackKeysOn(int track) const;
    int IsTrackLooping(int track) const;
    int IsTrackRunning(int track) const;
    int IsTrackEnded(int track) const;
    int IsAnyTrackKeysOn() const;
    int IsAnyTrackLooping() const;
    int IsAnyTrackRunning() const;
    // The part's animation is over.
    int IsFinished() const;
    // Every keyed track's clock, the first four jitter clocks and the
    // emitter clock.
    void SetAllClocks(float value);

    // Block views and textures.
    void ResolveBlocks();
    bool IsNodeDrawable() const;
    int NeedsTexture();
    int NeedsMaskTexture();
    int LoadTexture();
    int LoadMaskTexture();
    int RefreshTexture();
    int RefreshMaskTexture();
    int RequestPatternTexture(IdPatternRef& ref, int listKind, std::uint16_t patternId);

    // Channel ranges and evaluators.
    void ComputeAnimRange();
    void ComputeCellRange(int channel);
    void UpdateCellA();
    void UpdateCellB();
    int PickRandomCell(int channel);
    std::uint32_t EvalCellTrack(int channel, std::uint32_t firstCell);
    void EvalScaleTrack();
    void EvalRotationTrack(int axis);
    void EvalAlphaTrack();
    void EvalColorTrack();
    // 0 when the block has no path (no keys or fewer than two points).
    int EvalPositionTrack();
    float EvalPathLinear(int l, int m, float r, int* point, int* next, float* fraction) const;
    float EvalPathSmooth(int l, int m, float r, int* point, float* fraction) const;
    // 0 when the row stops (its on bit is then cleared by the caller).
    int UpdateJitter(int row);
    // The row under its track's jitter flag, frequency, amplitude and on
    // bit; else its output 0 and factor 1.
    void StepJitterRow(int row);
    void UpdateScroll();

    // Frame support.
    void BeginTiming();
    void EndTimingA();
    void EndTimingB();
    // The same from a reading of GetElapsedMs the caller made.
    void BeginTimingAt(float nowMs) { timing.start = nowMs; }
    void EndTimingBAt(float nowMs);
    // A looping clock past +-bound is moved back by the period (none for a
    // period of 0); any other clock is kept within the animation range.
    void WrapClock(float* clock, float bound, float period, int loop) const;
    void AdvanceClocks();
    void PrepareFrame();
    // Links to retired objects cleared, with the node's matching links.
    void DropRetiredLinks();
    // Update's steps: final colour and alpha, position, rotation sums,
    // scale with its product, the world and local matrices.
    void UpdateColor();
    void UpdatePosition();
    void UpdateRotation();
    void UpdateScale();
    void BuildMatrix();
    // The origin and alignment offsets of the nine-way tables (other
    // values keep the last ones).
    void UpdateAnchorOffsets();
    // The anchor offsets from the blocks, then the position moved back by
    // them times the scale, so that the node's point is the anchor.
    void ApplyAnchor();
    void PlaceRoot();
    void BuildCorners();
    int IsShownNodeTiled() const;
    int HasShownNodeSegments() const;
    std::uint32_t ChooseDrawKind() const;

    // The own node's header and block b, and the views.
    [[gnu::always_inline]] const std::uint8_t* OwnBlock(int b) const
    {
        return node != nullptr ? node->Block(b) : IdNodeRecord::Defaults() + IdNodeRecord::BlockAt(b);
    }
    [[gnu::always_inline]] const std::uint8_t* ShownBlock(int b) const
    {
        return shownNode != nullptr ? shownNode->Block(b) : OwnBlock(b);
    }
    const std::uint8_t* View(int channel) const { return views[channel]; }
    std::uint32_t NodeFlags() const;
    bool IsParticle() const;

    // The global offset PlaceRoot adds to root objects (0 until set).
    static D3DXVECTOR4& LayoutOffset();

    // The members are ordered by use: first what the frame step reads of
    // this object and of its parent and siblings (liveness, links, the
    // values a child takes from its parent) and what the list split reads,
    // then the rest of the step's state in the order the step uses it, and
    // last what only set-up, drawing, particles and the debug display use.

    // The first 64 bytes: read by the step of this object, its children and
    // siblings, and (the first 32) by the list split on another thread;
    // written by none of them while the objects live, so that every reader
    // keeps its copy of the line.
    std::uint32_t lifeFlags = 0;
    std::uint32_t behaviourFlags = 0;
    std::int32_t groupHandle = -1;
    // What the object's steps draw from gRandom: seeded as it is made, so
    // its draws hang neither on the worker its group steps on nor on the
    // other groups'.
    cRandom random;
    std::uint32_t layer = 0;
    cIdWorkBase* parent = nullptr;
    cIdWorkBase* firstChild = nullptr;
    cIdWorkBase* nextSibling = nullptr;
    cIdWorkBase* prevSibling = nullptr;
    IdNodeRecord* node = nullptr;

    // Read by the step of this object and of its children.
    IdNodeRecord* shownNode = nullptr;
    float alphaValue = 0.0f;
    float colourFactors[3] = {};
    float rotationSums[3] = {};
    float pathAngle = 0.0f;
    D3DXVECTOR4 scaleProduct{1, 1, 1, 1};
    D3DXMATRIX worldMatrix;

    // The step's own state.
    const std::uint8_t* views[kChannels] = {};
    IdPlayState playState;
    IdPlayState prevPlayState;
    std::uint32_t prevBehaviourFlags = 0;
    std::uint32_t extraFlags = 0;
    std::uint32_t displayMask = 0;
    std::uint32_t pauseExemptMask = 0;
    std::uint32_t batchState = 0;
    std::uint32_t batchCount = 0;
    cIdWorkBase* batchNext = nullptr;
    // The chain's last object while this one heads a batch (a hint for the
    // append).
    cIdWorkBase* batchTail = nullptr;
    IdPatternRef textureA;
    IdPatternRef textureB;
    float originOffset[2] = {};
    float alignmentOffset[2] = {};
    float fadeAlpha = 1.0f;
    float fadeRate = 0.0f;
    float secondFade = 1.0f;
    float secondFadeRate = 0.0f;

    // Cell channels A (texture) and B (mask).
    struct cCellChannel {
        float clock = 0.0f;
        std::uint16_t pattern = 0;
        std::uint8_t cell = 0;
        std::uint8_t prevCell = 255;
        std::uint8_t firstCell = 0;
        std::uint8_t randomOffset = 0;
        std::uint8_t listKind = 255;
    };
    cCellChannel cellChannels[2];
    float scrollClock = 0.0f;
    float scrollRate = 1.0f;
    std::int32_t scrollOffset[2] = {};

    D3DXVECTOR4 colour{0, 0, 0, 0};
    float alphaClock = 0.0f;
    float alphaByte = 0.0f;
    float alphaJitter = 0.0f;
    float alphaJitterFactor = 1.0f;
    float alphaBeforeParent = 0.0f;
    std::uint32_t ownAlpha = 1;
    float colourClock = 0.0f;
    float colourBytes[3] = {};

    D3DXVECTOR4 position{0, 0, 0, 1};
    float positionClock = 0.0f;
    const float* positionOffset = nullptr;
    D3DXVECTOR4 pathValue{0, 0, 0, 1};
    float positionJitterFactor[2] = {1.0f, 1.0f};
    float positionJitter[3] = {};

    D3DXVECTOR4 rotation{0, 0, 0, 1};
    float rotationClocks[3] = {};
    float rotationOffsets[3] = {};
    // The rotation matrix last built and the angles' bits it was built from
    // (all zero: never used, as no rotation is built for them).
    float rotationKey[3] = {};
    D3DXMATRIX rotationMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    D3DXVECTOR4 scale{0, 0, 0, 1};
    D3DXVECTOR4 extraScale{1, 1, 1, 1};
    D3DXVECTOR4 animatedScale{1, 1, 1, 1};
    float scaleJitter[3] = {};
    float scaleJitterFactor[3] = {1.0f, 1.0f, 1.0f};
    float scaleClock = 0.0f;

    D3DXMATRIX localMatrix;
    D3DXVECTOR4 corners[4] = {};
    D3DXVECTOR4 prevCorners[4] = {};
    D3DXVECTOR4 screenPosition{0, 0, 0, 1};
    D3DXVECTOR4 anchorPoint{0, 0, 0, 1};
    D3DXVECTOR4 centredPosition{0, 0, 0, 1};
    D3DXVECTOR4 centredAnchor{0, 0, 0, 1};
    float baseRotation[3] = {};
    std::uint32_t hiddenNode = 0;
    std::uint32_t drawKind = kDrawQuad;
    std::uint32_t outlineMode = 0;
    std::uint8_t drawPass = 0;
    std::uint8_t playMode = kStop;

    float channelRates[kChannels] = {};
    float emitterRate = 1.0f;
    float jitterClocks[kJitterRows] = {};
    float jitterLastFire[kJitterRows] = {};
    float jitterRates[kJitterRows] = {};
    float animStart = 0.0f;
    float animEnd = 0.0f;
    float channelStarts[kChannels] = {};
    float jitterDelays[kJitterRows] = {};
    float emitterDelay = 0.0f;
    float channelLengths[kChannels] = {};
    float jitterSpans[kJitterRows] = {};
    float emitterSpan = 0.0f;
    float emitterClock = 0.0f;
    // Bit c: the keyed track of channel c has its frames in order (found by
    // ComputeAnimRange), so its segments are found by halving.
    std::uint32_t framesInOrder = 0;
    // The key each keyed track found last, where its next search starts.
    std::uint8_t segmentHints[kChannels] = {};

    // Milliseconds of the last frame step (GetElapsedMs).
    struct cTiming {
        float start = 0.0f;
        float durationA = 0.0f;
        float durationB = 0.0f;
        float largestA = 0.0f;
        float largestB = 0.0f;
    } timing;

    // Set-up, group list, drawing, particles and the debug display.
    cIdWorkBase* groupPrev = nullptr;
    cIdWorkBase* groupNext = nullptr;
    cHudWork* owner = nullptr;
    cIdWorkBase* attached = nullptr;
    std::uint32_t layoutKind = 0;
    std::uint16_t fileNumber = 0;
    std::uint16_t nodeId = 0;
    std::uint32_t state = 0;
    std::uint32_t movieHandle = 0;
    const cTextureBank* customTexture = nullptr;
    float customUv[8] = {};
    std::uint16_t customValue = 0;
    float lastEmission = kNeverFired;
    D3DXVECTOR4 outlineColour{0, 0, 0, 0};
    D3DXVECTOR4 particleVelocity{0, 0, 0, 0};

private:
    IdPatternRef& Texture(int channel) { return channel == kCellA ? textureA : textureB; }
    float& ChannelClock(int channel);
    float* JitterOutput(int row);
    float* JitterFactor(int row);
    void SetClocks(float value);
    void ForEachRate(float (*f)(float));
    std::uint8_t* OwnBlockForWrite(int b);
    void SetRepeat(int axis, float value);
    void MarkEnded(int bit, float clock, float first, float last);
    void UpdateCell(int channel);
    int RefreshPatternTexture(int channel);
    int LoadPatternTexture(int channel);
    int NeedsPatternTexture(int channel);
    bool TrackInactive(int track) const;
};
