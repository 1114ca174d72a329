#pragma once
// The emitters: type 101 spawns the particles of its entry at its own
// matrix, type 102 turns each particle of an emission about an axis. An
// emitter emits at its interval until its lifetime or its end is over, then
// waits until the particles it draws itself (link mode 1) are gone.

#include "esp/EspInstance.h"

class EspEmitter : public EspInstance {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    // Draws the linked particles, first spawned first.
    void Draw() override;
    // Lets go of the linked particles that are still chained.
    void Release() override;
    // The matrix of particle j of the n of one emission.
    virtual void SpawnMatrix(D3DXMATRIX* out, const D3DXMATRIX& emit, int n, int j);

    bool HasLinkedParticles() const { return linked.next != nullptr; }
    // The whole particles an emission's count grows by (the count change
    // times the share of the life run), held to +-the instance capacity; 0
    // for NaN.
    static int CountGrowth(float growth);

    D3DXMATRIX emitMatrix{};
    D3DXMATRIX prevEmitMatrix{};
    D3DXMATRIX spawnMatrix{};
    float emitTimer = 0.0f;
    float emitTimerPrev = 0.0f;
    std::uint32_t seedSum = 0;
    std::int32_t finished = 0;
    std::int32_t linkMode = 0;
    EspLinkNode linked; // the chain of linked particles

private:
    // Frame step and end: the end over sets finished instead of killing.
    void StepFrameAndEnd();
    // Finished; killed once no linked particle is left.
    void Finish();
    void Emit();
    // Hands the emitter's scale, colour and end on to a new particle.
    void HandOn(EspInstance& particle);
};

class EspEmitterRotating : public EspEmitter {
public:
    enum eAxis : std::int32_t { kAxisY = 0, kAxisZ = 1, kAxisX = 2, kAxisRandom = 3 };

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void SpawnMatrix(D3DXMATRIX* out, const D3DXMATRIX& emit, int n, int j) override;

    std::int32_t axis = 0;
    float arc = 0.0f;
    float arcStart = 0.0f;
};
