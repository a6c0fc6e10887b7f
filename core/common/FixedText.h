// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A zero-terminated text of fixed capacity stored inside its owner, so records holding texts stay
// plain values that own nothing. Assigning a longer text cuts it to Capacity - 1 characters.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace quorvane {

template <std::size_t Capacity>
class FixedText {
    static_assert(Capacity > 0);

public:
    static constexpr std::size_t kMaxLength = Capacity - 1;

    FixedText() = default;
    FixedText(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose
    FixedText(const char* text) { Assign(ViewOf(text)); }  // NOLINT: implicit on purpose

    FixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    FixedText& operator=(const char* text) {
        Assign(ViewOf(text));
        return *this;
    }

    void Assign(std::string_view text) {
        length_ = static_cast<LengthType>(text.size() < kMaxLength ? text.size() : kMaxLength);
        for (std::size_t i = 0; i < length_; ++i) chars_[i] = text[i];
        for (std::size_t i = length_; i < Capacity; ++i) chars_[i] = '\0';
    }
    void Clear() { Assign({}); }

    std::string_view View() const { return {chars_.data(), length_}; }
    std::string Str() const { return std::string(View()); }
    const char* CStr() const { return chars_.data(); }
    std::size_t Length() const { return length_; }
    bool Empty() const { return length_ == 0; }

    operator std::string_view() const { return View(); }  // NOLINT: implicit on purpose

    bool operator==(const FixedText& other) const { return View() == other.View(); }
    bool operator==(std::string_view other) const { return View() == other; }
    bool operator==(const std::string& other) const { return View() == other; }
    bool operator==(const char* other) const { return View() == ViewOf(other); }

private:
    static std::string_view ViewOf(const char* text) { return text ? std::string_view(text) : std::string_view(); }

    // The smallest type the length fits in: records hold many short texts.
    using LengthType = std::conditional_t<(Capacity <= 256), std::uint8_t, std::uint16_t>;
    static_assert(Capacity <= 65536);

    std::array<char, Capacity> chars_{};
    LengthType length_ = 0;
};

}  // namespace quorvane
