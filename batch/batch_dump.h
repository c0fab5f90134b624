// The body table as CSV, as batch mode writes it: one line per row from 0 to
// the highest row in use, every number in the shortest text that reads back
// to the same double; and the way every batch output is written.
#pragma once

#include <string>
#include <string_view>

#include "common/file_write.h"
#include "physics/body_table.h"

namespace batch {

/// The header line, without its line end.
inline constexpr std::string_view kDumpHeader =
    "row,name,dead,kind,craft,worldtype,impacts,mass,posx,posy,posz,velx,vely,velz,colr,colg,colb";

/// Shortest round-trip text of `x` ("0.1", "1e+20", "42"; never "42.0").
std::string csvNumber(double x);
/// `text` as one CSV field: quoted, with doubled quotes, only when it holds a
/// comma, a quote or a line break.
std::string csvField(std::string_view text);

/// Header and rows 0..topIndex (topIndex is kept inside the table).
std::string tableCsv(const physics::BodyTable& table, int topIndex);

/// Writes a batch output: "-" is standard output, any other path follows the
/// program's file rule (common/file_write.h).
common::FileResult writeBatchOutput(const std::string& path, std::string_view text);

}  // namespace batch
