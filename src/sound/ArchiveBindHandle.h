#pragma once
// The binding of one sound archive ("Se\%s.cpk") in an archive slot of its
// own: bound at once or started and polled, released exactly once. A bind
// that fails is released at once, so a failed handle reads as settled and
// not bound. One thread at a time.

namespace Hw {
class ArchiveBinder;
}

class ArchiveBindHandle {
public:
    ArchiveBindHandle() = default;
    ~ArchiveBindHandle() { Release(); }
    ArchiveBindHandle(const ArchiveBindHandle&) = delete;
    ArchiveBindHandle& operator=(const ArchiveBindHandle&) = delete;

    // Forgets the slot without releasing it.
    void Clear() { binder_ = nullptr; }
    // 0 while a slot is held, when no slot can be had or the bind fails;
    // 1 once bound.
    int BindAndWait(const char* name, int minimumWork);
    // As BindAndWait, 1 as soon as the bind has started.
    int BindStart(const char* name, int minimumWork);
    // Polls a bind once; one that settled unbound is released.
    void Update();
    int IsSettled() const;
    int IsBound() const;
    // Unbinds (waiting out a bind in progress) and frees the slot.
    void Release();
    Hw::ArchiveBinder* Binder() const { return binder_; }

private:
    int Bind(const char* name, int minimumWork, bool wait);

    Hw::ArchiveBinder* binder_ = nullptr;
};
