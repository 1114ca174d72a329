#include "sound/SoundApi.h"

#include "sound/area/SoundAreaManager.h"

void SoundAreaSetLevel(int room, int number, int on, float frames, float from)
{
    SoundAreaManager::SetAmbientOn(room, number, on, frames, from);
}

void SoundAreaFadeAmbient(int room, int number, float target, float frames, float from)
{
    SoundAreaManager::FadeAmbient(room, number, target, frames, from);
}

void SoundAreaEnableEnv(int room, int number, int enabled)
{
    SoundAreaManager::EnableEnvArea(room, number, enabled);
}

void SoundAreaControl(int room, int number, int command)
{
    SoundAreaManager::MusicAreaCommand(room, number, command);
}

void SoundSavedSetSlot(int number, int set)
{
    SoundAreaManager::SaveMusicAreaState(number, set);
}
