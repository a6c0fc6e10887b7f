#pragma once
// The settings file Quorvane.ini: options, recent directories and the instrument database share this
// one INI document. Sections and keys keep the order in which they were loaded or first inserted.
// Saving is atomic: the document goes to a temporary file beside the target, which is synced and then
// renamed over it, so a crash never leaves a half-written settings file.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "options/SettingsPaths.h"

namespace quorvane {

// A settings file that cannot be written or copied. The file on disk is left as it was.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SettingsFile {
public:
    SettingsFile();                            // an empty document without a path
    explicit SettingsFile(std::string path);  // loads path (see Load)
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
    SettingsFile(SettingsFile&&) noexcept;
    SettingsFile& operator=(SettingsFile&&) noexcept;

    // Replaces the document by the file at path and remembers path for Save. A missing file gives an
    // empty document and returns true; an unreadable or malformed file gives an empty (or partial)
    // document and returns false with LoadProblem() describing it.
    bool Load(const std::string& path);
    // The same over a settings file's text already in memory; the path stays as it was.
    bool LoadText(std::string content);
    const std::string& Path() const { return path_; }
    const std::string& LoadProblem() const { return loadProblem_; }

    bool HasSection(const std::string& section) const;
    bool HasKey(const std::string& section, const std::string& key) const;

    // Typed reads; a missing key or a value that does not convert gives the default. Booleans accept
    // 1/0, true/false, yes/no and on/off in any case.
    bool GetBool(const std::string& section, const std::string& key, bool defaultValue) const;
    long GetInt(const std::string& section, const std::string& key, long defaultValue) const;
    double GetReal(const std::string& section, const std::string& key, double defaultValue) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;

    // Typed writes; booleans are written as 1 or 0, reals in their shortest exact form.
    void SetBool(const std::string& section, const std::string& key, bool value);
    void SetInt(const std::string& section, const std::string& key, long value);
    void SetReal(const std::string& section, const std::string& key, double value);
    void SetString(const std::string& section, const std::string& key, const std::string& value);

    // Return true when something was removed.
    bool RemoveKey(const std::string& section, const std::string& key);
    bool RemoveSection(const std::string& section);

    std::vector<std::string> Sections() const;                           // in file order
    std::vector<std::string> Keys(const std::string& section) const;     // in file order

    // The whole document as INI text.
    std::string ToText() const;

    // Writes the document atomically to Path() (or to path), creating the directory when missing.
    // Throws SettingsError when it cannot; the old file then stays intact.
    void Save() const;
    void SaveAs(const std::string& path) const;

    // Copies the settings file as it is on disk to backupPath (atomically). Nothing happens when the
    // settings file does not exist yet. Throws SettingsError when the copy fails.
    void BackupTo(const std::string& backupPath) const;
    // Copies the settings file to "Quorvane.bak" beside it.
    void Backup() const;

private:
    // Replaces the (fresh) document by the INI text; false, with an empty document, when it is no INI.
    bool Parse(std::string content);

    struct Document;  // the INI document, hidden from users of this class
    std::unique_ptr<Document> doc_;
    std::string path_;
    std::string loadProblem_;
};

}  // namespace quorvane
