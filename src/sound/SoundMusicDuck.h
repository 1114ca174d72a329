#pragma once
// The music lowered under a result screen: once, the always-on music fader
// goes to 0.75 over 30 frames from its level; undone back to 1.0.

constexpr float kSoundDuckLevel = 0.75f;
constexpr float kSoundDuckFrames = 30.0f;

void SoundDuckMusic();
void SoundUnduckMusic();
int SoundIsMusicDucked();
