// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CampaignReport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analyses/CalibrationPageView.h"
#include "analyses/MeasurementCollection.h"
#include "bfile/BFileContent.h"
#include "bfile/DH.h"
#include "common/CaseInsensitive.h"
#include "common/DateTime.h"
#include "common/FileReplacement.h"
#include "common/TextFormat.h"
#include "files/FileTable.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "pages/AgreementChartModel.h"
#include "pages/LangleyPageModel.h"
#include "pages/SlTcPageModel.h"
#include "pages/SunScanPageModel.h"
#include "report/HtmlText.h"
#include "report/SvgChart.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

// The move is measured in percentage points between the mean differences before and after. For
// example, a mean before of -1.20 and after of +0.10 gives 1.30, which is more than 1.0, so the
// row is marked.
constexpr double kLargeMove = 1.0;  // %: the new constants move the instrument by more than this
constexpr ChartColour kReferenceColour = kBlack;
// Used only by Visible, to repaint points left out of a fit.
constexpr ChartColour kGrey = 0xAAAAAA;

// The whole style sheet sits inside the page, so it needs no other file. The classes n, moved,
// mark, note, messages, error and warning are the ones the builder writes below. The print rule
// starts each h2 section (summary, each instrument, messages) on a new page.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:1.5em auto;max-width:800px;color:#222;line-height:1.35}"
    "h1{font-size:1.5em;margin-bottom:.2em}h2{border-bottom:2px solid #456;padding-bottom:.15em;margin-top:2em}"
    "h3{font-size:1.05em;margin:1.3em 0 .4em}"
    "table{border-collapse:collapse;margin:.4em 0 1em;font-size:.9em}"
    "th,td{border:1px solid #bbb;padding:.2em .5em;text-align:left;vertical-align:top}"
    "th{background:#eef1f4}td.n{text-align:right;font-variant-numeric:tabular-nums}"
    "tr.moved td{background:#fdeedd}.mark{color:#a33;font-weight:bold}"
    "img{display:block;max-width:100%;height:auto;margin:.3em 0 1em;border:1px solid #ddd}"
    "p.note{color:#555;font-size:.9em}ul.messages{font-size:.9em;padding-left:1.2em}"
    "li.error{color:#a00}li.warning{color:#850}nav a{margin-right:.8em}"
    "@media print{h2{page-break-before:always}}";

// One instrument that has at least one file in the file table. Days are in day order 1 to 366.
// Transfer points into the input's transfers, so it is valid only while the input lives; it is
// null when the instrument has no transfer.
struct Instrument {
    int Number = 0;
    std::string Text;  // "033"
    std::vector<const BFileContent*> Days;
    const InstrumentTransfer* Transfer = nullptr;
};

std::string Escaped(const std::string& text) { return EscapeHtml(text); }

// Adds a plus sign only for values of zero or more, because FormatFloat writes the minus itself.
// For example, 0.5 gives "+0.50", -0.5 gives "-0.50" and 0 gives "+0.00".
std::string Percent(double value) { return (value >= 0 ? "+" : "") + FormatFloat("0.00", value); }

// Mean signed, spread unsigned, joined by the UTF-8 plus-minus sign, which fits the page's utf-8
// charset. For example, (0.5, 1.234) gives "+0.50 ± 1.23".
std::string MeanAndStd(double mean, double std) { return Percent(mean) + " \xC2\xB1 " + FormatFloat("0.00", std); }

// Every cell's text is escaped here. A number cell gets the class that right-aligns it with
// tabular digits.
std::string Cell(const std::string& text, bool number = false) {
    return std::string(number ? "<td class=\"n\">" : "<td>") + Escaped(text) + "</td>";
}

std::string HeadingRow(const std::vector<std::string>& headings) {
    std::string row = "<tr>";
    for (const std::string& h : headings) row += "<th>" + Escaped(h) + "</th>";
    return row + "</tr>\n";
}

// The instrument a message's file concerns: the extension of a B-file name, or the number after
// "instrument "; empty when neither.
std::string InstrumentOfFile(const std::string& file) {
    // The prefix test comes first, so "instrument 033" gives "033" whatever follows. Otherwise
    // only the name after the last '/' counts. It must start with b or B, be at least two
    // characters long and contain a dot, and the text after the last dot is returned. For example,
    // "/d/b12705.185" gives "185", while "x.185" and "b12705" give "".
    const std::string prefix = "instrument ";
    if (file.compare(0, prefix.size(), prefix) == 0) return file.substr(prefix.size());
    const std::size_t slash = file.find_last_of('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (name.size() < 2 || (name[0] != 'b' && name[0] != 'B') || dot == std::string::npos) return "";
    return name.substr(dot + 1);
}

// The comparison ignores case, so an extension read in another case still matches the instrument's
// text.
bool SameInstrument(const std::string& a, const std::string& b) { return EqualIgnoringCase(a, b); }

std::string DayText(const BFileContent& content) {
    const DH* header = content.HeaderInForce();
    // Falls back to the file name when there is no header in force or its date is zero.
    if (header == nullptr || header->Date == 0) return content.FileName;
    return FormatDateTime("yyyy-mm-dd", header->Date) + " (day " + content.DayText + ")";
}

std::string DaysText(const Instrument& instrument) {
    std::string text;
    for (const BFileContent* day : instrument.Days) text += (text.empty() ? "" : ", ") + DayText(*day);
    return text;
}

int BlocksEnteringTransfer(const Instrument& instrument) {
    int blocks = 0;
    for (const BFileContent* day : instrument.Days) {
        // DS blocks are numbered from 1 up to DsCount, so slot 0 of DsBlocks is never looked at.
        for (int b = 1; b <= day->DsCount(); ++b)
            if (EntersTransfer(day->DsBlocks[b])) ++blocks;
    }
    return blocks;
}

int DsBlocks(const Instrument& instrument) {
    int blocks = 0;
    for (const BFileContent* day : instrument.Days) blocks += day->DsCount();
    return blocks;
}

// Points default to filled markers; the reference series and the afternoon Langley series pass
// false to draw hollow ones.
FigureSeries Markers(std::string legend, ChartColour colour, MarkerStyle marker, std::vector<PagePoint> points,
                     bool filled = true) {
    return {std::move(legend), colour, SeriesKind::Points, marker, filled, std::move(points)};
}

// The empty legend keeps the line out of the chart's legend.
FigureSeries Line(ChartColour colour, std::vector<PagePoint> points) {
    return {"", colour, SeriesKind::Line, MarkerStyle::Circle, true, std::move(points)};
}

// Points left out of a fit are white on the window's charts: grey on the report's white.
std::vector<PagePoint> Visible(std::vector<PagePoint> points) {
    for (PagePoint& p : points)
        if (p.Colour == kWhite) p.Colour = kGrey;
    return points;
}

// The instrument's and the reference's ozone of each pair over time.
ChartFigure OzoneByTime(const TransferAgreement& agreement, const Instrument& instrument, const std::string& reference) {
    // The three series are filled in step, and each pair gets the same index in all of them, so
    // one pair can be traced across the reference, before and after series.
    std::vector<PagePoint> ref, before, after;
    int index = 0;
    for (const AgreementPoint& p : agreement.Points()) {
        ref.push_back({p.Time, p.ReferenceOzone, kReferenceColour, index});
        before.push_back({p.Time, p.OzoneBefore, kAgreementBeforeColour, index});
        after.push_back({p.Time, p.OzoneAfter, kAgreementAfterColour, index});
        ++index;
    }
    ChartFigure figure{"OzoneByTime",
                       {"Total ozone of Brewer #" + instrument.Text + " and of the reference #" + reference},
                       AgreementChartModel::kTimeAxis, "Total ozone (DU)", true, {}};
    figure.Series = {Markers("Reference #" + reference, kReferenceColour, MarkerStyle::Triangle, std::move(ref), false),
                     Markers(AgreementChartModel::kBefore, kAgreementBeforeColour, MarkerStyle::Circle, std::move(before)),
                     Markers(AgreementChartModel::kAfter, kAgreementAfterColour, MarkerStyle::Rectangle, std::move(after))};
    return figure;
}

// The ratio of each pair against the instrument's air mass.
ChartFigure RatioByMu(const TransferAgreement& agreement, const std::vector<std::string>& title) {
    // Each point is the instrument's ozone over the reference's, so 1 means agreement. The black
    // line at y = 1 spans the lowest to the highest air mass seen. Its points use index -1 because
    // they are not pairs. It is called only after the agreement was found not empty, so the bounds
    // are set.
    std::vector<PagePoint> before, after;
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    int index = 0;
    for (const AgreementPoint& p : agreement.Points()) {
        before.push_back({p.Mu, p.OzoneBefore / p.ReferenceOzone, kAgreementBeforeColour, index});
        after.push_back({p.Mu, p.OzoneAfter / p.ReferenceOzone, kAgreementAfterColour, index});
        lowest = std::min(lowest, p.Mu);
        highest = std::max(highest, p.Mu);
        ++index;
    }
    ChartFigure figure{"AgreementByMu", title, "Air mass", AgreementChartModel::kRatioAxis, false, {}};
    figure.Series = {Line(kBlack, {{lowest, 1, kBlack, -1}, {highest, 1, kBlack, -1}}),
                     Markers(AgreementChartModel::kBefore, kAgreementBeforeColour, MarkerStyle::Circle, std::move(before)),
                     Markers(AgreementChartModel::kAfter, kAgreementAfterColour, MarkerStyle::Rectangle, std::move(after))};
    return figure;
}

// Builds the page and its pictures in one pass over the input, which it keeps by reference. Build
// moves the pictures out, so it serves a single call; the constructor of CampaignReport makes
// exactly that call.
class ReportBuilder {
public:
    explicit ReportBuilder(const CampaignReportInput& input) : in_(input), opt_(input.Run.Opt) {}

    void Build(std::string& html, std::vector<ReportPicture>& pictures) {
        // Gather must run first: it fills the instrument list and settles the reference text that
        // Title uses in both the title element and the heading.
        Gather();
        html += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
                "<meta charset=\"utf-8\"/>\n<title>" +
                Escaped(Title()) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
        html += "<h1>" + Escaped(Title()) + "</h1>\n";
        html += "<p class=\"note\">" + Escaped(Intro()) + "</p>\n";
        Navigation(html);
        Summary(html);
        for (const Instrument& instrument : instruments_) Section(html, instrument);
        RunMessages(html);
        html += "</body>\n</html>\n";
        pictures = std::move(pictures_);
    }

private:
    // The reference text starts as the option's string and is replaced by the instrument's own
    // text when the reference has files. Instruments with no file on any day are left out. The
    // reference is inserted at the front, so it comes first in the navigation, the summary and the
    // sections. When several transfers name the same instrument, the last one is kept.
    void Gather() {
        referenceText_ = opt_.ReferenceInstrN;
        const int reference = IntegerValueOf(opt_.ReferenceInstrN);
        for (int number = 1; number < FileTable::kInstruments; ++number) {
            Instrument instrument;
            instrument.Number = number;
            // Day numbers 1 to 366 cover a leap year; days with no file in the table are skipped.
            for (int day = 1; day <= 366; ++day)
                if (const BFileContent* content = in_.Files.Table.At(number, day)) instrument.Days.push_back(content);
            if (instrument.Days.empty()) continue;
            instrument.Text = instrument.Days.front()->InstrumentText;
            for (const InstrumentTransfer& t : in_.Steps.Transfers)
                if (t.Instrument == number) instrument.Transfer = &t;
            if (number == reference) {
                referenceText_ = instrument.Text;
                instruments_.insert(instruments_.begin(), instrument);
            } else {
                instruments_.push_back(instrument);
            }
        }
    }

    // Compares numbers, not texts, so the option's string and the instrument's text may differ in
    // their leading zeros.
    bool IsReference(const Instrument& instrument) const {
        return instrument.Number == IntegerValueOf(opt_.ReferenceInstrN);
    }

    std::string Title() const { return "Intercomparison against the reference Brewer #" + referenceText_; }

    // The dates are compared as "yyyy-mm-dd" strings, whose text order is their time order. A
    // campaign on a single date shows that date once, and a campaign with no usable date shows
    // none. For example: "3 instruments, 2023-06-01 to 2023-06-09; pairs within 10 minutes, air
    // mass up to 3.5."
    std::string Intro() const {
        std::string first, last;
        for (const Instrument& i : instruments_) {
            for (const BFileContent* day : i.Days) {
                const DH* h = day->HeaderInForce();
                if (h == nullptr || h->Date == 0) continue;
                const std::string d = FormatDateTime("yyyy-mm-dd", h->Date);
                if (first.empty() || d < first) first = d;
                if (last.empty() || d > last) last = d;
            }
        }
        std::string text = std::to_string(instruments_.size()) + " instruments";
        if (!first.empty()) text += ", " + first + (last != first ? " to " + last : "");
        text += "; pairs within " + std::to_string(opt_.Tolerance) + " minutes, air mass up to " +
                FormatFloat("0.##", opt_.MaxMu) + ".";
        // The "written by" sentence appears only when a generator is given.
        if (!in_.Generator.empty()) text += " Written by " + in_.Generator + " on " + FormatDateTime("yyyy-mm-dd", Today()) + ".";
        return text;
    }

    // Each link's "#i" plus the instrument text must match the id that Section gives its heading.
    void Navigation(std::string& html) const {
        html += "<nav><a href=\"#summary\">Summary</a>";
        for (const Instrument& i : instruments_)
            html += "<a href=\"#i" + Escaped(i.Text) + "\">#" + Escaped(i.Text) + "</a>";
        html += "<a href=\"#messages\">Messages</a></nav>\n";
    }

    // Reads one constant through the member pointer, formatted with the given picture. It returns
    // an empty cell when no constants before are recorded for the instrument.
    std::string Before(const Instrument& i, double InstrumentConstants::*field, const char* picture) const {
        const auto found = in_.Steps.ConstantsBefore().find(i.Number);
        return found == in_.Steps.ConstantsBefore().end() ? "" : FormatFloat(picture, found->second.*field);
    }

    // There are nine columns. The reference row and a row without a transfer fill the last seven
    // with a single spanning cell. Only instruments with a transfer show new constants, pairs and
    // differences.
    void Summary(std::string& html) const {
        html += "<h2 id=\"summary\">Summary</h2>\n<table>\n";
        html += HeadingRow({"Instrument", "O3 ETC", "New O3 ETC", "SO2 ETC", "New SO2 ETC", "Pairs",
                            "Difference before (%)", "Difference after (%)", "Moved"});
        for (const Instrument& i : instruments_) {
            if (IsReference(i)) {
                html += "<tr>" + Cell("#" + i.Text) + Cell(Before(i, &InstrumentConstants::O3ETC, "#####"), true) +
                        "<td colspan=\"7\">reference</td></tr>\n";
                continue;
            }
            if (i.Transfer == nullptr) {
                html += "<tr>" + Cell("#" + i.Text) + Cell(Before(i, &InstrumentConstants::O3ETC, "#####"), true) +
                        "<td colspan=\"7\">no pairs with the reference</td></tr>\n";
                continue;
            }
            const CalibrationPageView view = ViewNewConstants(in_.Files.NewConstants, i.Number, opt_);
            const AgreementStatistics& s = i.Transfer->Agreement.Statistics();
            // An instrument with no pairs is never marked, and its difference cells stay empty.
            const bool moved = s.Pairs > 0 && std::abs(s.MeanAfter - s.MeanBefore) > kLargeMove;
            html += std::string(moved ? "<tr class=\"moved\">" : "<tr>") + Cell("#" + i.Text) +
                    Cell(Before(i, &InstrumentConstants::O3ETC, "#####"), true) + Cell(view.NewO3ETC, true) +
                    Cell(Before(i, &InstrumentConstants::SO2ETC, "#####"), true) + Cell(view.NewSO2ETC, true) +
                    Cell(std::to_string(s.Pairs), true) + Cell(s.Pairs ? MeanAndStd(s.MeanBefore, s.StdBefore) : "", true) +
                    Cell(s.Pairs ? MeanAndStd(s.MeanAfter, s.StdAfter) : "", true) +
                    (moved ? "<td class=\"mark\">&gt; 1 %</td>" : "<td></td>") + "</tr>\n";
        }
        html += "</table>\n<p class=\"note\">Difference: the instrument's ozone less the reference's, in % of the "
                "reference's, mean \xC2\xB1 standard deviation over the pairs, with the constants the files were "
                "processed with (before) and with the new constants (after). Marked: the new constants move the "
                "instrument by more than 1 %.</p>\n";
    }

    // The file name is the instrument text and a suffix, for example "033-ozone.svg". The suffixes
    // within one instrument must differ, or a later picture would overwrite an earlier one on
    // writing. The alternative text is the chart's first title line, or its name when it has no
    // title.
    void Picture(std::string& html, const Instrument& i, const std::string& suffix, const ChartFigure& figure) {
        const std::string name = i.Text + "-" + suffix + ".svg";
        const std::string title = figure.Title.empty() ? figure.Name : figure.Title.front();
        pictures_.push_back({name, svg_.Draw(figure), title});
        html += "<img src=\"" + Escaped(name) + "\" alt=\"" + Escaped(title) + "\" width=\"760\" height=\"400\"/>\n";
    }

    // Section order: heading, facts table, transfer, lamp, sun scans, Langley, days, messages.
    // Transfer figures are drawn only when a transfer exists, which is what lets TransferFigures
    // dereference it.
    void Section(std::string& html, const Instrument& i) {
        html += "<h2 id=\"i" + Escaped(i.Text) + "\">Brewer #" + Escaped(i.Text) +
                (IsReference(i) ? " (reference)" : "") + "</h2>\n";
        html += "<table>\n";
        const auto before = in_.Steps.ConstantsBefore().find(i.Number);
        // The model row appears only when constants before exist and name a model; it is shown in
        // upper case.
        if (before != in_.Steps.ConstantsBefore().end() && !before->second.Model.Str().empty())
            html += "<tr><th>Model</th>" + Cell(UpperCaseAscii(before->second.Model.Str())) + "</tr>\n";
        html += "<tr><th>Days</th>" + Cell(DaysText(i)) + "</tr>\n";
        html += "<tr><th>Direct-sun blocks</th>" + Cell(std::to_string(DsBlocks(i)) + ", " +
                                                         std::to_string(BlocksEnteringTransfer(i)) +
                                                         " of them good enough for the transfer") + "</tr>\n";
        // The reference pairs with nobody, so it gets no tolerance or pairs row.
        if (!IsReference(i)) {
            html += "<tr><th>Pairing tolerance</th>" + Cell(std::to_string(opt_.Tolerance) + " minutes") + "</tr>\n";
            html += "<tr><th>Pairs</th>" +
                    Cell(i.Transfer != nullptr ? std::to_string(i.Transfer->Pairs) : "none") + "</tr>\n";
        }
        html += "</table>\n";
        if (i.Transfer != nullptr) TransferFigures(html, i);
        LampCharts(html, i);
        SunScans(html, i);
        LangleyPasses(html, i);
        DayTable(html, i);
        InstrumentMessages(html, i);
    }

    void TransferFigures(std::string& html, const Instrument& i) {
        html += "<h3>Constants before the transfer</h3>\n<table>\n";
        html += HeadingRow({"O3 ETC", "O3 absorption", "SO2 ETC", "O3 in SO2 abs."});
        html += "<tr>" + Cell(Before(i, &InstrumentConstants::O3ETC, "#####"), true) +
                Cell(Before(i, &InstrumentConstants::O3Abs, "0.####"), true) +
                Cell(Before(i, &InstrumentConstants::SO2ETC, "#####"), true) +
                Cell(Before(i, &InstrumentConstants::O3SO2Abs, "0.####"), true) + "</tr>\n</table>\n";
        // The very lines of the Calibration page (and of quorvane-cli process), caption and value.
        html += "<h3>The transfer's figures</h3>\n<table class=\"transfer\">\n";
        const std::string page =
            FormatCalibrationPage(ViewNewConstants(in_.Files.NewConstants, i.Number, opt_), i.Text);
        // The page's first line is skipped. Each later line is split at its first colon, and lines
        // without a colon are dropped. For example, "  O3 ETC:   1650" gives caption "O3 ETC" and
        // value "1650". A last line without a line end runs to the page's end.
        std::size_t start = page.find('\n') + 1;
        while (start < page.size()) {
            const std::size_t end = page.find('\n', start);
            const std::string line = page.substr(start, end - start);
            start = end == std::string::npos ? page.size() : end + 1;
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string caption = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
            const std::size_t value = line.find_first_not_of(' ', colon + 1);
            html += "<tr><th>" + Escaped(caption) + "</th>" +
                    Cell(value == std::string::npos ? "" : line.substr(value), true) + "</tr>\n";
        }
        html += "</table>\n";
        const TransferAgreement& agreement = i.Transfer->Agreement;
        if (const NewConstantsTable::Entry* entry = in_.Files.NewConstants.At(i.Number);
            entry != nullptr && !entry->NoStrayLightFit.empty())
            html += "<p class=\"note\">No stray-light fit: " + Escaped(entry->NoStrayLightFit) + ".</p>\n";
        // The tables above are written even without pairs; only the charts need the agreement's
        // points.
        if (agreement.Empty()) return;
        AgreementChartModel model;
        model.Show(agreement, i.Text, referenceText_);
        html += "<h3>Against the reference</h3>\n";
        Picture(html, i, "ozone", OzoneByTime(agreement, i, referenceText_));
        // Figures are picked by name, in the model's order. The report adds its own air-mass chart
        // right after the slant-ozone one, and the stray-light chart, when the model has one,
        // opens its own heading. Other figures are not drawn.
        for (const ChartFigure& figure : model.Figures()) {
            if (figure.Name == "AgreementByTime") Picture(html, i, "ratio-time", figure);
            if (figure.Name == "AgreementBySlantOzone") {
                Picture(html, i, "ratio-slant", figure);
                Picture(html, i, "ratio-mu", RatioByMu(agreement, model.Title()));
            }
            if (figure.Name == "StrayLightBySlantOzone") {
                html += "<h3>Stray light</h3>\n";
                Picture(html, i, "stray-light", figure);
            }
        }
    }

    void LampCharts(std::string& html, const Instrument& i) {
        SlTcPageModel lamp;
        // If the lamp model cannot be refreshed, or does not switch to this instrument, or has no
        // R6 points, the lamp charts are left out.
        if (!lamp.Refresh(in_.Files.Table)) return;
        lamp.SlTcSelectionChange(i.Number);
        if (lamp.Instrument() != i.Number || lamp.R6().empty()) return;
        html += "<h3>Standard lamp against temperature</h3>\n";
        for (const std::string& line : lamp.Title()) html += "<p class=\"note\">" + Escaped(line) + "</p>\n";
        const std::vector<std::string> title{"Standard lamp of Brewer #" + i.Text + " (grey: left out of the line)"};
        // The R6 and R5 charts share one title. Each has its fitted line and the measured points,
        // with the left-out points made grey.
        ChartFigure r6{"LampR6", title, "Temperature (C)", "R6", false, {}};
        r6.Series = {Line(kSlTcR6Colour, lamp.R6Fit()), Markers("R6", kSlTcR6Colour, MarkerStyle::Circle, Visible(lamp.R6()))};
        Picture(html, i, "lamp-r6", r6);
        ChartFigure r5{"LampR5", title, "Temperature (C)", "R5", false, {}};
        r5.Series = {Line(kSlTcR5Colour, lamp.R5Fit()), Markers("R5", kSlTcR5Colour, MarkerStyle::Rectangle, Visible(lamp.R5()))};
        Picture(html, i, "lamp-r5", r5);
    }

    void SunScans(std::string& html, const Instrument& i) {
        // Sun scans are drawn only when the run kept them and the scan model switches to this
        // instrument with at least one result.
        if (!in_.Run.SunScans) return;
        SunScanPageModel scans(*in_.Run.SunScans);
        if (!scans.Refresh()) return;
        scans.ScInstrNChange(i.Number);
        if (scans.Instrument() != i.Number || scans.Results().empty()) return;
        std::vector<PagePoint> points = Visible(scans.Results());
        html += "<h3>Sun scans</h3>\n";
        ChartFigure figure{"SunScans", {scans.Chart1Title()}, "Step of the peak", "Slant ozone at the peak (DU)", false, {}};
        figure.Series = {Line(kScanFitColour, scans.ResultsFit()),
                         Markers("Sun scans (grey: left out of the fit)", kScanUncorrectedColour, MarkerStyle::Circle,
                                 std::move(points))};
        Picture(html, i, "sun-scans", figure);
    }

    // The last pass of each half-day Langley regression of the instrument's days: the blocks' ozone
    // residuals against air mass in one chart, the intercept's ozone per day and half in a table.
    void LangleyPasses(std::string& html, const Instrument& i) {
        if (in_.Langley == nullptr || !in_.Langley->HasContent()) return;
        // Works on a copy, because choosing a file and a half changes the model's state and the
        // input model is const.
        LangleyPageModel model = *in_.Langley;
        const std::vector<std::string> names = model.FileNames();
        std::vector<PagePoint> morning, afternoon;
        std::string rows;
        // The passes may come in while the next file is read: the days in the order of their names.
        std::vector<std::size_t> days;
        for (std::size_t f = 0; f < names.size(); ++f)
            if (SameInstrument(InstrumentOfFile(names[f]), i.Text)) days.push_back(f);
        // Only the visiting order is sorted: ChooseFile still gets each file's position in
        // FileNames.
        std::sort(days.begin(), days.end(), [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
        for (const std::size_t f : days) {
            model.ChooseFile(static_cast<int>(f));
            std::string cells = Cell(names[f]);
            // false is the morning half and true the afternoon. The model's points are copied into
            // that half's list before the next click replaces them, and a half without points gets
            // an empty ozone cell.
            for (const bool afternoonHalf : {false, true}) {
                model.RadioButton1Click(afternoonHalf);
                const std::vector<PagePoint>& points = model.Points();
                std::vector<PagePoint>& half = afternoonHalf ? afternoon : morning;
                half.insert(half.end(), points.begin(), points.end());
                cells += Cell(points.empty() ? "" : model.MeanO3(), true) + Cell(std::to_string(points.size()), true);
            }
            rows += "<tr>" + cells + "</tr>\n";
        }
        // Without a point in either half, even the table is left out.
        if (morning.empty() && afternoon.empty()) return;
        html += "<h3>Langley passes</h3>\n<table>\n" +
                HeadingRow({"File", "Morning: ozone of the intercept (DU)", "Blocks",
                            "Afternoon: ozone of the intercept (DU)", "Blocks"}) +
                rows + "</table>\n";
        // The zero line spans the air masses of both halves together, so one line serves both
        // series.
        double lowest = HUGE_VAL, highest = -HUGE_VAL;
        for (const auto* half : {&morning, &afternoon}) {
            for (const PagePoint& p : *half) {
                lowest = std::min(lowest, p.X);
                highest = std::max(highest, p.X);
            }
        }
        ChartFigure figure{"Langley",
                           {"Langley regressions of Brewer #" + i.Text + ", last pass of each half day",
                            "Colours: the blocks' neutral-density filters"},
                           "Air mass", "Ozone residual (DU)", false, {}};
        figure.Series = {Line(kLangleyZeroLineColour, {{lowest, 0, kLangleyZeroLineColour, -1},
                                                       {highest, 0, kLangleyZeroLineColour, -1}}),
                         Markers("Morning", kBlack, MarkerStyle::Circle, Visible(std::move(morning))),
                         Markers("Afternoon", kBlack, MarkerStyle::Rectangle, Visible(std::move(afternoon)), false)};
        Picture(html, i, "langley", figure);
    }

    // Keeps the result-table rows whose first cell names a file of this instrument, under the
    // table's own heading. When none do, the section is left out.
    void DayTable(std::string& html, const Instrument& i) const {
        std::string rows;
        for (const TableRow& row : in_.Steps.Rows()) {
            if (!SameInstrument(InstrumentOfFile(row.Cell[0]), i.Text)) continue;
            rows += "<tr>";
            for (const std::string& cell : row.Cell) rows += Cell(cell);
            rows += "</tr>\n";
        }
        if (rows.empty()) return;
        const TableRow::Cells& heading = TableRow::Heading();
        html += "<h3>Days</h3>\n<table>\n" + HeadingRow({heading.begin(), heading.end()}) + rows + "</table>\n";
    }

    static std::string MessageItem(const MessageEntry& entry) {
        // The severity word is used twice, as the item's class (the style sheet colours error and
        // warning) and as its visible label. Each file is reduced to the part after its last '/';
        // a name without '/' is kept whole.
        std::string text = WhatHappened(entry);
        if (!entry.Reason.empty()) text += ": " + entry.Reason;
        std::string files;
        for (const std::string& f : entry.Files) files += (files.empty() ? "" : ", ") + f.substr(f.find_last_of('/') + 1);
        if (!files.empty()) text += " (" + files + ")";
        return "<li class=\"" + std::string(SeverityWord(entry.Level)) + "\">" + Escaped(SeverityWord(entry.Level)) +
               ": " + Escaped(text) + "</li>\n";
    }

    // A message is listed under every instrument that any of its files concerns, so one message
    // can appear in several sections. The heading is written even when there is nothing to list.
    void InstrumentMessages(std::string& html, const Instrument& i) const {
        std::string items;
        for (const MessageEntry& entry : in_.Messages) {
            const bool concerns = std::any_of(entry.Files.begin(), entry.Files.end(), [&](const std::string& f) {
                return SameInstrument(InstrumentOfFile(f), i.Text);
            });
            if (concerns) items += MessageItem(entry);
        }
        html += "<h3>Errors and warnings</h3>\n";
        html += items.empty() ? "<p class=\"note\">None.</p>\n" : "<ul class=\"messages\">\n" + items + "</ul>\n";
    }

    // Lists messages with no file, or no file that names any instrument. A message that names an
    // instrument absent from the report is listed neither here nor in any section.
    void RunMessages(std::string& html) const {
        std::string items;
        for (const MessageEntry& entry : in_.Messages) {
            const bool anyInstrument = std::any_of(entry.Files.begin(), entry.Files.end(),
                                                   [](const std::string& f) { return !InstrumentOfFile(f).empty(); });
            if (!anyInstrument) items += MessageItem(entry);
        }
        html += "<h2 id=\"messages\">Messages of the run</h2>\n";
        html += items.empty() ? "<p class=\"note\">None besides those of the instruments.</p>\n"
                              : "<ul class=\"messages\">\n" + items + "</ul>\n";
    }

    // in_ and opt_ refer into the caller's input, which must outlive the builder.
    const CampaignReportInput& in_;
    const Options& opt_;
    std::string referenceText_;
    std::vector<Instrument> instruments_;
    std::vector<ReportPicture> pictures_;
    // One chart drawer serves every picture of the report.
    SvgChart svg_;
};

}  // namespace

// The whole page and its pictures are built at construction, so Html and Pictures only return what
// is stored.
CampaignReport::CampaignReport(const CampaignReportInput& input) { ReportBuilder(input).Build(html_, pictures_); }

std::vector<std::string> CampaignReport::Write(const std::string& directory) const {
    // A slash is added unless the directory is empty or already ends with one. An empty directory
    // leaves the names as they are, relative to the working directory.
    const std::string base = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    std::vector<std::string> written;
    // The pictures are written before the page, and each file is replaced whole on Commit. If a
    // later write throws, the files already committed stay replaced.
    for (const ReportPicture& picture : pictures_) {
        FileReplacement file(base + picture.FileName, SyncToDisk::No);
        file.Write(picture.Svg);
        file.Commit();
        written.push_back(file.Path());
    }
    // The index is written last, so it is replaced only after all its pictures; its path ends the
    // returned list.
    FileReplacement index(base + kIndexName, SyncToDisk::No);
    index.Write(html_);
    index.Commit();
    written.push_back(index.Path());
    return written;
}

}  // namespace quorvane
