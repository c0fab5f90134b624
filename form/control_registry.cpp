// The one list of the window's controls, written once over the form's members.
#include "form/control_registry.h"

namespace form {

namespace {

template <typename T, std::size_t N>
void addArray(std::vector<controls::Control*>& out, form::ControlArray<T, N>& items) {
    for (std::size_t i = 0; i < N; ++i)
        out.push_back(&items[i]);
}

}  // namespace

std::vector<controls::Control*> allControls(form::Form& f) {
    std::vector<controls::Control*> out;
    out.reserve(256);
    auto add = [&out](std::initializer_list<controls::Control*> cs) {
        for (controls::Control* c : cs)
            out.push_back(c);
    };
    // Pictures and frames first, so that the controls inside them find their parent.
    add({&f.PiZX, &f.PiZY, &f.LOxy, &f.LoZY, &f.LoZX, &f.PicWorld, &f.FrameP, &f.FraUp, &f.FraMoon,
         &f.PicMoon, &f.PicSide, &f.FraCosmo, &f.FrameSh});

    addArray(out, f.Cdp);
    add({&f.Command2, &f.Command3, &f.Command1, &f.Command14, &f.cdQuest, &f.Image1, &f.Labill,
         &f.Command4, &f.Command16, &f.CHacs, &f.TXref, &f.TxMscale, &f.CHfreeze, &f.TXTsword,
         &f.cmdReset, &f.LabForce, &f.CDsave, &f.Command8, &f.TXran});

    add({&f.TXplanets, &f.TxTenner, &f.TXdead, &f.Text1, &f.Txxx, &f.Txspread, &f.TXnewton,
         &f.Text3, &f.Hspac, &f.TXspac});
    addArray(out, f.Oplank);
    addArray(out, f.CmdMars);

    add({&f.Hcelest, &f.Command13, &f.Command66, &f.Command9, &f.Command7, &f.LabWorld, &f.LaMass,
         &f.Laplace, &f.Text2, &f.Text6, &f.TXtypical});

    add({&f.TxTag, &f.TXTnomTag, &f.TXau, &f.Label4, &f.LaShav, &f.Lashh, &f.LaMin, &f.LaPlan});
    addArray(out, f.La);
    add({&f.TXeye, &f.Labzoo, &f.Labzi, &f.LaTemps});

    addArray(out, f.OptUp);
    addArray(out, f.Lapl);
    addArray(out, f.Sha);
    add({&f.Command6});

    add({&f.Hippo, &f.txZZ, &f.LaZoomIn, &f.ScaleScroll, &f.TXmoonzoom, &f.LaZoomOut, &f.Text13,
         &f.Text14, &f.LaFocal, &f.LabFoc, &f.LaLocal, &f.ChGlob, &f.ChNom, &f.Label12,
         &f.ZkrolHorz, &f.ZkrolVert});

    add({&f.Command11, &f.Command10});
    addArray(out, f.OpExIm);
    add({&f.TXmo, &f.TXbanana, &f.TXgap});

    add({&f.Text11, &f.ScrAngle, &f.TXangle, &f.ScrStation, &f.Text12, &f.SCRpowER, &f.TXpower,
         &f.ScrVert, &f.Text10, &f.Command12, &f.ChTH, &f.ChtracK, &f.txNewMass, &f.LaCosmo,
         &f.LaNu, &f.LaThing});
    add({&f.LineAngle, &f.LineZth});

    add({&f.CHtee, &f.TXcodo, &f.TXfieX, &f.ChF2, &f.TXTrig4, &f.TXangL2, &f.txFI2, &f.ChesC,
         &f.TXtrigger, &f.TXnurate, &f.ChSlow, &f.TXtrig3, &f.TxRate3});

    add({&f.ChWorld, &f.CHdensity, &f.TXbzOO});

    // The help text and the wide view lie over everything else.
    add({&f.Label13, &f.FrameB, &f.PiWo, &f.PiVo, &f.Command15, &f.Command17, &f.CHaX});
    return out;
}

controls::Control* findControl(form::Form& form, std::string_view name) {
    for (controls::Control* c : allControls(form))
        if (c->name() == name) return c;
    return nullptr;
}

}  // namespace form
