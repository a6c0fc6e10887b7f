// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A settings file that cannot be read, locked, written or copied. The file on disk is left as it was.
#include <stdexcept>

namespace quorvane {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quorvane
