/*
 * Copies each run of ASCII in one piece and asks the checker about any other byte. The checker
 * answers with the length of a valid sequence, which is copied unchanged, or with the number of
 * bytes that one U+FFFD replaces. Either count is at least 1, so the loop always moves forward and
 * ends.
 */
#include "Utf8Text.h"

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed sequence that starts at `at`, or 0 with
// `bad` set to the length of its maximal ill-formed part.
size_t WellFormedLength(std::string_view bytes, size_t at, size_t& bad)
{
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0; // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F; // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F; // nothing above U+10FFFF
        }
    } else {
        bad = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        // Input that ends inside a sequence: a final E2 82 stops at i = 2, so both bytes become
        // one U+FFFD.
        if (at + i >= bytes.size()) {
            bad = i;
            return 0;
        }
        const unsigned char next = byte(at + i);
        // Only the second byte has a narrowed range. E0 80 fails at i = 1, so 80 is examined again
        // as a lead and gets its own U+FFFD.
        const unsigned char from = i == 1 ? low : 0x80;
        const unsigned char to = i == 1 ? high : 0xBF;
        if (next < from || next > to) {
            bad = i;
            return 0;
        }
    }
    return length;
}

} // namespace

std::string ValidUtf8(std::string_view bytes)
{
    std::string text;
    // A starting size only: one bad byte grows to three.
    text.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        size_t plain = at;
        while (plain < bytes.size() && static_cast<unsigned char>(bytes[plain]) < 0x80) {
            ++plain;
        }
        text.append(bytes.substr(at, plain - at));
        at = plain;
        if (at == bytes.size()) {
            break;
        }
        size_t bad = 0;
        const size_t length = WellFormedLength(bytes, at, bad);
        if (length > 0) {
            text.append(bytes.substr(at, length));
            at += length;
        } else {
            text.append(replacementCharacter);
            at += bad;
        }
    }
    return text;
}
