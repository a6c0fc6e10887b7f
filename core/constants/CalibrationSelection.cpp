#include "constants/CalibrationSelection.h"

#include "app/RunContext.h"

namespace quorvane {

InstrumentConstants* SelectCalibrationForDay(RunContext& run, int instrumentNumber, DateTime date) {
    // Without an instrument database nothing is chosen.
    (void)run, (void)instrumentNumber, (void)date;
    return nullptr;
}

}  // namespace quorvane
