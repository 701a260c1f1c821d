#pragma once

// The report and every sentence of the tool are UTF-8 text. Names the tool
// copies from the system are bytes: the kernel cuts a thread's name at 15
// bytes, which can split a letter, and paths and symbols may be in any
// encoding.
#include <string>
#include <string_view>

// `bytes` with every sequence that is not well-formed UTF-8 replaced by
// U+FFFD, one for each maximal part of an ill-formed sequence, as Unicode
// recommends and as Qt and browsers decode.
std::string ValidUtf8(std::string_view bytes);
