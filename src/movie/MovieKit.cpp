/*
 * Keeps the process-wide movie kit, frame clock and runtime heap. Setup checks and initialises the
 * kit installed at that moment, and shutdown finalises whichever is installed then, so the kit
 * must not be swapped between the two.
 */
#include "movie/MovieKit.h"

#include "hw/debug/HwDebug.h"

#include <atomic>

namespace {

class cNullMovieKit final : public cMovieKit {
public:
    std::uint32_t GetVersion() const override { return kMovieKitVersion; }
    int Initialise() override { return 1; }
    void Finalise() override {}
    cMovieKitPlayer* CreatePlayer() override
    {
        HwDebugPrint("[Movie] no movie kit: no movie plays");
        return nullptr;
    }
    void DestroyPlayer(cMovieKitPlayer*) override {}
};

cNullMovieKit gNullKit;
cMovieKit* gKit = &gNullKit;
bool gLibraryStarted = false;
Hw::cHeap* gRuntimeHeap = nullptr;
std::atomic<double> gFrameClock{0.0};

} // namespace

cMovieKit* MovieKitInstall(cMovieKit* kit)
{
    cMovieKit* previous = gKit;
    // gKit is never null, which lets MovieKitGet dereference it unchecked.
    gKit = kit ? kit : &gNullKit;
    return previous;
}

cMovieKit& MovieKitGet() { return *gKit; }

// Negative values and NaN fail the comparison and store 0.
void MovieSetFrameClock(double frameSeconds) { gFrameClock = frameSeconds > 0.0 ? frameSeconds : 0.0; }

double MovieFrameClock() { return gFrameClock; }

int MovieRuntimeSetup(Hw::cHeap* heap)
{
    // Stored before Initialise, so that the kit can already ask for the heap there.
    gRuntimeHeap = heap;
    const std::uint32_t version = gKit->GetVersion();
    if (version != kMovieKitVersion) {
        HwDebugPrint("[Movie] kit version %08x, expected %08x", version, kMovieKitVersion);
        return 0;
    }
    if (!gKit->Initialise()) {
        HwDebugPrint("[Movie] kit initialisation failed");
        return 0;
    }
    gLibraryStarted = true;
    return 1;
}

void MovieRuntimeShutdown()
{
    // Finalise is called only after a successful Initialise, and once for it.
    if (gLibraryStarted)
        gKit->Finalise();
    gLibraryStarted = false;
    gRuntimeHeap = nullptr;
}

Hw::cHeap* MovieRuntimeHeap() { return gRuntimeHeap; }
