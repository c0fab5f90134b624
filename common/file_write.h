// The one rule by which the program writes a whole file (the table and window
// dumps, the event log's header, the parameter file): a regular file, or a
// path not there yet, is replaced atomically; a symlink is followed and its
// target replaced the same way, beside the target; anything else that exists
// (a device, a FIFO, a terminal) is written through and never replaced, and a
// name of one of the program's own open descriptors (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N, /proc/PID/task/TID/fd/N, ...) is written through that
// descriptor, where the data goes on from what was written to it before.
#pragma once

#include <string>
#include <string_view>

namespace common {

struct FileWriteResult {
    bool ok = true;
    /// One line naming the file and the reason, when `ok` is false.
    std::string error;
    /// The reason alone ("No space left on device").
    std::string reason;
    explicit operator bool() const { return ok; }
};

/// Writes `contents` to `path` by the rule above. On the atomic path the data
/// and the folder are synced before the call returns; on any failure no
/// temporary file is left behind and the old file is untouched.
FileWriteResult writeWholeFile(const std::string& path, std::string_view contents);

/// Appends `contents` to the file `path` names (created when missing), in
/// place and following symlinks: the event log's way of writing. With
/// `truncate` the file is emptied first. A FIFO nobody reads fails at once
/// instead of blocking.
FileWriteResult appendToFile(const std::string& path, std::string_view contents,
                             bool truncate = false);

/// A file that another library writes by its name (a video muxer), kept to
/// the rule above: it writes a temporary file beside the target (links
/// followed), which commit() syncs and renames over the target; dropped
/// before commit(), the temporary file is removed. A device, FIFO or open
/// descriptor is written through under its own name.
class StagedFile {
  public:
    explicit StagedFile(const std::string& path);
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    /// Why the file cannot be written, or ok; writePath() is empty when not ok.
    const FileWriteResult& opened() const { return opened_; }
    /// The name to write to: the temporary file, or the target written through.
    const std::string& writePath() const { return writePath_; }
    /// Puts the written file in place of the target (once).
    FileWriteResult commit();

  private:
    std::string path_;  ///< as the caller named it, for messages
    std::string target_;
    std::string temp_;  ///< empty when written through
    std::string writePath_;
    FileWriteResult opened_;
    bool committed_ = false;
};

/// Writes `contents` to the program's standard output (the "-" of a command
/// line), in full; `what` names it in the error.
FileWriteResult writeStandardOutput(std::string_view contents,
                                    std::string_view what = "standard output");

}  // namespace common
