// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ResultFileNames.h"

#include "bfile/BFileContent.h"
#include "options/Options.h"
#include "output/OutputDirectory.h"

namespace quorvane {

// nameTail_ drops the B-file name's first character ("Bxyz" gives "xyz"); a name of one character
// or none gives an empty tail.
ResultFileNames::ResultFileNames(const BFileContent& content, const Options& opt)
    : directory_(ResultOutputDirectory(content.Directory, opt)),
      instrument_(content.InstrumentText),
      nameTail_(content.FileName.size() > 1 ? content.FileName.substr(1) : std::string()),
      weighting_(opt.UseNewWeightings ? "w" : ""),
      append_(opt.Append) {}

// Under Append the name is built from the instrument, so successive B-files share one file.
// Otherwise each B-file gets its own name from the short stem and the B-file's name tail.
std::string ResultFileNames::PerKind(std::string_view appendStem, std::string_view shortStem,
                                     bool weighted) const {
    if (append_) return directory_ + std::string(appendStem) + WeightingFor(weighted) + "." + instrument_;
    return directory_ + std::string(shortStem) + WeightingFor(weighted) + nameTail_;
}

// No dot is put between the stem and the instrument text here, unlike in PerKind and
// YearlyAverage.
std::string ResultFileNames::ByInstrument(std::string_view stem) const {
    return directory_ + std::string(stem) + instrument_;
}

std::string ResultFileNames::ByBFile(std::string_view stem) const {
    return directory_ + std::string(stem) + nameTail_;
}

// The year and weighting come before the dot and the instrument, so each year and weighting has
// its own file.
std::string ResultFileNames::YearlyAverage(std::string_view stem, int year, bool weighted) const {
    return directory_ + std::string(stem) + std::to_string(year) + WeightingFor(weighted) + "." + instrument_;
}

}  // namespace quorvane
