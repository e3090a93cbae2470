#include "cli/commands.h"

namespace tarvelo::cli {

int prepareCommand(const std::vector<std::string>&)
{
    throw UsageError("not built yet");
}

int fillCommand(const std::vector<std::string>&)
{
    throw UsageError("not built yet");
}

} // namespace tarvelo::cli
