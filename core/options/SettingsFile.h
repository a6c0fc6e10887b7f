// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file Quorvane.ini: options, recent directories, the instrument database and the WOUDC
// station metadata share this one INI document. Sections and keys keep the order in which they were
// loaded or first inserted. Saving is atomic: the document goes to a temporary file beside the target,
// which is synced and then renamed over it, so a crash never leaves a half-written settings file.
//
// Several programs hold the file at once (the window, quorvane-cli, a second window), each with the
// copy it loaded. Each part of the program therefore saves only what it owns, through SaveOwnPart,
// into the file as it is on disk at that moment, holding the settings file's lock (SettingsLock)
// from that reading to the rename, so that no other save comes in between.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "options/SettingsError.h"
#include "options/SettingsLock.h"
#include "options/SettingsPaths.h"

namespace quorvane {

class SettingsFile;

// Writes one owner's sections and keys (the options, the database, the recent directories, a station's
// WOUDC metadata) into the document it is given, leaving everything else in it alone.
using OwnPartWriter = std::function<void(SettingsFile& document)>;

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
    // Removes every key of the section; the section keeps its place in the file.
    void ClearSection(const std::string& section);

    std::vector<std::string> Sections() const;                           // in file order
    std::vector<std::string> Keys(const std::string& section) const;     // in file order

    // The whole document as INI text.
    std::string ToText() const;

    enum class BackupFirst : bool { No, Yes };
    // Saves one owner's part into the settings file at Path() as it is on disk now, so that what
    // another program saved there since this document was loaded survives: with the settings file's
    // lock held, the file is read afresh (and, with BackupFirst::Yes, copied to its backup),
    // writeOwnPart puts the owner's sections and keys into that copy, and the copy replaces the file
    // atomically. This document then holds the file as written. A missing file is created. Throws
    // SettingsError, leaving the file as it was, when the lock cannot be had within LockWait(), when
    // the file cannot be read completely (it is not written over with what could be read of it), or
    // when it or its backup cannot be written.
    void SaveOwnPart(const OwnPartWriter& writeOwnPart, BackupFirst backup = BackupFirst::No);

    // Writes the whole document atomically to Path() (or to path), creating the directory when
    // missing, with that file's lock held; for a file of its own, since it writes over whatever the
    // file holds. Throws SettingsError when it cannot; the old file then stays intact.
    void Save();
    void SaveAs(const std::string& path) const;

    // Copies the settings file as it is on disk to backupPath (atomically), with its lock held.
    // Nothing happens when the settings file does not exist yet. Throws SettingsError when the copy fails.
    void BackupTo(const std::string& backupPath) const;
    // Copies the settings file to its backup beside it (BackupPathFor: "Quorvane.bak").
    void Backup() const;

    // How long a save waits for another program's save to finish (SettingsLock::kDefaultWait).
    std::chrono::milliseconds LockWait() const { return lockWait_; }
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // True when another program saved into the file at Path() (or removed it) since this document
    // read it: the file is no longer the one this document last read or wrote, or a SaveOwnPart
    // found it changed and saved into that changed file (this document then holds that file, but
    // whoever keeps values taken from the old one has not seen the change yet). False when the file
    // cannot be read now. Loading the file clears it.
    bool ChangedElsewhere() const;

private:
    // Replaces the (fresh) document by the INI text; false, with an empty document, when it is no INI.
    bool Parse(std::string content);

    struct Document;  // the INI document, hidden from users of this class
    std::unique_ptr<Document> doc_;
    std::string path_;
    std::string loadProblem_;
    std::chrono::milliseconds lockWait_ = SettingsLock::kDefaultWait;
    std::optional<std::string> diskText_;  // the file as last read or written; none: it did not exist
    bool savedIntoChangedFile_ = false;    // a SaveOwnPart found another program's changes
};

}  // namespace quorvane
