// The main window as data: every named control of the program with its
// caption, tool tip and default, grouped by panel. Places in twips come from
// layout.cpp; behaviour is given to the controls by program/'s wiring.
#pragma once

#include <memory>
#include <vector>

#include "controls/canvas.h"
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

struct Form {
    Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    /// The window's own surface (the main view and the labels printed on it).
    Canvas surface{kWindowWidthTwips, kWindowHeightTwips, common::Rgb{0, 0, 0}};

    // --- Top bar: scenario buttons, title, status line, help and window buttons
    ControlArray<Button, 12> Cdp{"Cdp"};
    Button Command2{"Command2"};  ///< "Go", hidden
    Button Command3{"Command3"};  ///< "www"
    Button Command1{"Command1"};  ///< "x"
    Button Command14{"Command14"};  ///< "help"
    Button cdQuest{"cdQuest"};      ///< "?"
    Label Label13{"Label13"};       ///< help text over the main view
    Shape Image1{"Image1"};         ///< title picture
    Label Labill{"Labill"};         ///< status line
    Button Command4{"Command4"};    ///< "Clear"
    Button Command16{"Command16"};  ///< "zoom"
    CheckBox CHacs{"CHacs"};
    TextBox TXref{"TXref"};
    TextBox TxMscale{"TxMscale"};
    CheckBox CHfreeze{"CHfreeze"};  ///< "Retain"
    TextBox TXTsword{"TXTsword"};
    Button cmdReset{"cmdReset"};    ///< "set"
    Label LabForce{"LabForce"};     ///< "Force"
    Button CDsave{"CDsave"};        ///< "Save"
    Button Command8{"Command8"};    ///< "Load"
    TextBox TXran{"TXran"};         ///< seed box, hidden

    // --- Start panel and time-rate controls
    TextBox TXplanets{"TXplanets"};
    TextBox TxTenner{"TxTenner"};
    TextBox TXdead{"TXdead"};
    TextBox Text1{"Text1"};
    TextBox Txxx{"Txxx"};
    TextBox Txspread{"Txspread"};
    TextBox TXnewton{"TXnewton"};
    TextBox Text3{"Text3"};  ///< total starting mass
    ScrollBar Hspac{"Hspac"};
    TextBox TXspac{"TXspac"};
    OptionGroup OplankGroup;
    ControlArray<OptionButton, 5> Oplank{"Oplank", [this](const std::string& n, int i) {
                                             return std::make_unique<OptionButton>(n, OplankGroup, i);
                                         }};
    ControlArray<Button, 3> CmdMars{"CmdMars"};

    // --- Information panel (selection)
    ScrollBar Hcelest{"Hcelest"};
    Button Command13{"Command13"};  ///< "<" previous
    Button Command66{"Command66"};  ///< ">" largest
    Button Command9{"Command9"};    ///< "<" smallest
    Button Command7{"Command7"};    ///< "*" random
    Label LabWorld{"LabWorld"};
    Label LaMass{"LaMass"};
    Label Laplace{"Laplace"};
    TextBox Text2{"Text2"};
    TextBox Text6{"Text6"};
    TextBox TXtypical{"TXtypical"};

    // --- Proximity read-out, run clock and counters
    TextBox TxTag{"TxTag"};
    TextBox TXTnomTag{"TXTnomTag"};
    TextBox TXau{"TXau"};
    Label Label4{"Label4"};
    Label LaShav{"LaShav"};
    Label Lashh{"Lashh"};
    Label LaMin{"LaMin"};
    Label LaPlan{"LaPlan"};
    ControlArray<Label, 9> La{"La"};
    TextBox TXeye{"TXeye"};
    Label Labzoo{"Labzoo"};
    Label Labzi{"Labzi"};
    Label LaTemps{"LaTemps"};

    // --- Naming options
    Frame FraUp{"FraUp"};
    OptionGroup OptUpGroup;
    ControlArray<OptionButton, 8> OptUp{"OptUp", [this](const std::string& n, int i) {
                                            return std::make_unique<OptionButton>(n, OptUpGroup, i);
                                        }};

    // --- Size-class census legend
    Frame FrameP{"FrameP"};
    ControlArray<Label, 9> Lapl{"Lapl"};
    ControlArray<Shape, 8> Sha{"Sha"};
    Button Command6{"Command6"};  ///< "="

    // --- Main views
    PictureBox PiZX{"PiZX"};
    PictureBox PiZY{"PiZY"};
    PictureBox LOxy{"LOxy"};
    PictureBox LoZY{"LoZY"};
    PictureBox LoZX{"LoZX"};

    // --- Focus frame
    Frame FraMoon{"FraMoon"};
    PictureBox PicMoon{"PicMoon"};
    PictureBox PicSide{"PicSide"};
    ScrollBar Hippo{"Hippo"};
    TextBox txZZ{"txZZ"};
    Label LaZoomIn{"LaZoomIn"};  ///< caption "Zoom in" above txZZ
    ScrollBar ScaleScroll{"ScaleScroll"};
    TextBox TXmoonzoom{"TXmoonzoom"};
    Label LaZoomOut{"LaZoomOut"};  ///< caption "Zoom out" above TXmoonzoom
    TextBox Text13{"Text13"};
    TextBox Text14{"Text14"};
    Label LaFocal{"LaFocal"};
    Label LabFoc{"LabFoc"};
    Label LaLocal{"LaLocal"};
    CheckBox ChGlob{"ChGlob"};  ///< "Impact Craters"
    CheckBox ChNom{"ChNom"};    ///< "Locals"
    Label Label12{"Label12"};
    ScrollBar ZkrolHorz{"ZkrolHorz"};
    ScrollBar ZkrolVert{"ZkrolVert"};

    // --- Nova controls
    Button Command11{"Command11"};  ///< "Nova"
    Button Command10{"Command10"};  ///< "I*"
    OptionGroup OpExImGroup;
    ControlArray<OptionButton, 3> OpExIm{"OpExIm", [this](const std::string& n, int i) {
                                             return std::make_unique<OptionButton>(n, OpExImGroup, i);
                                         }};
    TextBox TXmo{"TXmo"};
    TextBox TXbanana{"TXbanana"};
    TextBox TXgap{"TXgap"};

    // --- Launch pad and station frame
    Frame FraCosmo{"FraCosmo"};
    Frame FrameSh{"FrameSh"};
    TextBox Text11{"Text11"};
    ScrollBar ScrAngle{"ScrAngle"};
    TextBox TXangle{"TXangle"};
    ScrollBar ScrStation{"ScrStation", ScrollBar::Orientation::Vertical};
    TextBox Text12{"Text12"};
    ScrollBar SCRpowER{"SCRpowER", ScrollBar::Orientation::Vertical};
    TextBox TXpower{"TXpower"};
    ScrollBar ScrVert{"ScrVert", ScrollBar::Orientation::Vertical};
    TextBox Text10{"Text10"};
    Button Command12{"Command12"};  ///< "Launch !"
    CheckBox ChTH{"ChTH"};
    CheckBox ChtracK{"ChtracK"};
    TextBox txNewMass{"txNewMass"};
    Label LaCosmo{"LaCosmo"};
    Label LaNu{"LaNu"};
    Label LaThing{"LaThing"};
    Line LineAngle{"LineAngle"};  ///< launch direction needle in FrameSh
    Line LineZth{"LineZth"};      ///< thrust line in PicSide

    // --- Launch and time-rate schedules
    CheckBox CHtee{"CHtee"};  ///< "Fire 1"
    TextBox TXcodo{"TXcodo"};
    TextBox TXfieX{"TXfieX"};
    CheckBox ChF2{"ChF2"};  ///< "Fire 2"
    TextBox TXTrig4{"TXTrig4"};
    TextBox TXangL2{"TXangL2"};
    TextBox txFI2{"txFI2"};
    CheckBox ChesC{"ChesC"};  ///< "Speed up"
    TextBox TXtrigger{"TXtrigger"};
    TextBox TXnurate{"TXnurate"};
    CheckBox ChSlow{"ChSlow"};  ///< "Slow down"
    TextBox TXtrig3{"TXtrig3"};
    TextBox TxRate3{"TxRate3"};

    // --- Wide view
    Frame FrameB{"FrameB"};
    PictureBox PiWo{"PiWo"};
    PictureBox PiVo{"PiVo"};
    Button Command15{"Command15"};  ///< "<"
    Button Command17{"Command17"};  ///< "clear"
    CheckBox CHaX{"CHaX"};

    // --- Planet strip
    PictureBox PicWorld{"PicWorld"};
    CheckBox ChWorld{"ChWorld"};
    CheckBox CHdensity{"CHdensity"};
    TextBox TXbzOO{"TXbzOO"};

    // --- Timers
    Timer Tr{"Tr"};
    Timer TimZkrol{"TimZkrol"};
    Timer TimWheel{"TimWheel"};
    Timer TimJonah{"TimJonah"};
    Timer Tix{"Tix"};
    Timer Tiball{"Tiball"};
    Timer TimWo{"TimWo"};
    Timer TimAfrica{"TimAfrica"};
    Timer TiK{"TiK"};

    /// Every timer, for the scheduler.
    std::vector<Timer*> timers();
    /// Every picture area whose canvas the program draws on.
    std::vector<PictureBox*> pictures();
};

}  // namespace form
