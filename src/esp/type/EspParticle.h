#pragma once
// The generic particle (type 0) and the base of most particle types: a
// textured primitive that moves, spins, scales and colours itself by the
// common instance steps, plays a texture pattern animation and draws
// itself through a particle draw record. Its draw kind is chosen once at
// start from the entry's shader type and the mask, soft-particle and fog
// bits.

#include "esp/EspInstance.h"
#include "esp/shader/EspParticleDrawRecord.h"
#include "esp/type/EspTypeCommon.h"

#include <new>

class cTextureBank;

class EspParticle : public EspInstance {
public:
    // Flags read here beyond the instance's own.
    static constexpr std::uint32_t kA4ZWrite = 1u << 4;
    static constexpr std::uint32_t kA6PassCopy = 1u << 6;
    static constexpr std::uint32_t kA8FlatShimmer = 1u << 8;
    static constexpr std::uint32_t kA9ScreenMatrix = 1u << 9;
    static constexpr std::uint32_t kA10AlphaWrite = 1u << 10;
    static constexpr std::uint32_t kA11Point = 1u << 11;
    static constexpr std::uint32_t kA16RandomMirrorV = 1u << 16;
    static constexpr std::uint32_t kA17RandomMirrorU = 1u << 17;
    static constexpr std::uint32_t kA18MirrorV = 1u << 18;
    static constexpr std::uint32_t kA19MirrorU = 1u << 19;
    static constexpr std::uint32_t kA21SpecialTexture = 1u << 21;
    static constexpr std::uint32_t kA25SecondPass = 1u << 25;
    static constexpr std::uint32_t kA26MaskFollows = 1u << 26;
    static constexpr std::uint32_t kA27Mask = 1u << 27;
    static constexpr std::uint32_t kB4Clamp = 1u << 4;
    static constexpr std::uint32_t kB20AngleAlpha = 1u << 20;
    static constexpr std::uint32_t kB21Soft = 1u << 21;
    static constexpr std::uint32_t kB26Fog = 1u << 26;
    static constexpr std::uint32_t kB27Quality = 1u << 27;
    static constexpr std::uint32_t kB28AlMask = 1u << 28;
    static constexpr std::uint32_t kB31OneSided = 1u << 31;
    static constexpr std::uint32_t kC25MirrorScene = 1u << 25;
    static constexpr std::uint32_t kC29Raw = 1u << 29;
    // Parameter flag 16: the colour is lifted where the alpha is small.
    static constexpr std::uint32_t kParamLift = 1u << 16;
    static constexpr std::uint32_t kParamPattern = 1u << 26;

    static constexpr int kFirstSpecialTexture = 252;
    static constexpr int kLastSpecialTexture = 287;
    static constexpr std::uint32_t kScreenMask = 249;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;
    int UsesBank(std::uint32_t owner) const override;

    // The entry's time scale on the instance's clock.
    float CurrentTimeScale();
    // ParentNull: the start position moves from the bone's space into the root's.
    void CarryIntoRootSpace();
    // The particle's own step (everything but the wobble and the scale).
    void Step();
    // The tail of the update: wobble and scale.
    void FinishUpdate();
    // The pattern animation over n patterns (at least 1) from the entry's
    // first pattern, pattern count, random spread and speed.
    void SetUpPattern(std::uint32_t n);
    // The pattern animation of one update; 0 when it killed the particle.
    int StepPattern();

    int SelectDrawKind();
    int setVcShader();
    // The mask code 0-15 of the flags and the texture number.
    int MaskCode();
    void FillDrawRecord(EspParticleDrawRecord* record);
    // The world matrix of the display mode; sets alphaGain and cullPos.
    void BuildWorldMatrix(D3DXMATRIX* out);
    struct cMatrixOptions {
        bool noHandleOffset = false;           // the handle's position offset left out
        bool cornerCull = false;               // cullPos always the corner (-0.5, -0.5, 0)
        const D3DXMATRIX* quadTurn = nullptr;  // turns the placed quad before its scale
    };
    void BuildWorldMatrix(D3DXMATRIX* out, const cMatrixOptions& options);
    // A record from the worker's frame heap with its world matrix, filled
    // and entered (second: into the second-pass list); 0 when the heap is
    // full (reported) or nothing was entered.
    int DrawRecord(bool second);
    // A draw record of type R from the worker's frame heap, constructed;
    // null (reported) when the heap is full.
    template <typename R>
    R* NewRecord() const
    {
        return EspTypeCommon::NewFrameRecord<R>(*this);
    }
    // A strip record (identity world) of the positions and texture
    // coordinates, filled and entered (second: into the post list); 0 when
    // the heap or the vertex pool is short (reported) or nothing was
    // entered.
    int DrawStripRecord(bool second, const D3DXVECTOR3* positions, const float* uvs, std::uint32_t count);
    // `count` records of T from the effect heap, not initialised; null when
    // the heap refuses or there are none.
    template <typename T>
    static T* TakeRecords(std::size_t count, std::size_t align = alignof(T))
    {
        return static_cast<T*>(TakeBytes(sizeof(T) * count, align));
    }
    static void* TakeBytes(std::size_t bytes, std::size_t align);
    // Reports and answers true when the entry's primitive type is not 0.
    bool RefusesPrimitive(const Ef2::EmitterEntry& entry) const;
    // position + wobble, through the parent matrix when attached.
    D3DXVECTOR3 WorldParticlePosition() const;
    // Starts this instance's own effect again (its handle, owner, effect,
    // clock, key and follow object) with the call flags, the variant and
    // the seed; sub-variant 255, scale 1.
    int CallOwnEffect(cObj* parent, const D3DXVECTOR3* at, const D3DXVECTOR3* rot, std::uint32_t flags, int variant,
                      int seed);
    // The rotation of a follow-up on a surface of normal n (radians, axis
    // order 5): a floor gives (0, 0, 0).
    static D3DXVECTOR3 SurfaceRotation(const D3DXVECTOR3& n);

    // The frame target of a special texture number (252-287); null
    // outside or without targets.
    static const cTextureBank* GetSpecialTexture(int number);
    // Type word n (WK0-WK7 signed 16-bit, WK8-WK15 signed bytes) and
    // vector n (Vec0-Vec5) of the entry's parameter record; 0 without the
    // block.
    bool HasWords() const { return static_cast<bool>(entry.Particle().ParamWords()); }
    bool HasVectors() const { return static_cast<bool>(entry.Particle().ParamVectors()); }
    std::int32_t Word(int n) const;
    D3DXVECTOR3 Vector(int n) const;
    // The flash factor k of a flash timer; 0 for no flash.
    static float FlashFactor(float t, float in, float hold, float out);

    std::int32_t followReady = 0;
    const EspTextureRec* texRec = nullptr;
    const EspTextureRec* maskRec = nullptr;
    std::int32_t drawKind = 0;
    std::int32_t maskCode = 0; // as SelectDrawKind computed it
    std::uint8_t lastPattern = 0;
    std::uint16_t pattern = 0;
    std::uint32_t patternCount = 1;
    float patternPos = 0.0f;
    float patternSpeed = 0.0f;
    std::int32_t blendType = 0;

    // Draw flag 6: the quad's x scale is the record size value.
    static constexpr std::uint32_t kDraw6RecordSizeX = 1u << 6;
    std::uint32_t drawFlags = 0;
    // The record size value: entry 0x210 unless a type sets its own.
    bool ownRecordSize = false;
    float recordSize = 0.0f;
    float RecordSize() const { return ownRecordSize ? recordSize : entry.F32(Ef2::kEntrySizeFactor); }
    // What a particle field (draw kinds 32-40) hands its record: the cell
    // radius n, the shader size (f1, f2), the field parameters q, the time
    // and the fade factor.
    struct cFieldShape {
        float radius = 1.0f;
        float size[2] = {0.0f, 0.0f};
        D3DXVECTOR4 params{0, 0, 0, 0};
        float time = 0.0f;
        float fade = 1.0f;
    } fieldShape;

private:
    void FillKind(EspParticleDrawRecord* r);
    void TextureRule(EspParticleDrawRecord* r, bool limit);
    void MaskRule(EspParticleDrawRecord* r);
    void CopyFieldValues(EspParticleDrawRecord* r);
    void AngleAlpha(const D3DXMATRIX& world, const D3DXMATRIX& unscaled);
};
