#pragma once
// Take-downs of a benchmark program's shared worlds, run by the program's
// own main once the benchmarks have run and before the first static object
// is destroyed: what they stop (threads, heaps, the whole program) may use
// function-local statics that an exit handler, or a world's own static
// destructor, would find already gone.

namespace benchsupport {

// Run at the end, the last added first.
void AtEnd(void (*teardown)());

// The program's one world of type T: made on first use, deleted at the end.
template <typename T>
T& Shared()
{
    static T* world = nullptr;
    if (world == nullptr) {
        world = new T;
        AtEnd([] {
            delete world;
            world = nullptr;
        });
    }
    return *world;
}

namespace detail {

struct cHeld {
    virtual ~cHeld() = default;
};
template <typename T>
struct cHeldAs final : cHeld {
    T value;
};
inline cHeld*& HeldSlot()
{
    static cHeld* held = nullptr;
    static const bool releasedAtEnd = (AtEnd([] {
                                           delete HeldSlot();
                                           HeldSlot() = nullptr;
                                       }),
                                       true);
    static_cast<void>(releasedAtEnd);
    return held;
}

} // namespace detail

// For worlds that share the process's managers (the object manager, the
// file registry, the collision meshes) and so cannot live side by side:
// the world of type T, made on first use once the one held (of another
// type) is deleted; the last one goes at the end.
template <typename T>
T& OneAtATime()
{
    detail::cHeld*& held = detail::HeldSlot();
    if (auto* same = dynamic_cast<detail::cHeldAs<T>*>(held))
        return same->value;
    delete held;
    held = nullptr;
    auto* made = new detail::cHeldAs<T>;
    held = made;
    return made->value;
}

} // namespace benchsupport
