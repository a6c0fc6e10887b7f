// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/MeasurementCollection.h"

#include "analyses/MeasurementTable.h"
#include "bfile/BFileContent.h"

namespace quorvane {

namespace {

// Copies slit entries 2..6 only; the other array entries stay zero, while OzoneWeight is copied
// whole.
TransferConstants TransferConstantsOf(const InstrumentConstants& c) {
    TransferConstants t;
    t.A1 = c.O3Abs;
    t.A2 = c.SO2Abs;
    t.A3 = c.O3SO2Abs;
    t.B1 = c.O3ETC;
    t.B2 = c.SO2ETC;
    for (int i = 2; i <= 6; ++i) {
        t.Alpha[i] = c.O3XSec[i];
        t.Beta[i] = c.SO2XSec[i];
        t.TC[i] = c.TC[i];
    }
    t.OzoneWeight = c.O3Weight;
    return t;
}

// Mu and Temperature come from the read summary line, the rest from the computed summary; the
// constants are those the block was evaluated with.
DirectSunMeasurement DirectSunRow(const ScanMeasurement& block) {
    DirectSunMeasurement row;
    row.Ozone = block.Computed.Ozone;
    row.UncorrectedOzone = block.Computed.UncorrectedOzone;
    row.MS8 = block.Computed.MS8;
    row.MS9 = block.Computed.MS9;
    row.SO2 = block.Computed.SO2;
    row.Aerosol = block.Computed.AerosolOpticalDepth;
    row.Mu = block.Read.Mu;
    row.Temperature = block.Read.Temperature;
    row.RayleighAirMass = block.Computed.RayleighAirMass;
    row.FilterPosition = block.Computed.FilterPosition;
    row.Time = block.Computed.Time;
    for (int i = 2; i <= 6; ++i) row.LogCountRate[i] = block.Computed.LogCountRate[i];
    row.Constants = TransferConstantsOf(ConstantsInForceFor(block));
    return row;
}

void CollectDirectSun(MeasurementTable& table, const BFileContent& content) {
    for (int b = 1; b <= content.DsCount(); ++b) {
        // The capacity counts rows from every file collected into the table, so once it is
        // reached, later blocks and files add nothing.
        if (table.DirectSun.size() >= MeasurementTable::kCapacity) return;
        const ScanMeasurement& block = content.DsBlocks[b];
        // Uses the read standard deviation, not the computed one; a block at exactly 2.5 enters.
        if (block.Read.OzoneStd > kTransferMaxOzoneStd) continue;
        table.DirectSun.push_back(DirectSunRow(block));
    }
}

void CollectLamp(MeasurementTable& table, const BFileContent& content) {
    for (int b = 1; b <= content.SlCount(); ++b) {
        const ScanMeasurement& block = content.SlBlocks[b];
        for (int r = 1; r <= block.RecordCount; ++r) {
            if (table.Lamp.size() >= MeasurementTable::kCapacity) return;
            const LampReading reading = block.LampReadingOf(r);
            LampMeasurement row;
            row.Temperature = reading.Temperature;
            // The reading's count rates start at index 0 and move to slits 2..6.
            for (std::size_t i = 2; i <= 6; ++i) row.CountRate[i] = reading.CountRate[i - 2];
            table.Lamp.push_back(row);
        }
    }
}

}  // namespace

// Direct-sun rows come before lamp rows. The constants are overwritten on each call, so the table
// keeps those of the last file.
void CollectMeasurements(MeasurementTable& table, const BFileContent& content) {
    CollectDirectSun(table, content);
    CollectLamp(table, content);
    table.Constants = TransferConstantsOf(content.DayConstants());
    table.SingleMonochromator = IsSingleMonochromator(content.DayConstants());
}

}  // namespace quorvane
