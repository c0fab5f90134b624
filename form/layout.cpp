// Places of the controls on the window, in twips, panel by panel. The grid is
// drawn in pixels (15 twips each) so that small controls line up on screen.
#include "form/layout.h"

#include "form/form.h"

namespace form {

namespace {

constexpr int kTwipsPerPixel = 15;

/// Places `c` at (left, top) with size w x h, all in pixels, inside `parent`
/// (null for the window itself).
void at(controls::Control& c, int left, int top, int w, int h,
        controls::Control* parent = nullptr) {
    c.setParent(parent);
    c.setPlace(left * kTwipsPerPixel, top * kTwipsPerPixel, w * kTwipsPerPixel, h * kTwipsPerPixel);
}

constexpr int kRowPx = 22;  ///< one row of small controls
constexpr int kBoxH = 20;   ///< text boxes and buttons
constexpr int kBarH = 17;   ///< horizontal scroll bars
constexpr int kTickH = 18;  ///< check boxes, options and labels

/// The scenario buttons, the title, the status line and the window buttons
/// along the top of the main view.
void topBarPlaces(Form& f) {
    at(f.Command1, 2, 2, 22, kBoxH);
    for (std::size_t i = 1; i <= 7; ++i)
        at(f.Cdp[i], 28 + int(i - 1) * 28, 2, 26, kBoxH);
    at(f.Command14, 226, 2, 40, kBoxH);
    at(f.Command3, 270, 2, 40, kBoxH);
    at(f.Command16, 314, 2, 42, kBoxH);

    at(f.TxMscale, 2, 26, 40, kBoxH);
    at(f.cmdReset, 46, 26, 34, kBoxH);
    at(f.LabForce, 84, 27, 38, kTickH);
    at(f.CDsave, 126, 26, 40, kBoxH);
    at(f.Command8, 170, 26, 40, kBoxH);
    at(f.LaTemps, 214, 27, 60, kTickH);

    // Hidden in the layout; they still need places for when code shows them.
    at(f.Command4, 2, 50, 44, kBoxH);
    at(f.CHacs, 50, 51, 20, kTickH);
    at(f.TXref, 74, 50, 30, kBoxH);
    at(f.Command2, 108, 50, 34, kBoxH);
    at(f.TXran, 146, 50, 50, kBoxH);
    at(f.Cdp[0], 200, 50, 26, kBoxH);
    for (std::size_t i = 8; i < f.Cdp.size(); ++i)
        at(f.Cdp[i], 228 + int(i - 8) * 28, 50, 26, kBoxH);

    at(f.Labill, 362, 0, 331, 72);
    at(f.CHfreeze, 698, 46, 70, kTickH);

    // The title picture, until the first scenario is built.
    at(f.Image1, 250, 130, 420, 330);

    // The help text lies over the drawing part of the main view.
    at(f.Label13, 176, 78, 546, 508);
}

/// The start panel, the quick selections, the information panel and the
/// proximity read-out as one column down the left edge.
void leftColumn(Form& f) {
    int y = 78;
    auto row = [&y]() {
        const int top = y;
        y += kRowPx;
        return top;
    };
    int r = row();
    at(f.TXplanets, 2, r, 52, kBoxH);
    at(f.TxTenner, 58, r, 52, kBoxH);
    at(f.TXdead, 114, r, 52, kBoxH);
    r = row();
    at(f.Text1, 2, r, 52, kBoxH);
    at(f.Txxx, 58, r, 52, kBoxH);
    at(f.Txspread, 114, r, 52, kBoxH);
    r = row();
    at(f.TXnewton, 2, r, 52, kBoxH);
    at(f.Text3, 58, r, 108, kBoxH);
    r = row();
    at(f.Hspac, 2, r + 1, 108, kBarH);
    at(f.TXspac, 114, r, 52, kBoxH);
    r = row();
    for (std::size_t i = 0; i < f.Oplank.size(); ++i)
        at(f.Oplank[i], 2 + int(i) * 33, r, 30, kTickH);
    r = row();
    at(f.CmdMars[2], 2, r, 52, kBoxH);
    at(f.CmdMars[1], 58, r, 52, kBoxH);
    at(f.CmdMars[0], 114, r, 52, kBoxH);

    y += 8;
    r = row();
    at(f.Hcelest, 2, r + 1, 164, kBarH);
    r = row();
    at(f.Command13, 2, r, 38, kBoxH);
    at(f.Command66, 44, r, 38, kBoxH);
    at(f.Command9, 86, r, 38, kBoxH);
    at(f.Command7, 128, r, 38, kBoxH);
    r = row();
    at(f.LabWorld, 2, r, 164, kTickH);
    r = row();
    at(f.LaMass, 2, r, 38, kTickH);
    at(f.Text2, 44, r, 122, kBoxH);
    r = row();
    at(f.Laplace, 2, r, 38, kTickH);
    at(f.Text6, 44, r, 122, kBoxH);
    r = row();
    at(f.TXtypical, 2, r, 38, kBoxH);
    at(f.LaPlan, 44, r, 38, kTickH);
    at(f.TXeye, 86, r, 38, kBoxH);
    at(f.Labzoo, 128, r, 38, kTickH);

    y += 8;
    r = row();
    at(f.TxTag, 2, r, 38, kBoxH);
    at(f.TXTnomTag, 44, r, 122, kBoxH);
    r = row();
    // Room for seven digits and three decimals, and for the unit
    // "thousands km" on one line.
    at(f.TXau, 2, r, 82, kBoxH);
    at(f.Label4, 86, r, 80, kTickH);
    r = row();
    at(f.LaShav, 2, r, 164, kTickH);
    r = row();
    at(f.Lashh, 2, r, 164, kTickH);
    r = row();
    at(f.LaMin, 2, r, 164, kTickH);
    r = row();
    at(f.La[0], 2, r, 164, kTickH);
    // Hidden read-out labels and the orbit period share one row.
    r = row();
    for (std::size_t i = 1; i < 8; ++i)
        at(f.La[i], 2 + int(i - 1) * 17, r, 16, kTickH);
    at(f.La[8], 122, r, 26, kTickH);
    at(f.Labzi, 150, r, 16, kTickH);

    // Mars's starting angle and its help button, low on the left.
    at(f.TXTsword, 2, 566, 52, kBoxH);
    at(f.cdQuest, 58, 566, 22, kBoxH);
}

/// The size-class legend and the naming options near the right edge of the
/// main view, left of the side view.
void rightEdge(Form& f) {
    at(f.FrameP, 728, 80, 124, 184);
    for (std::size_t i = 0; i < f.Sha.size(); ++i)
        at(f.Sha[i], 4, 6 + int(i) * 17, 12, 12, &f.FrameP);
    for (std::size_t i = 0; i < f.Lapl.size(); ++i)
        at(f.Lapl[i], 20, 3 + int(i) * 17, 100, 16, &f.FrameP);
    at(f.Command6, 4, 158, 116, kBoxH, &f.FrameP);

    at(f.FraUp, 728, 270, 124, 64);
    for (std::size_t i = 0; i < f.OptUp.size(); ++i)
        at(f.OptUp[i], 3 + int(i % 4) * 30, 18 + int(i / 4) * 22, 30, kTickH, &f.FraUp);
}

/// Zoom controls and nova controls along the top of the focus view.
void focusPicture(Form& f) {
    PictureBox* moon = &f.PicMoon;
    at(f.Hippo, 4, 18, 120, kBarH, moon);
    at(f.LaZoomIn, 128, 1, 56, 16, moon);
    at(f.txZZ, 128, 17, 56, kBoxH, moon);
    at(f.ScaleScroll, 190, 18, 120, kBarH, moon);
    at(f.LaZoomOut, 314, 1, 60, 16, moon);
    at(f.TXmoonzoom, 314, 17, 56, kBoxH, moon);

    at(f.Command11, 396, 2, 52, kBoxH, moon);
    at(f.Command10, 452, 2, 30, kBoxH, moon);
    at(f.TXbanana, 486, 2, 44, kBoxH, moon);
    at(f.TXgap, 534, 2, 46, kBoxH, moon);
    for (std::size_t i = 0; i < f.OpExIm.size(); ++i)
        at(f.OpExIm[i], 396, 26 + int(i) * 19, 72, kTickH, moon);
    at(f.TXmo, 486, 26, 44, kBoxH, moon);
    at(f.LaNu, 396, 86, 184, 180, moon);

    at(f.Label12, 480, 32, 16, 16, &f.PicSide);
    // The thrust line comes out of the left of the thrust shade; its first end
    // follows the Z thrust between heights 100 and 1100.
    f.LineZth.setParent(&f.PicSide);
    f.LineZth.setEnds(6600, 600, 7140, 600);
}

/// The launch pad with the firing schedules, and the station frame, along the
/// bottom of the focus view.
void launchFrames(Form& f) {
    at(f.FraCosmo, 2, 386, 264, 144, &f.PicMoon);
    controls::Control* pad = &f.FraCosmo;
    at(f.Command12, 4, 16, 64, kBoxH, pad);
    at(f.ChTH, 72, 17, 76, kTickH, pad);
    at(f.ChtracK, 150, 17, 34, kTickH, pad);
    at(f.txNewMass, 188, 16, 60, kBoxH, pad);
    at(f.LaCosmo, 4, 38, 190, 16, pad);
    at(f.LaThing, 198, 38, 50, 16, pad);
    at(f.CHtee, 4, 56, 86, kTickH, pad);
    at(f.TXcodo, 92, 55, 52, kBoxH, pad);
    at(f.TXfieX, 148, 55, 52, kBoxH, pad);
    at(f.ChF2, 4, 78, 86, kTickH, pad);
    at(f.TXTrig4, 92, 77, 52, kBoxH, pad);
    at(f.TXangL2, 148, 77, 52, kBoxH, pad);
    at(f.txFI2, 204, 77, 50, kBoxH, pad);
    at(f.ChesC, 4, 100, 86, kTickH, pad);
    at(f.TXtrigger, 92, 99, 52, kBoxH, pad);
    at(f.TXnurate, 148, 99, 52, kBoxH, pad);
    at(f.ChSlow, 4, 122, 86, kTickH, pad);
    at(f.TXtrig3, 92, 121, 52, kBoxH, pad);
    at(f.TxRate3, 148, 121, 52, kBoxH, pad);

    at(f.FrameSh, 374, 386, 208, 144, &f.PicMoon);
    controls::Control* station = &f.FrameSh;
    at(f.Text11, 4, 14, 76, kBoxH, station);
    at(f.TXangle, 84, 14, 52, kBoxH, station);
    at(f.ScrAngle, 4, 36, 132, kBarH, station);
    // The boxes stand right of the direction needle, which turns in a circle
    // of 400 twips around (480, 1240).
    at(f.Text12, 70, 62, 56, kBoxH, station);
    at(f.TXpower, 70, 86, 56, kBoxH, station);
    at(f.Text10, 70, 110, 56, kBoxH, station);
    f.LineAngle.setParent(station);
    f.LineAngle.setEnds(480, 1240, 480, 1240 - 400);
    at(f.ScrStation, 144, 16, 16, 116, station);
    at(f.SCRpowER, 164, 16, 16, 116, station);
    at(f.ScrVert, 184, 16, 16, 116, station);
}

/// The row under the two focus pictures, at the bottom of the focus frame.
void focusFrameRow(Form& f) {
    controls::Control* frame = &f.FraMoon;
    const int y = 850;
    at(f.LaFocal, 4, y + 1, 40, kTickH, frame);
    at(f.LabFoc, 48, y + 1, 150, kTickH, frame);
    at(f.LaLocal, 202, y + 1, 36, kTickH, frame);
    at(f.ChGlob, 242, y + 1, 116, kTickH, frame);
    at(f.ChNom, 362, y + 1, 70, kTickH, frame);
    at(f.Text13, 436, y, 64, kBoxH, frame);
    at(f.Text14, 504, y, 72, kBoxH, frame);
    at(f.ZkrolHorz, 4, y + 24, 200, kBarH, frame);
    at(f.ZkrolVert, 560, 100, 16, 200, frame);
}

/// The buttons of the wide view, in the gap between its two pictures.
void wideViewButtons(Form& f) {
    at(f.Command15, 899, 8, 21, kBoxH, &f.FrameB);
    at(f.CHaX, 901, 32, 18, kTickH, &f.FrameB);
    at(f.Command17, 620, 4, 44, kBoxH, &f.PiVo);
}

/// The planet strip's own switches, at its top corners.
void stripControls(Form& f) {
    at(f.ChWorld, 2, 2, 30, kTickH, &f.PicWorld);
    at(f.TXbzOO, 950, 2, 40, kBoxH, &f.PicWorld);
    at(f.CHdensity, 994, 3, 18, kTickH, &f.PicWorld);
}

}  // namespace

void applyLayout(Form& f) {
    topBarPlaces(f);
    leftColumn(f);
    rightEdge(f);
    focusPicture(f);
    launchFrames(f);
    focusFrameRow(f);
    wideViewButtons(f);
    stripControls(f);
}

}  // namespace form
