// SPDX-License-Identifier: GPL-3.0-or-later
#include "WoudcFileValidator.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace quorvane::woudc_testing {

namespace {

// Collects violation texts in the order they are found; Check adds its text only when the
// condition is false, so each caller states its rule positively.
struct Violations {
    std::vector<std::string> List;
    void Add(const std::string& text) { List.push_back(text); }
    void Check(bool ok, const std::string& text) {
        if (!ok) Add(text);
    }
};

// The nine tables a TotalOzone file must have, in this order, each with its exact header;
// TIMESTAMP appears twice, before DAILY and before MONTHLY, so the checks address tables by
// position rather than by name.
const std::vector<std::pair<std::string, std::string>>& ExpectedTables() {
    static const std::vector<std::pair<std::string, std::string>> tables{
        {"CONTENT", "Class,Category,Level,Form"},
        {"DATA_GENERATION", "Date,Agency,Version,ScientificAuthority"},
        {"PLATFORM", "Type,ID,Name,Country,GAW_ID"},
        {"INSTRUMENT", "Name,Model,Number"},
        {"LOCATION", "Latitude,Longitude,Height"},
        {"TIMESTAMP", "UTCOffset,Date,Time"},
        {"DAILY", "Date,WLCode,ObsCode,ColumnO3,StdDevO3,UTC_Begin,UTC_End,UTC_Mean,nObs,mMu,ColumnSO2"},
        {"TIMESTAMP", "UTCOffset,Date,Time"},
        {"MONTHLY", "Date,ColumnO3,StdDevO3,Npts"},
    };
    return tables;
}

// Decodes code points one by one; false at the first malformed, overlong or surrogate sequence.
bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three; any other lead, such as a lone 10xxxxxx byte, fails.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) return false;
        // The whole sequence must fit in the text: a two-byte lead at the last index has i + 1
        // equal to the size, so it fails before anything is read past the end.
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()) return false;
        // The lead keeps only its payload bits: 0x3F >> 1 is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point each length may encode; C0 80, for example, decodes to 0, which
        // is below 0x80 and is refused as overlong.
        static const std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Splits at LF only; a last line without LF is still returned and a trailing LF adds no empty
// line, so "a\nb\n" gives two lines and an empty text none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// CSV fields with double-quoted fields ("" inside for a quote).
std::vector<std::string> Fields(const std::string& line) {
    // Starts with one empty field, so an empty line gives one empty field and "a,,b" gives three;
    // commas inside quotes stay text, and a quote within an unquoted field starts quoting there.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Requires the whole text to match; the pattern is compiled anew on each call.
bool Matches(const std::string& text, const char* pattern) { return std::regex_match(text, std::regex(pattern)); }

bool IsDate(const std::string& text) {
    // 2024-02-30 passes the pattern but not the table of days; 2023-02-29 passes the table but
    // fails the leap-year test below.
    if (!Matches(text, R"(\d{4}-\d{2}-\d{2})")) return false;
    const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2)), day = std::stoi(text.substr(8, 2));
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

// A plain decimal with an optional minus: "-3.5" passes, while "+3", "1e3" and ".5" do not.
bool IsNumber(const std::string& text) { return Matches(text, R"(-?\d+(\.\d+)?)"); }

// The layout: comments skipped, a #NAME line, its header right below, its rows, one blank line
// between tables, none anywhere else.
void CheckLayout(const std::string& text, Violations& v) {
    v.Check(IsUtf8(text), "the text is not UTF-8");
    v.Check(!text.starts_with("\xEF\xBB\xBF"), "the file starts with a byte-order mark");
    v.Check(text.find('\r') == std::string::npos, "a line ends with CR: lines end with LF alone");
    v.Check(!text.empty() && text.back() == '\n', "the last line does not end with LF");
    // Lines starting with '*' are comments and are dropped before the walk, so a comment between
    // tables counts neither as a blank line nor as a row.
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(text)) {
        if (!line.starts_with('*')) lines.push_back(line);
    }
    // After a #NAME line comes its header, then rows until a single blank line and the next #NAME
    // line.
    enum class Expect { Name, Header, Row } expect = Expect::Name;
    bool blankSeen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "line \"" + line + "\"";
        if (line.empty()) {
            // A blank line is only allowed in the row state and never twice in a row, so a blank
            // right after a #NAME or a header-less table is reported, naming the line that
            // follows.
            v.Check(expect == Expect::Row && !blankSeen, "a blank line where none belongs (before " +
                                                              (i + 1 < lines.size() ? lines[i + 1] : "the end") + ")");
            blankSeen = true;
            continue;
        }
        switch (expect) {
            case Expect::Name:
                v.Check(line.starts_with('#'), where + " stands where a #TABLE line belongs");
                expect = Expect::Header;
                break;
            case Expect::Header:
                v.Check(!line.starts_with('#'), where + ": a table name without a header line");
                v.Check(!line.ends_with(','), where + ": a header line ends with a comma");
                expect = Expect::Row;
                break;
            case Expect::Row:
                if (line.starts_with('#')) {
                    // blankSeen is reset after every non-blank line, so only the line just before
                    // a new #NAME counts as its separating blank.
                    v.Check(blankSeen, where + " follows its previous table without a blank line");
                    expect = Expect::Header;
                } else {
                    v.Check(!blankSeen, where + ": a row after a blank line");
                }
                break;
        }
        blankSeen = false;
    }
    // Still set at the end when the last kept line was blank.
    v.Check(!blankSeen, "the file ends with a blank line");
}

// Every row must have as many fields as its header; the content checks skip or read "" from rows
// of other widths, so wrong widths are reported here.
void CheckRowSizes(const std::vector<ExtCsvTable>& tables, Violations& v) {
    for (const ExtCsvTable& table : tables) {
        for (const auto& row : table.Rows) {
            v.Check(row.size() == table.Header.size(),
                    "#" + table.Name + ": a row of " + std::to_string(row.size()) + " fields under a header of " +
                        std::to_string(table.Header.size()));
        }
    }
}

// The field of the table's only row; "" when there is none.
std::string Field(const ExtCsvTable& table, std::size_t column) {
    // Reads only the first row; a missing row or column gives "", which every caller's check then
    // refuses.
    return !table.Rows.empty() && column < table.Rows[0].size() ? table.Rows[0][column] : std::string();
}

// Non-numbers become NaN, and every comparison with NaN is false, so range checks such as Value(x)
// <= 24 fail for them.
double Value(const std::string& text) { return IsNumber(text) ? std::stod(text) : NAN; }

void CheckDaily(const ExtCsvTable& daily, Violations& v) {
    v.Check(!daily.Rows.empty(), "#DAILY has no rows");
    std::string previous;
    for (const auto& row : daily.Rows) {
        // Rows of another width were already reported by CheckRowSizes and are skipped so the
        // indexing below stays in range.
        if (row.size() != 11) continue;
        const std::string where = "#DAILY " + row[0] + ": ";
        v.Check(IsDate(row[0]), where + "no date YYYY-MM-DD");
        // YYYY-MM-DD strings sort like their dates, so string comparison gives date order, and
        // strictly greater also refuses a repeated day.
        v.Check(previous.empty() || row[0] > previous, where + "dates are not ascending and unique");
        // The first seven characters are year and month; comparing each row with the one before
        // keeps every day in one month.
        v.Check(previous.empty() || row[0].substr(0, 7) == previous.substr(0, 7), where + "another month");
        previous = row[0];
        v.Check(row[1] == "9", where + "WLCode is not 9");
        v.Check(row[2] == "DS" || row[2] == "ZS", where + "ObsCode is neither DS nor ZS");
        v.Check(Matches(row[3], R"(\d+\.\d)") && Value(row[3]) >= 100 && Value(row[3]) <= 700,
                where + "ColumnO3 '" + row[3] + "' is no value 100..700 DU with one decimal");
        v.Check(Matches(row[4], R"(\d+\.\d)"), where + "StdDevO3 '" + row[4] + "' is no value with one decimal");
        for (int c = 5; c <= 7; ++c) {
            v.Check(Matches(row[static_cast<std::size_t>(c)], R"(\d{1,2}\.\d{2})") &&
                        Value(row[static_cast<std::size_t>(c)]) <= 24,
                    where + daily.Header[static_cast<std::size_t>(c)] + " is no hour 0..24 with two decimals");
        }
        // Begin, mean and end as hours, for example 6.10, 12.35 and 18.40; an unparsable field
        // makes this check fail through NaN.
        v.Check(Value(row[5]) <= Value(row[7]) && Value(row[7]) <= Value(row[6]),
                where + "UTC_Mean does not lie between UTC_Begin and UTC_End");
        v.Check(Matches(row[8], R"([1-9]\d*)"), where + "nObs is no positive whole number");
        v.Check(Matches(row[9], R"(\d+\.\d{3})") && Value(row[9]) >= 1, where + "mMu is no air mass >= 1 with three decimals");
        // "-0.0" matches the pattern but is refused on its own.
        v.Check(Matches(row[10], R"(-?\d+\.\d)") && row[10] != "-0.0", where + "ColumnSO2 is no value with one decimal");
    }
}

// MONTHLY from the daily values as printed: their mean and sample standard deviation to 0.1.
void CheckMonthly(const ExtCsvTable& monthly, const ExtCsvTable& daily, Violations& v) {
    // Skips when the first daily row is malformed; a later malformed row adds NaN, which makes the
    // mean and deviation NaN so both value checks fail.
    if (daily.Rows.empty() || daily.Rows[0].size() != 11) return;
    std::vector<double> ozone;
    for (const auto& row : daily.Rows) ozone.push_back(Value(row.size() == 11 ? row[3] : ""));
    const double n = static_cast<double>(ozone.size());
    double sum = 0;
    for (double x : ozone) sum += x;
    const double mean = sum / n;
    double squares = 0;
    for (double x : ozone) squares += (x - mean) * (x - mean);
    // Divides by n - 1; a single day gives a deviation of 0. Printed days 300.0, 302.0 and 304.0
    // give mean 302.0, squares 4 + 0 + 4 = 8, 8 / 2 = 4 and a deviation of 2.0, with Npts 3.
    const double std = ozone.size() > 1 ? std::sqrt(squares / (n - 1)) : 0;
    // A printed value rounded to 0.1 may lie up to 0.05 from the exact one; the tiny margin keeps
    // floating-point error at exactly 0.05 from failing.
    const double halfTenth = 0.05 + 1e-9;
    v.Check(Field(monthly, 0) == daily.Rows.front()[0], "#MONTHLY Date is not the first DAILY date");
    v.Check(Matches(Field(monthly, 1), R"(\d+\.\d)") && std::fabs(Value(Field(monthly, 1)) - mean) <= halfTenth,
            "#MONTHLY ColumnO3 " + Field(monthly, 1) + " is not the mean of the printed daily values, to 0.1");
    v.Check(Matches(Field(monthly, 2), R"(\d+\.\d)") && std::fabs(Value(Field(monthly, 2)) - std) <= halfTenth,
            "#MONTHLY StdDevO3 " + Field(monthly, 2) + " is not their sample standard deviation, to 0.1");
    v.Check(Field(monthly, 3) == std::to_string(ozone.size()), "#MONTHLY Npts is not the number of days");
}

// Called only after the nine tables were confirmed in the expected order, so t[0] to t[8] index
// them by position.
void CheckContent(const std::vector<ExtCsvTable>& t, const std::string& fileName, Violations& v) {
    v.Check(t[0].Rows.size() == 1 && t[0].Rows[0] == std::vector<std::string>{"WOUDC", "TotalOzone", "1.0", "1"},
            "#CONTENT is not WOUDC,TotalOzone,1.0,1");
    // Every table except DAILY, index 6, must hold exactly one row.
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u}) {
        v.Check(t[i].Rows.size() == 1, "#" + t[i].Name + " has " + std::to_string(t[i].Rows.size()) + " rows, not 1");
    }
    const ExtCsvTable& daily = t[6];
    // Requires the first and last daily rows to be of full width; otherwise first and last stay
    // empty and the checks that use them fail.
    const bool haveDays = !daily.Rows.empty() && daily.Rows.front().size() == 11 && daily.Rows.back().size() == 11;
    const std::string first = haveDays ? daily.Rows.front()[0] : "";
    const std::string last = haveDays ? daily.Rows.back()[0] : "";

    // Compared as strings, which orders YYYY-MM-DD dates correctly.
    v.Check(IsDate(Field(t[1], 0)) && Field(t[1], 0) >= last, "#DATA_GENERATION Date is no date on or after the data");
    v.Check(!Field(t[1], 1).empty(), "#DATA_GENERATION has no Agency");
    v.Check(Matches(Field(t[1], 2), R"(\d+\.\d+)"), "#DATA_GENERATION Version is not major.minor");

    v.Check(Field(t[2], 0) == "STN", "#PLATFORM Type is not STN");
    v.Check(Matches(Field(t[2], 1), R"(\d{3})"), "#PLATFORM ID is not three digits");
    v.Check(!Field(t[2], 2).empty(), "#PLATFORM has no Name");
    v.Check(Matches(Field(t[2], 3), "[A-Z]{3}"), "#PLATFORM Country is no ISO 3166 alpha-3 code");

    v.Check(Field(t[3], 0) == "Brewer", "#INSTRUMENT Name is not Brewer");
    v.Check(Matches(Field(t[3], 1), "MKII|MKIII|MKIV|MKV"), "#INSTRUMENT Model is no Brewer model");
    v.Check(Matches(Field(t[3], 2), R"(\d{3})"), "#INSTRUMENT Number is not three digits");

    // A non-number gives NaN, for which fabs(...) <= 90 is false.
    v.Check(std::fabs(Value(Field(t[4], 0))) <= 90, "#LOCATION Latitude is no number -90..90");
    v.Check(std::fabs(Value(Field(t[4], 1))) <= 180, "#LOCATION Longitude is no number -180..180");
    v.Check(IsNumber(Field(t[4], 2)), "#LOCATION Height is no number");

    // Each timestamp has a zero UTC offset, a day and an empty Time field.
    const std::vector<std::string> firstStamp{"+00:00:00", first, ""}, lastStamp{"+00:00:00", last, ""};
    v.Check(!t[5].Rows.empty() && t[5].Rows[0] == firstStamp, "the first #TIMESTAMP is not +00:00:00,{first day},");
    v.Check(!t[7].Rows.empty() && t[7].Rows[0] == lastStamp, "the second #TIMESTAMP is not +00:00:00,{last day},");

    CheckDaily(daily, v);
    CheckMonthly(t[8], daily, v);

    std::string agency = Field(t[1], 1);
    // Spaces in the agency become hyphens in the expected file name.
    for (char& c : agency) c = c == ' ' ? '-' : c;
    // A first day of 2024-06-20, model MKIII, number 301 and agency "Agency" give
    // 20240620.Brewer.MKIII.301.Agency.csv.
    const std::string expectedName = first.substr(0, 4) + first.substr(5, 2) + first.substr(8, 2) + ".Brewer." +
                                     Field(t[3], 1) + "." + Field(t[3], 2) + "." + agency + ".csv";
    v.Check(haveDays && fileName == expectedName, "the file name " + fileName + " is not " + expectedName);
}

}  // namespace

// Blank and '*' lines are skipped; each # line opens a table named by the rest of the line, the
// next line becomes its header and later lines its rows; lines before the first # line are
// dropped.
std::vector<ExtCsvTable> ParseExtCsv(const std::string& text) {
    std::vector<ExtCsvTable> tables;
    bool headerNext = false;
    for (const std::string& line : SplitLines(text)) {
        if (line.empty() || line.starts_with('*')) continue;
        if (line.starts_with('#')) {
            tables.push_back({line.substr(1), {}, {}});
            headerNext = true;
        } else if (!tables.empty() && headerNext) {
            tables.back().Header = Fields(line);
            headerNext = false;
        } else if (!tables.empty()) {
            tables.back().Rows.push_back(Fields(line));
        }
    }
    return tables;
}

// Returns the table with that name at index which among its namesakes, so which 1 for TIMESTAMP
// gives the one before MONTHLY; throws out_of_range when there are fewer.
const ExtCsvTable& TableNamed(const std::vector<ExtCsvTable>& tables, const std::string& name, int which) {
    for (const ExtCsvTable& table : tables) {
        if (table.Name == name && which-- == 0) return table;
    }
    throw std::out_of_range("no table #" + name);
}

// Layout is checked on the raw text; if the tables are not the nine expected in order, only the
// layout findings and the list of names found are returned, because the later checks index the
// tables by position.
std::vector<std::string> WoudcViolations(const std::string& fileName, const std::string& text) {
    Violations v;
    CheckLayout(text, v);
    const std::vector<ExtCsvTable> tables = ParseExtCsv(text);
    const auto& expected = ExpectedTables();
    bool tablesInOrder = tables.size() == expected.size();
    for (std::size_t i = 0; tablesInOrder && i < tables.size(); ++i) tablesInOrder = tables[i].Name == expected[i].first;
    if (!tablesInOrder) {
        std::string names;
        for (const ExtCsvTable& table : tables) names += " #" + table.Name;
        v.Add("the tables are not CONTENT, DATA_GENERATION, PLATFORM, INSTRUMENT, LOCATION, TIMESTAMP, DAILY, "
              "TIMESTAMP, MONTHLY in this order but" + names);
        return v.List;
    }
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::string header;
        // Rejoined with commas, so quoting in the header is lost and the columns are compared by
        // content.
        for (const std::string& column : tables[i].Header) header += (header.empty() ? "" : ",") + column;
        v.Check(header == expected[i].second, "#" + tables[i].Name + " header is '" + header + "', not '" +
                                                  expected[i].second + "'");
    }
    CheckRowSizes(tables, v);
    CheckContent(tables, fileName, v);
    return v.List;
}

std::string WoudcFileViolations(const std::filesystem::path& path) {
    // Reads in binary so CR bytes reach the layout check; returns "" when nothing is wrong,
    // otherwise one line per violation, and the last part of the path is checked as the expected
    // file name.
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path.string();
    std::ostringstream text;
    text << in.rdbuf();
    std::string joined;
    for (const std::string& violation : WoudcViolations(path.filename().string(), text.str())) {
        joined += violation + "\n";
    }
    return joined;
}

}  // namespace quorvane::woudc_testing
