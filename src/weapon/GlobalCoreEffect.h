#pragma once
// The global core effect: core effect 251 turns it on, 250 off, both under
// effect key 0x90000 on the global time scale of channel 0; its on word
// says which played last.

namespace GlobalCoreEffect {

constexpr int kKey = 0x90000;
constexpr int kOnEffect = 251;
constexpr int kOffEffect = 250;

// Each kills the key first.
void Play251();
void Play250();
// The key killed, the word off.
void Stop();
int IsOn();

} // namespace GlobalCoreEffect
