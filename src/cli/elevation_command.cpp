#include "cli/commands.h"

namespace tarvelo::cli {

int elevationCommand(const std::vector<std::string>&)
{
    throw UsageError("not built yet");
}

} // namespace tarvelo::cli
