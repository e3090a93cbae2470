#pragma once

namespace tarvelo {

// Makes a write past the process's file-size limit (ulimit -f) fail with EFBIG
// instead of killing the process with SIGXFSZ, so the output in progress is
// removed and the user is told. Called once at start-up by each program; does
// nothing where the system has no such signal.
void ignoreFileSizeSignal();

} // namespace tarvelo
