// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of a campaign report: chart figures drawn as SVG, and text made safe for HTML.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "XmlWellFormed.h"
#include "pages/ChartFigure.h"
#include "report/HtmlText.h"
#include "report/SvgChart.h"

namespace quorvane {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(HtmlTextTest, MarkupCharactersBecomeEntities) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"plain 300.5 DU", "plain 300.5 DU"},
        {"a < b & c > d", "a &lt; b &amp; c &gt; d"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; &#39;single&#39;"},
        {"&amp;", "&amp;amp;"},
        {"\xC2\xB1 0.5", "\xC2\xB1 0.5"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.escaped) << c.text;
}

TEST(SvgChartTest, ColoursAreStoredBlueGreenRed) {
    EXPECT_EQ(SvgChart::ColourText(0x0000FF), "#FF0000");
    EXPECT_EQ(SvgChart::ColourText(0xFF0000), "#0000FF");
    EXPECT_EQ(SvgChart::ColourText(0x123456), "#563412");
}

TEST(SvgChartTest, TicksAreRoundStepsInsideTheRange) {
    struct Case {
        double low, high;
        int count;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {0, 10, 5, {0, 2, 4, 6, 8, 10}},
        {0.97, 1.031, 6, {0.98, 1.0, 1.02}},
        {-4.3, 1.2, 6, {-4, -3, -2, -1, 0, 1}},
        {380, 2120, 7, {500, 1000, 1500, 2000}},
        {5, 5, 6, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = SvgChart::Ticks(c.low, c.high, c.count);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ".." << c.high;
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.low << ".." << c.high;
    }
}

// A figure of each kind of series: the picture is well-formed SVG with the texts escaped, a marker
// per finite point in the point's own colour (hollow where asked), a line through the line's
// points, and the legend's entries only for series that have one.
TEST(SvgChartTest, DrawsTitleAxesSeriesAndLegend) {
    ChartFigure figure;
    figure.Name = "Test";
    figure.Title = {"Brewer #033 <single> & the reference", "second line"};
    figure.XAxis = "Slant ozone (DU)";
    figure.YAxis = "Difference to the reference (%)";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    figure.Series = {
        {"", 0x000000, SeriesKind::Line, MarkerStyle::Circle, true, {{400, 0, 0, -1}, {1900, 0, 0, -1}}},
        {"Before", 0x0000FF, SeriesKind::Points, MarkerStyle::Circle, true,
         {{450, -1, 0x0000FF, 0}, {1500, -3, 0x0000FF, 1}, {nan, 2, 0x0000FF, 2}, {1800, -5, 0x00FF00, 3}}},
        {"After", 0xFF0000, SeriesKind::Points, MarkerStyle::Rectangle, false, {{450, -0.2, 0xFF0000, 0}}},
    };
    const std::string svg = SvgChart(600, 300).Draw(figure);
    EXPECT_EQ(testing_support::XmlProblem(svg), "");
    EXPECT_NE(svg.find("width=\"600\" height=\"300\""), std::string::npos);
    EXPECT_NE(svg.find(">Brewer #033 &lt;single&gt; &amp; the reference</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Slant ozone (DU)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Difference to the reference (%)</text>"), std::string::npos);
    // Three finite markers of "Before" and its legend marker; the NaN point is left out.
    EXPECT_EQ(Count(svg, "<circle"), 4u);
    EXPECT_EQ(Count(svg, "fill=\"#FF0000\"/>"), 3u);  // two points and the legend's marker
    EXPECT_EQ(Count(svg, "fill=\"#00FF00\"/>"), 1u);  // the point of its own colour
    EXPECT_EQ(Count(svg, "fill=\"none\" stroke=\"#0000FF\""), 2u);  // hollow "After", point and legend
    EXPECT_EQ(Count(svg, "<polyline"), 1u);
    EXPECT_NE(svg.find(">Before</text>"), std::string::npos);
    EXPECT_NE(svg.find(">After</text>"), std::string::npos);
    EXPECT_NE(svg.find(">1500</text>"), std::string::npos);  // a tick of the slant-ozone axis
    EXPECT_NE(svg.find(">-4</text>"), std::string::npos);    // and of the difference axis
    // The lowest difference is drawn below the highest.
    const auto yOf = [&](const std::string& marker) {
        const std::size_t at = svg.find(marker);
        const std::size_t cy = svg.rfind("cy=\"", at) + 4;
        return std::stod(svg.substr(cy));
    };
    EXPECT_GT(yOf("fill=\"#00FF00\""), yOf("r=\"2.8\""));
}

TEST(SvgChartTest, DateTimeAxisIsLabelledWithDaysAndAnEmptyFigureStillDraws) {
    ChartFigure figure;
    figure.DateTimeX = true;
    figure.Series = {{"Ozone", 0x000000, SeriesKind::Points, MarkerStyle::Triangle, true,
                      {{43636.25, 300, 0, 0}, {43638.75, 310, 0, 1}}}};  // 20 to 22 June 2019
    const std::string svg = SvgChart().Draw(figure);
    EXPECT_EQ(testing_support::XmlProblem(svg), "");
    EXPECT_NE(svg.find(">21/06 00:00</text>"), std::string::npos);  // 12-hour steps over 2.5 days
    EXPECT_EQ(Count(svg, "<path"), 3u);  // two triangles and the legend's

    EXPECT_EQ(testing_support::XmlProblem(SvgChart().Draw(ChartFigure{})), "");
}

}  // namespace
}  // namespace quorvane
