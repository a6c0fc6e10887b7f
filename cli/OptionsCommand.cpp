#include <iostream>

#include "CliCommands.h"

namespace quorvane::cli {

void RegisterOptionsCommand(CLI::App& app, CliGlobals& globals) {
    auto* command = app.add_subcommand("options", "Print every option with its value and where it came from");
    command->callback([&globals] {
        std::cout << "(options model not built yet)\n";
        globals.exitCode = kExitOk;
    });
}

}  // namespace quorvane::cli
