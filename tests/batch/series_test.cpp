// --series from the outside: the built program's CSV, the table it leaves
// (the same with and without a series), and its counts against the event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/csv_fields.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"

namespace {

using testsupport::csvFields;

using apptest::runProgram;
using testsupport::readFile;

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

long long count(const std::string& text, const std::string& what) {
    long long n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Scenario 7 with a small ring: rogue planets that merge and bodies that
// leave within a few thousand iterations.
const std::string kRun =
    "--batch --scenario 7 --set TXplanets=400 --iterations 3000 --ms-per-iteration 10 --quiet ";

TEST(SeriesBatch, TableBitForBitTheSameAndCountsAsTheEventLogHasThem) {
    apptest::TempFolder plain, sampled;
    ASSERT_EQ(
        runProgram(kRun + "--dir '" + plain.str() + "' --dump-table '" + plain.str() + "/t.csv'",
                   plain),
        0)
        << readFile(plain.path() / "err.txt");
    ASSERT_EQ(runProgram(kRun + "--series-every 250 --dir '" + sampled.str() + "' --dump-table '" +
                             sampled.str() + "/t.csv' --series '" + sampled.str() + "/s.csv'",
                         sampled),
              0)
        << readFile(sampled.path() / "err.txt");
    const std::string table = readFile(plain.path() / "t.csv");
    ASSERT_GT(table.size(), 1000u);
    EXPECT_EQ(table, readFile(sampled.path() / "t.csv"));

    const std::vector<std::string> csv = textLines(readFile(sampled.path() / "s.csv"));
    ASSERT_EQ(csv.size(), 1u + 1 + 3000 / 250);
    const std::size_t columns = csvFields(csv[0]).size();
    for (std::size_t k = 1; k < csv.size(); ++k) {
        const std::vector<std::string> f = csvFields(csv[k]);
        ASSERT_EQ(f.size(), columns) << csv[k];
        EXPECT_EQ(f[0], std::to_string((k - 1) * 250));
        // Virtual time: 10 ms after each iteration.
        EXPECT_DOUBLE_EQ(std::strtod(f[1].c_str(), nullptr), (k - 1) * 2.5) << csv[k];
    }
    EXPECT_EQ(csvFields(csv[1])[10], "0");
    const std::vector<std::string> last = csvFields(csv.back());
    const std::string log = readFile(sampled.path() / "events.txt");
    const long long mergers = count(log, " impacts ");
    const long long escapes = count(log, " has left the system");
    EXPECT_GT(mergers + escapes, 0);
    EXPECT_EQ(last[3], std::to_string(mergers));
    EXPECT_EQ(last[4], std::to_string(escapes));
    // Live bodies: the table's rows with dead 0.
    long long live = 0;
    for (const std::string& row : textLines(table))
        live += csvFields(row).size() > 2 && csvFields(row)[2] == "0" ? 1 : 0;
    EXPECT_EQ(last[2], std::to_string(live));
}

TEST(SeriesBatch, RefusesWhatItCannotDo) {
    apptest::TempFolder dir;
    struct Case {
        std::string args;
        std::string says;
    };
    const std::string d = " --dir '" + dir.str() + "'";
    const Case cases[] = {
        {"--batch --scenario 1 --series-every 10" + d, "--series-every needs --series"},
        {"--batch --scenario 1 --series s.csv --series-every 0" + d, "--series-every takes"},
        {"--batch --scenario 1 --series '" + dir.str() + "/x.csv' --dump-table '" + dir.str() +
             "/x.csv'" + d,
         "are the same file"},
        {"--series s.csv", "--series needs --batch"},
        {"--batch --scenario 1 --iterations 2 --series '" + dir.str() + "/missing/s.csv'" + d,
         "/missing does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(runProgram(c.args, dir), 2);
        EXPECT_NE(readFile(dir.path() / "err.txt").find(c.says), std::string::npos)
            << readFile(dir.path() / "err.txt");
    }
    // A file that cannot take the series: the run ends with status 1 and says so.
    EXPECT_EQ(runProgram("--batch --scenario 1 --iterations 2 --series /dev/full" + d, dir), 1);
    EXPECT_NE(readFile(dir.path() / "err.txt").find("/dev/full"), std::string::npos)
        << readFile(dir.path() / "err.txt");
}

}  // namespace
