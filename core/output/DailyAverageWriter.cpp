// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/DailyAverageWriter.h"

#include "bfile/BFileContent.h"
#include "bfile/DH.h"
#include "options/Options.h"
#include "output/DailyAverageLines.h"
#include "output/ResultFile.h"
#include "output/ResultFileNames.h"
#include "run/RunContext.h"

namespace quorvane {

// Only references are kept, so content, header, names and run must outlive the writer.
DailyAverageWriter::DailyAverageWriter(const BFileContent& content, const DH& header,
                                       const ResultFileNames& names, RunContext& run)
    : content_(content), header_(header), names_(names), run_(run) {}

// Each line is written as soon as it is made, since AppendLine opens and closes its own file.
void DailyAverageWriter::WriteAll() {
    const Options& opt = run_.Opt;
    // The ozone and moon files are enabled together by one option.
    if (opt.SaveOzoneAvgFile) {
        AppendLine("ozoavg", true, OzoneAverageLine(content_, header_, opt.CSV));
        AppendLine("fmoavg", true, MoonAverageLine(content_, header_, opt.CSV));
    }
    if (opt.ETCs) AppendLine("etc", true, EtcLine(content_, header_));
    if (opt.SaveSlAvgFile) AppendLine("sloavg", true, LampAverageLine(content_, header_));
    // The mercury file name never takes the weighting part.
    if (opt.SaveHgAvgFile) AppendLine("hgoavg", false, MercuryLampAverageLine(content_, header_));
}

void DailyAverageWriter::AppendLine(const char* stem, bool weighted, const std::string& line) {
    // The ResultFile is closed by its destructor at the end of this call. A write failure is
    // reported through run_.Ui and does not stop the later files.
    ResultFile file(names_.YearlyAverage(stem, header_.Year, weighted), "a", run_.Ui);
    file.Write(line);
}

}  // namespace quorvane
