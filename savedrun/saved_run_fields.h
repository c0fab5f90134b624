// The fields of a saved run. Every value is one line "name token token ...";
// one list of fields per state struct both writes the lines and reads them
// back, so a field is named once and can never be written but not read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace savedrun {

/// The name that a field of a file of format `format` has now. A field that
/// moved to another state struct or took another name keeps its old name in
/// the files written before: a table of renames, by format, reads them.
std::string_view currentFieldName(std::string_view name, int format);

/// The values a field may take; a file with another value is refused.
struct Range {
    long long min;
    long long max;
};

class FieldIo {
  public:
    enum class Mode { Write, Check, Apply };

    /// A writer: the fields given to it become the text().
    FieldIo();
    /// A reader of `body`'s lines (which must outlive it), written in format
    /// `format` (a name of an older format is read under its name of now):
    /// Check parses every field without storing anything, Apply stores them.
    FieldIo(std::string_view body, Mode mode, int format = kNewestFormat);

    /// Names of fields as this version writes them.
    static constexpr int kNewestFormat = 1 << 30;

    bool writing() const { return mode_ == Mode::Write; }
    bool applying() const { return mode_ == Mode::Apply; }

    void field(std::string_view name, std::int16_t& v);
    void field(std::string_view name, std::int32_t& v);
    void field(std::string_view name, std::uint32_t& v);
    void field(std::string_view name, std::int64_t& v);
    void field(std::string_view name, std::uint64_t& v);
    void field(std::string_view name, bool& v);
    void field(std::string_view name, double& v);
    void field(std::string_view name, float& v);
    void field(std::string_view name, std::string& v);

    /// A value that indexes a table: refused outside `range`.
    void field(std::string_view name, std::int16_t& v, Range range);

    /// A whole array on one line; runs of zeros and empty texts are written short.
    template <typename T, std::size_t N>
    void field(std::string_view name, std::array<T, N>& a) {
        arrayField(name, a.data(), N, nullptr);
    }
    template <std::size_t N>
    void field(std::string_view name, std::array<std::int16_t, N>& a, Range range) {
        arrayField(name, a.data(), N, &range);
    }

    /// A value behind a getter and a setter (a control's text): `set` runs
    /// only when applying.
    template <typename T, typename Set>
    void value(std::string_view name, T current, Set&& set) {
        value(
            name, std::move(current), std::forward<Set>(set), [](const T&) { return true; }, "");
    }
    /// The same for a value the program can take only when `valid` holds;
    /// any other refuses the file for `why`.
    template <typename T, typename Set, typename Valid>
    void value(std::string_view name, T current, Set&& set, Valid&& valid, std::string_view why) {
        // Read into the copy in every mode, so that checking sees the value too.
        const bool outer = intoCopy_;
        intoCopy_ = true;
        field(name, current);
        intoCopy_ = outer;
        if (!writing() && error_.empty() && !valid(current)) fail(std::string(why));
        if (applying() && error_.empty()) set(std::move(current));
    }

    /// Whether the fields that format `format` brought are there: always when
    /// writing, and when reading a file of that format or a later one.
    bool has(int format) const { return writing() || format_ >= format; }

    /// The fields that `body` gives are named "name.field".
    template <typename Body>
    void group(std::string_view name, Body&& body) {
        const std::size_t outer = prefix_.size();
        prefix_.append(name);
        prefix_ += '.';
        body();
        prefix_.resize(outer);
    }

    /// Reading: fails when the body holds a line that no field took.
    void finish();

    /// The first fault met while reading, empty when there was none.
    const std::string& error() const { return error_; }
    /// The written lines.
    const std::string& text() const { return out_; }

  private:
    template <typename T>
    void scalar(std::string_view name, T& v, const Range* range = nullptr);
    template <typename T>
    void array(std::string_view name, T* data, std::size_t n, const Range* range);
    void arrayField(std::string_view name, std::int16_t* data, std::size_t n, const Range* r);
    void arrayField(std::string_view name, std::int32_t* data, std::size_t n, const Range* r);
    void arrayField(std::string_view name, double* data, std::size_t n, const Range* r);
    void arrayField(std::string_view name, float* data, std::size_t n, const Range* r);
    void arrayField(std::string_view name, std::string* data, std::size_t n, const Range* r);

    /// The tokens of the line called prefix + name, or null (and an error).
    const std::string_view* line(std::string_view name);
    void fail(std::string why);

    struct Line {
        std::string_view rest;
        bool used = false;
    };
    Mode mode_;
    int format_ = kNewestFormat;
    bool intoCopy_ = false;
    std::string prefix_;
    std::string out_;
    std::string key_;
    std::unordered_map<std::string_view, Line> lines_;
    std::string error_;
};

}  // namespace savedrun
