#pragma once
// An effect handle that an object embeds (one or several; each room effect
// switch has one too). Every effect started through it chains all of its
// instances on it, root, emitters and particles, so that the owner can end,
// kill, steer or scale them together. The handle owns nothing: the
// instances belong to the effect pool and the chain only refers to them.
//
// Chain: the handle's anchor is the head node ({null, first}); each
// instance embeds a node {prev, next}; the last node's next is null. Chain
// changes and walks take the handle lock (re-entrant).

#include <cstdint>

class EspInstance;
struct EspLinkNode;

// What a handle asks of the instances chained on it. The effect system,
// which makes every instance, hands the calls in as it is linked (a static
// initialiser beside the instances); before that no instance exists, so no
// chain holds one.
struct EspHandleCalls {
    bool (*isAlive)(const EspInstance& instance) = nullptr;
    int (*isPersistent)(const EspInstance& instance) = nullptr;
    void (*kill)(EspInstance& instance) = nullptr;
    void (*beginEnd)(EspInstance& instance, float delay, float fade) = nullptr;
    void (*setOverride)(EspInstance& instance, int mode, float a, float b, float c, float d) = nullptr;
    // The instance's node of its handle chain.
    EspLinkNode* (*handleLink)(EspInstance& instance) = nullptr;
};

// Returns true, so the effect system can hand them in from a static
// initialiser.
bool SetEspHandleCalls(const EspHandleCalls& calls);
// The calls handed in (a test keeps them to put them back).
EspHandleCalls GetEspHandleCalls();

// A node of a handle chain or of an emitter's chain of linked particles;
// an anchor has no instance.
struct EspLinkNode {
    EspLinkNode* prev = nullptr;
    EspLinkNode* next = nullptr;
    EspInstance* instance = nullptr;

    bool IsLinked() const { return prev != nullptr; }
    // Appends the node after the last node of the chain that starts here.
    void Append(EspLinkNode* node);
    // Joins the neighbours and clears the node's links.
    void Unlink();
};

class EspHandle {
public:
    static constexpr std::uint32_t kValid = 0xabcdabcd;
    static constexpr std::uint32_t kDestroyed = 0xdeedbeef;
    // Flag bits.
    static constexpr std::uint32_t kFlagPartNo = 0x80000000u;
    static constexpr std::uint32_t kFlagVelocity = 0x40000000u;
    static constexpr std::uint32_t kFlagColour = 0x20000000u;
    static constexpr std::uint32_t kFlagScale = 0x10000000u;
    static constexpr std::uint32_t kFlagOffset = 0x08000000u;

    EspHandle() { Init(); }
    // An owner that goes without destroying its handle still kills what is
    // chained on it, so no instance keeps pointing at it.
    ~EspHandle() { Destroy(); }
    EspHandle(const EspHandle&) = delete;
    EspHandle& operator=(const EspHandle&) = delete;

    // Valid, with an empty chain and no flags.
    void Init();
    int IsValid() const { return magic == kValid ? 1 : 0; }
    // From now on entries whose variant byte is 255 attach the instances made
    // from them to this part number (bone) of the parent.
    void SetPartNo(std::uint16_t part);
    // Appends an instance at the end of the chain; an instance that is dead
    // by then is left out.
    void Link(EspInstance* instance);
    // Kills every chained instance; with 0 persistent ones are spared.
    void KillAll(int includePersistent);
    // Starts the end of every chained instance with delay 0 and the fade;
    // with 0 persistent ones are spared.
    void EndAll(float fadeFrames, int includePersistent);
    // Valid handle: kills everything and marks it destroyed; 0 when it was
    // not valid (a second call is harmless).
    int Destroy();
    // Kills everything and marks the handle destroyed whatever its state;
    // answers 1 (the room switches, behind a validity test of their own).
    int DestroyAlways();
    // The override fields of every chained live instance.
    void SetOverride(int mode, float a, float b, float c, float d);

    // The first chained instance and the count (under the handle lock).
    EspInstance* First() const;
    int Count() const;

    EspLinkNode anchor; // prev always null, next the first chained node
    std::uint32_t magic = kValid;
    std::uint32_t flags = 0;
    std::uint16_t partNo = 0;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offset[3] = {0.0f, 0.0f, 0.0f};

private:
    // Kills the chained instances whatever the handle's state (nothing
    // while the handle lock is not set up).
    void KillChained(int includePersistent);
};
