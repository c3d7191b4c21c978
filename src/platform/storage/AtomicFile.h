#pragma once
// Crash-safe replacement of a whole file, for the save file and the preference store: a power
// cut or a kill at any moment leaves either the old or the new file complete, never a mix.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace omnibus {

/// Replaces (or creates) `target` with `bytes`. A target that is a symbolic link stays one: the
/// file its links lead to (at most 40 in a chain) is replaced, or created when absent. A target
/// that is there but is not a regular file (a folder, FIFO, socket or device, itself or where
/// its links lead) is refused and left as it is. The bytes go to a temporary file beside the
/// file replaced ("<name>.tmp-<pid>-<n>"), which is flushed to disk and then renamed over it,
/// after which the folder itself is flushed so the rename survives a power cut. The folder must
/// exist. Throws std::runtime_error naming the target and the reason; the temporary is then
/// removed and the target untouched, unless only the final folder flush failed (the new
/// content is then in place but may not survive a power cut). A process killed mid-write can
/// leave its temporary behind, never a damaged target.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

/// As above, and the file being replaced becomes `backup` (replacing an older backup) at the
/// moment the new one takes its place: the file is hard-linked under a temporary name beside
/// `backup` (copied there instead when it lies on another filesystem, through a link, or the
/// filesystem refuses hard links), that name is renamed over `backup`, and only then is the new
/// file renamed over the old, so at every moment the target holds a complete file. Nothing is
/// backed up when the target does not exist. Throws as above; a failed backup leaves the target
/// untouched.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const std::filesystem::path& backup);

/// Removes the temporaries of `target` (and of the file its links lead to) that a killed writer
/// left behind (those of processes that no longer run). Returns how many were removed; errors
/// are ignored, as the files are harmless.
int RemoveStaleTemporaries(const std::filesystem::path& target);

/// A name beside `file` that no file has: "<name>.<tag>-YYYYMMDDTHHMMSS" (local time), with
/// "-2", "-3", ... appended when that exists.
std::filesystem::path FreeNameBeside(const std::filesystem::path& file, std::string_view tag);

/// Moves a damaged `file` aside to "<name>.damaged-YYYYMMDDTHHMMSS" (local time; "-2", "-3", ...
/// appended when that exists) in the same folder, so its bytes are kept and nothing overwrites
/// them. Returns the new path; throws std::runtime_error when the file cannot be moved.
std::filesystem::path SetAsideDamaged(const std::filesystem::path& file);

/// The whole content of `path`, byte for byte. Throws std::runtime_error naming the path and the
/// reason when it is missing or unreadable, when it is not a regular file (a folder, FIFO,
/// socket or device, which could block the read or never end it; a FIFO is refused without
/// waiting for a writer) and when it holds more than `maxBytes`, which is checked before
/// anything is read. Symbolic links are followed.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace omnibus
