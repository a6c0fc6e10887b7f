// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Instrument numbers are written with leading zeros ("033"); the command line must read them as
// decimal numbers, never as octal.
#include <CLI/CLI.hpp>

namespace quorvane::cli {

// A transform for integer options: drops the leading zeros of a decimal number so that "033"
// reads as 33 and "09" as 9. Other texts pass unchanged to the usual conversion.
CLI::Validator DecimalInteger();

}  // namespace quorvane::cli
