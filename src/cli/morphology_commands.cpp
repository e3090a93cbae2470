#include "cli/commands.h"

namespace tarvelo::cli {

int thinCommand(const std::vector<std::string>&)
{
    throw UsageError("not built yet");
}

int thickenMapCommand(const std::vector<std::string>&)
{
    throw UsageError("not built yet");
}

int thickenAreaCommand(const std::vector<std::string>&)
{
    throw UsageError("not built yet");
}

} // namespace tarvelo::cli
