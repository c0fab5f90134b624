// CSV forms of numbers and names, the table dump and the batch outputs.
#include "batch/batch_dump.h"

#include <charconv>
#include <cmath>

namespace batch {

std::string csvNumber(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    // Negative zero would otherwise be printed as "-0".
    if (x == 0) return "0";  // also for -0
    char buf[64];
    // The 64-byte buffer is ample for the shortest round-trip form of any finite double.
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

std::string csvField(std::string_view text) {
    // Text is quoted only when it holds a comma, a quote or a line break; for example a"b becomes
    // "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string tableCsv(const physics::BodyTable& t, int topIndex) {
    std::string out(kDumpHeader);
    out += '\n';
    // A negative topIndex leaves the header alone, with no rows.
    const int last = topIndex < 0 ? -1 : physics::clampRow(topIndex);
    for (int i = 0; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The order of the values must match the columns of kDumpHeader after row and name.
        // Integer fields go through double, which csvNumber prints without a fraction, for example
        // 3 as "3".
        const double numbers[] = {double(t.Dead[k]),
                                  t.BodyKind[k],
                                  double(t.CraftClass[k]),
                                  double(t.WorldType[k]),
                                  double(t.Impacts[k]),
                                  t.Mass[k],
                                  t.PosX[k],
                                  t.PosY[k],
                                  t.PosZ[k],
                                  t.VelX[k],
                                  t.VelY[k],
                                  t.VelZ[k],
                                  double(t.ColR[k]),
                                  double(t.ColG[k]),
                                  double(t.ColB[k])};
        out += std::to_string(i);
        out += ',';
        out += csvField(t.BodyName[k]);
        for (double v : numbers) {
            out += ',';
            out += csvNumber(v);
        }
        out += '\n';
    }
    return out;
}

common::FileResult writeBatchOutput(const std::string& path, std::string_view text) {
    if (path == "-") return common::writeStandardOutput(text);
    return common::writeWholeFile(path, text);
}

}  // namespace batch
