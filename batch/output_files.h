// The files a batch run writes, checked before it starts: no two of them may
// be one file, whatever the names they go by.
#pragma once

#include <optional>
#include <string>

#include "batch/batch_options.h"
#include "common/reason.h"

namespace batch {

/// The reason two outputs of `options` are one file, naming both options:
/// the same path, a link and the file it leads to, "-" and /dev/stdout, or
/// an output and the event log or parameter file in `runFolder`, the folder
/// the run keeps them in (--dir, or the window's folder without it). Nothing
/// when every output has a file of its own.
common::Reason checkOutputsDiffer(const BatchOptions& options, const std::string& runFolder);

/// The reason an output file of `options` cannot be written, found before
/// the run: a path that names a folder, or a file whose folder does not
/// exist, is no folder or may not be written. A device or FIFO that is there
/// is written through and needs no folder.
common::Reason checkOutputFolders(const BatchOptions& options);

}  // namespace batch
