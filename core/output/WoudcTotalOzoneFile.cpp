// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WoudcTotalOzoneFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "common/TextFormat.h"
#include "common/Version.h"
#include "output/WoudcStation.h"
#include "output/WoudcText.h"

namespace quorvane {

namespace {

// A value printed with one decimal, in tenths ("312.3" -> 3123).
std::int64_t TenthsOf(const std::string& printed) { return std::llround(std::strtod(printed.c_str(), nullptr) * 10); }

// Meant for tenths of at least 0: 3123 gives "312.3".
std::string PrintedTenths(std::int64_t tenths) {
    return StringPrintf("%lld.%lld", static_cast<long long>(tenths / 10), static_cast<long long>(tenths % 10));
}

// round(sum / n) half up, for a positive sum.
std::int64_t RoundedQuotient(std::int64_t sum, std::int64_t n) { return (2 * sum + n) / (2 * n); }

// The sample standard deviation sqrt(numerator / denominator), rounded half up to a whole number,
// decided in integers so that a value exactly halfway rounds up on every machine.
std::int64_t RoundedSquareRoot(std::int64_t numerator, std::int64_t denominator) {
    // Starts from a floating estimate and then corrects it in integers. For 25/4 (6.25, whose root
    // 2.5 lies exactly halfway) the estimate is 3, and neither loop moves it, so the halfway value
    // rounds up.
    auto root = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(numerator) / denominator)));
    // root is right when (2 root - 1)^2 / 4 <= numerator / denominator < (2 root + 1)^2 / 4.
    while ((2 * root + 1) * (2 * root + 1) * denominator <= 4 * numerator) ++root;
    while (root > 0 && (2 * root - 1) * (2 * root - 1) * denominator > 4 * numerator) --root;
    return root;
}

// Each table is "#NAME", its header line and one line per row, each ending in a newline.
std::string Table(const char* name, const char* header, const std::vector<std::string>& rows) {
    std::string text = std::string("#") + name + "\n" + header + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// Fields are joined by commas and empty fields are kept: {"STN", "", "X"} gives "STN,,X".
std::string Joined(std::initializer_list<std::string> fields) {
    std::string row;
    for (const std::string& field : fields) {
        if (!row.empty() || &field != fields.begin()) row += ',';
        row += CsvField(field);
    }
    return row;
}

// The UTC offset is zero, and the time field is left empty.
std::string Timestamp(const DateParts& date) { return Table("TIMESTAMP", "UTCOffset,Date,Time", {"+00:00:00," + IsoDate(date) + ","}); }

bool Earlier(const DateParts& a, const DateParts& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

}  // namespace

WoudcMonthly WoudcMonthly::Of(const std::vector<WoudcDaily>& days) {
    WoudcMonthly monthly;
    monthly.Npts = static_cast<int>(days.size());
    // No days give Npts 0 with the default date and values.
    if (days.empty()) return monthly;
    monthly.Date = days.front().Date;
    std::int64_t sum = 0;
    std::int64_t squares = 0;
    for (const WoudcDaily& day : days) {
        // Each value is rounded the way the daily rows print it, so the monthly figures follow
        // from the printed rows. Days 300.04 and 301.06 count as 3000 and 3011 tenths.
        const std::int64_t tenths = TenthsOf(StringPrintf("%.1f", day.ColumnO3));
        sum += tenths;
        squares += tenths * tenths;
    }
    const std::int64_t n = monthly.Npts;
    monthly.ColumnO3 = PrintedTenths(RoundedQuotient(sum, n));
    // Sample variance in tenths squared: (n sum(t^2) - sum(t)^2) / (n (n - 1)).
    monthly.StdDevO3 = n < 2 ? "0.0" : PrintedTenths(RoundedSquareRoot(n * squares - sum * sum, n * (n - 1)));
    return monthly;
}

// The name begins with the first day's date in eight digits, which SameMonthFiles relies on.
// Blanks and slashes in the whole name, agency included, become '-'. Days must not be empty.
std::string WoudcTotalOzoneFile::FileName(const WoudcStation& station) const {
    const DateParts& first = Days.front().Date;
    return FileNamePiece(StringPrintf("%04d%02d%02d.Brewer.%s.%03d.", first.year, first.month, first.day,
                                      Model.c_str(), Instrument) +
                         WoudcText(station.Agency)) +
           ".csv";
}

std::string WoudcTotalOzoneFile::Text(const WoudcStation& station, DateParts writtenOn, bool recalculated) const {
    const DateParts& first = Days.front().Date;
    const DateParts& last = Days.back().Date;
    // A writing date before the last observed day is moved forward to that day.
    if (Earlier(writtenOn, last)) writtenOn = last;
    std::vector<std::string> daily;
    for (const WoudcDaily& day : Days) daily.push_back(day.Row());
    const WoudcMonthly monthly = WoudcMonthly::Of(Days);

    // The tables appear in this fixed order. LOCATION writes the header's longitude negated and a
    // height of 0 when none is set, and the DAILY table sits between the TIMESTAMPs of the first
    // and last day.
    const std::vector<std::string> tables{
        Table("CONTENT", "Class,Category,Level,Form", {"WOUDC,TotalOzone,1.0,1"}),
        Table("DATA_GENERATION", "Date,Agency,Version,ScientificAuthority",
              {Joined({IsoDate(writtenOn), WoudcText(station.Agency), station.Version,
                       WoudcText(station.ScientificAuthority)})}),
        Table("PLATFORM", "Type,ID,Name,Country,GAW_ID",
              {Joined({"STN", StringPrintf("%03d", station.StationId), WoudcText(StationName), station.Country,
                       WoudcText(station.GawId)})}),
        Table("INSTRUMENT", "Name,Model,Number", {Joined({"Brewer", Model, StringPrintf("%03d", Instrument)})}),
        Table("LOCATION", "Latitude,Longitude,Height",
              {Joined({ShortestNumber(Latitude), ShortestNumber(-Longitude), ShortestNumber(station.Height.value_or(0))})}),
        Timestamp(first),
        Table("DAILY", "Date,WLCode,ObsCode,ColumnO3,StdDevO3,UTC_Begin,UTC_End,UTC_Mean,nObs,mMu,ColumnSO2", daily),
        Timestamp(last),
        Table("MONTHLY", "Date,ColumnO3,StdDevO3,Npts",
              {Joined({IsoDate(monthly.Date), monthly.ColumnO3, monthly.StdDevO3, std::to_string(monthly.Npts)})}),
    };
    // The file opens with a '*' comment line telling whether the values were recalculated.
    std::string text = StringPrintf("* Daily total ozone of Brewer #%03d %s, written by Quorvane %s\n", Instrument,
                                    recalculated ? "recalculated from its B-files" : "as its B-files give it",
                                    ProgramVersion());
    // A blank line separates tables; each table already ends with its own newline.
    for (std::size_t t = 0; t < tables.size(); ++t) text += (t > 0 ? "\n" : "") + tables[t];
    return text;
}

// Keeps only letters and digits, in lower case: "MK III" becomes "mkiii" and gives "MKIII"; "Mk-4"
// becomes "mk4" and gives "MKIV". Any other word gives an empty text, which the export reports as
// a problem.
std::string WoudcModelName(const std::string& constantsModel) {
    std::string word;
    for (const char c : constantsModel) {
        if (std::isalnum(static_cast<unsigned char>(c))) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<const char*, const char*> kModels[] = {
        {"mkii", "MKII"}, {"mk2", "MKII"}, {"mkiii", "MKIII"}, {"mk3", "MKIII"},
        {"mkiv", "MKIV"}, {"mk4", "MKIV"}, {"mkv", "MKV"},     {"mk5", "MKV"}};
    for (const auto& [name, woudc] : kModels) {
        if (word == name) return woudc;
    }
    return {};
}

}  // namespace quorvane
