// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Langley" page as data. The day's Langley analysis (with the ETCs option) fits the morning
// and the afternoon direct-sun blocks in two passes each and hands every pass to the page: the
// ozone residual of each block used, against its air mass, coloured by the block's neutral-density
// filter, and the ozone of the line's intercept. The page keeps, per processed file, the last pass
// of each half; the user chooses the file and "am" or "pm".
#include <string>
#include <vector>

#include "analyses/LangleyPagePass.h"
#include "charts/ChartSeries.h"
#include "pages/PagePoint.h"

namespace quorvane {

inline constexpr ChartColour kLangleyZeroLineColour = kRed;

class LangleyPageModel {
public:
    // A new Process command: nothing to show.
    void Clear();
    // One pass of a half-day regression. A pass of a file not seen yet starts that file's entry and
    // shows it; a later pass replaces the earlier one of its half.
    void ShowLangleyPass(const LangleyPagePass& pass);
    // Some pass had blocks to show.
    bool HasContent() const;

    // The files with regressions, in processing order, and the one shown (-1: none).
    std::vector<std::string> FileNames() const;
    int File() const { return file_; }
    void ChooseFile(int index);
    // RadioButton1Click: "pm" shows the afternoon, "am" the morning.
    void RadioButton1Click(bool afternoon);
    bool Afternoon() const { return afternoon_; }

    // Chart3 for the chosen file and half: title, the blocks (x = air mass, y = ozone residual in
    // DU, Index = filter number), the fitted line (zero residual over the blocks' air masses; none
    // with fewer than three blocks) and the meanO3 label (the intercept's ozone, "###.#").
    const std::string& Title() const { return title_; }
    const std::vector<PagePoint>& Points() const { return points_; }
    const std::vector<PagePoint>& FitLine() const { return fitLine_; }
    const std::string& MeanO3() const { return meanO3_; }

private:
    struct FileRegressions {
        std::string FileName;
        LangleyPagePass Morning;
        LangleyPagePass Afternoon;
        bool HasMorning = false;
        bool HasAfternoon = false;
    };

    void Rebuild();

    std::vector<FileRegressions> files_;
    int file_ = -1;
    bool afternoon_ = false;

    std::string title_;
    std::vector<PagePoint> points_;
    std::vector<PagePoint> fitLine_;
    std::string meanO3_;
};

}  // namespace quorvane
