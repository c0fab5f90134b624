// The parameter file: every field surviving a save and a load, the files that
// cannot be read (defaults and a new file), and saves that cannot be made.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "scenario_world.h"

namespace {

using scenariotest::readFile;
using scenariotest::ScenarioWorld;
using scenariotest::writeFile;

// The default record holds 37 comma-separated values ending in CR LF. Every rejected file must be
// replaced by exactly this text. Field 1 is Hspac, field 2 is TXplanets and field 3 is Text1.
const std::string kDefaultRecord =
    "1,42,1500,0,8,0,0,1,200,27,10,0,10,1600,0,2000,60,5,15,10,60,500000,0,200,0,"
    "1800,800,200,0,1,7777,0,0,60,4444,9000,0\r\n";

// `saved` is written before the save, and `changed` overwrites it before the load, so only a
// working load can bring `saved` back.
struct BoxValue {
    form::TextBox form::Form::*box;
    const char* saved;
    const char* changed;
};

// Sets every box, bar, check box and world value, saves, overwrites them all, then loads with
// Command8 and expects the saved values back.
TEST(ParameterFile, EveryFieldSurvivesSaveAndLoad) {
    ScenarioWorld s;
    form::World& w = *s.world;
    form::Form& f = w.form;
    const BoxValue boxes[] = {
        {&form::Form::TXplanets, "77", "5"},    {&form::Form::Text1, "1234.5", "9"},
        {&form::Form::Txspread, "6", "3"},      {&form::Form::TXran, "-1234", "5"},
        {&form::Form::TXmo, "333", "4"},        {&form::Form::TxTenner, "40", "3"},
        {&form::Form::TXpower, "1200", "3"},    {&form::Form::TXangle, "2500.25", "1"},
        {&form::Form::Text10, "-20", "0"},      {&form::Form::Text14, "3000", "20"},
        {&form::Form::Text13, "45", "20"},      {&form::Form::TXdead, "9", "1"},
        {&form::Form::TXcodo, "12", "1"},       {&form::Form::TXfieX, "33", "1"},
        {&form::Form::txNewMass, "98765", "1"}, {&form::Form::Text12, "444", "1"},
        {&form::Form::TXTsword, "1534.5", "1"}, {&form::Form::TXtrigger, "1111", "1"},
        {&form::Form::TXnurate, "222", "1"},    {&form::Form::TxRate3, "3", "9"},
        {&form::Form::TXtrig3, "3333", "1"},    {&form::Form::txFI2, "44", "1"},
        {&form::Form::TXangL2, "5555", "1"},    {&form::Form::TXTrig4, "6666", "1"},
    };
    for (const BoxValue& b : boxes)
        (f.*(b.box)).setText(b.saved);
    f.Hspac.setValue(500);
    f.ScaleScroll.setValue(250);
    f.CHtee.setChecked(true);
    f.ChF2.setChecked(true);
    f.ChesC.setChecked(true);
    f.ChSlow.setChecked(false);
    w.SeedValue = -1234;
    w.nova.NovaSeparation = 333;
    w.focusView.Magnification = 12.5;
    w.ParameterField6 = 99;
    w.run.ForceSetting = 13;
    // Saving also sets these world values, and each equals a value set above: ForceSetting 13,
    // TxTenner 40, ScaleScroll 250, Text13 45 and Text14 3000.
    ASSERT_TRUE(scenario::Outfile(w));
    EXPECT_EQ(w.run.GravStrength, 13);
    EXPECT_EQ(w.run.AttractorTop, 40);
    EXPECT_EQ(w.focusView.ZoomScale, 250);
    EXPECT_EQ(w.focusView.ZoomRate, 45);
    EXPECT_EQ(w.strip.StripPeriod, 3000);

    for (const BoxValue& b : boxes)
        (f.*(b.box)).setText(b.changed);
    f.Hspac.setValue(1);
    f.ScaleScroll.setValue(1);
    f.CHtee.setChecked(false);
    f.ChF2.setChecked(false);
    f.ChesC.setChecked(false);
    f.ChSlow.setChecked(true);
    w.SeedValue = 0;
    w.nova.NovaSeparation = 0;
    w.focusView.Magnification = 0;
    w.run.GravStrength = 10;
    w.run.ForceSetting = 10;
    w.run.AttractorTop = 0;
    w.run.ReserveCount = 0;

    // Command8 loads the saved file back into the form.
    f.Command8.click();
    for (const BoxValue& b : boxes)
        EXPECT_EQ((f.*(b.box)).text(), b.saved) << (f.*(b.box)).name();
    // The bars and TimeStep are expected to take values from the loaded fields. For example,
    // ScrAngle holds 2500 for the TXangle text "2500.25", and SCRpowER holds 1200 for TXpower.
    EXPECT_EQ(f.TXspac.text(), "500");
    EXPECT_EQ(f.Hspac.value(), 500);
    EXPECT_EQ(w.run.TimeStep, 50);
    EXPECT_EQ(f.ScaleScroll.value(), 250);
    EXPECT_EQ(f.ScrVert.value(), 480);
    EXPECT_EQ(f.ScrAngle.value(), 2500);
    EXPECT_EQ(f.SCRpowER.value(), 1200);
    EXPECT_TRUE(f.CHtee.checked());
    EXPECT_TRUE(f.ChF2.checked());
    EXPECT_TRUE(f.ChesC.checked());
    EXPECT_FALSE(f.ChSlow.checked());
    EXPECT_EQ(w.SeedValue, -1234);
    EXPECT_EQ(w.nova.NovaSeparation, 333);
    EXPECT_EQ(w.focusView.Magnification, 12.5);
    EXPECT_EQ(w.ParameterField6, 99);
    EXPECT_EQ(w.run.GravStrength, 13);
    EXPECT_EQ(w.run.ForceSetting, 13);
    EXPECT_EQ(w.run.AttractorTop, 40);
    // ReserveCount was zeroed before the load and is expected at 9 after it.
    EXPECT_EQ(w.run.ReserveCount, 9);
    EXPECT_EQ(w.focusView.ZoomRate, 45);
    EXPECT_EQ(w.strip.StripPeriod, 3000);
}

// Rebuilds the default record with the 1-based field `field` replaced. Values are split at a comma
// or CR, so field 37 ends at "\r" and the CR LF is written again. For example, recordWith(2,
// "forty") gives "1,forty,1500,...".
std::string recordWith(int field, const std::string& value) {
    std::string out;
    std::size_t start = 0;
    for (int i = 1; i <= 37; ++i) {
        const std::size_t end = kDefaultRecord.find_first_of(",\r", start);
        out += i == field ? value : kDefaultRecord.substr(start, end - start);
        out += i < 37 ? "," : "\r\n";
        start = end + 1;
    }
    return out;
}

TEST(ParameterFile, UnreadableFilesGiveTheDefaultsAndANewFile) {
    // The long line has no separator at all. The second input is 3000 bytes following the pattern
    // (i * 73) & 0xFF.
    const std::string longLine(1 << 20, '7');
    std::string binary;
    for (int i = 0; i < 3000; ++i)
        binary.push_back(static_cast<char>((i * 73) & 0xFF));
    const std::string cases[] = {
        "",
        kDefaultRecord.substr(0, kDefaultRecord.rfind(',')) + "\r\n",  // 36 values
        recordWith(2, "forty"),
        recordWith(7, "40000"),                // beyond a 16-bit field
        recordWith(20, "3000000000"),          // beyond a 32-bit field
        recordWith(1, "20000"),                // Hspac ends at 10000
        recordWith(8, "0"),                    // ScaleScroll starts at 1
        recordWith(37, "2"),                   // a check box holds 0 or 1
        recordWith(13, "5000"),                // SCRpowER ends at 3000
        recordWith(5, std::string("8\0", 2)),  // a NUL byte
        recordWith(3, ""),                     // an empty value
        recordWith(4, "1e999"),
        longLine,
        binary,
    };
    // Each content gets a fresh world. TXTsword is set to 999 first, so reading 1800 afterwards
    // shows the defaults were applied.
    for (const std::string& content : cases) {
        ScenarioWorld s;
        writeFile(s.parameterFile(), content);
        s.world->form.TXTsword.setText("999");
        // For every case, Remfile must return false, rewrite the default record, keep the rejected
        // bytes in tallyho.txt.bad and set the status caption.
        EXPECT_FALSE(scenario::Remfile(*s.world)) << content.substr(0, 60);
        EXPECT_EQ(s.world->form.TXTsword.text(), "1800");
        EXPECT_EQ(readFile(s.parameterFile()), kDefaultRecord) << content.substr(0, 60);
        // The user's file is kept aside, and the status line says so.
        EXPECT_EQ(readFile(s.dir / "tallyho.txt.bad"), content) << content.substr(0, 60);
        EXPECT_EQ(s.world->form.Labill.caption(),
                  "tallyho.txt could not be read; defaults used (old file kept as "
                  "tallyho.txt.bad)");
    }
}

// A rejected file replaces any tallyho.txt.bad already present.
TEST(ParameterFile, LoadButtonKeepsTheUnreadableFileAsideReplacingAnOlderOne) {
    ScenarioWorld s;
    writeFile(s.dir / "tallyho.txt.bad", "an older bad file");
    const std::string broken = recordWith(2, "forty");
    writeFile(s.parameterFile(), broken);
    s.world->form.Command8.click();
    EXPECT_EQ(readFile(s.dir / "tallyho.txt.bad"), broken);
    EXPECT_EQ(readFile(s.parameterFile()), kDefaultRecord);
    EXPECT_EQ(s.world->form.Labill.caption(), scenario::kUnreadableParameterFileMessage);

    // A first start without a file has nothing to keep and says nothing.
    ScenarioWorld fresh(false);
    // With no parameter file present, windowLoad must create no .bad file and show no
    // unreadable-file message.
    scenario::windowLoad(*fresh.world);
    EXPECT_FALSE(std::filesystem::exists(fresh.dir / "tallyho.txt.bad"));
    EXPECT_NE(fresh.world->form.Labill.caption(), scenario::kUnreadableParameterFileMessage);
}

// A missing file gives false and a new default record. A folder at the path also gives false and
// the defaults in the boxes, but the folder stays and the caption carries the system's error text.
TEST(ParameterFile, MissingFileOrAFolderInItsPlace) {
    ScenarioWorld missing;
    std::filesystem::remove(missing.parameterFile());
    EXPECT_FALSE(scenario::Remfile(*missing.world));
    EXPECT_EQ(readFile(missing.parameterFile()), kDefaultRecord);

    ScenarioWorld folder;
    std::filesystem::remove(folder.parameterFile());
    std::filesystem::create_directory(folder.parameterFile());
    EXPECT_FALSE(scenario::Remfile(*folder.world));
    EXPECT_TRUE(std::filesystem::is_directory(folder.parameterFile()));
    EXPECT_EQ(folder.world->form.TXTsword.text(), "1800");
    EXPECT_EQ(folder.world->form.Labill.caption(), "Parameters not saved: cannot write " +
                                                       folder.parameterFile().string() +
                                                       ": Is a directory");
}

// The save writes through the link into settings/tallyho.txt and leaves the link in place. The
// settings folder must hold one entry afterwards, so no temporary file is left beside the target.
TEST(ParameterFile, SaveThroughALinkKeepsTheLink) {
    ScenarioWorld s;
    std::filesystem::create_directory(s.dir / "settings");
    std::filesystem::rename(s.parameterFile(), s.dir / "settings" / "tallyho.txt");
    std::filesystem::create_symlink("settings/tallyho.txt", s.parameterFile());
    s.world->form.TXplanets.setText("77");
    ASSERT_TRUE(scenario::Outfile(*s.world));
    EXPECT_TRUE(std::filesystem::is_symlink(s.parameterFile()));
    EXPECT_EQ(readFile(s.dir / "settings" / "tallyho.txt").substr(0, 5), "1,77,");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir / "settings"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ParameterFile, ValuesAroundBlanksAndLineEndsAreRead) {
    ScenarioWorld s(false);
    // The replacement turns "1,  77 ,1500,0," into "1,  77 \r\n1500,\r\n0,". A line break now
    // stands in place of a comma and after one, and blanks surround 77.
    std::string spread = recordWith(2, "  77 ");
    spread.replace(spread.find(",1500,"), 6, "\r\n1500,\r\n");
    writeFile(s.parameterFile(), spread);
    EXPECT_TRUE(scenario::Remfile(*s.world));
    EXPECT_EQ(s.world->form.TXplanets.text(), "77");
    EXPECT_EQ(s.world->form.Text1.text(), "1500");
}

// Field 1 is set to 20000, beyond Hspac's end, and field 3 is set to 1234.
TEST(ParameterFile, FailureAtTheHspacStepKeepsEarlierBoxes) {
    ScenarioWorld s;
    std::string record = recordWith(1, "20000");
    record.replace(record.find(",1500,"), 6, ",1234,");
    writeFile(s.parameterFile(), record);
    EXPECT_FALSE(scenario::Remfile(*s.world));
    // Text1 was applied before the failing step and is not part of the reset.
    EXPECT_EQ(s.world->form.Text1.text(), "1234");
    EXPECT_EQ(s.world->form.TXspac.text(), "1");
    // The rewritten record takes Text1's kept value, so it starts "1,42,1234," instead of the
    // default 1500.
    EXPECT_EQ(readFile(s.parameterFile()).substr(0, 10), "1,42,1234,");
}

// A box that is not a number stops the save, and the old record stays as it was.
TEST(ParameterFile, SaveThatCannotTakeABoxKeepsTheOldFile) {
    ScenarioWorld s;
    s.world->form.TXdead.setText("many");
    s.world->form.CDsave.click();
    EXPECT_EQ(s.world->form.Labill.caption(), "Parameters not saved: \"many\" is not a number");
    EXPECT_EQ(readFile(s.parameterFile()), kDefaultRecord);
}

// The folder path names a plain file, so the write must fail without touching that file.
TEST(ParameterFile, SaveIntoAFolderThatIsAFileFails) {
    ScenarioWorld s;
    const auto blocker = s.dir / "plain";
    writeFile(blocker, "x");
    s.world->folder = blocker.string();
    EXPECT_FALSE(scenario::Outfile(*s.world));
    EXPECT_EQ(s.world->form.Labill.caption().rfind("Parameters not saved: cannot write ", 0), 0u);
    EXPECT_EQ(readFile(blocker), "x");
}

// 1e12 must be written as 32767, the 16-bit signed maximum, and -1e12 as -2147483648, the 32-bit
// signed minimum.
TEST(ParameterFile, HugeBoxNumbersSaturateInTheirFields) {
    ScenarioWorld s;
    s.world->form.Text14.setText("1e12");
    s.world->form.TXcodo.setText("-1e12");
    ASSERT_TRUE(scenario::Outfile(*s.world));
    const std::string line = readFile(s.parameterFile());
    EXPECT_NE(line.find(",32767,"), std::string::npos);
    EXPECT_NE(line.find(",-2147483648,"), std::string::npos);
}

// With Hspac at 10000, the TXspac text "15000" is saved as 10000, and the caption reports the
// change. A new start must load that record without rewriting it.
TEST(ParameterFile, TimeRateBeyondItsBarIsSavedAsTheBarsEndAndLoadsAgain) {
    std::string saved;
    {
        ScenarioWorld s;
        form::Form& f = s.world->form;
        f.Hspac.setValue(10000);
        ScenarioWorld::enter(f.TXplanets, "120");
        ScenarioWorld::enter(f.TXspac, "15000");
        ASSERT_EQ(f.TXspac.text(), "15000");
        f.CDsave.click();
        EXPECT_EQ(f.Labill.caption(), "Parameters saved within what loads again: TXspac 10000");
        saved = readFile(s.parameterFile());
        EXPECT_EQ(saved.rfind("10000,120,", 0), 0u) << saved;
    }
    ScenarioWorld next(false);
    writeFile(next.parameterFile(), saved);
    scenario::windowLoad(*next.world);
    EXPECT_EQ(readFile(next.parameterFile()), saved);
    EXPECT_EQ(next.world->form.TXplanets.text(), "120");
    EXPECT_EQ(next.world->form.Hspac.value(), 10000);
}

// Types each extreme text into every saved box. Any save that is not refused must load again
// without the file being replaced by the defaults.
TEST(ParameterFile, ExtremeValueOfEverySavedBoxLoadsAgain) {
    using B = form::TextBox form::Form::*;
    const B boxes[] = {
        &form::Form::TXspac,    &form::Form::TXplanets, &form::Form::Text1,   &form::Form::Txspread,
        &form::Form::TxTenner,  &form::Form::TXpower,   &form::Form::TXangle, &form::Form::Text10,
        &form::Form::Text14,    &form::Form::Text13,    &form::Form::TXdead,  &form::Form::TXcodo,
        &form::Form::TXfieX,    &form::Form::txNewMass, &form::Form::Text12,  &form::Form::TXTsword,
        &form::Form::TXtrigger, &form::Form::TXnurate,  &form::Form::TxRate3, &form::Form::TXtrig3,
        &form::Form::txFI2,     &form::Form::TXangL2,   &form::Form::TXTrig4,
    };
    for (const B box : boxes) {
        for (const char* extreme : {"1e400", "-1e400", "1.7976931348623157e308", "-0.5"}) {
            ScenarioWorld s;
            form::TextBox& b = s.world->form.*box;
            SCOPED_TRACE(b.name() + " " + extreme);
            b.type(extreme);
            s.world->form.CDsave.click();
            const std::string saved = readFile(s.parameterFile());
            // rfind with position 0 tests whether the caption starts with that phrase, so this
            // requires the save not to be refused.
            ASSERT_NE(s.world->form.Labill.caption().rfind("Parameters not saved", 0), 0u);
            // A load that failed would write the defaults over the record.
            s.world->form.Command8.click();
            EXPECT_EQ(readFile(s.parameterFile()), saved);
        }
    }
    const double largest = std::numeric_limits<double>::max();
    const double values[] = {largest, -largest, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // Saves the largest doubles, infinity and NaN in NovaSeparation and Magnification. The load
    // must keep the file, and NovaSeparation must be finite afterwards.
    for (const double v : values) {
        SCOPED_TRACE(v);
        ScenarioWorld s;
        s.world->nova.NovaSeparation = v;
        s.world->focusView.Magnification = -v;
        s.world->form.CDsave.click();
        const std::string saved = readFile(s.parameterFile());
        s.world->form.Command8.click();
        EXPECT_EQ(readFile(s.parameterFile()), saved);
        EXPECT_TRUE(std::isfinite(s.world->nova.NovaSeparation));
    }
}

}  // namespace
