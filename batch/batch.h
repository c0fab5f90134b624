// Batch mode: one scenario run without a window system, driven by virtual
// time, with dumps of the body table and the controls and a picture of the
// window at the end.
#pragma once

#include "batch/batch_options.h"

namespace batch {

/// Runs the batch; a QApplication must exist. Returns the exit status:
/// 0 done, 1 an output file could not be written, 2 a bad --set or script.
int runBatch(const BatchOptions& options);

/// Prints the controls that --set and --script take, on standard output.
int listControls();

/// Batch mode from its parsed options: sets up Qt without a display and runs.
int batchMain(int argc, char** argv, const BatchOptions& options);

}  // namespace batch
