// The main window as data: every named control of the program with its
// caption, tool tip and default, grouped by panel. Places in twips come from
// layout.cpp; behaviour is given to the controls by program/'s wiring.
#pragma once

#include <memory>
#include <vector>

#include "controls/canvas.h"
#include "controls/part.h"
#include "controls/timer.h"
#include "controls/widgets.h"
#include "form/control_array.h"

namespace form {

using controls::Button;
using controls::Canvas;
using controls::CheckBox;
using controls::Frame;
using controls::Label;
using controls::Line;
using controls::OptionButton;
using controls::OptionGroup;
using controls::PictureBox;
using controls::ScrollBar;
using controls::Shape;
using controls::TextBox;
using controls::Timer;

inline constexpr int kWindowWidthTwips = 24000;
inline constexpr int kWindowHeightTwips = 13500;
/// The main view: the part of the window's surface the bodies are drawn on.
inline constexpr int kMainViewWidthTwips = 15360;
inline constexpr int kMainViewHeightTwips = 11520;

/// Every control and timer is made with `*this`, which puts it on the form's
/// list: the members are declared in the window's order (what lies under
/// comes first), and that order is the list's, the views' and the saved runs'.
struct Form : private controls::PartList {
    Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    /// Every control and timer, in the window's order.
    using PartList::parts;
    /// The controls alone (every part but the timers), in the same order.
    const std::vector<controls::Control*>& controls() const { return controls_; }
    /// Every timer, for the scheduler.
    const std::vector<Timer*>& timers() const { return timers_; }
    /// Every picture area whose canvas the program draws on.
    const std::vector<PictureBox*>& pictures() const { return pictures_; }

    /// The window's own surface (the main view and the labels printed on it).
    Canvas surface{kWindowWidthTwips, kWindowHeightTwips, common::Rgb{0, 0, 0}};

    // --- The pictures and frames that other controls sit in, first, so that
    // their views are there when the controls inside them are made.
    PictureBox PiZX{*this, "PiZX"};
    PictureBox PiZY{*this, "PiZY"};
    PictureBox LOxy{*this, "LOxy"};
    PictureBox LoZY{*this, "LoZY"};
    PictureBox LoZX{*this, "LoZX"};
    PictureBox PicWorld{*this, "PicWorld"};  ///< planet strip
    Frame FrameP{*this, "FrameP"};           ///< size-class census legend
    Frame FraUp{*this, "FraUp"};             ///< naming options
    Frame FraMoon{*this, "FraMoon"};         ///< focus frame
    PictureBox PicMoon{*this, "PicMoon"};
    PictureBox PicSide{*this, "PicSide"};
    Frame FraCosmo{*this, "FraCosmo"};  ///< launch pad
    Frame FrameSh{*this, "FrameSh"};    ///< station

    // --- Top bar: scenario buttons, title, status line, help and window buttons
    ControlArray<Button, 12> Cdp{*this, "Cdp"};
    Button Command2{*this, "Command2"};    ///< "Go", hidden
    Button Command3{*this, "Command3"};    ///< "www"
    Button Command1{*this, "Command1"};    ///< "x"
    Button Command14{*this, "Command14"};  ///< "help"
    Button cdQuest{*this, "cdQuest"};      ///< "?"
    Shape Image1{*this, "Image1"};         ///< title picture
    Label Labill{*this, "Labill"};         ///< status line
    Button Command4{*this, "Command4"};    ///< "Clear"
    Button Command16{*this, "Command16"};  ///< "zoom"
    CheckBox CHacs{*this, "CHacs"};
    TextBox TXref{*this, "TXref"};
    TextBox TxMscale{*this, "TxMscale"};
    CheckBox CHfreeze{*this, "CHfreeze"};  ///< "Retain"
    TextBox TXTsword{*this, "TXTsword"};
    Button cmdReset{*this, "cmdReset"};  ///< "set"
    Label LabForce{*this, "LabForce"};   ///< "Force"
    Button CDsave{*this, "CDsave"};      ///< "Save"
    Button Command8{*this, "Command8"};  ///< "Load"
    TextBox TXran{*this, "TXran"};       ///< seed box, hidden

    // --- Start panel and time-rate controls
    TextBox TXplanets{*this, "TXplanets"};
    TextBox TxTenner{*this, "TxTenner"};
    TextBox TXdead{*this, "TXdead"};
    TextBox Text1{*this, "Text1"};
    TextBox Txxx{*this, "Txxx"};
    TextBox Txspread{*this, "Txspread"};
    TextBox TXnewton{*this, "TXnewton"};
    TextBox Text3{*this, "Text3"};  ///< total starting mass
    ScrollBar Hspac{*this, "Hspac"};
    TextBox TXspac{*this, "TXspac"};
    OptionGroup OplankGroup;
    ControlArray<OptionButton, 5> Oplank{*this, "Oplank", OplankGroup};
    ControlArray<Button, 3> CmdMars{*this, "CmdMars"};

    // --- Information panel (selection)
    ScrollBar Hcelest{*this, "Hcelest"};
    Button Command13{*this, "Command13"};  ///< "<" previous
    Button Command66{*this, "Command66"};  ///< ">" largest
    Button Command9{*this, "Command9"};    ///< "<" smallest
    Button Command7{*this, "Command7"};    ///< "*" random
    Label LabWorld{*this, "LabWorld"};
    Label LaMass{*this, "LaMass"};
    Label Laplace{*this, "Laplace"};
    TextBox Text2{*this, "Text2"};
    TextBox Text6{*this, "Text6"};
    TextBox TXtypical{*this, "TXtypical"};

    // --- Proximity read-out, run clock and counters
    TextBox TxTag{*this, "TxTag"};
    TextBox TXTnomTag{*this, "TXTnomTag"};
    TextBox TXau{*this, "TXau"};
    Label Label4{*this, "Label4"};
    Label LaShav{*this, "LaShav"};
    Label Lashh{*this, "Lashh"};
    Label LaMin{*this, "LaMin"};
    Label LaPlan{*this, "LaPlan"};
    ControlArray<Label, 9> La{*this, "La"};
    TextBox TXeye{*this, "TXeye"};
    Label Labzoo{*this, "Labzoo"};
    Label Labzi{*this, "Labzi"};
    Label LaTemps{*this, "LaTemps"};

    // --- Naming options (in FraUp)
    OptionGroup OptUpGroup;
    ControlArray<OptionButton, 8> OptUp{*this, "OptUp", OptUpGroup};

    // --- Size-class census legend (in FrameP)
    ControlArray<Label, 9> Lapl{*this, "Lapl"};
    ControlArray<Shape, 8> Sha{*this, "Sha"};
    Button Command6{*this, "Command6"};  ///< "="

    // --- Focus frame (in FraMoon and PicMoon)
    ScrollBar Hippo{*this, "Hippo"};
    TextBox txZZ{*this, "txZZ"};
    Label LaZoomIn{*this, "LaZoomIn"};  ///< caption "Zoom in" above txZZ
    ScrollBar ScaleScroll{*this, "ScaleScroll"};
    TextBox TXmoonzoom{*this, "TXmoonzoom"};
    Label LaZoomOut{*this, "LaZoomOut"};  ///< caption "Zoom out" above TXmoonzoom
    TextBox Text13{*this, "Text13"};
    TextBox Text14{*this, "Text14"};
    Label LaFocal{*this, "LaFocal"};
    Label LabFoc{*this, "LabFoc"};
    Label LaLocal{*this, "LaLocal"};
    CheckBox ChGlob{*this, "ChGlob"};  ///< "Impact Craters"
    CheckBox ChNom{*this, "ChNom"};    ///< "Locals"
    Label Label12{*this, "Label12"};
    ScrollBar ZkrolHorz{*this, "ZkrolHorz"};
    ScrollBar ZkrolVert{*this, "ZkrolVert"};

    // --- Nova controls
    Button Command11{*this, "Command11"};  ///< "Nova"
    Button Command10{*this, "Command10"};  ///< "I*"
    OptionGroup OpExImGroup;
    ControlArray<OptionButton, 3> OpExIm{*this, "OpExIm", OpExImGroup};
    TextBox TXmo{*this, "TXmo"};
    TextBox TXbanana{*this, "TXbanana"};
    TextBox TXgap{*this, "TXgap"};

    // --- Launch pad and station frame (in FraCosmo and FrameSh)
    TextBox Text11{*this, "Text11"};
    ScrollBar ScrAngle{*this, "ScrAngle"};
    TextBox TXangle{*this, "TXangle"};
    ScrollBar ScrStation{*this, "ScrStation", ScrollBar::Orientation::Vertical};
    TextBox Text12{*this, "Text12"};
    ScrollBar SCRpowER{*this, "SCRpowER", ScrollBar::Orientation::Vertical};
    TextBox TXpower{*this, "TXpower"};
    ScrollBar ScrVert{*this, "ScrVert", ScrollBar::Orientation::Vertical};
    TextBox Text10{*this, "Text10"};
    Button Command12{*this, "Command12"};  ///< "Launch !"
    CheckBox ChTH{*this, "ChTH"};
    CheckBox ChtracK{*this, "ChtracK"};
    TextBox txNewMass{*this, "txNewMass"};
    Label LaCosmo{*this, "LaCosmo"};
    Label LaNu{*this, "LaNu"};
    Label LaThing{*this, "LaThing"};
    Line LineAngle{*this, "LineAngle"};  ///< launch direction needle in FrameSh
    Line LineZth{*this, "LineZth"};      ///< thrust line in PicSide

    // --- Launch and time-rate schedules
    CheckBox CHtee{*this, "CHtee"};  ///< "Fire 1"
    TextBox TXcodo{*this, "TXcodo"};
    TextBox TXfieX{*this, "TXfieX"};
    CheckBox ChF2{*this, "ChF2"};  ///< "Fire 2"
    TextBox TXTrig4{*this, "TXTrig4"};
    TextBox TXangL2{*this, "TXangL2"};
    TextBox txFI2{*this, "txFI2"};
    CheckBox ChesC{*this, "ChesC"};  ///< "Speed up"
    TextBox TXtrigger{*this, "TXtrigger"};
    TextBox TXnurate{*this, "TXnurate"};
    CheckBox ChSlow{*this, "ChSlow"};  ///< "Slow down"
    TextBox TXtrig3{*this, "TXtrig3"};
    TextBox TxRate3{*this, "TxRate3"};

    // --- Planet strip (in PicWorld)
    CheckBox ChWorld{*this, "ChWorld"};
    CheckBox CHdensity{*this, "CHdensity"};
    TextBox TXbzOO{*this, "TXbzOO"};

    // --- Over everything else: the help text and the wide view
    Label Label13{*this, "Label13"};  ///< help text over the main view
    Frame FrameB{*this, "FrameB"};
    PictureBox PiWo{*this, "PiWo"};
    PictureBox PiVo{*this, "PiVo"};
    Button Command15{*this, "Command15"};  ///< "<"
    Button Command17{*this, "Command17"};  ///< "clear"
    CheckBox CHaX{*this, "CHaX"};

    // --- Timers
    Timer Tr{*this, "Tr"};
    Timer TimZkrol{*this, "TimZkrol"};
    Timer TimWheel{*this, "TimWheel"};
    Timer TimJonah{*this, "TimJonah"};
    Timer Tix{*this, "Tix"};
    Timer Tiball{*this, "Tiball"};
    Timer TimWo{*this, "TimWo"};
    Timer TimAfrica{*this, "TimAfrica"};
    Timer TiK{*this, "TiK"};

  private:
    std::vector<controls::Control*> controls_;
    std::vector<Timer*> timers_;
    std::vector<PictureBox*> pictures_;
};

}  // namespace form
