/*
 * Sets SIGXFSZ to be ignored, compiled only where that signal exists.
 */
#include "platform/file_size_signal.h"

#include <csignal>

namespace tarvelo {

void ignoreFileSizeSignal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace tarvelo
