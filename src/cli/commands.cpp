#include "cli/commands.h"

namespace zerrin::cli {

// Add one line per subcommand; keep them in alphabetical order.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
  };
  return commands;
}

}  // namespace zerrin::cli
