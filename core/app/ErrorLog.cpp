// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorLog.h"

#include <cstdio>

namespace quorvane {

bool ErrorLog::LogProcessingError(const std::string& text) const {
    std::FILE* file = std::fopen(path_.c_str(), "a");
    if (!file) return false;
    const bool written = std::fprintf(file, "%s\n", text.c_str()) >= 0;
    return std::fclose(file) == 0 && written;
}

}  // namespace quorvane
