#pragma once
// The animated props of one two-party move that take no hits: et0027 and
// et0028 (the soldiers' move), et002a and et002b (em0080's), et002d
// (em0080's own). Each plays its own motions in step with the partner's,
// follows their root movement and vanishes and retires once its sequence
// is over. et002b and et002d follow the player's mash through a blend
// layer's weight alone; the hold steps end on the player's words.

#include "model/cMotion.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

class cPairedSetPiece : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr int kVanishAction = 1;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    // The vanish: hidden after timer2, retired after actionTimer.
    void RunVanish();
    void RunAppearance();

    cMotion::Layer* motionLayer = nullptr;
    float layerWeight = 0.0f;
    float fadeAlpha = 0.0f;
    float actionTimer = 0.0f;
    float timer2 = 0.0f;

protected:
    // The member's steps after the shared checks.
    virtual void Steps() = 0;
    // The hold step and the closing step the partner check moves it to (a
    // hold step below 0: no partner check), and whether the hold is every
    // step below it.
    virtual int HoldStep() const { return -1; }
    virtual int ClosingStep() const { return 0; }
    virtual bool HoldsBelow() const { return false; }
    // Own effect bank, motion layers, and the vanish on the world's time
    // (180 frames, hidden at once) rather than its own (60, 5 shown).
    virtual bool HasBank() const { return false; }
    virtual bool HasLayers() const { return false; }
    virtual bool LongVanish() const { return false; }

    // Motion n of the own pack (with its "_0.seq" when seq); the wait: the
    // motion runs and the step moves on at its end (to action 1 when last).
    void Play(int number, bool seq = false);
    void Wait(bool last = false);
    // The layer of motion n at weight 0, then the hold: the player's mash
    // weight written into it each frame.
    void AddLayer(int number);
    void HoldLayer();
    // Effect 0 of the own bank on the first handle, keyed 0x80000000.
    void StartOwnEffect();
};

class et0027 : public cPairedSetPiece {
public:
    using cPairedSetPiece::cPairedSetPiece;
    static constexpr std::uint32_t kId = 0x60027;

protected:
    void Steps() override;
    bool HasBank() const override { return true; }
    bool LongVanish() const override { return true; }
};

class et0028 : public cPairedSetPiece {
public:
    using cPairedSetPiece::cPairedSetPiece;
    static constexpr std::uint32_t kId = 0x60028;

protected:
    void Steps() override;
};

class et002a : public cPairedSetPiece {
public:
    using cPairedSetPiece::cPairedSetPiece;
    static constexpr std::uint32_t kId = 0x6002a;
    static constexpr float kHiddenFrames = 101.0f, kFadeStep = 0.09090909f;

    int Init() override;

protected:
    void Steps() override;
    int HoldStep() const override { return 7; }
    int ClosingStep() const override { return 8; }
    bool HasBank() const override { return true; }
    bool HasLayers() const override { return true; }
    bool LongVanish() const override { return true; }
};

class et002b : public cPairedSetPiece {
public:
    using cPairedSetPiece::cPairedSetPiece;
    static constexpr std::uint32_t kId = 0x6002b;

protected:
    void Steps() override;
    int HoldStep() const override { return 8; }
    int ClosingStep() const override { return 8; }
    bool HoldsBelow() const override { return true; }
    bool HasLayers() const override { return true; }
};

class et002d : public cPairedSetPiece {
public:
    using cPairedSetPiece::cPairedSetPiece;
    static constexpr std::uint32_t kId = 0x6002d;

    void Update() override;
    // Follows the player's paired-move partner, then its matrices.
    void PostUpdate() override;

protected:
    void Steps() override;
    int HoldStep() const override { return 4; }
    int ClosingStep() const override { return 4; }
    bool HoldsBelow() const override { return true; }
    bool HasLayers() const override { return true; }
};

// The object as one of the five (any of their ids), or null.
cPairedSetPiece* AsPairedSetPiece(cObj* object);
