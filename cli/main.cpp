// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommands.h"

// The exit status is whatever RunCli returns for the arguments.
int main(int argc, char** argv) { return quorvane::cli::RunCli(argc, argv); }
