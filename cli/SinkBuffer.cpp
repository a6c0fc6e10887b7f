// SPDX-License-Identifier: GPL-3.0-or-later
#include "SinkBuffer.h"

#include <utility>

namespace quorvane::cli {

// The whole 64 KiB room becomes the put area, so written characters are only stored until it fills
// and overflow runs.
SinkBuffer::SinkBuffer(Sink sink) : sink_(std::move(sink)) { setp(room_.data(), room_.data() + room_.size()); }

SinkBuffer::~SinkBuffer() { Drain(); }

SinkBuffer::int_type SinkBuffer::overflow(int_type character) {
    // overflow runs when the room is full or on a flush of eof. Drain empties the room first, so
    // pptr has space for the one character. Once the sink has failed, eof turns the stream bad.
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
    return character;
}

int SinkBuffer::sync() { return Drain() ? 0 : -1; }

bool SinkBuffer::Drain() {
    const std::string_view text(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The room is reset before the failure check, so after a failure later output is dropped
    // instead of leaving the room full.
    setp(room_.data(), room_.data() + room_.size());
    if (failed_) return false;
    if (!text.empty() && !sink_(text)) failed_ = true;
    return !failed_;
}

}  // namespace quorvane::cli
