// The lists of fields of a saved run. A new state struct of the World gets one
// function here that names each of its fields once, and one line in
// worldFields(); the same list writes the file and reads it back. Controls
// and timers are taken from the control registry, so they need nothing here.
#include "savedrun/saved_run_state.h"

#include <cmath>
#include <string>
#include <utility>

#include "form/control_registry.h"
#include "physics/body_table.h"
#include "physics/run_state.h"

namespace savedrun {

namespace {

using controls::Control;

/// Values that name a row of the body table.
constexpr Range kRows{0, physics::kMaxRow};

// The crater lines are named per slot, as "CraterSize.0", "CraterX.0" and so on, up to
// CraterSize.size(). A file with a different number of slots therefore fails on a missing or an
// unknown entry.
void fields(FieldIo& io, physics::BodyTable& t) {
    io.field("PosX", t.PosX);
    io.field("PosY", t.PosY);
    io.field("PosZ", t.PosZ);
    io.field("VelX", t.VelX);
    io.field("VelY", t.VelY);
    io.field("VelZ", t.VelZ);
    io.field("Mass", t.Mass);
    io.field("BodyKind", t.BodyKind);
    io.field("CraftClass", t.CraftClass);
    io.field("ScarLevel", t.ScarLevel);
    io.field("ColR", t.ColR);
    io.field("ColG", t.ColG);
    io.field("ColB", t.ColB);
    // Dead may only be 0 or 1, WorldType 0..20, and Impacts a crater slot index.
    io.field("Dead", t.Dead, {0, 1});
    io.field("WorldType", t.WorldType, {0, 20});
    io.field("BodyName", t.BodyName);
    io.field("Impacts", t.Impacts, {0, physics::kCraterSlots - 1});
    io.field("CollisionRadius", t.CollisionRadius);
    io.field("ViewRadius", t.ViewRadius);
    for (std::size_t k = 0; k < t.CraterSize.size(); ++k) {
        const std::string n = std::to_string(k);
        io.field("CraterSize." + n, t.CraterSize[k]);
        io.field("CraterX." + n, t.CraterX[k]);
        io.field("CraterY." + n, t.CraterY[k]);
    }
}

void fields(FieldIo& io, physics::RunState& r) {
    // TopIndex, Focus, TagIndex and BurstSlots index the body table, so a value outside 0..kMaxRow
    // refuses the file.
    io.field("TopIndex", r.TopIndex, kRows);
    io.field("AttractorTop", r.AttractorTop);
    io.field("ReserveCount", r.ReserveCount);
    io.field("Iteration", r.Iteration);
    io.field("TimeStep", r.TimeStep);
    io.field("GravStrength", r.GravStrength);
    io.field("ForceSetting", r.ForceSetting);
    io.field("StepImpulse", r.StepImpulse);
    io.field("GravExponent", r.GravExponent);
    io.field("ContactScale", r.ContactScale);
    io.field("Focus", r.Focus, kRows);
    io.field("TagIndex", r.TagIndex, kRows);
    io.field("Scenario", r.Scenario);
    io.field("LaunchCount", r.LaunchCount);
    io.field("FocusQuadrant", r.FocusQuadrant);
    io.field("PrevQuadrant", r.PrevQuadrant);
    io.field("OrbitCount", r.OrbitCount);
    io.field("OrbitIterations", r.OrbitIterations);
    io.field("OrbitPeriod", r.OrbitPeriod);
    io.field("ElapsedSeconds", r.ElapsedSeconds);
    io.field("LiveCount", r.LiveCount);
    io.field("MainScale", r.MainScale);
    io.field("MarkerPeriod", r.MarkerPeriod);
    io.field("LabelPass", r.LabelPass);
    io.field("BlinkPhase", r.BlinkPhase);
    io.field("MinSurfaceGap", r.MinSurfaceGap);
    io.field("FocusRadiusKm", r.FocusRadiusKm);
    io.field("TagRadiusKm", r.TagRadiusKm);
    io.field("LastMessage", r.LastMessage);
    io.field("BurstSlots", r.BurstSlots, kRows);
    io.field("StartClock", r.StartClock);
    io.field("StopText", r.StopText);
}

// Read and written as the "world.ScenarioStamp." group, for example "world.ScenarioStamp.year".
void fields(FieldIo& io, controls::DateTime& d) {
    io.field("year", d.year);
    io.field("month", d.month);
    io.field("day", d.day);
    io.field("hour", d.hour);
    io.field("minute", d.minute);
    io.field("second", d.second);
}

// In a format-1 file the last four of these sit under "world." and are reached through the
// renames.
void fields(FieldIo& io, form::FocusState& s) {
    io.field("StationFade", s.StationFade);
    io.field("ZoomScale", s.ZoomScale);
    io.field("ZoomRate", s.ZoomRate);
    io.field("Magnification", s.Magnification);
    io.field("FocusLabelPass", s.FocusLabelPass);
}

void fields(FieldIo& io, form::StripState& s) {
    io.field("StripPeriod", s.StripPeriod);
    io.field("StripRow", s.StripRow);
    io.field("StripName", s.StripName);
    io.field("StripSize", s.StripSize);
}

void fields(FieldIo& io, form::NovaState& s) {
    io.field("NovaSeparation", s.NovaSeparation);
    io.field("NovaKickDivisor", s.NovaKickDivisor);
    io.field("NovaModeWord", s.NovaModeWord);
    io.field("NovaRound", s.NovaRound);
    io.field("DominantPlanet", s.DominantPlanet, {0, physics::kMaxRow});
    // NovaChild also accepts -1 and -2, while DominantPlanet must be a row.
    io.field("NovaChild", s.NovaChild, {-2, physics::kMaxRow});
}

void fields(FieldIo& io, form::LaunchState& s) {
    io.field("LaunchAngle", s.LaunchAngle);
    io.field("LaunchDirX", s.LaunchDirX);
    io.field("LaunchDirY", s.LaunchDirY);
}

/// The World's own module values (those not yet in a subsystem's struct).
void moduleFields(FieldIo& io, form::World& w) {
    io.field("NewObjects", w.NewObjects);
    // The bound here is kRows, not kMaxRow.
    io.field("NewObjectCount", w.NewObjectCount, {0, physics::kRows});
    io.field("ClassCounts", w.ClassCounts);
    io.field("SeedValue", w.SeedValue);
    io.field("StartCounter", w.StartCounter);
    io.field("AttractPhase", w.AttractPhase);
    io.field("PiValue", w.PiValue);
    io.field("RetainedFocus", w.RetainedFocus);
    io.group("ScenarioStamp", [&] { fields(io, w.ScenarioStamp); });
    io.field("ParameterField6", w.ParameterField6);
    io.field("VowelSyllables", w.VowelSyllables);
    io.field("ConsonantSyllables", w.ConsonantSyllables);
    io.field("PlanetPrefixes", w.PlanetPrefixes);
    io.field("PlanetSuffixes", w.PlanetSuffixes);
    io.field("LetterTable", w.LetterTable);
    io.field("runGeneration", w.runGeneration);
    io.field("running", w.running);
}

// FieldIo has no colour field, so colours travel as one int32.
std::int32_t packColour(common::Rgb c) {
    return static_cast<std::int32_t>(common::packRgb(c));
}

// Bits 16..23 go first, 8..15 second and 0..7 third. For example, 0x00FF8000 gives {255, 128, 0}.
common::Rgb unpackColour(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return common::Rgb{static_cast<std::uint8_t>((u >> 16) & 0xFF),
                       static_cast<std::uint8_t>((u >> 8) & 0xFF),
                       static_cast<std::uint8_t>(u & 0xFF)};
}

// Reads into a copy, and `set` runs only when applying and no fault has been kept so far. The
// font's three lines therefore change it together or not at all.
void fontFields(FieldIo& io, const controls::Font& font, auto&& set) {
    controls::Font f = font;
    io.field("fontFamily", f.family);
    io.field("fontSize", f.size);
    io.field("fontBold", f.bold);
    if (io.applying() && io.error().empty()) set(std::move(f));
}

/// Sets a value through `assign` with the handler `h` held back, so that
/// restoring a control runs none of the program's rules.
template <typename Assign>
void quietly(controls::Handler& h, Assign&& assign) {
    // The handler is put back after the assignment, so the control keeps its program rule for
    // later changes.
    controls::Handler held = std::exchange(h, nullptr);
    assign();
    h = std::move(held);
}

/// A line's ends, in twips of its container (saved runs of format 3 on).
void lineEnds(FieldIo& io, controls::Line& line) {
    // Each setter reads the other three ends back from the line, so applying x1 first is seen by
    // the setters for y1, x2 and y2. An end of 1e9 or more in size refuses the file.
    const auto inReach = [](double v) { return std::fabs(v) < 1e9; };
    const char* why = "a line's end is out of reach";
    io.value(
        "x1", line.x1(), [&](double v) { line.setEnds(v, line.y1(), line.x2(), line.y2()); },
        inReach, why);
    io.value(
        "y1", line.y1(), [&](double v) { line.setEnds(line.x1(), v, line.x2(), line.y2()); },
        inReach, why);
    io.value(
        "x2", line.x2(), [&](double v) { line.setEnds(line.x1(), line.y1(), v, line.y2()); },
        inReach, why);
    io.value(
        "y2", line.y2(), [&](double v) { line.setEnds(line.x1(), line.y1(), line.x2(), v); },
        inReach, why);
}

/// Every property of a control that code can change, by its kind.
void controlFields(FieldIo& io, Control& c) {
    // `p` is taken once, so every value written comes from the same moment. While applying, the
    // later setters read c.place() again, so each one keeps the ends that the earlier ones set.
    const controls::Place p = c.place();
    io.value("left", p.left, [&](int v) { c.setPlace(v, c.place().top, p.width, p.height); });
    io.value("top", p.top, [&](int v) { c.move(c.place().left, v); });
    io.value("width", p.width,
             [&](int v) { c.setPlace(c.place().left, c.place().top, v, c.place().height); });
    io.value("height", p.height,
             [&](int v) { c.setPlace(c.place().left, c.place().top, c.place().width, v); });
    io.value("visible", c.visible(), [&](bool v) { c.setVisible(v); });
    io.value("enabled", c.enabled(), [&](bool v) { c.setEnabled(v); });
    io.value("toolTip", c.toolTip(), [&](std::string v) { c.setToolTip(std::move(v)); });
    io.value("fore", packColour(c.foreColour()),
             [&](std::int32_t v) { c.setForeColour(unpackColour(v)); });
    io.value("back", packColour(c.backColour()),
             [&](std::int32_t v) { c.setBackColour(unpackColour(v)); });
    fontFields(io, c.font(), [&](controls::Font f) { c.setFont(std::move(f)); });

    using controls::Kind;
    // The static_casts hold only because kind() names the control's real type.
    switch (c.kind()) {
        case Kind::TextBox: {
            auto& box = static_cast<controls::TextBox&>(c);
            io.value("locked", box.locked(), [&](bool v) { box.setLocked(v); });
            io.value("maxLength", box.maxLength(), [&](int v) { box.setMaxLength(v); });
            io.value("text", box.text(), [&](std::string v) {
                // The text is set with onChange held back, so restoring a box fires none of its
                // change rules.
                quietly(box.onChange, [&] { box.setText(std::move(v)); });
            });
            return;
        }
        case Kind::Label: {
            auto& label = static_cast<controls::Label&>(c);
            io.value("transparent", label.transparent(), [&](bool v) { label.setTransparent(v); });
            io.value("caption", label.caption(),
                     [&](std::string v) { label.setCaption(std::move(v)); });
            return;
        }
        case Kind::Button: {
            auto& button = static_cast<controls::Button&>(c);
            io.value("caption", button.caption(),
                     [&](std::string v) { button.setCaption(std::move(v)); });
            return;
        }
        case Kind::CheckBox: {
            auto& check = static_cast<controls::CheckBox&>(c);
            io.value("caption", check.caption(),
                     [&](std::string v) { check.setCaption(std::move(v)); });
            io.value("value", check.value(),
                     [&](int v) { quietly(check.onClick, [&] { check.setValue(v); }); });
            return;
        }
        case Kind::OptionButton: {
            auto& option = static_cast<controls::OptionButton&>(c);
            io.value("caption", option.caption(),
                     [&](std::string v) { option.setCaption(std::move(v)); });
            io.value("selected", option.selected(), [&](bool v) { option.setSelectedQuietly(v); });
            return;
        }
        case Kind::ScrollBar: {
            auto& bar = static_cast<controls::ScrollBar&>(c);
            // The min is set against the current max, and the max against the min just applied.
            // The two steps work the same way.
            io.value("min", bar.min(), [&](int v) { bar.setRange(v, bar.max()); });
            io.value("max", bar.max(), [&](int v) { bar.setRange(bar.min(), v); });
            io.value("smallStep", bar.smallStep(),
                     [&](int v) { bar.setSteps(v, bar.largeStep()); });
            io.value("largeStep", bar.largeStep(),
                     [&](int v) { bar.setSteps(bar.smallStep(), v); });
            // Set after the range, so the value is placed within the restored min and max.
            io.value("value", bar.value(),
                     [&](int v) { quietly(bar.onChange, [&] { bar.setValue(v); }); });
            return;
        }
        case Kind::Frame: {
            auto& frame = static_cast<controls::Frame&>(c);
            io.value("caption", frame.caption(),
                     [&](std::string v) { frame.setCaption(std::move(v)); });
            return;
        }
        case Kind::Line: {
            // After the place, which follows the ends.
            auto& line = static_cast<controls::Line&>(c);
            if (io.has(3))
                lineEnds(io, line);
            else if (io.applying())
                // An older file kept the place but not the ends: the line keeps
                // the window's ends, drawn whole.
                line.setEnds(line.x1(), line.y1(), line.x2(), line.y2());
            return;
        }
        // A picture's drawing is not kept and a shape has nothing of its own.
        case Kind::PictureBox:
        case Kind::Shape:
        // A timer's own values are kept by timerFields under its "timer." group.
        case Kind::Timer:
            return;
    }
}

/// A timer's interval, state and phase: the time left until its next tick.
void timerFields(FieldIo& io, controls::Timer& t) {
    io.value("interval", t.intervalMs(), [&](int v) { t.setInterval(v); });
    io.value("enabled", t.enabled(), [&](bool v) { t.setEnabled(v); });
    // Keeping the time left lets the next tick come at the same distance as in the saved run.
    io.value("remaining", t.remainingMs(), [&](std::int64_t v) { t.setRemainingMs(v); });
}

/// The pen of a canvas (its pictures are not kept: views start empty).
void canvasFields(FieldIo& io, controls::Canvas& c) {
    io.value("back", packColour(c.backColour()),
             [&](std::int32_t v) { c.setBackColour(unpackColour(v)); });
    // The back colour goes through its setter, while the pen colour is a plain member assigned
    // directly.
    io.value("fore", packColour(c.foreColour),
             [&](std::int32_t v) { c.foreColour = unpackColour(v); });
    // The pen's place later becomes whole twips: it must be a number within reach.
    const auto inReach = [](double v) { return std::fabs(v) < 1e9; };
    io.value(
        "currentX", c.currentX, [&](double v) { c.currentX = v; }, inReach,
        "a canvas pen is out of reach");
    io.value(
        "currentY", c.currentY, [&](double v) { c.currentY = v; }, inReach,
        "a canvas pen is out of reach");
    fontFields(io, c.font, [&](controls::Font f) { c.font = std::move(f); });
}

}  // namespace

// The order of the groups is the order of the written lines and the order in which setters run
// when applying. Reading looks each line up by name, so the order of lines in the file is not
// checked.
void worldFields(FieldIo& io, form::World& w) {
    io.group("table", [&] { fields(io, w.table); });
    io.group("run", [&] { fields(io, w.run); });
    // The generator is restored by its whole state, so draws after loading follow on from those
    // before saving.
    io.value("rng", w.rng.state(), [&](std::uint32_t v) { w.rng.setState(v); });
    io.group("world", [&] { moduleFields(io, w); });
    io.group("focusView", [&] { fields(io, w.focusView); });
    io.group("strip", [&] { fields(io, w.strip); });
    io.group("nova", [&] { fields(io, w.nova); });
    io.group("launch", [&] { fields(io, w.launch); });

    // The controls come from the registry of the running form. A control the form lacks shows up
    // as an unknown entry, and one the file lacks as a missing entry.
    for (Control* c : allControls(w.form))
        io.group("control." + c->name(), [&] { controlFields(io, *c); });
    for (controls::Timer* t : w.form.timers())
        io.group("timer." + t->name(), [&] { timerFields(io, *t); });
    // The main drawing surface always has its group, while pictures follow w.form.pictures().
    io.group("canvas.surface", [&] { canvasFields(io, w.form.surface); });
    for (controls::PictureBox* p : w.form.pictures())
        io.group("canvas." + p->name(), [&] { canvasFields(io, p->canvas); });
}

}  // namespace savedrun
