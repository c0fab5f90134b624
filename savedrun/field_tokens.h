// One value of a saved run as a token: whole numbers in decimal, doubles and
// floats as the hex digits of their bits (so they come back exactly), texts
// after a '"' with blanks, '%' and control bytes written %XX.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace savedrun::tokens {

// Lower-case digits for writing; reading accepts either case, both through hexDigit and through
// from_chars in base 16.
inline constexpr char kHex[] = "0123456789abcdef";

template <typename Bits>
void appendHexBits(std::string& out, Bits bits) {
    // Writes every digit of the full width, most significant first, with leading zeros: a 32-bit
    // value 0x1A becomes "0000001a".
    for (int shift = static_cast<int>(sizeof(Bits)) * 8 - 4; shift >= 0; shift -= 4)
        out += kHex[(bits >> shift) & 0xF];
}

template <typename Bits>
bool parseHexBits(std::string_view t, Bits& bits) {
    // Only a token of exactly the full width, wholly read, is accepted: "1a" for a 32-bit value is
    // refused, and so are a sign or an "0x" prefix.
    if (t.size() != sizeof(Bits) * 2) return false;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), bits, 16);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// -1 marks a character that is not a hex digit.
inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <typename T>
void encode(std::string& out, const T& v) {
    // Doubles and floats are copied bit for bit through memcpy, so -0.0 and every NaN come back as
    // they were.
    if constexpr (std::is_same_v<T, double>) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        appendHexBits(out, bits);
    } else if constexpr (std::is_same_v<T, float>) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        appendHexBits(out, bits);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += '"';
        for (const char ch : v) {
            const auto b = static_cast<unsigned char>(ch);
            // Blanks, control bytes, bytes from 0x7F up and '%' are escaped, so the token holds no
            // blank: "a b" becomes "\"a%20b".
            if (b <= 0x20 || b >= 0x7F || b == '%') {
                out += '%';
                out += kHex[b >> 4];
                out += kHex[b & 0xF];
            } else {
                out += ch;
            }
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        out += v ? '1' : '0';
    } else {
        // Whole numbers in decimal; 24 characters hold any 64-bit value with its sign.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
}

template <typename T>
bool decode(std::string_view t, T& v) {
    if constexpr (std::is_same_v<T, double>) {
        std::uint64_t bits = 0;
        if (!parseHexBits(t, bits)) return false;
        std::memcpy(&v, &bits, sizeof bits);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        std::uint32_t bits = 0;
        if (!parseHexBits(t, bits)) return false;
        std::memcpy(&v, &bits, sizeof bits);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A text must begin with '"'; an empty text is the token "\"" alone.
        if (t.empty() || t[0] != '"') return false;
        std::string s;
        s.reserve(t.size() - 1);
        for (std::size_t i = 1; i < t.size(); ++i) {
            if (t[i] != '%') {
                s += t[i];
                continue;
            }
            // An escape needs two characters after '%': "\"ab%4" is refused. Other characters are
            // taken as they stand.
            if (i + 2 >= t.size()) return false;
            const int hi = hexDigit(t[i + 1]);
            const int lo = hexDigit(t[i + 2]);
            if (hi < 0 || lo < 0) return false;
            // Two digits make one byte: "%25" gives 37, the '%' itself.
            s += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        v = std::move(s);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Only "0" and "1" are booleans; "true" is refused.
        if (t != "0" && t != "1") return false;
        v = t == "1";
        return true;
    } else {
        // Whole numbers must be read to the last character: "12x" and "+3" are refused.
        if (t.empty()) return false;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        return r.ec == std::errc() && r.ptr == t.data() + t.size();
    }
}

// True for the value a default T holds, compared bit for bit for floating types.
template <typename T>
bool isZero(const T& v) {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        // -0.0 is not zero here: its bits must come back as they were.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes)
            if (b != 0) return false;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.empty();
    } else {
        return v == T{};
    }
}

}  // namespace savedrun::tokens
