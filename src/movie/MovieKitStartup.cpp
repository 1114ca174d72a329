/*
 * Installs one kit for the process, with CueSoundOut supplying its sound output, and takes it out
 * again at shutdown.
 */
#include "movie/UsfKitPlayer.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomExAsr.h"

namespace {

std::unique_ptr<cMovieSoundOut> CueSoundOut()
{
    return CreateMixerSoundOut(MovieMixerAccess{criAtomExAsr_GetMixer, criAtom_Lock, criAtom_Unlock});
}

cUsfMovieKit* gKit = nullptr;

} // namespace

void MovieKitStartup()
{
    static cUsfMovieKit kit(UsfKitSettings{CueSoundOut});
    gKit = &kit;
    MovieKitInstall(gKit);
}

void MovieKitShutdown()
{
    // A different kit installed in the meantime stays in place.
    if (gKit && &MovieKitGet() == gKit)
        MovieKitInstall(nullptr);
    gKit = nullptr;
}
