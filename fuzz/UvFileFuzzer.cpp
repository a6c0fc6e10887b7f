// SPDX-License-Identifier: GPL-3.0-or-later
// A companion UV scan file read from memory: every scan's header and samples, and the scans'
// mid-times that the processing keeps.
#include <cstddef>
#include <cstdint>

#include "bfile/UvTimes.h"
#include "common/InputStream.h"
#include "output/UvScanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    InputStream stream(data, size);
    UVFile file;
    UvTimeList times{};
    ReadUvFile(stream, file, times);
    return 0;
}
