// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/BFileContent.h"

#include <cctype>
#include <filesystem>
#include <iterator>

namespace quorvane {

namespace {

// The name is cut to this length, so the character positions below refer to the cut name.
constexpr std::size_t kNameLength = 10;

// Characters from..to (1-based, inclusive) of the name; shorter names give shorter texts.
std::string Characters(const std::string& name, std::size_t from, std::size_t to) {
    // A start past the end gives an empty text, and substr clamps an end past the end. For
    // example, characters 2-10 of a five-character name are its last four.
    if (name.size() < from) return {};
    return name.substr(from - 1, to - from + 1);
}

// Compares byte by byte after std::tolower, so texts of different length are never equal.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The companion UV file: "uv" + characters 2-10 of the name, in the case of the B-file's name;
// when no file of that exact name exists, a file of the same name in another case is taken.
std::string CompanionUvPath(const std::string& directory, const std::string& fileName) {
    // Only the first character decides the case of the "uv" prefix; characters 2-10 are copied as
    // they are.
    const bool upper = !fileName.empty() && std::isupper(static_cast<unsigned char>(fileName[0]));
    const std::string name = (upper ? "UV" : "uv") + Characters(fileName, 2, 10);
    const std::string path = directory + "/" + name;
    // Filesystem calls report failures through error instead of throwing; an error from exists
    // counts as not found.
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
    // With an empty directory the scan looks in "/", which matches the "/" + name path built
    // above. The scan stops at the first error and takes the first match in directory order.
    for (std::filesystem::directory_iterator entry(directory.empty() ? "/" : directory, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string candidate = entry->path().filename().string();
        if (SameTextIgnoringCase(candidate, name)) return directory + "/" + candidate;
    }
    // When nothing matches, the exact-case path is returned even though no such file exists.
    return path;
}

}  // namespace

BFileContent::BFileContent(const std::string& path, int fileNumber) : FileNumber(fileNumber) {
    // Only '/' counts as a separator.
    const std::size_t separator = path.find_last_of('/');
    Directory = separator == std::string::npos ? std::string() : path.substr(0, separator);
    // Because of the cut, DayText and InstrumentText come from the first ten characters.
    FileName = (separator == std::string::npos ? path : path.substr(separator + 1)).substr(0, kNameLength);
    DayText = Characters(FileName, 2, 4);
    InstrumentText = Characters(FileName, 8, 10);
}

std::string BFileContent::UvFileName() const { return CompanionUvPath(Directory, FileName); }

const CarriedSet& BFileContent::CarriedSetNumber(int number) const {
    // number is 1-based and must be in 1..CarriedSetCount(); the list is walked from its start.
    return *std::next(CarriedSets.begin(), number - 1);
}

const InstrumentConstants* BFileContent::MostUsedCarriedSet() const {
    const InstrumentConstants* most = nullptr;
    int mostUses = 0;
    for (const CarriedSet& set : CarriedSets) {
        const int uses = DsBlocksEvaluatedWith(set.Constants);
        // uses > 0 keeps a set that no ds block used from being chosen, and >= lets the later set
        // win a tie.
        if (uses > 0 && uses >= mostUses) {
            most = &set.Constants;
            mostUses = uses;
        }
    }
    return most;
}

// Sets are compared by address, so set must be the Constants of one of this file's CarriedSets,
// not a copy.
int BFileContent::DsBlocksEvaluatedWith(const InstrumentConstants& set) const {
    int blocks = 0;
    for (int b = 1; b <= DsCount(); ++b) {
        if (CarriedSetUsedBy(DsBlocks[b]) == &set) ++blocks;
    }
    return blocks;
}

const InstrumentConstants* BFileContent::CarriedSetUsedBy(const ScanMeasurement& block) const {
    // A block that remembers no set is evaluated with the last set, because the header's carried
    // constants are a copy of that set.
    if (block.CarriedSet != nullptr) return block.CarriedSet;
    return CarriedSets.empty() ? nullptr : &CarriedSets.back().Constants;
}

const InstrumentConstants& BFileContent::DayConstants() const {
    const DH* header = HeaderInForce();
    // CalibratedFromDatabase has already checked that ConstantsInForce is not null.
    if (header != nullptr && header->CalibratedFromDatabase()) return *header->ConstantsInForce;
    if (const InstrumentConstants* set = MostUsedCarriedSet()) return *set;
    // Without a header, the constants assembled from the instrument blocks are shown.
    return header != nullptr ? header->CarriedConstants : FileConstants;
}

void BFileContent::KeepOnlyGraphMarkComments(RecordRoom& room) {
    std::vector<std::unique_ptr<TComment>> released;
    Comments.KeepOnly(
        [](const TComment& comment) {
            const std::string_view code = comment.Code.View();
            // Only codes of exactly two characters that equal "si" or "re", in either case, are
            // kept.
            return code.size() == 2 && (SameTextIgnoringCase(std::string(code), "si") ||
                                        SameTextIgnoringCase(std::string(code), "re"));
        },
        released);
    room.GiveComments(released);
}

void BFileContent::ReleaseRecordsOfCompleteDay(RecordRoom& room) {
    for (BlockList* blocks : BlockListsOf(*this)) {
        // Only the sl list is released with lamp set, so its lamp readings stay for the later
        // analyses.
        const bool lamp = blocks == &SlBlocks;
        for (int i = 1; i <= blocks->Count(); ++i) room.Give((*blocks)[i].ReleaseRecords(lamp));
    }
}

bool BFileContent::HasContent() const {
    // Header and instrument counts are checked before the block lists are walked.
    if (DhCount > 0 || InstCount > 0 || HgCount() > 0 || HpCount() > 0 || CoCount() > 0) return true;
    for (const BlockList* blocks : BlockListsOf(*this)) {
        if (blocks->Count() > 0) return true;
    }
    return false;
}

}  // namespace quorvane
