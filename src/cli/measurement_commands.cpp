#include "cli/commands.h"

namespace tarvelo::cli {

int areaCommand(const std::vector<std::string>&)
{
    throw UsageError("not built yet");
}

int slopeCommand(const std::vector<std::string>&)
{
    throw UsageError("not built yet");
}

} // namespace tarvelo::cli
