// SoundSynth: the built-in synthesizer that makes every named clip of the library from a short recipe (tones,
// filtered noise, envelopes, a tiny formant voice), so the game has all its sounds without any sound files.
// Output is mono 16-bit at kSynthRate; looping recipes are cross-faded so their end runs into their start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::synth {

inline constexpr int kSynthRate = 22050;

// Mono samples of the recipe `name`; false (and nothing written) for an unknown name.
bool Make(const std::string& name, std::vector<int16_t>& out);
bool Knows(const std::string& name);
std::vector<std::string> Recipes();

}  // namespace engine::synth
