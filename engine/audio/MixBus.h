#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng::mixbus {

// Steps that work on a whole interleaved buffer once every note is in: echo, the loop point,
// offset removal, loudness. `channels` is 1 or 2 throughout.

// Adds a feedback echo of `in` to `out` (the same buffer for an effect, a send bus for a tune).
void addEcho(const std::vector<float>& in, std::vector<float>& out, int channels, const EchoDef& echo);
// Frames of echo worth keeping after the last note.
[[nodiscard]] std::size_t echoTailFrames(const EchoDef& echo);

// A tune: what rings past the loop end is laid over the start, as it would sound when the
// loop comes round; the buffer is then `loopFrames` long.
void wrapTail(std::vector<float>& buffer, int channels, std::size_t loopFrames);
// A steady sound: the `fadeFrames` after the loop end are blended into the start, so the
// loop point has no seam; the buffer is then `loopFrames` long.
void crossfadeLoop(std::vector<float>& buffer, int channels, std::size_t loopFrames, std::size_t fadeFrames);

// Removes a constant offset (loops: the mean; one-shots: a gentle high-pass that keeps the
// first sample at zero).
void removeMean(std::vector<float>& buffer, int channels);
void blockDc(std::vector<float>& buffer, int channels);

// Ends the buffer with a short fade to exactly zero.
void fadeOut(std::vector<float>& buffer, int channels, std::size_t frames);

// Scales the buffer so its loudest 50 ms has the given RMS (dBFS), but never lets the peak
// pass `ceiling`. False when there is nothing to scale (silence).
bool normalise(std::vector<float>& buffer, int channels, float loudnessDb, float ceiling);

// Peak and loudest-50-ms RMS, for the checks.
[[nodiscard]] float peak(const std::vector<float>& buffer);
[[nodiscard]] float loudestRms(const std::vector<float>& buffer, int channels);

} // namespace eng::mixbus
