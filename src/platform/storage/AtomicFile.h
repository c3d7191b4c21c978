#pragma once
// Crash-safe replacement of a whole file, for the save file and the preference store: a power
// cut or a kill at any moment leaves either the old or the new file complete, never a mix.

#include <filesystem>
#include <string>
#include <string_view>

namespace omnibus {

/// Replaces (or creates) `target` with `bytes`. The bytes go to a temporary file beside it
/// ("<name>.tmp-<pid>-<n>"), which is flushed to disk and then renamed over the target, after
/// which the folder itself is flushed so the rename survives a power cut. The folder must
/// exist. Throws std::runtime_error naming the target and the system's reason; the temporary is
/// then removed and the target untouched, unless only the final folder flush failed (the new
/// content is then in place but may not survive a power cut). A process killed mid-write can
/// leave its temporary behind, never a damaged target.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

/// The whole content of `path`, byte for byte. Throws std::runtime_error naming the path and the
/// system's reason when it is missing or unreadable (a folder, say).
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace omnibus
