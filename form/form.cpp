// Captions, tool tips, default texts, ranges, colours and timers of every
// control, as the window shows them before anything has run.
#include "form/form.h"

#include "form/layout.h"

#include <string>

namespace form {

namespace {

using common::fromBgr;
using common::Rgb;

// A shared palette for the helpers below. kBlack is both the back colour of labels, check boxes
// and frames and the fore colour of buttons, so a change here reaches all of them.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBoxBack{24, 24, 40};
constexpr Rgb kBoxText{230, 230, 230};
constexpr Rgb kLabelText{200, 200, 200};
constexpr Rgb kButtonBack{192, 192, 192};

// Sets both colours, then the text and tool tip. A box without a tip still gets one, an empty
// string. Callers that want another colour (TXTsword, Text13) set it after this call, because the
// helper would overwrite a colour set before it.
void box(TextBox& t, std::string text, std::string tip = {}) {
    t.setBackColour(kBoxBack);
    t.setForeColour(kBoxText);
    t.setText(std::move(text));
    t.setToolTip(std::move(tip));
}

void label(Label& l, std::string caption, std::string tip = {}) {
    l.setBackColour(kBlack);
    l.setForeColour(kLabelText);
    l.setCaption(std::move(caption));
    l.setToolTip(std::move(tip));
}

void button(Button& b, std::string caption, std::string tip = {}) {
    b.setBackColour(kButtonBack);
    b.setForeColour(kBlack);
    b.setCaption(std::move(caption));
    b.setToolTip(std::move(tip));
}

// The tick is stored as 1 or 0, the value a check box holds.
void check(CheckBox& c, std::string caption, bool ticked, std::string tip = {}) {
    c.setBackColour(kBlack);
    c.setForeColour(kLabelText);
    c.setCaption(std::move(caption));
    c.setToolTip(std::move(tip));
    c.setValue(ticked ? 1 : 0);
}

// The range is set before the value, so the starting value is given against the new limits. The
// steps are passed small then large.
void bar(ScrollBar& s, int min, int max, int small, int large, int value) {
    s.setRange(min, max);
    s.setSteps(small, large);
    s.setValue(value);
}

// The interval is set first, then whether the timer runs.
void timer(Timer& t, int intervalMs, bool enabled) {
    t.setInterval(intervalMs);
    t.setEnabled(enabled);
}

// Cdp has 12 elements. Element 0 gets an empty caption and the others their own index as caption
// ("1".."11"). Only 1..7 are shown, so 0 and 8..11 start hidden.
void topBar(Form& f) {
    for (std::size_t i = 0; i < f.Cdp.size(); ++i) {
        button(f.Cdp[i], i == 0 ? "" : std::to_string(i), "Preset Parameters");
        f.Cdp[i].setBackColour(Rgb{255, 255, 0});
        f.Cdp[i].setVisible(i >= 1 && i <= 7);
    }
    button(f.Command2, "Go");
    f.Command2.setBackColour(fromBgr(0x00C0FFFF));
    f.Command2.setVisible(false);
    button(f.Command3, "www", "^ Go to the website ^");
    f.Command3.setBackColour(Rgb{238, 187, 102});
    button(f.Command1, "x");
    button(f.Command14, "help", "Don't Panic !!!");
    button(f.cdQuest, "?", "<- What is this?");
    label(f.Label13, "The aim...");
    f.Label13.setFont({"Georgia", 12, true});
    f.Label13.setForeColour(Rgb{160, 160, 160});
    f.Label13.setTransparent(true);
    f.Label13.setVisible(false);
    f.Image1.setVisible(true);
    label(f.Labill, "               ^  Select Scenario ^");
    f.Labill.setFont({"Georgia", 11.25, false});
    f.Labill.setForeColour(fromBgr(0x00A0DDEE));
    button(f.Command4, "Clear", "Clear Screen");
    f.Command4.setVisible(false);
    button(f.Command16, "zoom");
    // Ticked but hidden, as are TXref and Command4 beside it.
    check(f.CHacs, "", true, "Auto Clear Screen");
    f.CHacs.setVisible(false);
    box(f.TXref, "5", "Clear Screen Time");
    // At most three characters can be typed into TXref.
    f.TXref.setMaxLength(3);
    f.TXref.setVisible(false);
    box(f.TxMscale, "5", "main scale:   0.1    ->   20");
    check(f.CHfreeze, "Retain", false);
    box(f.TXTsword, "1000", "Martian Precession in:  radians x 1000");
    f.TXTsword.setForeColour(Rgb{255, 80, 60});
    button(f.cmdReset, "set", "Reset parameters");
    label(f.LabForce, "Force");
    button(f.CDsave, "Save", "Save values for starting parameters");
    button(f.Command8, "Load", "Load values for starting parameters");
    box(f.TXran, "33333");
    f.TXran.setVisible(false);
}

// Hspac's default of 100 matches the "100" in TXspac, so bar and box agree before either is
// touched.
void startPanel(Form& f) {
    box(f.TXplanets, "42", "Total Bodies in the system");
    box(f.TxTenner, "27", "If this is over 23, then rogue planets will form.");
    box(f.TXdead, "15",
        "Starting with Dead worlds allows space for new worlds to be created during nova events");
    box(f.Text1, "1500");
    box(f.Txxx, "10", "The smaller this number is the larger the rogue planets will be.");
    box(f.Txspread, "8",
        "The larger this number is, the wider the range of rogue planet masses shall be.");
    box(f.TXnewton, "2", "Start with this number of planets");
    box(f.Text3, "", "Total starting mass outside of the Sun");
    f.Text3.setLocked(true);
    bar(f.Hspac, 0, 10000, 1, 10, 100);
    box(f.TXspac, "100", "The slower the algorithm, the more accurate it is.");
    // One tip per Oplank element, indexed by i. The array must keep as many entries as Oplank has
    // elements (5), or the loop reads past its end. The same holds for the tip and swatch arrays
    // of the other panels.
    const char* speeds[] = {"2 x speed", "10 x speed", "50 x speed", "200 x speed", "1000 x speed"};
    for (std::size_t i = 0; i < f.Oplank.size(); ++i) {
        f.Oplank[i].setToolTip(speeds[i]);
        f.Oplank[i].setBackColour(kBlack);
        f.Oplank[i].setForeColour(kLabelText);
    }
    // The first speed option is the one selected when the window opens.
    f.Oplank[0].setInitiallySelected();
    // Each element is set on its own, so the reverse order has no effect.
    button(f.CmdMars[2], "m+c", "Mars + Ceres");
    button(f.CmdMars[1], "e", "Earth and Moon");
    button(f.CmdMars[0], "UL", "Urania + Lutetia");
}

void infoPanel(Form& f) {
    // The selection bar runs 1..9999 and starts at 3.
    bar(f.Hcelest, 1, 9999, 1, 10, 3);
    button(f.Command13, "<");
    button(f.Command66, ">", "largest planet");
    button(f.Command9, "<", "smallest planet");
    button(f.Command7, "*", "random body");
    label(f.LabWorld, "Celestial Body Name");
    label(f.LaMass, "Mass", "Alternatve mass reference: Sun or Mars");
    label(f.Laplace, "?");
    box(f.Text2, "0.0", "Mass of selected body");
    f.Text2.setLocked(true);
    box(f.Text6, "-", "Radius");
    f.Text6.setLocked(true);
    box(f.TXtypical, "~", "Type of world: 1 = smallest, 7 = Jupiter");
}

void readout(Form& f) {
    box(f.TxTag, "21", "Enter celestial body number to tag distance marker. 2= Sol.");
    box(f.TXTnomTag, "tag", "<- Whats this?");
    f.TXTnomTag.setLocked(true);
    f.TXTnomTag.setMaxLength(9);
    box(f.TXau, "-");
    f.TXau.setLocked(true);
    label(f.Label4, "mkm", "Distance between planet cores");
    label(f.LaShav, "000", "Distance in m between surfaces of bodies");
    label(f.Lashh, "surface proximity", "Difference between surfaces of bodies");
    label(f.LaMin, "~~~", "Closest Proximity between surfaces of bodies");
    label(f.LaPlan, "00", "Active bodies in the gravity engine");
    // Every La label is first cleared. Then only La[0] and La[8] get captions, La[1]..La[8] are
    // hidden, and La[0] is the only one left visible.
    for (std::size_t i = 0; i < f.La.size(); ++i)
        label(f.La[i], "");
    f.La[0].setCaption("Proximity to Sun of rogues");
    f.La[8].setCaption("Tag");
    f.La[8].setVisible(false);
    for (std::size_t i = 1; i < 8; ++i)
        f.La[i].setVisible(false);
    box(f.TXeye, "", "Time in seconds");
    // Locked: the run clock's tick writes the elapsed seconds here, not the user.
    f.TXeye.setLocked(true);
    label(f.Labzoo, "", "Completed orbits of planet in focus");
    label(f.Labzi, "", "iterations per orbit");
    // The iterations-per-orbit label starts hidden, while Labzoo beside it stays visible.
    f.Labzi.setVisible(false);
    label(f.LaTemps, "0");
}

void namesFrame(Form& f) {
    f.FraUp.setCaption("Names");
    f.FraUp.setBackColour(kBlack);
    f.FraUp.setForeColour(kLabelText);
    const char* tips[] = {"Name size according to total number of worlds.",
                          "Emphasis on Planet Size",
                          "Largest = Mostest, emphasize focussed world",
                          "Name only real bodies",
                          "All are equal",
                          "Non-planets by Number",
                          "nothing / rien",
                          "Selected world and Mars"};
    for (std::size_t i = 0; i < f.OptUp.size(); ++i) {
        f.OptUp[i].setToolTip(tips[i]);
        f.OptUp[i].setCaption(std::to_string(i));
        f.OptUp[i].setBackColour(kBlack);
        f.OptUp[i].setForeColour(kLabelText);
    }
    // Naming option 2 is the one selected at start.
    f.OptUp[2].setInitiallySelected();
}

void census(Form& f) {
    f.FrameP.setBackColour(kBlack);
    // Nine tips for the nine Lapl labels, the last one empty. The swatch array that follows has
    // eight colours, one per Sha shape.
    const char* tips[] = {"Solar Star",      "Lunar world", "Mars world",
                          "Earth world",     "Super earth", "Uraniun world",
                          "Saturnine world", "Brown dwarf", ""};
    for (std::size_t i = 0; i < f.Lapl.size(); ++i)
        label(f.Lapl[i], "~~", tips[i]);
    const Rgb swatches[] = {{255, 191, 128}, {192, 0, 0},   {240, 160, 0}, {0, 192, 0},
                            {111, 0, 255},   {0, 192, 192}, {192, 96, 0},  {96, 96, 96}};
    for (std::size_t i = 0; i < f.Sha.size(); ++i)
        f.Sha[i].setBackColour(swatches[i]);
    button(f.Command6, "=", "largest planet + planet color code sort");
}

void views(Form& f) {
    // Each picture is placed and given its back colour in one call. The three zoom-out pictures
    // share one back colour and carry a tip naming their plane.
    f.PiZX.layout(2400, 8880, 10455, 2400, kBlack);
    f.PiZY.layout(12840, 2400, 2415, 6495, kBlack);
    f.LOxy.layout(12840, 8880, 2415, 2415, fromBgr(0x00100000));
    f.LOxy.setToolTip("Zoom out X-Y");
    f.LoZY.layout(12840, 0, 2415, 2415, fromBgr(0x00100000));
    f.LoZY.setToolTip("Zoom out Y-Z");
    f.LoZX.layout(0, 8880, 2415, 2415, fromBgr(0x00100000));
    f.LoZX.setToolTip("Zoom out X-Z");
}

void focusFrame(Form& f) {
    f.FraMoon.setCaption("Focus");
    f.FraMoon.setPlace(15240, 0, 8775, 13455);
    f.FraMoon.setBackColour(kBlack);
    f.FraMoon.setForeColour(kLabelText);
    // PicSide's top, 8000, equals PicMoon's height, so the side picture starts where the focus
    // picture ends. Together they take 8000 + 4695 = 12695 twips of FraMoon's 13455.
    f.PicMoon.layout(0, 0, 8760, 8000, kBlack);
    f.PicMoon.setParent(&f.FraMoon);
    f.PicSide.layout(0, 8000, 8760, 4695, kBlack);
    f.PicSide.setParent(&f.FraMoon);
    // Hippo's 1..10000 is the range txzzLeft clamps to. Its default 5 is already on the bar's grid
    // of 1-steps below 10, and txZZ shows the same 5.
    bar(f.Hippo, 1, 10000, 1, 10, 5);
    box(f.txZZ, "5", "Magnification.");
    label(f.LaZoomIn, "Zoom in");
    // ScaleScroll's 1..30000 is the range txmoonzoomLeft clamps TXmoonzoom to. Both start at 1.
    bar(f.ScaleScroll, 1, 30000, 1, 10, 1);
    box(f.TXmoonzoom, "1");
    label(f.LaZoomOut, "Zoom out");
    // 60 lies within the 1..10000 that text13Left allows. The back colour is set after box() so
    // that it stays.
    box(f.Text13, "60", "Rate of Zoom graphics (thousands of a second)");
    f.Text13.setBackColour(fromBgr(0x0044AADD));
    box(f.Text14, "2000", "Rate of Planet graphics (thousands of a second)");
    label(f.LaFocal, "00", "Planet #");
    label(f.LabFoc, "Name");
    label(f.LaLocal, "~", "Planet #");
    check(f.ChGlob, "Impact Craters", true, "Click off, for faster evolution");
    check(f.ChNom, "Locals", true, "Name Locals on Zoom graphic");
    label(f.Label12, "z");
    // Both focus scroll bars are hidden. Their 0..32767 range is the full positive 16-bit span.
    f.ZkrolHorz.setVisible(false);
    f.ZkrolVert.setVisible(false);
    f.ZkrolHorz.setRange(0, 32767);
    f.ZkrolVert.setRange(0, 32767);
}

void novaControls(Form& f) {
    button(f.Command11, "Nova");
    f.Command11.setBackColour(fromBgr(0x000000FF));
    // Both nova buttons start disabled.
    f.Command11.setEnabled(false);
    button(f.Command10, "I*", "Multiple Nova Event");
    f.Command10.setEnabled(false);
    const char* captions[] = {"Explode", "Spin", "Shatter"};
    const char* tips[] = {"Use Boom", "", "Use Spread"};
    for (std::size_t i = 0; i < f.OpExIm.size(); ++i) {
        f.OpExIm[i].setCaption(captions[i]);
        f.OpExIm[i].setToolTip(tips[i]);
        f.OpExIm[i].setBackColour(kBlack);
        f.OpExIm[i].setForeColour(kLabelText);
    }
    // "Spin" is selected at start; it is the one option with an empty tip.
    f.OpExIm[1].setInitiallySelected();
    box(f.TXmo, "200", "Distance of separation between newly spun pair");
    box(f.TXbanana, "7", "Number of Nova");
    box(f.TXgap, "222", "Time Between Novas");
}

void launchPad(Form& f) {
    // "Launchpad" from the pad's first tick on.
    f.FraCosmo.setCaption("OI");
    f.FraCosmo.setBackColour(kBlack);
    f.FraCosmo.setForeColour(kLabelText);
    f.FrameSh.setCaption("Station");
    f.FrameSh.setBackColour(kBlack);
    f.FrameSh.setForeColour(kLabelText);
    box(f.Text11, "Thunder", "Name Your craft");
    // ScrAngle's maximum 6284 is the full circle named in TXangle's tip.
    bar(f.ScrAngle, 0, 6284, 50, 524, 4200);
    box(f.TXangle, "4242", "Angle in Radians x 1000 (Full Circle = 6284)");
    bar(f.ScrStation, 1, 30000, 10, 50, 100);
    box(f.Text12, "100", "Distance of launch from center of selected body");
    bar(f.SCRpowER, 1, 3000, 50, 500, 100);
    box(f.TXpower, "100", "Power of Thrust");
    // ScrVert's middle, 500, stands for a Z thrust of 0. zThrustReset sets the bar to Text10 +
    // 500, so Text10's "0" gives 500, the default here.
    bar(f.ScrVert, 0, 1000, 50, 5, 500);
    box(f.Text10, "0", "Elevation of Thrust on Z-Axis");
    button(f.Command12, "Launch !", "Fie!");
    f.Command12.setBackColour(Rgb{255, 0, 0});
    check(f.ChTH, "Thrust", true, "Direction of thrust: in or out");
    check(f.ChtracK, "L", false, "Set focus to newly launched body.");
    box(f.txNewMass, "500", "New bodies launched Mass in EXAKG := x10^18kg");
    label(f.LaCosmo, "-");
    label(f.LaNu, "New Worlds");
    label(f.LaThing, "0000");
    f.LineAngle.setForeColour(Rgb{255, 255, 255});
    f.LineAngle.setWidthPx(2);
    f.LineZth.setForeColour(Rgb{30, 63, 31});
    f.LineZth.setWidthPx(2);
}

// Every schedule check box starts unticked, so no firing sequence or rate change is armed until
// the user ticks one.
void schedules(Form& f) {
    check(f.CHtee, "Fire 1", false, "Launch at iteration #");
    box(f.TXcodo, "100", "Launch every iteration");
    box(f.TXfieX, "2", "Number of launches in sequence");
    check(f.ChF2, "Fire 2", false);
    box(f.TXTrig4, "6000", "Iteration to begin second firing sequence");
    box(f.TXangL2, "4242", "Angle of second firing sequence");
    box(f.txFI2, "100", "Number of launches in sequence 2");
    check(f.ChesC, "Speed up", false, "After launch time escalation");
    box(f.TXtrigger, "1000", "Iteration for increasing time rate");
    box(f.TXnurate, "500", "new timer interval");
    check(f.ChSlow, "Slow down", false, "After escalation, slow down again");
    box(f.TXtrig3, "5000", "Iteration for slowing time rate");
    box(f.TxRate3, "1", "new timer interval");
}

void wideView(Form& f) {
    // FrameB covers the whole window from its top-left corner. It stays hidden until openWideView
    // shows it over everything else.
    f.FrameB.setPlace(0, 0, kWindowWidthTwips, kWindowHeightTwips);
    f.FrameB.setBackColour(kBlack);
    f.FrameB.setVisible(false);
    f.PiWo.layout(240, 120, 13250, 13250, fromBgr(0x00101010));
    f.PiWo.setParent(&f.FrameB);
    f.PiVo.layout(13800, 120, 10000, 13250, fromBgr(0x00101010));
    f.PiVo.setParent(&f.FrameB);
    button(f.Command15, "<", "back to main view");
    button(f.Command17, "clear");
    check(f.CHaX, "", false, "Auto Clear Screen");
}

void planetStrip(Form& f) {
    f.PicWorld.layout(0, 11280, 15255, 2175, fromBgr(0x00001010));
    // The planet strip's text font is set on its canvas directly, not through a control helper.
    f.PicWorld.canvas.font = {"Georgia", 12, false};
    check(f.ChWorld, ".", true);
    check(f.CHdensity, "", true, "Density: 100=water");
    box(f.TXbzOO, "8", "Double Click to Zoom these worlds.");
}

// Only Tr, TimZkrol and TimWheel run from the start. TimJonah (the run clock) and the other timers
// wait to be enabled. text13DoubleClicked later replaces the intervals of TimZkrol and TiK.
void timerDefaults(Form& f) {
    timer(f.Tr, 15, true);
    timer(f.TimZkrol, 120, true);
    timer(f.TimWheel, 150, true);
    timer(f.TimJonah, 120, false);
    timer(f.Tix, 250, false);
    timer(f.Tiball, 1000, false);
    timer(f.TimWo, 2000, false);
    timer(f.TimAfrica, 222, false);
    timer(f.TiK, 250, false);
}

}  // namespace

// By the time this body runs, every member has been built and has put itself on the list, so
// parts() already holds all of them in declaration order.
Form::Form() {
    // The views of the one list. A part is a timer or a control: those are
    // the two kinds of part there are.
    for (controls::Part* p : parts()) {
        // A part that converts to a Timer goes only to the timer list. Every other part is taken
        // as a control, and pictures are kept on a third list as well. All three lists keep the
        // window's order.
        if (auto* timer = controls::as<Timer>(p)) {
            timers_.push_back(timer);
            continue;
        }
        controls_.push_back(static_cast<controls::Control*>(p));
        if (auto* picture = controls::as<PictureBox>(p)) pictures_.push_back(picture);
    }
    // The panels are filled one after another. Each touches only its own controls, apart from the
    // colours that some panels set after their helpers.
    topBar(*this);
    startPanel(*this);
    infoPanel(*this);
    readout(*this);
    namesFrame(*this);
    census(*this);
    views(*this);
    focusFrame(*this);
    novaControls(*this);
    launchPad(*this);
    schedules(*this);
    wideView(*this);
    planetStrip(*this);
    timerDefaults(*this);
    // The layout is applied last, after every default above has been set.
    applyLayout(*this);
}

}  // namespace form
