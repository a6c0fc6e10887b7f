// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Support shared by the tests: a temporary directory that is removed with everything in it when it
// goes out of scope, and reading a whole file.
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace quorvane::testing_support {

// A fresh directory under the system's temporary directory, named prefix-XXXXXX by mkdtemp. Path()
// is empty when it could not be made; fixtures check that in SetUp.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& prefix = "quorvane-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of name inside the directory.
    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    // Writes text, byte for byte, to name inside the directory and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return Path(name);
    }

private:
    std::filesystem::path path_;
};

// The whole content of a file, byte for byte; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quorvane::testing_support
