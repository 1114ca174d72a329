#pragma once
// The player's vitality gauge (two stacked bars with a lag bar and a flash)
// and magic gauge (three orbs of eight units). Game code posts values
// through the HUD facade; the frame step applies them, runs the flash and
// the drain of the lag bar and feeds the elements.

#include "ui/element/cHudWork.h"
#include "ui/hud/HudWord.h"

#include <cstdint>

class cHudPlayerAltPanel;

class cHudGauge;
class cHudMagicOrb;

class cHudPlayerGauge {
public:
    static constexpr std::uint32_t kFrameId = 0x30000015u, kBarId = 0x30000016u, kOrbId = 0x30000027u,
                                   kColourSourceId = 0x30000018u;
    // The orb cap: the element the orbs read their rows and caps from.
    static constexpr std::uint32_t kOrbCapId = 0x30000029u;
    // The vitality beyond the base units (one per bar), the orb glow, and
    // the flash pair: the blink and its hidden source of flash nodes.
    static constexpr std::uint32_t kExtensionId = 0x30000017u, kOrbGlowId = 0x30000028u, kBlinkId = 0x30000021u,
                                   kBlinkSourceId = 0x30000020u;
    static constexpr int kBlinkNode = 911, kBigBlinkNode = 912, kBigBlinkFrom = 250, kOrbBlinkNode = 900;
    static constexpr float kExtensionScaleY = 0.001f;
    static constexpr D3DXVECTOR4 kExtensionColour{1.6666666f, 1.5882353f, 1.0f, 1.0f};
    static constexpr int kVariantLooks[3] = {33, 20, 21};
    static constexpr int kBars = 2, kOrbs = 3, kOrbUnits = 8;
    static constexpr float kVitalityScale = 1.0f / 8000.0f;
    static constexpr float kFlashArmed = 2.2f, kFlashStep = 0.02f, kDrainAt = 1.0f;
    static constexpr int kDrainFrames = 50;
    static constexpr float kMagicUnit = 0.02f;
    static constexpr int kLayer = 39;
    static constexpr std::uint32_t kMask = 0xFFFF0000u;
    static constexpr int kPriority = 64;
    static constexpr int kSlot = 0;
    static constexpr int kUpTimerLong = 180, kUpTimerShort = 10;

    // Where the gauge reads the progress record's counts (the progress
    // record by default; a null member: the base counts, no bonus).
    struct cSource {
        int (*healthUnits)() = nullptr;
        int (*healthBonus)() = nullptr;
        int (*magicUnits)() = nullptr;
        int (*magicBonus)() = nullptr;
        int (*accessory9)() = nullptr;
        // PlayerModelVariant (0 without it).
        int (*modelVariant)() = nullptr;
    };
    static void SetSource(const cSource& source);
    static const cSource& GetSource();

    void Start();
    void Reset();
    void Frame(int holdFlag);
    void Post(int first, int second, float magic);
    void SetValuesNow(int first, int second, float magic);
    void Fade(int show, int instant);
    void Target(const void* object);
    void SetLayerOverride(int on);
    void SetPriority(int p);
    void RestartVitalityUp(int flag) { vitalityUpTimer = flag != 0 ? kUpTimerLong : kUpTimerShort; }
    void RestartMagicUp(int flag) { magicUpTimer = flag != 0 ? kUpTimerLong : kUpTimerShort; }
    int IsVitalityUpRunning() const { return vitalityUpTimer > 0 ? 1 : 0; }
    int IsMagicUpRunning() const { return magicUpTimer > 0 ? 1 : 0; }
    void SetAlphaLock(int on) { alphaLock = on; }
    void RequestBlink() { blinkRequest = 1; }
    void SetGaugeScale(float s) { gaugeScale = s; }
    void SetDrainHold(int frames) { drainHold = frames; }
    void SetExtraOffset(const D3DXVECTOR4& o) { extraOffset = o; }
    void SetAlternate(int on, int counter);
    // While set the orbs show zero fill and zero count.
    void SetMagicOff(int on) { magicOff = on; }
    // While non-zero the gauge colours follow part 920 of one of its
    // elements.
    void SetColourLink(int value) { colourLink = value; }
    int GetMagicOff() const { return magicOff; }
    void Close() { Reset(); }
    // Handles to the element (null: every handle) dropped without a close.
    void Forget(const cHudWork* work);

    std::int32_t GetLag() const { return lag; }
    int GetVariant() const { return variant; }
    const D3DXVECTOR4& GetBaseColour() const { return baseColour; }
    std::int32_t GetCurrent() const { return current; }
    float GetFlashTimer() const { return flashTimer; }
    float GetBarFill(int i) const { return barFill[i]; }
    float GetLagFill(int i) const { return lagFill[i]; }
    float GetGaugeScale() const { return gaugeScale; }
    int GetPriority() const { return priority; }
    int GetLayerOverride() const { return layerOverride; }
    int IsAlternate() const { return alternate; }
    float GetLayerAlpha() const { return layerAlpha; }
    const D3DXVECTOR4& GetExtraOffset() const { return extraOffset; }
    cHudWork* GetFrame() const { return frame; }
    cHudWork* GetOrbCap() const { return orbCap; }
    // Part 1 of bar i where the last frame placed it.
    D3DXVECTOR4 GetBarPlace(int i) const { return barPlace[i]; }
    cHudGauge* GetBar(int i) const { return bars[i]; }
    cHudMagicOrb* GetOrb(int i) const { return orbs[i]; }
    cHudWork* GetExtension(int i) const { return extensions[i]; }
    cHudWork* GetOrbGlow() const { return orbGlow; }
    cHudWork* GetBlink() const { return blink; }
    cHudWork* GetBlinkSource() const { return blinkSource; }
    cHudWork* GetOrbBlink() const { return orbBlink; }
    cHudPlayerAltPanel* GetAltPanel() const { return altPanel; }
    const D3DXVECTOR4& GetBlinkColour() const { return blinkColour; }
    // The blink element's part 1 colour (factors) when last read.
    const D3DXVECTOR4& GetFlashColour() const { return flashColour; }
    int GetBlinkRequest() const { return blinkRequest; }
    // The post the next frame applies (flag 0: none waiting).
    int GetPendingFlag() const { return pendingFlag; }
    std::int32_t GetPendingFirst() const { return pendingFirst; }
    std::int32_t GetPendingSecond() const { return pendingSecond; }
    float GetPendingMagic() const { return pendingMagic; }

    // The orb split of magic units x with capacity c (both in units) and
    // the previous units: filled, capacity, previous and overflow per orb.
    struct cOrbFill {
        int filled, capacity, previous, overflow;
    };
    static void SplitOrbs(float units, float capacity, float previous, cOrbFill out[kOrbs]);
    // Bar i's fill for a vitality (8000 fills both bars).
    static float BarFill(int i, std::int32_t vitality);

private:
    void CreateElements();
    void ApplyVitality(int a, int b);
    void ApplyMagic(float value);
    void RestartDrain();
    int DrainFinished() const;
    void StepFlash();
    void StepTimers();
    void Place();
    void StepVariant();
    void StepBlink();
    void StepExtensions();
    void StepExtensionGauge();
    void StepBlinkColour();
    void ShowAltPanel();
    void CloseAltPanel();
    // Every element of the gauge but the orbs and the bars.
    template <typename F>
    void ForEachPlain(F&& f) const;

    cHudWork* frame = nullptr;
    cHudWork* orbCap = nullptr;
    cHudGauge* bars[kBars] = {};
    cHudMagicOrb* orbs[kOrbs] = {};
    cHudWork* extensions[kBars] = {};
    cHudWork* orbGlow = nullptr;
    cHudWork* blink = nullptr;
    cHudWork* blinkSource = nullptr;
    cHudWork* orbBlink = nullptr;
    // Shown in place of the frame while the alternate display is on.
    cHudPlayerAltPanel* altPanel = nullptr;
    D3DXVECTOR4 extraOffset{0, 0, 0, 0};
    D3DXVECTOR4 blinkOffset{0, 0, 0, 0};
    D3DXVECTOR4 baseColour{1, 1, 1, 1};
    D3DXVECTOR4 flashColour{1, 1, 1, 1};
    D3DXVECTOR4 blinkColour{1, 1, 1, 1};
    std::int32_t variant = 0;
    // Part 1's layout positions of the frame and the bars.
    D3DXVECTOR4 frameLayout{0, 0, 0, 0};
    D3DXVECTOR4 barLayout[kBars] = {};
    std::int32_t lag = 0;
    std::int32_t current = 0;
    float magicUnits = 0.0f;
    float flashTimer = kFlashArmed;
    std::int32_t drainCountdown = 0;
    std::int32_t drainStarted = 0;
    float layerAlpha = 0.0f;
    float appliedAlpha = -1.0f;
    std::int32_t alphaApplied = 0;
    cHudWord<std::int32_t> alternate = 0;
    cHudWord<std::int32_t> alternateCounter = 0;
    cHudPost<std::int32_t> pendingFlag = 0;
    cHudWord<std::int32_t> pendingFirst = 0, pendingSecond = 0;
    cHudWord<float> pendingMagic = 0.0f;
    cHudWord<std::int32_t> blinkRequest = 0;
    cHudWord<std::int32_t> magicOff = 0;
    cHudWord<std::int32_t> colourLink = 0;
    std::int32_t layerOverride = 0;
    float gaugeScale = 1.0f;
    float appliedScale = 1.0f;
    std::int32_t alphaLock = 0;
    std::int32_t priority = kPriority;
    std::int32_t drainHold = 0;
    std::int32_t vitalityUpTimer = -1;
    std::int32_t magicUpTimer = -1;
    // The orbs' rise as last requested (7 while scaled down above 8 units).
    float orbRise = 0.0f;
    float barFill[kBars] = {};
    D3DXVECTOR4 barPlace[kBars] = {};
    float lagFill[kBars] = {};
};
