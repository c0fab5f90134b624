// Writing and reading the parameter record. Every value is taken before the
// file is opened, and the file is written by the program's file rule, so a
// failed save never damages the old record.
#include "scenario/parameter_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_write.h"
#include "common/numbers.h"
#include "common/text_format.h"
#include "scenario/parameter_reset.h"
#include "scenario/start_panel.h"
#include "sim/event_log.h"

namespace scenario {

namespace {

namespace fs = std::filesystem;

enum class FieldType { Float64, Int32, Int16 };

/// Types of fields 1..37 (index 0 is field 1).
constexpr std::array<FieldType, kParameterCount> kTypes = [] {
    using F = FieldType;
    std::array<F, kParameterCount> t{};
    const F byField[kParameterCount] = {
        F::Float64, F::Float64, F::Float64, F::Float64, F::Float64, F::Int32,   F::Int16, F::Int16,
        F::Float64, F::Int16,   F::Int16,   F::Int16,   F::Int16,   F::Float64, F::Int16, F::Int16,
        F::Int16,   F::Float64, F::Int16,   F::Int32,   F::Int32,   F::Int32,   F::Int32, F::Int32,
        F::Int32,   F::Float64, F::Int32,   F::Int32,   F::Int16,   F::Int32,   F::Int32, F::Int16,
        F::Int16,   F::Int32,   F::Int32,   F::Int32,   F::Int16};
    for (int i = 0; i < kParameterCount; ++i)
        t[i] = byField[i];
    return t;
}();

// ---------------------------------------------------------------- saving

/// The record being assembled; the first failure stops the save.
class Record {
  public:
    double& operator[](int field) { return values_[static_cast<std::size_t>(field - 1)]; }
    bool failed() const { return !reason_.empty(); }
    const std::string& reason() const { return reason_; }

    /// The whole text of a box as one number; a failure otherwise.
    std::optional<double> whole(const form::TextBox& box) {
        if (failed()) return std::nullopt;
        auto n = common::wholeNumber(box.text());
        if (!n) {
            std::string r(1, '"');
            r.append(box.text(), 0, 40);
            r.append("\" is not a number");
            reason_ = std::move(r);
        }
        return n;
    }

    std::string line() const {
        std::string s;
        for (int i = 0; i < kParameterCount; ++i) {
            if (i > 0) s += ',';
            s += common::numToText(values_[static_cast<std::size_t>(i)]);
        }
        return s + "\r\n";
    }

  private:
    std::array<double, kParameterCount> values_{};
    std::string reason_;
};

/// Runs `set` with the box's whole number when it is one.
template <typename Set>
void takeWhole(Record& rec, const form::TextBox& box, Set set) {
    if (auto n = rec.whole(box)) set(*n);
}

void takeValues(form::World& world, Record& rec) {
    form::Form& f = world.form;
    physics::RunState& run = world.run;
    using common::toInt16;
    using common::toInt32;
    using common::val;

    rec[37] = f.CHtee.value();
    rec[33] = f.ChF2.value();
    takeWhole(rec, f.txFI2, [&](double n) { rec[34] = toInt32(n); });
    takeWhole(rec, f.TXangL2, [&](double n) { rec[35] = toInt32(n); });
    takeWhole(rec, f.TXTrig4, [&](double n) { rec[36] = toInt32(n); });
    if (rec.failed()) return;
    rec[1] = val(f.TXspac.text());
    rec[2] = val(f.TXplanets.text());
    rec[3] = val(f.Text1.text());
    rec[4] = 0;
    rec[5] = val(f.Txspread.text());
    rec[6] = world.ParameterField6;
    rec[7] = world.SeedValue;

    world.focusView.ZoomScale = common::clampInt16(f.ScaleScroll.value());
    rec[8] = world.focusView.ZoomScale;
    run.GravStrength = toInt16(run.ForceSetting);
    rec[11] = run.GravStrength;
    rec[12] = 0;
    rec[13] = toInt16(val(f.TXpower.text()));
    rec[14] = val(f.TXangle.text());
    rec[15] = toInt16(val(f.Text10.text()));
    run.AttractorTop = physics::attractorTopFrom(val(f.TxTenner.text()));
    rec[10] = run.AttractorTop;
    world.strip.StripPeriod = toInt16(val(f.Text14.text()));
    rec[16] = world.strip.StripPeriod;
    world.focusView.ZoomRate = toInt16(val(f.Text13.text()));
    rec[17] = world.focusView.ZoomRate;
    rec[18] = world.focusView.Magnification;
    rec[9] = world.nova.NovaSeparation;
    takeWhole(rec, f.TXdead, [&](double n) {
        run.ReserveCount = toInt16(n);
        rec[19] = run.ReserveCount;
    });
    takeWhole(rec, f.TXTsword, [&](double n) { rec[26] = n; });
    takeWhole(rec, f.TXtrigger, [&](double n) { rec[27] = toInt32(n); });
    takeWhole(rec, f.TXnurate, [&](double n) { rec[28] = toInt32(n); });
    if (rec.failed()) return;
    rec[29] = f.ChesC.value();
    rec[32] = f.ChSlow.value();
    takeWhole(rec, f.TXtrig3, [&](double n) { rec[31] = toInt32(n); });
    takeWhole(rec, f.TxRate3, [&](double n) { rec[30] = toInt32(n); });
    if (rec.failed()) return;
    rec[20] = toInt32(val(f.TXcodo.text()));
    rec[21] = toInt32(val(f.TXfieX.text()));
    rec[22] = toInt32(val(f.txNewMass.text()));
    rec[23] = 0;
    rec[24] = toInt32(val(f.Text12.text()));
    rec[25] = 0;
}

// ---------------------------------------------------------------- limits

/// The largest number whose 15-digit text reads back as a finite double.
constexpr double kLargestLoadable = 1.79769313486231e308;

/// Keeps the record within what a load accepts, so that what is saved loads
/// again: every float readable back, and every value a scroll bar takes on
/// loading inside that bar's range. Returns the boxes limited, with their
/// saved values ("TXspac 10000").
std::vector<std::string> limitToLoad(const form::Form& f, Record& rec) {
    std::vector<std::string> limited;
    const auto keep = [&](int field, const char* box, double v) {
        if (v == rec[field]) return;
        rec[field] = v;
        limited.push_back(std::string(box) + " " + common::numToText(v));
    };
    const std::pair<int, const char*> floats[] = {
        {1, "TXspac"}, {2, "TXplanets"}, {3, "Text1"}, {5, "Txspread"},
        {9, "TXmo"},   {14, "TXangle"},  {18, "txZZ"}, {26, "TXTsword"}};
    for (const auto& [field, box] : floats) {
        const double v = rec[field];
        if (std::isnan(v))
            keep(field, box, 0);
        else
            keep(field, box, std::clamp(v, -kLargestLoadable, kLargestLoadable));
    }
    // A bar set from a field that rounds: only a value rounding past an end is moved.
    const auto roundedInto = [&](int field, const char* box, const form::ScrollBar& bar,
                                 double offset) {
        const double r = common::roundHalfEven(rec[field]) + offset;
        if (r > bar.max()) keep(field, box, bar.max() - offset);
        if (r < bar.min()) keep(field, box, bar.min() - offset);
    };
    roundedInto(1, "TXspac", f.Hspac, 0);
    roundedInto(13, "TXpower", f.SCRpowER, 0);
    roundedInto(14, "TXangle", f.ScrAngle, 0);
    roundedInto(15, "Text10", f.ScrVert, 500);
    return limited;
}

// ---------------------------------------------------------------- loading

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

/// Splits into at most 37 values: a comma ends a value, and so does a run of
/// line ends (a line end straight after a comma adds no empty value).
std::vector<std::string_view> splitValues(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < text.size() && isLineEnd(text[pos]))
        ++pos;
    while (pos < text.size() && out.size() < kParameterCount) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != ',' && !isLineEnd(text[end]))
            ++end;
        out.push_back(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size() && text[pos] == ',') ++pos;
        while (pos < text.size() && isLineEnd(text[pos]))
            ++pos;
    }
    return out;
}

/// A value converted to its field's type; nothing when it is not a number or
/// lies outside the type's range.
std::optional<double> fieldValue(std::string_view token, FieldType type) {
    auto n = common::wholeNumber(token);
    // The reader saturates at the largest double: such a value overflowed.
    if (!n || !(std::fabs(*n) < std::numeric_limits<double>::max())) return std::nullopt;
    if (type == FieldType::Float64) return n;
    const double r = common::roundHalfEven(*n);
    const double low = type == FieldType::Int16 ? -32768.0 : -2147483648.0;
    const double high = type == FieldType::Int16 ? 32767.0 : 2147483647.0;
    if (r < low || r > high) return std::nullopt;
    return r;
}

/// Fields 1..19 go straight into their run-state values as they are read,
/// so a record that breaks off later keeps those it got.
void storeReadValue(form::World& world, int field, double v) {
    physics::RunState& run = world.run;
    // Only 16-bit fields reach the 16-bit cases; their range is checked on reading.
    const auto i16 = [v] { return static_cast<std::int16_t>(v); };
    switch (field) {
        case 6:
            world.ParameterField6 = static_cast<std::int32_t>(v);
            break;
        case 7:
            world.SeedValue = i16();
            break;
        case 8:
            world.focusView.ZoomScale = i16();
            break;
        case 9:
            world.nova.NovaSeparation = v;
            break;
        case 10:
            run.AttractorTop = physics::attractorTopFrom(v);
            break;
        case 11:
            run.GravStrength = i16();
            break;
        case 16:
            world.strip.StripPeriod = i16();
            break;
        case 17:
            world.focusView.ZoomRate = i16();
            break;
        case 18:
            world.focusView.Magnification = v;
            break;
        case 19:
            run.ReserveCount = i16();
            break;
        default:
            break;
    }
}

/// Sets a scroll bar from the file; a value outside its range fails the load.
bool setBar(form::ScrollBar& bar, double v) {
    if (v < bar.min() || v > bar.max()) return false;
    bar.setValue(static_cast<int>(v));
    return true;
}

/// A check box takes only 0 and 1.
bool setCheck(form::CheckBox& box, double v) {
    if (v != 0 && v != 1) return false;
    box.setValue(static_cast<int>(v));
    return true;
}

void setNumber(form::TextBox& box, double v) {
    box.setText(common::numToText(v));
}

bool applyToControls(form::World& world, const std::array<double, kParameterCount + 1>& F) {
    form::Form& f = world.form;
    if (!setCheck(f.CHtee, F[37]) || !setCheck(f.ChF2, F[33])) return false;
    setNumber(f.txFI2, F[34]);
    setNumber(f.TXangL2, F[35]);
    setNumber(f.TXTrig4, F[36]);
    if (!setCheck(f.ChSlow, F[32])) return false;
    setNumber(f.TXtrig3, F[31]);
    setNumber(f.TxRate3, F[30]);
    setNumber(f.TXtrigger, F[27]);
    setNumber(f.TXnurate, F[28]);
    if (!setCheck(f.ChesC, F[29])) return false;
    setNumber(f.Text14, F[16]);
    setNumber(f.Text13, F[17]);
    setNumber(f.TXTsword, F[26]);
    setNumber(f.Text10, F[15]);
    if (!setBar(f.ScrVert, F[15] + 500)) return false;
    setNumber(f.Text12, F[24]);
    setNumber(f.TXangle, F[14]);
    if (!setBar(f.ScrAngle, common::roundHalfEven(F[14]))) return false;
    setNumber(f.TXpower, F[13]);
    if (!setBar(f.SCRpowER, F[13])) return false;
    setNumber(f.TXspac, F[1]);
    setNumber(f.TXplanets, F[2]);
    setNumber(f.Text1, F[3]);
    if (!setBar(f.Hspac, common::roundHalfEven(F[1]))) return false;
    setNumber(f.Txspread, F[5]);
    setNumber(f.TXran, F[7]);
    if (!setBar(f.ScaleScroll, F[8])) return false;
    setNumber(f.TXmo, F[9]);
    setNumber(f.TxTenner, F[10]);
    setNumber(f.TXdead, F[19]);
    world.run.ForceSetting = world.run.GravStrength;
    setNumber(f.TXcodo, F[20]);
    setNumber(f.TXfieX, F[21]);
    setNumber(f.txNewMass, F[22]);
    return true;
}

bool tryLoad(form::World& world) {
    if (!world.keepsParameterFile) return false;
    const auto text = world.desktop.readSmallFile(parameterFilePath(world), kMaxParameterFileBytes);
    if (!text) return false;
    const std::vector<std::string_view> tokens = splitValues(*text);
    std::array<double, kParameterCount + 1> fields{};
    for (int field = 1; field <= kParameterCount; ++field) {
        if (static_cast<std::size_t>(field) > tokens.size()) return false;
        const auto v = fieldValue(tokens[static_cast<std::size_t>(field - 1)],
                                  kTypes[static_cast<std::size_t>(field - 1)]);
        if (!v) return false;
        fields[static_cast<std::size_t>(field)] = *v;
        storeReadValue(world, field, *v);
    }
    return applyToControls(world, fields);
}

}  // namespace

std::string parameterFilePath(const form::World& world) {
    return (fs::path(world.folder) / "tallyho.txt").string();
}

std::string badParameterFilePath(const form::World& world) {
    return parameterFilePath(world) + ".bad";
}

bool Outfile(form::World& world) {
    Record rec;
    takeValues(world, rec);
    if (rec.failed()) {
        world.form.Labill.setCaption("Parameters not saved: " + rec.reason());
        return false;
    }
    const std::vector<std::string> limited = limitToLoad(world.form, rec);
    if (!world.keepsParameterFile) return true;
    if (const auto written = common::writeWholeFile(parameterFilePath(world), rec.line());
        !written) {
        sim::tellFileFault(world, "Parameters not saved: " + written.error);
        return false;
    }
    if (!limited.empty()) {
        std::string text = "Parameters saved within what loads again:";
        for (std::size_t k = 0; k < limited.size(); ++k)
            text += (k == 0 ? " " : ", ") + limited[k];
        world.form.Labill.setCaption(std::move(text));
    }
    return true;
}

bool Remfile(form::World& world) {
    if (tryLoad(world)) return true;
    // A file that is there but cannot be read is the user's work: it is kept
    // aside before the defaults replace it.
    const fs::path path = parameterFilePath(world);
    std::error_code ec;
    // Only a file (or a link to one) is moved: a folder, a device, a FIFO or a
    // link that leads nowhere stays as it is, and saving there says why.
    const bool aFile = world.keepsParameterFile && fs::is_regular_file(path, ec);
    bool kept = false;
    if (aFile) {
        fs::rename(path, badParameterFilePath(world), ec);
        kept = !ec;
    }
    resetParameters(world);
    // A time-rate text loaded before the failure would otherwise stay beside a
    // bar the reset did not move, and be saved again into the new file.
    Skald(world);
    if (!aFile || kept) Outfile(world);
    if (kept) sim::tellFileFault(world, kUnreadableParameterFileMessage);
    if (aFile && !kept) sim::tellFileFault(world, kUnmovableParameterFileMessage);
    return false;
}

}  // namespace scenario
