#include "platform/String.h"


#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cwchar>
#include <vector>

void CString::Format(const wchar_t* format, ...) {
    std::vector<wchar_t> buffer(64);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (written >= 0 && static_cast<std::size_t>(written) < buffer.size()) {
            m_text.assign(buffer.data(), static_cast<std::size_t>(written));
            return;
        }
        if (buffer.size() >= (1u << 20)) {
            m_text.clear();
            return;
        }
        buffer.resize(buffer.size() * 4);
    }
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<std::uint32_t>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            // UTF-16: join a surrogate pair; a lone surrogate becomes U+FFFD.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
                const auto low = static_cast<std::uint32_t>(text[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    // Strict UTF-8: no overlong form, no encoded surrogate, nothing above U+10FFFF. Each bad
    // sequence (the longest start of a valid one, or else a single byte) becomes one U+FFFD.
    std::wstring out;
    out.reserve(text.size());
    auto put = [&out](std::uint32_t c) {
        if constexpr (sizeof(wchar_t) == 2) {
            if (c >= 0x10000) {
                c -= 0x10000;
                out += static_cast<wchar_t>(0xD800 + (c >> 10));
                out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
                return;
            }
        }
        out += static_cast<wchar_t>(c);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i++]);
        if (b < 0x80) {
            put(b);
            continue;
        }
        // The sequence's length, and the range its second byte must fall in.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            low = b == 0xE0 ? 0xA0 : 0x80;  // shorter forms belong to two bytes
            high = b == 0xED ? 0x9F : 0xBF; // ED A0 to ED BF are surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            low = b == 0xF0 ? 0x90 : 0x80;  // shorter forms belong to three bytes
            high = b == 0xF4 ? 0x8F : 0xBF; // beyond F4 8F lies past U+10FFFF
        }
        if (length == 0) {
            put(0xFFFD); // a continuation byte without a start, or a byte UTF-8 never uses
            continue;
        }
        std::uint32_t c = b & (0x7Fu >> length);
        std::size_t j = 1;
        for (; j < length && i < text.size(); ++j, ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if (next < (j == 1 ? low : 0x80) || next > (j == 1 ? high : 0xBF)) {
                break;
            }
            c = (c << 6) | (next & 0x3Fu);
        }
        put(j == length ? c : 0xFFFD);
    }
    return out;
}

namespace {

// The value of `c` as a decimal digit, or -1: ASCII and the scripts whose digits the Windows
// runtime reads as numbers, each a run of ten from its zero.
int DigitValue(wchar_t c) {
    static constexpr char32_t kZeros[] = {
        0x0030, // ASCII
        0x0660, // Arabic-Indic
        0x06F0, // Extended Arabic-Indic
        0x0966, // Devanagari
        0x09E6, // Bengali
        0x0A66, // Gurmukhi
        0x0AE6, // Gujarati
        0x0B66, // Oriya
        0x0C66, // Telugu
        0x0CE6, // Kannada
        0x0D66, // Malayalam
        0x0E50, // Thai
        0x0ED0, // Lao
        0x0F20, // Tibetan
        0x1040, // Myanmar
        0x17E0, // Khmer
        0x1810, // Mongolian
        0xFF10, // Fullwidth
    };
    const auto code = static_cast<char32_t>(c);
    for (char32_t zero : kZeros) {
        if (code >= zero && code < zero + 10) {
            return static_cast<int>(code - zero);
        }
    }
    return -1;
}

// White space as the Windows runtime skips it before a number.
bool IsWideSpace(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x00A0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

} // namespace

int WideToInt(const wchar_t* text) {
    if (text == nullptr) {
        return 0;
    }
    while (IsWideSpace(*text)) {
        ++text;
    }
    const bool negative = *text == L'-';
    if (*text == L'-' || *text == L'+') {
        ++text;
    }
    long long magnitude = 0;
    for (int digit = DigitValue(*text); digit >= 0; digit = DigitValue(*++text)) {
        magnitude = std::min(magnitude * 10 + digit, static_cast<long long>(INT_MAX) + 1);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool ToThreadAnsi(std::wstring_view text, std::string& bytes) {
    bytes.clear();
#ifdef _WIN32
    if (text.empty()) {
        return true;
    }
    const int length = static_cast<int>(text.size());
    // No best-fit stand-ins: a character the code page lacks becomes its default character ('?'),
    // never a look-alike ('²' must not become '2'). UTF code pages hold every character and take
    // no flags.
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int size = WideCharToMultiByte(CP_THREAD_ACP, flags, text.data(), length, nullptr, 0, nullptr,
                                   nullptr);
    if (size <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        size = WideCharToMultiByte(CP_THREAD_ACP, flags, text.data(), length, nullptr, 0, nullptr,
                                   nullptr);
    }
    if (size <= 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    size = WideCharToMultiByte(CP_THREAD_ACP, flags, text.data(), length, bytes.data(), size,
                               nullptr, nullptr);
    if (size <= 0) {
        bytes.clear();
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return true;
#else
    bytes = ToUtf8(text);
    return true;
#endif
}
