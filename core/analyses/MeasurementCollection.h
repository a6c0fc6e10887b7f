// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gathers what the calibration transfer needs from one processed B-file.
namespace quorvane {

class BFileContent;
class ScanMeasurement;
struct MeasurementTable;

// The largest ozone standard deviation, as the instrument wrote it on a direct-sun summary line,
// of a block that enters the transfer.
inline constexpr double kTransferMaxOzoneStd = 2.5;

// A direct-sun block enters the transfer when its read ozone standard deviation is at most 2.5.
bool EntersTransfer(const ScanMeasurement& block);

// Appends the file's direct-sun blocks (those whose read ozone standard deviation is at most
// 2.5), one row per standard-lamp record, and takes over the constants the file was evaluated
// with. Rows beyond the table's capacity are dropped.
void CollectMeasurements(MeasurementTable& table, const BFileContent& content);

}  // namespace quorvane
