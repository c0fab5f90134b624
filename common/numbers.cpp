// The program's own number reader (no locale, no exceptions, any text), the
// rounding rules and the saturating integer conversions.
#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace common {

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Walks a text, optionally stepping over blanks wherever they are.
class Cursor {
public:
    Cursor(std::string_view text, bool skipBlanks) : text_(text), skipBlanks_(skipBlanks) {}
    bool atEnd() {
        skip();
        return pos_ >= text_.size();
    }
    /// The next character, or '\0' at the end (a NUL byte in the text fits nothing either).
    char peek() {
        skip();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void next() { ++pos_; }
    std::size_t pos() const { return pos_; }
    void rewind(std::size_t p) { pos_ = p; }

private:
    void skip() {
        if (skipBlanks_)
            while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    }
    std::string_view text_;
    bool skipBlanks_;
    std::size_t pos_ = 0;
};

/// A decimal number as read: its digits without the point, the count of them
/// before the point, and the exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::int64_t pointPos = 0;
    std::int64_t exponent = 0;
};

/// Reads sign, digits, fraction and exponent at the cursor. False when no
/// mantissa digit was found. An "E" not followed by a digit is not read.
bool scan(Cursor& c, Decimal& d) {
    const char s = c.peek();
    if (s == '+' || s == '-') {
        d.negative = s == '-';
        c.next();
    }
    bool any = false;
    while (isDigit(c.peek())) {
        d.digits.push_back(c.peek());
        ++d.pointPos;
        any = true;
        c.next();
    }
    if (c.peek() == '.') {
        c.next();
        while (isDigit(c.peek())) {
            d.digits.push_back(c.peek());
            any = true;
            c.next();
        }
    }
    if (!any) return false;
    if (c.peek() == 'E' || c.peek() == 'e') {
        const std::size_t beforeE = c.pos();
        c.next();
        bool negExp = false;
        if (c.peek() == '+' || c.peek() == '-') {
            negExp = c.peek() == '-';
            c.next();
        }
        if (!isDigit(c.peek())) {
            c.rewind(beforeE);
            return true;
        }
        // Saturates far beyond any double's range, so that absurd exponents cannot overflow.
        constexpr std::int64_t kExpLimit = 1'000'000'000'000;
        std::int64_t e = 0;
        while (isDigit(c.peek())) {
            if (e < kExpLimit) e = e * 10 + (c.peek() - '0');
            c.next();
        }
        d.exponent = negExp ? -e : e;
    }
    return true;
}

/// The double nearest to a scanned decimal; saturates at the largest double,
/// underflows to 0.
double toDouble(const Decimal& d) {
    const std::string& digits = d.digits;
    std::size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    if (first == digits.size()) return 0.0;
    std::size_t last = digits.size();
    while (digits[last - 1] == '0') --last;

    // value = 0.<significant digits> * 10^decExp
    const std::int64_t decExp = d.pointPos - static_cast<std::int64_t>(first) + d.exponent;
    const double sign = d.negative ? -1.0 : 1.0;
    if (decExp > 310) return sign * kMax;
    if (decExp < -330) return 0.0;

    // 800 significant digits decide the rounding of any double; a further
    // non-zero digit only matters as a sticky digit.
    constexpr std::size_t kKeep = 800;
    std::string buf;
    std::size_t count = last - first;
    if (count > kKeep) {
        buf.assign(digits, first, kKeep);
        buf.push_back('1');
        count = kKeep + 1;
    } else {
        buf.assign(digits, first, count);
    }
    buf.push_back('e');
    buf += std::to_string(decExp - static_cast<std::int64_t>(count));

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) return decExp > 0 ? sign * kMax : 0.0;
    if (ec != std::errc()) return 0.0;
    if (std::isinf(value)) return sign * kMax;
    return d.negative ? -value : value;
}

}  // namespace

double val(std::string_view text) {
    Cursor c(text, true);
    Decimal d;
    if (!scan(c, d)) return 0.0;
    return toDouble(d);
}

std::optional<double> wholeTextAsNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    Cursor c(text, false);
    Decimal d;
    if (!scan(c, d) || !c.atEnd()) return std::nullopt;
    return toDouble(d);
}

std::optional<long long> integerClamped(std::string_view text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ptr != end) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<long long>::min()
                                   : std::numeric_limits<long long>::max();
    if (r.ec != std::errc()) return std::nullopt;
    return v;
}

}  // namespace common
