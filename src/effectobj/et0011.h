#pragma once
// The marker of an interaction offer (et0011): placed above its owner in
// every frame the offer is live, the prompt layer added in the frames the
// prompt manager asks for it, marked used when the offer is taken. A frame
// without a placement halts it.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0011 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60011;
    // Variant 1 turns with its owner and shows only with the prompt;
    // variant 2 stands still.
    static constexpr int kWithPrompt = 1;
    static constexpr int kStill = 2;
    static constexpr float kPromptFadeFrames = 15.0f;

    // The placeholder model (0 without it), hidden.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    // Runs this frame's requests or halts, then clears them.
    void PostUpdate() override;
    void Release() override;

    // At the point (with the object's rotation when given) this frame;
    // the variant is kept in the object's variant word.
    void Place(const D3DXVECTOR4& point, cGameObj* object, int variant);
    // The same on a marker (an et0011; anything else is left alone).
    static void Place(cGameObj* marker, const D3DXVECTOR4& point, cGameObj* object, int variant);
    void RequestPrompt() { promptRequested = 1; }
    // The same on a marker (an et0011; anything else is left alone).
    static void RequestPrompt(cGameObj* marker);

    // The effects by variant: base, prompt layer, closing (taken or not).
    static int BaseEffect(int variant);
    static int PromptEffect(int variant);
    static int ClosingEffect(int used);

    int effectOn = 0;
    int requested = 0;
    int promptOn = 0;
    int used = 0;
    int promptRequested = 0;
    // The turn the marker's bone takes while on (not the still variant).
    float turn = 0.0f;

private:
    void RunRequest();
    void Halt();
};
