// The lines of a saved run's fields: one line per field, arrays with runs of
// zeros written "*K" for K zeros.
#include "savedrun/saved_run_fields.h"

#include <type_traits>
#include <vector>

#include "savedrun/field_tokens.h"

namespace savedrun {

namespace {

using tokens::decode;
using tokens::encode;
using tokens::isZero;

// Only signed integer types are checked, and only when a range is given; unsigned numbers, bool,
// floating values and texts always pass. The value is compared as a long long against the
// inclusive bounds, so {0, 1} lets 0 and 1 through and refuses 2 and -1.
template <typename T>
bool inRange(const T& v, const Range* range) {
    if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        if (range) return v >= range->min && v <= range->max;
    }
    return true;
}

/// Splits off the next token (tokens are separated by one blank).
std::string_view nextToken(std::string_view& rest) {
    // With no blank left, the whole rest is the token and `rest` becomes empty, which ends the
    // caller's loop. Two blanks in a row yield an empty token.
    const std::size_t blank = rest.find(' ');
    std::string_view token = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    return token;
}

/// A field called `from` in the files of format `upTo` and before.
struct Rename {
    int upTo;
    std::string_view from;
    std::string_view to;
};

/// In the order of the formats, so that a field renamed twice goes through both.
constexpr Rename kRenames[] = {
    // Format 2 gave the focus view its own values.
    {1, "world.ZoomScale", "focusView.ZoomScale"},
    {1, "world.ZoomRate", "focusView.ZoomRate"},
    {1, "world.Magnification", "focusView.Magnification"},
    {1, "world.FocusLabelPass", "focusView.FocusLabelPass"},
};

}  // namespace

// Every entry whose upTo is at least `format` is applied, in table order. For example,
// "world.ZoomScale" read at format 1 becomes "focusView.ZoomScale", while at format 2 or
// kNewestFormat it stays as it is.
std::string_view currentFieldName(std::string_view name, int format) {
    for (const Rename& r : kRenames)
        if (format <= r.upTo && name == r.from) name = r.to;
    return name;
}

FieldIo::FieldIo() : mode_(Mode::Write) {}

// Each line must end in '\n', and its name runs up to the first blank. The map keys and values are
// views into `body`. The first fault stops the split and is kept, so every later field lookup
// returns null.
FieldIo::FieldIo(std::string_view body, Mode mode, int format) : mode_(mode), format_(format) {
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        if (end == std::string_view::npos) {
            fail("a line without its end");
            return;
        }
        std::string_view text = body.substr(0, end);
        body.remove_prefix(end + 1);
        const std::size_t blank = text.find(' ');
        if (blank == 0 || blank == std::string_view::npos) {
            fail("a line without a value");
            return;
        }
        const std::string_view name = currentFieldName(text.substr(0, blank), format);
        // A name that comes twice is refused, and this includes an old name that the renames map
        // onto a name also present in the file.
        if (!lines_.emplace(name, Line{text.substr(blank + 1)}).second) {
            fail("the entry " + std::string(name) + " comes twice");
            return;
        }
    }
}

// Only the first reason is kept, so the message names the earliest bad entry.
void FieldIo::fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
}

// key_ is rebuilt before the error check because the callers' messages use it. Once any fault is
// kept, nothing more is read or stored.
const std::string_view* FieldIo::line(std::string_view name) {
    key_ = prefix_;
    key_ += name;
    if (!error_.empty()) return nullptr;
    auto it = lines_.find(std::string_view(key_));
    if (it == lines_.end()) {
        fail("the entry " + key_ + " is missing");
        return nullptr;
    }
    // Marked so that finish() can refuse lines that no field asked for.
    it->second.used = true;
    return &it->second.rest;
}

template <typename T>
void FieldIo::scalar(std::string_view name, T& v, const Range* range) {
    if (writing()) {
        out_ += prefix_;
        out_ += name;
        out_ += ' ';
        encode(out_, v);
        out_ += '\n';
        return;
    }
    const std::string_view* rest = line(name);
    if (!rest) return;
    T parsed{};
    if (!decode(*rest, parsed) || !inRange(parsed, range)) {
        fail("the entry " + key_ + " is not valid");
        return;
    }
    // In Check mode only value()'s own copy receives the parsed value, so its validity test can
    // see it while the world stays untouched.
    if (applying() || intoCopy_) v = std::move(parsed);
}

template <typename T>
void FieldIo::array(std::string_view name, T* data, std::size_t n, const Range* range) {
    if (writing()) {
        out_ += prefix_;
        out_ += name;
        // Runs of two or more zeros become "*K"; a lone zero is its own token. For example, {0, 0,
        // 0, 5, 0} is written as "name *3 5 0".
        for (std::size_t i = 0; i < n;) {
            std::size_t run = 0;
            while (i + run < n && isZero(data[i + run]))
                ++run;
            out_ += ' ';
            if (run >= 2) {
                out_ += '*';
                encode(out_, run);
                i += run;
            } else {
                encode(out_, data[i]);
                ++i;
            }
        }
        out_ += '\n';
        return;
    }
    const std::string_view* found = line(name);
    if (!found) return;
    std::string_view rest = *found;
    // Parsed in full before anything is stored; the size is the array's, never the file's.
    std::vector<T> parsed(n);
    // `parsed` starts value-initialised, so a "*K" run only has to advance `filled`.
    std::size_t filled = 0;
    bool ok = true;
    while (ok && !rest.empty()) {
        const std::string_view token = nextToken(rest);
        if (!token.empty() && token[0] == '*') {
            std::size_t run = 0;
            // K must lie between 1 and the slots still empty, and a zero must be allowed by the
            // range. For example, with n = 5 and filled = 3, "*3" is refused. The range check also
            // refuses a run whenever the range excludes 0.
            ok = decode(token.substr(1), run) && run >= 1 && run <= n - filled &&
                 inRange(T{}, range);
            if (ok) filled += run;  // the vector starts out zero
        } else {
            ok = filled < n && decode(token, parsed[filled]) && inRange(parsed[filled], range);
            ++filled;
        }
    }
    // Too few tokens leave filled below n and are refused in the same way as a bad token.
    if (!ok || filled != n) {
        fail("the entry " + key_ + " is not valid");
        return;
    }
    // Only Apply copies into `data`; Check leaves the array as it was.
    if (applying())
        for (std::size_t i = 0; i < n; ++i)
            data[i] = std::move(parsed[i]);
}

void FieldIo::field(std::string_view name, std::int16_t& v) {
    scalar(name, v);
}
void FieldIo::field(std::string_view name, std::int16_t& v, Range range) {
    scalar(name, v, &range);
}
void FieldIo::field(std::string_view name, std::int32_t& v) {
    scalar(name, v);
}
void FieldIo::field(std::string_view name, std::uint32_t& v) {
    scalar(name, v);
}
void FieldIo::field(std::string_view name, std::int64_t& v) {
    scalar(name, v);
}
void FieldIo::field(std::string_view name, std::uint64_t& v) {
    scalar(name, v);
}
void FieldIo::field(std::string_view name, bool& v) {
    scalar(name, v);
}
void FieldIo::field(std::string_view name, double& v) {
    scalar(name, v);
}
void FieldIo::field(std::string_view name, float& v) {
    scalar(name, v);
}
void FieldIo::field(std::string_view name, std::string& v) {
    scalar(name, v);
}

void FieldIo::arrayField(std::string_view name, std::int16_t* d, std::size_t n, const Range* r) {
    array(name, d, n, r);
}
void FieldIo::arrayField(std::string_view name, std::int32_t* d, std::size_t n, const Range* r) {
    array(name, d, n, r);
}
void FieldIo::arrayField(std::string_view name, double* d, std::size_t n, const Range* r) {
    array(name, d, n, r);
}
void FieldIo::arrayField(std::string_view name, float* d, std::size_t n, const Range* r) {
    array(name, d, n, r);
}
void FieldIo::arrayField(std::string_view name, std::string* d, std::size_t n, const Range* r) {
    array(name, d, n, r);
}

// Must run after every field has been visited. It does nothing when writing or once a fault is
// already kept.
void FieldIo::finish() {
    if (writing() || !error_.empty()) return;
    for (const auto& [name, l] : lines_)
        if (!l.used) {
            fail("the entry " + std::string(name) + " is unknown");
            return;
        }
}

}  // namespace savedrun
