#pragma once
// The seven loaders of the equipment reload pipeline and what they call
// outside: each loader compares the equipment the game state wants with
// what is loaded, and is walked through detach, release, load and attach
// steps that act only when planned. A begin step that acts records it in
// the done bits, and only then does its wait step wait.

#include "platform/math/D3DXMath.h"
#include "scene/EquipIds.h"

#include <cstdint>

class cLoadingLayouts;

// The player's place, kept while its body is swapped.
struct cEquipTransform {
    D3DXMATRIX rotation;
    D3DXVECTOR4 position;
    D3DXVECTOR4 angles;
};

// Packs, the player and the HUD layouts as the loaders reach them; the
// game's own are the object file manager, the stand-in player and the
// loading layouts (tests put their own).
struct cEquipHost {
    int (*requestPack)(int id);
    void (*releasePack)(int id);
    int (*isPackLoaded)(int id);
    // 1 once the file manager has given the pack up (missing, unreadable).
    int (*hasPackFailed)(int id);
    int (*playerExists)();
    // Saves the player's rotation, position and angles, then retires it.
    void (*retirePlayer)(cEquipTransform* saved);
    // pl0010, then the body of the progress record's variant, at saved.
    void (*createPlayer)(const cEquipTransform& saved);
    void (*retireWeapons)();
    void (*createWeapons)();
    void (*retireAccessories)();
    // Accessory objects again, the costume part for mode 0.
    void (*rebuildAccessories)();
    void (*sendCommand)(int command);
    cLoadingLayouts& (*layouts)();
};
const cEquipHost& EquipGameHost();

class EquipLoader {
public:
    // Step bits of the plan and of the done word.
    static constexpr std::uint32_t kDetach = 1;
    static constexpr std::uint32_t kRelease = 2;
    static constexpr std::uint32_t kLoad = 4;
    static constexpr std::uint32_t kAttach = 8;

    virtual ~EquipLoader() = default;
    virtual void Reset() = 0;
    virtual void Shutdown() {}
    virtual void Prepare() = 0;
    virtual void DetachBegin() {}
    virtual int DetachWait() { return 1; }
    virtual void ReleaseBegin() {}
    virtual int ReleaseWait() { return 1; }
    virtual void LoadBegin() {}
    virtual int LoadWait() { return 1; }
    virtual void AttachBegin() {}
    virtual int AttachWait() { return 1; }
    virtual int NeedsChange() const = 0;

    // The steps this loader takes for a change of that kind.
    void Plan(int kind);

    void SetHost(const cEquipHost* host) { host_ = host; }
    int instance = 0;
    int kind = 0;
    std::uint32_t planned = 0;
    int countdown = 0;

protected:
    bool IsPlanned(std::uint32_t bit) const { return (planned & bit) != 0; }
    bool IsDone(std::uint32_t bit) const { return (done_ & bit) != 0; }
    // Counts down once a call; done when it already stands at 0.
    int CountdownWait();
    // The variant number this instance dresses (32 = none).
    int Variant() const;
    const cEquipHost& Host() const { return *host_; }
    // 1 when every id that is not -1 is loaded (a given-up pack counts).
    int PacksLoaded(const int* ids, int count) const;
    void ReleasePacks(int* ids, int count);
    void RequestPacks(const int* wanted, int* current, int count);

    std::uint32_t done_ = 0;
    // Bit i: the request of current id i was refused (nothing to release).
    std::uint32_t refused_ = 0;
    const cEquipHost* host_ = nullptr;
};

class BodyLoader : public EquipLoader {
public:
    void Reset() override;
    void Prepare() override;
    void DetachBegin() override;
    int DetachWait() override;
    void ReleaseBegin() override;
    int ReleaseWait() override { return CountdownWait(); }
    void LoadBegin() override;
    int LoadWait() override;
    void AttachBegin() override;
    int AttachWait() override;
    int NeedsChange() const override { return wanted != current ? 1 : 0; }
    // The body this instance's variant wants.
    int WantedId() const;

    int wanted = -1;
    int current = -1;
    // The form packs loaded with the body; a refused or missing one is not
    // waited for (the player then goes without that form).
    int forms[EquipIds::kFormPacks] = {-1, -1, -1, -1};
    unsigned formsRefused = 0;

private:
    void RequestFormPacks();
    void ReleaseFormPacks();
    int FormPacksDone() const;
};

class WeaponLoader : public EquipLoader {
public:
    static constexpr int kIds = 4; // set 1 hands, set 1 feet, set 2 hands, set 2 feet

    explicit WeaponLoader(const BodyLoader& body) : body_(body) {}
    void Reset() override;
    void Prepare() override;
    void DetachBegin() override;
    int DetachWait() override;
    void ReleaseBegin() override;
    int ReleaseWait() override { return CountdownWait(); }
    void LoadBegin() override;
    int LoadWait() override;
    void AttachBegin() override;
    int AttachWait() override;
    int NeedsChange() const override;

    // The four ids this instance's variant gives for the weapon sets.
    void WantedIds(int (&out)[kIds]) const;

    int wanted[kIds] = {-1, -1, -1, -1};
    int current[kIds] = {-1, -1, -1, -1};

private:
    const BodyLoader& body_;
};

class AccessoryLoader : public EquipLoader {
public:
    static constexpr int kIds = 3;

    AccessoryLoader(const BodyLoader& body, const WeaponLoader& weapons) : body_(body), weapons_(weapons) {}
    void Reset() override;
    void Prepare() override;
    void DetachBegin() override;
    int DetachWait() override;
    void ReleaseBegin() override;
    int ReleaseWait() override { return CountdownWait(); }
    void LoadBegin() override;
    int LoadWait() override;
    void AttachBegin() override;
    int AttachWait() override;
    int NeedsChange() const override;

    int wanted[kIds] = {-1, -1, -1};
    int current[kIds] = {-1, -1, -1};

private:
    const BodyLoader& body_;
    const WeaponLoader& weapons_;
};

class HeldWeaponLoader : public EquipLoader {
public:
    void Reset() override;
    void Prepare() override;
    void ReleaseBegin() override;
    int ReleaseWait() override { return CountdownWait(); }
    void LoadBegin() override;
    int LoadWait() override;
    int NeedsChange() const override { return wanted != current ? 1 : 0; }
    // Wanted and current -1, nothing released.
    void Forget()
    {
        wanted = current = -1;
        refused_ = 0;
    }

    int wanted = -1;
    int current = -1;
};

// Switches between the two HUD layout groups: 0x300 for the normal variant
// class, 0x100 for class 1.
class HudVariantLoader : public EquipLoader {
public:
    void Reset() override;
    void Prepare() override;
    void ReleaseBegin() override;
    int ReleaseWait() override;
    void LoadBegin() override;
    int LoadWait() override;
    int NeedsChange() const override { return wanted != current ? 1 : 0; }

    int wanted = -1;
    int current = -1;
};
