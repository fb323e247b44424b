#pragma once
// The game's sounds, synthesised at start-up (the game ships no sound files): a soft click when a
// line reaches a new cell, a short chime for a solved level, a sparkle for a gift, a button tap,
// and a quiet music loop that joins end to start without a seam. The same ids always give the
// same samples.

#include <string>
#include <vector>

#include "engine/Audio.h"

namespace Linkwell::Sounds {

inline constexpr const char* TilePlaced = "tile-placed";
inline constexpr const char* LevelCompleted = "level-completed";
inline constexpr const char* GiftAwarded = "gift-awarded";
inline constexpr const char* ButtonClick = "button-click";
inline constexpr const char* MusicLoop = "music-loop";

/// The ids above, effects first, the music last.
const std::vector<std::string>& Ids();

/// The clip of a sound id (named by its id), or null for an id the game has no sound for.
Engine::AudioClipPtr Synthesize(const std::string& id, int sampleRate = 44100);

}  // namespace Linkwell::Sounds
