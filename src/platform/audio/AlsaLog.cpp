/*
 * Turns each error ALSA reports into one debug line of the platform log.
 */
#include "platform/audio/AlsaLog.h"

#include "platform/log/Log.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace omnibus::audio {
namespace {

// ALSA's handler type is variadic; the format is its own printf format.
void Handler(const char* file, int line, const char* function, int error, const char* format, ...) {
  char message[512];
  va_list arguments;
  va_start(arguments, format);
  // Longer messages are cut to 511 characters plus the terminator.
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  std::string text = "ALSA: ";
  // Appending a null pointer to a std::string is undefined, hence the placeholder.
  text += file != nullptr ? file : "?";
  text += ":" + std::to_string(line) + " (" + (function != nullptr ? function : "?") + ") " + message;
  // Code 0 carries no error text to add.
  if (error != 0) {
    text += ": ";
    text += snd_strerror(error);
  }
  Log::Debug(text);
}

}  // namespace

void RouteAlsaErrorsToLog() { snd_lib_error_set_handler(&Handler); }

}  // namespace omnibus::audio
