// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output stream buffer that hands what it collects to a sink: when its room is full, on a flush
// and when it goes. Once the sink fails, the stream goes bad and nothing more is handed on.
#include <array>
#include <functional>
#include <streambuf>
#include <string_view>

namespace quorvane::cli {

class SinkBuffer : public std::streambuf {
public:
    // Takes a piece of the text; false when it could not be written.
    using Sink = std::function<bool(std::string_view)>;

    explicit SinkBuffer(Sink sink);
    ~SinkBuffer() override;
    SinkBuffer(const SinkBuffer&) = delete;
    SinkBuffer& operator=(const SinkBuffer&) = delete;

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    // Hands the collected text to the sink; false when the sink has failed.
    bool Drain();

    Sink sink_;
    std::array<char, 64 * 1024> room_{};
    bool failed_ = false;
};

}  // namespace quorvane::cli
