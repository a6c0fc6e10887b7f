// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli report: the campaign report's page and pictures, its transfer figures against those
// quorvane-cli process prints, on a simulated campaign and on the El Arenosillo 2019 campaign.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../core/XmlWellFormed.h"
#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;
using quorvane::testing_support::XmlProblem;

// The section of one instrument: from its heading to the next level-2 heading.
std::string SectionOf(const std::string& html, const std::string& instrument) {
    const std::size_t start = html.find("<h2 id=\"i" + instrument + "\"");
    if (start == std::string::npos) return "";
    return html.substr(start, html.find("<h2", start + 3) - start);
}

// The rows of the section's table of transfer figures, caption to value.
std::map<std::string, std::string> TransferTable(const std::string& section) {
    std::map<std::string, std::string> rows;
    const std::size_t start = section.find("<table class=\"transfer\">");
    if (start == std::string::npos) return rows;
    const std::string table = section.substr(start, section.find("</table>", start) - start);
    const std::regex row("<tr><th>([^<]*)</th><td class=\"n\">([^<]*)</td></tr>");
    for (std::sregex_iterator m(table.begin(), table.end(), row), end; m != end; ++m) rows[(*m)[1]] = (*m)[2];
    return rows;
}

std::vector<std::string> Pictures(const std::string& html) {
    std::vector<std::string> names;
    const std::regex img("<img src=\"([^\"]*)\"");
    for (std::sregex_iterator m(html.begin(), html.end(), img), end; m != end; ++m) names.push_back((*m)[1]);
    return names;
}

class ReportCliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    std::string Run(const std::string& arguments, int& status, bool withErrors = false) const {
        const CommandResult result = RunCommand(CliCommand("--settings " + Quoted((dir_ / "Quorvane.ini").string()) +
                                                           " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null")));
        status = result.status;
        return result.output;
    }
    std::string Path(const std::string& name) const { return Quoted((dir_ / name).string()); }

    // The report's page is well-formed, self-contained and plain; each picture it shows exists
    // beside it, is a well-formed SVG and not empty. Returns the page.
    std::string CheckedPage(const fs::path& report) const {
        const std::string html = ReadFile(report / "index.html");
        EXPECT_EQ(XmlProblem(html), "");
        EXPECT_EQ(html.find("<script"), std::string::npos);
        EXPECT_EQ(html.find("src=\"http"), std::string::npos);
        EXPECT_EQ(html.find("href=\"http"), std::string::npos);
        EXPECT_EQ(html.find("<link"), std::string::npos);
        const std::size_t style = html.find("</style>") - html.find("<style>");
        EXPECT_LT(style, 4096u);
        const std::vector<std::string> pictures = Pictures(html);
        EXPECT_FALSE(pictures.empty());
        for (const std::string& name : pictures) {
            EXPECT_EQ(name.find('/'), std::string::npos) << name;
            EXPECT_TRUE(fs::exists(report / name)) << name;
            if (!fs::exists(report / name)) continue;
            EXPECT_GT(fs::file_size(report / name), 500u) << name;
            EXPECT_EQ(XmlProblem(ReadFile(report / name)), "") << name;
        }
        return html;
    }

    const TemporaryDirectory temporary_{"quorvane-report-cli"};
    const fs::path dir_ = temporary_.Path();
};

// A simulated campaign: the double #100 as the reference, the single #200 with stray light and the
// double #300 with an ozone ETC 40 above the one it carries, three days; and a damaged file of #300.
TEST_F(ReportCliTest, SimulatedCampaignGetsASectionPerInstrumentWithTheFiguresProcessPrints) {
    int status = -1;
    for (const char* day : {"2019-06-20", "2019-06-21", "2019-06-22"}) {
        for (const char* instrument : {"100 --model mkiii --seed 3", "200 --model mkii --seed 5 --stray-light=-80,3.5",
                                       "300 --model mkiii --seed 7 --etc-offset 40 0"}) {
            Run(std::string("simulate --station Sim --latitude 37.1 --longitude 6.73 --pressure 1000 --ozone 420 ") +
                    "--noise 0.1 --output " + Path("data") + " --date " + day + " --instrument " + instrument,
                status);
            ASSERT_EQ(status, 0) << instrument;
        }
    }
    std::ofstream(dir_ / "data" / "b17519.300") << "not a B-file <&>\n";

    const std::string settings = "--set Recalculate=1 --set DoNotChangeAbs=1 --set ETCs=1 ";
    const std::string out = Run(settings + "report --quiet --reference 100 --output " + Path("report") + " " +
                                    Path("data"),
                                status, true);
    EXPECT_EQ(status, 1) << out;  // the damaged file failed; the report is written all the same
    EXPECT_NE(out.find("Report: " + (dir_ / "report" / "index.html").string() + " ("), std::string::npos) << out;
    const std::string html = CheckedPage(dir_ / "report");

    const std::string printed = Run(settings + "--set TransferCalibration=1 --set ReferenceInstrN=100 process --quiet "
                                               "--output " + Path("out") + " " + Path("data"),
                                    status);
    const auto pages = PrintedPages(printed);
    for (const char* instrument : {"200", "300"}) {
        const std::string section = SectionOf(html, instrument);
        ASSERT_FALSE(section.empty()) << instrument;
        ASSERT_TRUE(pages.count(instrument)) << printed;
        EXPECT_EQ(TransferTable(section), pages.at(instrument)) << instrument;
        EXPECT_NE(section.find("src=\"" + std::string(instrument) + "-ratio-slant.svg\""), std::string::npos);
        EXPECT_NE(section.find("src=\"" + std::string(instrument) + "-ozone.svg\""), std::string::npos);
    }
    ASSERT_FALSE(SectionOf(html, "100").empty());
    EXPECT_NE(SectionOf(html, "100").find("(reference)"), std::string::npos);
    EXPECT_NE(SectionOf(html, "100").find("<tr><th>Model</th><td>MKIII</td></tr>"), std::string::npos);
    EXPECT_NE(SectionOf(html, "200").find("<tr><th>Model</th><td>MKII</td></tr>"), std::string::npos);
    // Only the single has the stray-light chart, after its fitted a, b.
    EXPECT_NE(SectionOf(html, "200").find("<th>Stray light a, b</th>"), std::string::npos);
    EXPECT_NE(SectionOf(html, "200").find("src=\"200-stray-light.svg\""), std::string::npos);
    EXPECT_EQ(html.find("300-stray-light.svg"), std::string::npos);
    const std::string stray = ReadFile(dir_ / "report" / "200-stray-light.svg");
    EXPECT_NE(stray.find("Stray light of Brewer #200: a = " + Split(pages.at("200").at("Stray light a, b"), ' ')[0]),
              std::string::npos);
    EXPECT_NE(stray.find("With the stray-light correction"), std::string::npos);

    // #300 read 40 units of ETC low: over 1 % before, marked in the summary.
    const std::string summary = html.substr(html.find("id=\"summary\""), html.find("id=\"i100\"") - html.find("id=\"summary\""));
    EXPECT_NE(summary.find("<tr class=\"moved\"><td>#300</td>"), std::string::npos) << summary;
    EXPECT_NE(summary.find("<td colspan=\"7\">reference</td>"), std::string::npos);

    // The damaged file is listed under its instrument with the reason, escaped; and its table row too.
    const std::string section300 = SectionOf(html, "300");
    EXPECT_NE(section300.find("<li class=\"error\">error: B-file not processed"), std::string::npos) << section300;
    EXPECT_NE(section300.find("<td>b17519.300</td><td>failed: "), std::string::npos) << section300;
    EXPECT_EQ(SectionOf(html, "200").find("B-file not processed"), std::string::npos);
    // Three days of the instrument in its day table.
    const std::string days300 = section300.substr(section300.find("<h3>Days</h3>"));
    const std::regex dayRow("<td>b17[123]19\\.300</td>");
    EXPECT_EQ(std::distance(std::sregex_iterator(days300.begin(), days300.end(), dayRow), std::sregex_iterator()), 3);
    // With ETCs the half-day Langley passes of each day, in the order of the days.
    const std::string section200 = SectionOf(html, "200");
    const std::size_t langley = section200.find("<h3>Langley passes</h3>");
    ASSERT_NE(langley, std::string::npos);
    const std::size_t day171 = section200.find("<td>b17119.200</td>", langley);
    EXPECT_NE(day171, std::string::npos);
    EXPECT_LT(day171, section200.find("<td>b17319.200</td>", langley));
    EXPECT_NE(section200.find("src=\"200-langley.svg\""), std::string::npos);

    // The result files of the run go into the report's own directory.
    EXPECT_TRUE(fs::is_directory(dir_ / "report" / "results"));
}

TEST_F(ReportCliTest, UsageErrorsAreFoundBeforeAnythingIsProcessed) {
    int status = -1;
    std::ofstream(dir_ / "file") << "x";
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"report --reference x186 --output OUT data", "--reference x186: an instrument number is wanted"},
        {"report --reference 186 --output FILE data", "--output"},
        {"report --output OUT data", "--reference is required"},
    };
    for (const Case& c : cases) {
        std::string arguments = c.arguments;
        arguments = std::regex_replace(arguments, std::regex("OUT"), Path("out"));
        arguments = std::regex_replace(arguments, std::regex("FILE"), Path("file"));
        const std::string out = Run(arguments, status, true);
        EXPECT_EQ(status, 2) << c.arguments << "\n" << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    EXPECT_FALSE(fs::exists(dir_ / "out" / "index.html"));
}

// El Arenosillo 2019, #186 the reference of #033, #117 and #151: every instrument has its section
// and its figures are those quorvane-cli process prints.
TEST_F(ReportCliTest, Arenosillo2019CampaignReport) {
    const fs::path campaign = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019";
    if (!fs::exists(campaign)) GTEST_SKIP() << "no corpus at " << campaign;
    std::string dirs;
    for (const char* instrument : {"033", "117", "151", "186"}) dirs += " " + Quoted((campaign / instrument).string());
    int status = -1;
    const std::string out =
        Run("--set Recalculate=1 report --quiet --reference 186 --output " + Path("report") + dirs, status);
    ASSERT_EQ(status, 0) << out;
    const std::string html = CheckedPage(dir_ / "report");
    const std::string printed = Run("--set Recalculate=1 --set TransferCalibration=1 --set ReferenceInstrN=186 "
                                    "process --quiet --output " + Path("out") + dirs,
                                    status);
    ASSERT_EQ(status, 0);
    const auto pages = PrintedPages(printed);
    ASSERT_FALSE(SectionOf(html, "186").empty());
    for (const char* instrument : {"033", "117", "151"}) {
        const std::string section = SectionOf(html, instrument);
        ASSERT_FALSE(section.empty()) << instrument;
        ASSERT_TRUE(pages.count(instrument)) << printed;
        EXPECT_EQ(TransferTable(section), pages.at(instrument)) << instrument;
        EXPECT_NE(section.find("-stray-light.svg\""), std::string::npos) << instrument;
        EXPECT_NE(section.find("-lamp-r6.svg\""), std::string::npos) << instrument;
        EXPECT_TRUE(std::regex_search(html, std::regex("<tr( class=\"moved\")?><td>#" + std::string(instrument) + "</td>")))
            << instrument;
    }
}

}  // namespace
