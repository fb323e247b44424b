#pragma once
// The libraries under the window speak through the engine log, or not at all: SDL's own log lines
// become engine log lines tagged "[SDL]", and the ALSA sound library's error printer, which writes
// a screenful of "ALSA lib ..." lines to stderr on a machine without a sound card, is silenced
// (the sound device's failure still reaches the log through SDL's error text).

namespace Engine {

/// Routes SDL's log into the engine log. Safe to call any number of times.
void RouteSdlMessages();
/// Silences ALSA's error printer when ALSA is installed (SDL loads ALSA itself, later, and shares
/// the same library). Safe to call any number of times.
void SilenceAlsaErrors();

}  // namespace Engine
