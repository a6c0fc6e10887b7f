// SPDX-License-Identifier: GPL-3.0-or-later
// Reads every real B-file of the shared corpus and checks the reader's counts against an
// independent count of the records in each file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "bfile/BFileContent.h"
#include "bfile/ScanMeasurement.h"
#include "common/InputStream.h"
#include "options/Options.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// --- The independent count: the file split into records (LF) and fields (CR) --------------

struct Record {
    std::vector<std::string> Fields;
    int TrailingCrs = 0;
    std::string Kind() const { return Fields.empty() ? std::string() : Lower(Fields[0]); }
    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
};

std::vector<Record> SplitRecords(const std::string& bytes) {
    std::vector<Record> records;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        Record record;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\x1a')) {
            record.TrailingCrs += line.back() == '\r' ? 1 : 0;
            line.pop_back();
        }
        std::size_t from = 0;
        while (true) {
            const std::size_t cr = line.find('\r', from);
            record.Fields.push_back(line.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
            if (cr == std::string::npos) break;
            from = cr + 1;
        }
        if (!line.empty()) records.push_back(record);
        start = end + 1;
    }
    return records;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsNumber(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return false;
    std::istringstream in(trimmed);
    double value = 0;
    in >> value;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

bool IsTime(const std::string& text) {
    return text.size() == 8 && text[2] == ':' && text[5] == ':' && std::isdigit(static_cast<unsigned char>(text[0]));
}

// Every field after the kind, as whitespace-separated tokens (the parsers scan tokens).
std::vector<std::string> Tokens(const Record& record, std::size_t fromField) {
    std::vector<std::string> tokens;
    for (std::size_t i = fromField; i < record.Fields.size(); ++i) {
        std::istringstream in(record.Fields[i]);
        std::string token;
        while (in >> token) tokens.push_back(token);
    }
    return tokens;
}

bool ValidObservation(const Record& record) {
    const std::vector<std::string> t = Tokens(record, 1);
    if (t.size() < 6 || Record::Lower(t[0]) != "a") return false;
    int filter = 0, first = 0, last = 0;
    double minutes = 0;
    try {
        filter = std::stoi(t[1]), minutes = std::stod(t[2]), first = std::stoi(t[3]), last = std::stoi(t[4]);
    } catch (const std::exception&) {
        return false;
    }
    if (filter < 0 || filter > 320 || minutes < 0 || minutes > 1450 || first < 0 || last < first || last > 7)
        return false;
    const std::size_t ratio = 6 + static_cast<std::size_t>(last - first + 1);
    return t.size() >= ratio + 5 && Record::Lower(t[ratio]) == "rat";
}

bool ValidSummary(const Record& record) {
    if (record.Kind() != "summary") return false;
    const std::vector<std::string> t = Tokens(record, 1);
    return t.size() >= 9 && IsNumber(t[4]) && IsNumber(t[5]) && IsNumber(t[6]) && IsNumber(t[8]);
}

// Words of a comment text as the comment parser splits them (blank-separated, from character 4).
std::vector<std::string> CommentWords(const Record& record) {
    std::vector<std::string> words;
    if (record.Fields.size() < 3 || record.Fields[2].size() < 4) return words;
    std::istringstream in(record.Fields[2].substr(3));
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

bool IsComment(const Record& r) { return r.Kind() == "co" && r.Fields.size() >= 2 && IsTime(r.Fields[1]); }

bool OpensSunScan(const Record& r) {
    if (!IsComment(r) || r.Fields.size() < 3 || r.Fields[2].compare(0, 2, "sc") != 0) return false;
    const std::vector<std::string> w = CommentWords(r);
    return w.size() >= 7 && w[0] == "start" && w[3] >= "1";
}

struct Counts {
    int Ds = 0, Zs = 0, Sl = 0, Hg = 0, Co = 0, Hp = 0, Sc = 0, Um = 0;
    int CutShort = 0;  // blocks with fewer records than their kind needs
};

// Counts what the reader should keep. The rules follow the B-file as written by the instrument:
// - an observation block is a run of exactly n records of its kind (5 ds, 7 zs, 7 sl), all with
//   "a", valid filter, time and slits and a ratio section, followed at once by a summary line with
//   its nine leading values. Runs cut short by the instrument (fewer records, then the summary or a
//   comment) fail, and whatever follows them is read as what it is: a comment after a block cut
//   short is a comment like any other.
// - a sun scan is a "sc: start first last step d m y" comment followed by 2 x steps sc records and
//   the closing comment "sc: end temperature ..."; the scan reader passes over the end of the last
//   record's line and the closing comment's keyword, so the last record must end with a single CR.
//   The opening comment is never a comment of the file; the closing one is not when the scan had
//   all its records.
// - hg: time and five numbers; hpscan: time and 17 step/count pairs; co: a time hh:mm:ss.
Counts CountIndependently(const std::vector<Record>& records) {
    Counts counts;
    const std::map<std::string, int> blockSizes = {{"ds", 5}, {"zs", 7}, {"sl", 7}};
    std::vector<bool> notComment(records.size(), false);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        const std::string kind = r.Kind();
        const auto size = blockSizes.find(kind);
        if (size != blockSizes.end() && (i == 0 || records[i - 1].Kind() != kind)) {
            std::size_t j = i;
            bool valid = true;
            while (j < records.size() && records[j].Kind() == kind) valid = ValidObservation(records[j++]) && valid;
            const bool complete = static_cast<int>(j - i) == size->second && valid && j < records.size() &&
                                  ValidSummary(records[j]);
            if (complete) (kind == "ds" ? counts.Ds : kind == "zs" ? counts.Zs : counts.Sl) += 1;
            if (static_cast<int>(j - i) < size->second) ++counts.CutShort;
        }
        if (OpensSunScan(r)) {
            notComment[i] = true;
            const std::vector<std::string> w = CommentWords(r);
            const int steps = (std::stoi(w[2]) - std::stoi(w[1])) / std::stoi(w[3]) + 1;
            std::size_t j = i + 1;
            bool valid = true;
            while (j < records.size() && records[j].Kind() == "sc") valid = ValidObservation(records[j++]) && valid;
            const bool closed = static_cast<int>(j - i - 1) == 2 * steps && valid && j < records.size() &&
                                IsComment(records[j]) && records[j - 1].TrailingCrs == 1 &&
                                !CommentWords(records[j]).empty() && CommentWords(records[j])[0] == "end";
            if (closed) notComment[j] = true;
            counts.Sc += closed && CommentWords(records[j]).size() >= 2 ? 1 : 0;
        }
        if ((kind == "hg" || kind == "hn") && r.Fields.size() >= 7) {
            const std::vector<std::string> t = Tokens(r, 2);
            counts.Hg += t.size() >= 5 && std::all_of(t.begin(), t.begin() + 5, IsNumber) ? 1 : 0;
        }
        if (kind == "hpscan") counts.Hp += Tokens(r, 2).size() >= 34 ? 1 : 0;
        if (kind == "um") ++counts.Um;
    }
    for (std::size_t i = 0; i < records.size(); ++i) counts.Co += IsComment(records[i]) && !notComment[i] ? 1 : 0;
    return counts;
}

using testing_support::ReadAll;

int UmkehrLines(const fs::path& file) {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);) lines += line == "ef" ? 0 : 1;
    return lines;
}

class RecordingUserInterface : public SilentUserInterface {
public:
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        messages.push_back(title + ": " + text);
    }
    std::vector<std::string> messages;
};

TEST(BFileCorpusTest, EveryFileReadsAndItsCountsAgreeWithTheRecords) {
    const fs::path corpus = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    const testing_support::TemporaryDirectory outputDirectory("quorvane-corpus");
    ASSERT_FALSE(outputDirectory.Path().empty()) << "no temporary directory";
    const fs::path output = outputDirectory.Path();

    Options options;
    options.Recalculate = true;  // sun scans are read only when records are recalculated
    options.SaveUmkher = true;
    options.SameOutputDirectory = false;
    options.OutputDir = output.string();
    RecordingUserInterface ui;
    RunContext run(options, ui);

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (name[0] == 'B' || name[0] == 'b')) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 40u);

    Counts total;
    int number = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        BFileContent content(file.string(), ++number);
        ASSERT_NO_THROW(ASSERT_TRUE(ReadBFile(content, run)));
        const Counts expected = CountIndependently(SplitRecords(ReadAll(file)));
        EXPECT_EQ(content.DsCount(), expected.Ds);
        EXPECT_EQ(content.ZsCount(), expected.Zs);
        EXPECT_EQ(content.SlCount(), expected.Sl);
        EXPECT_EQ(content.HgCount(), expected.Hg);
        EXPECT_EQ(content.CoCount(), expected.Co);
        EXPECT_EQ(content.HpCount(), expected.Hp);
        EXPECT_EQ(content.ScCount(), expected.Sc);
        // Every block cut short leaves its line for the error log.
        EXPECT_GE(content.DroppedBlocks.size(), static_cast<std::size_t>(expected.CutShort));
        EXPECT_EQ(UmkehrLines(output / ("u" + content.FileName.substr(1))), expected.Um);
        EXPECT_EQ(content.DhCount, 1);
        EXPECT_EQ(content.Version, 2);
        EXPECT_GT(content.InstCount, 0);
        ASSERT_NE(content.Header, nullptr);
        EXPECT_EQ(content.Header->DayText.View(), content.DayText);
        total.Ds += expected.Ds, total.Zs += expected.Zs, total.Sl += expected.Sl, total.Hg += expected.Hg;
        total.Co += expected.Co, total.Hp += expected.Hp, total.Sc += expected.Sc, total.Um += expected.Um;
        total.CutShort += expected.CutShort;
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    // The corpus does hold every kind the comparison covers.
    EXPECT_GT(total.Ds, 1000);
    EXPECT_GT(total.Zs, 0);
    EXPECT_GT(total.Sl, 0);
    EXPECT_GT(total.Hg, 0);
    EXPECT_GT(total.Hp, 0);
    EXPECT_GT(total.Sc, 0);
    EXPECT_GT(total.Um, 0);
    std::cout << "corpus: " << files.size() << " files, ds " << total.Ds << ", zs " << total.Zs << ", sl "
              << total.Sl << ", hg " << total.Hg << ", co " << total.Co << ", blocks cut short "
              << total.CutShort << ", hpscan " << total.Hp << ", sc " << total.Sc << ", um " << total.Um
              << "\n";
}

// The blocks of a content as the results show them: kind, time and the read and computed ozone.
std::vector<std::string> BlocksOf(const BFileContent& content) {
    std::vector<std::string> blocks;
    for (const BFileContent::BlockList* list : {&content.DsBlocks, &content.ZsBlocks, &content.SlBlocks,
                                                &content.ScBlocks}) {
        for (int i = 1; i <= list->Count(); ++i) {
            const ScanMeasurement& block = (*list)[i];
            std::ostringstream line;
            line << block.Kind.View() << " " << block.Read.Minutes << " " << block.Read.Ozone << " "
                 << block.Computed.Ozone << " " << block.Computed.SO2;
            blocks.push_back(line.str());
        }
    }
    return blocks;
}

// A copy whose CR + LF line ends became CRs alone reads like the file itself: the same blocks with
// the same values, the same comments, mercury tests and hp scans.
TEST(BFileCorpusTest, ACopyWithCrsAloneForLineEndsGivesTheSameBlocks) {
    const fs::path corpus = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    Options options;
    options.Recalculate = true;
    options.SaveUnrecognized = false;
    options.SaveUmkher = false;
    RecordingUserInterface ui;
    RunContext run(options, ui);
    int files = 0;
    std::size_t dsBlocks = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || (name[0] != 'B' && name[0] != 'b')) continue;
        SCOPED_TRACE(entry.path().string());
        ++files;
        const std::string bytes = ReadAll(entry.path());
        std::string crOnly;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;  // CR LF becomes CR
            crOnly += bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r' ? '\r' : bytes[i];
        }
        ASSERT_LT(std::count(crOnly.begin(), crOnly.end(), '\n'), 10);

        BFileContent original(entry.path().string(), 1);
        InputStream originalBytes(bytes.data(), bytes.size());
        ReadBFile(original, run, originalBytes);
        BFileContent copy(entry.path().string(), 2);
        InputStream copyBytes(crOnly.data(), crOnly.size());
        ReadBFile(copy, run, copyBytes);

        EXPECT_EQ(BlocksOf(copy), BlocksOf(original));
        EXPECT_EQ(copy.CoCount(), original.CoCount());
        EXPECT_EQ(copy.HgCount(), original.HgCount());
        EXPECT_EQ(copy.HpCount(), original.HpCount());
        EXPECT_EQ(copy.DroppedBlocks.size(), original.DroppedBlocks.size());
        dsBlocks += static_cast<std::size_t>(original.DsCount());
    }
    EXPECT_GT(files, 40);
    EXPECT_GT(dsBlocks, 1000u);
}

}  // namespace
}  // namespace quorvane
