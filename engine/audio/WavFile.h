#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// A clip as a 16-bit PCM WAV file: how the sounds are listened to outside the game.
[[nodiscard]] std::vector<std::uint8_t> encodeWav(const AudioClip& clip);
// False (and a warning) if the file cannot be written.
bool writeWav(const std::string& path, const AudioClip& clip);

} // namespace eng
