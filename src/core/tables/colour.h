#pragma once
// Colours in core are 0xRRGGBB values. Windows colour values (0x00BBGGRR) are converted once, here.
#include <cstdint>

namespace harbrook {

using Rgb = uint32_t;

constexpr Rgb FromBgr(uint32_t bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }

inline constexpr Rgb kBlack = 0x000000, kWhite = 0xFFFFFF;

}  // namespace harbrook
