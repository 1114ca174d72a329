#pragma once
// An object that only holds a family's effect bank: it shows the core
// pack's hidden placeholder model, loads its sound bank, registers the bank
// (a counted use: the bank stays while any holder lives; a holder of cues
// only has none), deactivates itself and does nothing per frame. Its
// Release gives its use back. A bank that is missing, or present but
// refused by the effect manager, is reported once per class.

#include "obj/cGameObj.h"

#include <atomic>
#include <cstdint>

// Loads the core pack's placeholder model ("core.dat\et0000.wmb" and its
// textures) into the object; 0 when it does not load.
int PlaceholderModel(cObj& object);
// The model of two registry paths ("pack.dat\name.wmb", its textures);
// 0 when the model is missing or does not load.
int LoadModelFiles(cObj& object, const char* wmbPath, const char* wtbPath);
// The model "<tag>.dat\<tag>.wmb" and its textures, as LoadModelFiles.
int LoadPackModel(cObj& object, const char* tag);
// The same two paths through the motion player's own load, so that the
// object's motion binds to the model.
int LoadMotionModelFiles(cObjMot& object, const char* wmbPath, const char* wtbPath);

// What a holder registers; one per class, its reports once per class.
struct cBankHolderSpec {
    const char* tag;      // "em000e"
    std::uint32_t owner;  // the bank's owner id
    const char* bankPath; // "em000e.dat\em0000.eff"; null: cues only, no bank
    const char* bankName; // "em0000"
    mutable std::atomic<bool> noModelReported{false};
    mutable std::atomic<bool> noBankReported{false};
    mutable std::atomic<bool> refusedReported{false};
};

class cBankHolderObj : public cGameObj {
public:
    // 0 without the placeholder model (reported once a class, loudly); a
    // missing bank is reported once and the holder stands without it.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}
    // The object's release, then its use of the bank.
    void Release() override;

    // Set while this holder counts as a use of the bank.
    std::int32_t bankRegistered = 0;

protected:
    virtual const cBankHolderSpec& HolderSpec() const = 0;
};
