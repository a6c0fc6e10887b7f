// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsWriter.h"

#include <ostream>

#include "app/TableRow.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "evaluation/QualityControl.h"
#include "run/RunContext.h"

namespace quorvane::cli {

namespace {

// The block lists in the order their rows are written.
constexpr BFileContent::BlockList BFileContent::*kBlockLists[] = {
    &BFileContent::DsBlocks, &BFileContent::ZsBlocks, &BFileContent::SlBlocks, &BFileContent::FmBlocks,
    &BFileContent::FzBlocks, &BFileContent::DbBlocks, &BFileContent::FlBlocks, &BFileContent::LsBlocks};

// Up to eight significant digits: 300 becomes "300" and 0.000012345678 becomes "1.2345678e-05".
std::string Number(double value) { return StringPrintf("%.8g", value); }

std::string BlockRow(const std::string& fileName, const ScanMeasurement& block, bool passes) {
    const BlockSummary& read = block.Read;
    const BlockSummary& computed = block.Computed;
    // Exactly 17 values, in the order of the BlocksHeading columns from minutes to ozone_loo; a
    // change here must be matched there.
    const double values[] = {computed.Minutes, static_cast<double>(computed.FilterPosition), computed.Temperature,
                             read.Mu,          computed.Mu,       read.Ozone,   read.OzoneStd,   read.SO2,
                             computed.Ozone,   computed.OzoneStd, computed.SO2, computed.SO2Std, read.MS8,
                             read.MS9,         computed.MS8,      computed.MS9, computed.LeaveOneOutOzone};
    std::string row = fileName + "," + block.Kind.Str() + "," + FormatDateTime("dd mm yyyy hh:nn:ss", computed.Time);
    for (const double value : values) row += "," + Number(value);
    // After the numbers come the quality-control flag (1 or 0) and the uncorrected ozone, the last
    // two heading columns.
    return row + (passes ? ",1," : ",0,") + Number(computed.UncorrectedOzone);
}

}  // namespace

const char* ResultsWriter::BlocksHeading() {
    return "file,kind,datetime,minutes,filter,temperature,mu_read,mu,ozone_read,ozone_std_read,so2_read,ozone,"
           "ozone_std,so2,so2_std,ms8_read,ms9_read,ms8,ms9,ozone_loo,passes_qc,ozone_uncorrected";
}

ResultsWriter::ResultsWriter(std::ostream& table, std::ostream* blocks) : table_(table), blocks_(blocks) {
    TableRow heading;
    heading.Cell = TableRow::Heading();
    // The heading goes out at construction, so even a run that processes no file leaves a table
    // with its heading.
    table_ << heading.TabSeparated() << "\n";
    if (blocks_) *blocks_ << BlocksHeading() << "\n";
}

void ResultsWriter::AddTableRow(const BFileContent& content, RunContext& run) {
    table_ << TableRow::Of(content).TabSeparated() << "\n";
    // Flushed after each row, so the table grows as each file finishes.
    table_.flush();
    if (blocks_) WriteBlockRows(content, run);
}

void ResultsWriter::WriteBlockRows(const BFileContent& content, RunContext& run) {
    // The blocks are written list by list in kBlockLists order, not in time order.
    for (const auto list : kBlockLists) {
        const BFileContent::BlockList& blocks = content.*list;
        // The block lists are indexed from 1 up to and including Count().
        for (int i = 1; i <= blocks.Count(); ++i) {
            const ScanMeasurement& block = blocks[i];
            // The pass flag comes from the run's options and the block's computed ozone standard
            // deviation.
            const bool passes = PassesQualityControl(block, run.Opt, block.Computed.OzoneStd);
            *blocks_ << BlockRow(content.FileName, block, passes) << "\n";
        }
    }
}

}  // namespace quorvane::cli
