#pragma once
// Colours of the neutral-density filters 0..5 on the analysis pages.
namespace quorvane {

// White, yellow, green, blue, red and black for filters 0..5; grey for any other number.
inline int NdFilterNumberColour(int filter) {
    constexpr int kColours[] = {0xFFFFFF, 0x00FFFF, 0x008000, 0xFF0000, 0x0000FF, 0x000000};
    return filter >= 0 && filter < 6 ? kColours[filter] : 0x808080;
}

}  // namespace quorvane
