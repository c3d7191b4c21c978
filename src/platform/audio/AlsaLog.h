#pragma once
// Inside the audio module: ALSA, the sound library under SDL on Linux, writes its own errors to
// standard error (eight lines when the machine has no sound card, before SDL reports the same
// failure). This sends them to the platform log at debug level instead, as
// "ALSA: <file>:<line> (<function>) <message>".

namespace omnibus::audio {

/// Installs ALSA's error handler; call before SDL opens its audio. Calling it again changes nothing.
void RouteAlsaErrorsToLog();

}  // namespace omnibus::audio
