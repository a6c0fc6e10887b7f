// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Process command keeps from run to run for the charts, the calibration transfer and
// re-processing: the processed files by number and by instrument and day, the file number of the
// newest file of the reference instrument, and the UV scans of the latest file.
#include <string>

#include "constants/NewConstantsTable.h"
#include "files/BFileList.h"
#include "files/FileTable.h"
#include "output/UvScanFile.h"

namespace quorvane {

class ProcessedFiles {
public:
    BFileList List;
    FileTable Table;
    // The newest processed file of the reference instrument; 0 when none.
    int ReferenceFileNumber = 0;
    // The directory of the last file the latest run handled (the "sl-tc." report goes there when
    // the result files go beside the B-files); empty before the first run.
    std::string LastFileDirectory;
    // The UV scans of the last file whose UV file was read.
    UVFile UvScans;
    // The new constants of the calibration transfers so far, for the Calibration page.
    NewConstantsTable NewConstants;

    // "Clear graph": the list's count, the table and the reference file go back to empty.
    void ClearGraph() {
        List.ResetCount();
        Table.Clear();
        ReferenceFileNumber = 0;
    }
};

}  // namespace quorvane
