// The single-byte code pages a sayings file may be written in.
#pragma once

#include <cstdint>

namespace velmora::vatix {

inline constexpr int kCodePageCount = 21;

// Code page numbers; index 0 (1252) is the fallback.
extern const uint32_t SupportedCodePages[kCodePageCount];
// Entry j of table i is the UTF-16 unit of byte 0x80 + j in code page i.
extern const uint16_t CodePageTables[kCodePageCount][128];

// The index of a code page in SupportedCodePages, or -1.
int CodePageIndex(uint32_t codePage);

}  // namespace velmora::vatix
