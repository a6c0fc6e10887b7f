// SPDX-License-Identifier: GPL-3.0-or-later
// What every harness shares: undefined behaviour stops the run at once (a fuzzer that prints the
// report and goes on loses the finding), and stack traces are printed.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}
