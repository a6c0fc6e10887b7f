#pragma once
// A point of one of the analysis pages' charts, as the page model decides it: where it goes, its
// colour (0xBBGGRR) and what it stands for on its page (a scan, a block, a lamp test).
namespace quorvane {

struct PagePoint {
    double X = 0;
    double Y = 0;
    int Colour = 0;
    int Index = -1;
};

struct PageAxisRange {
    double Min = 0;
    double Max = 0;
    bool operator==(const PageAxisRange&) const = default;
};

}  // namespace quorvane
