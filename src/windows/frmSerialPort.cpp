/*
 * Lays out the COM Port Interface window and loads the stored port and terminal-group assignments
 * into its option groups, then writes the chosen values back in one registry transaction on Save.
 * The two vehicle-head groups are wired so that a phase chosen on one is disabled on the other.
 * Stored values map to option indexes as follows: ports through kStoredPort, vehicle phases as
 * their zero-based index, and the pedestrian head as kFirstPedLoadSwitch plus its index. Not In
 * Use is stored as "-1". LoadPortAssignments must run before ShowPortDevices in Form_Load, and
 * both use the same registry.
 */
#include "windows/frmSerialPort.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "field/LoadSwitches.h"
#include "settings/SettingsAccess.h"

namespace corvane {
namespace {

// Sets how many lblComDevice labels exist and how many device captions are shown; optComPort has
// one more option, NOT IN USE, which has no device.
constexpr int kPorts = 2;  // COM1 and COM2
constexpr std::string_view kNotInUse = "-1";
// What "Port" stores for optComPort(0), (1) and (2).
constexpr std::array<std::string_view, 3> kStoredPort = {"1", "2", "0"};

// A vehicle head's choices: "Phase 1" to "Phase 8", then its "Not In Use".
std::vector<OptionGroup::Named> PhaseOptions(const std::string& group, const std::string& notInUse) {
    std::vector<OptionGroup::Named> options;
    // Option names are zero-based and captions one-based, so optPhaseA(0) reads "Phase 1"; Not In
    // Use is appended after them, at index kPhaseCount.
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        options.push_back({group + "(" + std::to_string(phase) + ")", "Phase " + std::to_string(phase + 1)});
    }
    options.push_back({notInUse, "Not In Use"});
    return options;
}

// Choosing phase `phase` for one vehicle head takes it away from the other.
void ExcludeFromOtherHead(OptionGroup& otherHead, int phase) {
    // Every phase is re-enabled first, so a phase excluded by this head's previous choice becomes
    // available again and only the newest choice stays disabled; Not In Use is never touched.
    for (int i = 0; i < kPhaseCount; ++i) {
        otherHead.Option(i).SetEnabled(true);
    }
    // For example, choosing index 2 ("Phase 3") on head A disables optPhaseB(2).
    otherHead.Option(phase).SetEnabled(false);
}

// A terminal legend: the terminal's number in its lamp's colour on black.
void MakeLegend(Label& label, Colour colour) {
    label.SetBackColour(Colours::Black);
    label.SetForeColour(colour);
    label.SetFont({"MS Sans Serif", 8.25, true});
    label.SetAlignment(Alignment::Centre);
}

}  // namespace

frmSerialPort::frmSerialPort(basINIRegistry& registry, ScreenSize screen)
    : form("frmSerialPort", "COM Port Interface"),
      fraCommPort(form, "fraCommPort", "COM Port"),
      optComPort(form, "optComPort", {"COM1", "COM2", "NOT IN USE"}),
      lblComDevice(form, "lblComDevice", kPorts),
      fraCommInterfaceRYG(form, "fraCommInterfaceRYG", 2),
      optPhaseA(form, PhaseOptions("optPhaseA", "optNotInUsePhaseA")),
      optPhaseB(form, PhaseOptions("optPhaseB", "optNotInUsePhaseB")),
      lblRed(form, "lblRed", 2),
      lblYellow(form, "lblYellow", 2),
      lblGreen(form, "lblGreen", 2),
      fraCommInterfacePed(form, "fraCommInterfacePed", 1),
      optPedA(form, {{"optPedA(0)", "Ped  2"},
                     {"optPedA(1)", "Ped 4"},
                     {"optPedA(2)", "Ped 6"},
                     {"optPedA(3)", "Ped 8"},
                     {"optNotInUsePedA", "Not In Use"}}),
      lblDontWalk(form, "lblDontWalk", IndexRange{2, 2}),
      lblWalk(form, "lblWalk", IndexRange{2, 2}),
      cmdSave(form, "cmdSave", "&Save"),
      registry_(registry),
      screen_(screen) {
    // The three frames, in order, hold head A, head B and the pedestrian head.
    fraCommInterfaceRYG[0].SetCaption("Terminals 1-3");
    fraCommInterfaceRYG[1].SetCaption("Terminals 4-6");
    fraCommInterfacePed[0].SetCaption("Terminals 7-8");
    for (int head = 0; head < 2; ++head) {
        // Head 0 gets the legends 1, 2 and 3, and head 1 gets 4, 5 and 6; in each head the order
        // is red, yellow, green.
        lblRed[head].SetCaption(std::to_string(3 * head + 1));
        lblYellow[head].SetCaption(std::to_string(3 * head + 2));
        lblGreen[head].SetCaption(std::to_string(3 * head + 3));
        MakeLegend(lblRed[head], Colours::Red);
        MakeLegend(lblYellow[head], Colours::Yellow);
        MakeLegend(lblGreen[head], Colours::Green);
    }
    // Terminals 7 and 8 of the pedestrian group: Don't Walk in red, Walk in green.
    lblDontWalk[2].SetCaption("7");
    lblWalk[2].SetCaption("8");
    MakeLegend(lblDontWalk[2], Colours::Red);
    MakeLegend(lblWalk[2], Colours::Green);
    for (int port = 0; port < kPorts; ++port) {
        lblComDevice[port].SetForeColour(Colour::FromBgr(0x00808080));
        lblComDevice[port].SetFont({"MS Sans Serif", 7, false});
    }

    // Containers are set before LayOut, whose positions for these controls are taken within their
    // frames.
    optComPort.SetContainer(&fraCommPort);
    for (int port = 0; port < kPorts; ++port) {
        lblComDevice[port].SetContainer(&fraCommPort);
    }
    optPhaseA.SetContainer(&fraCommInterfaceRYG[0]);
    optPhaseB.SetContainer(&fraCommInterfaceRYG[1]);
    for (int head = 0; head < 2; ++head) {
        for (Label* legend : {&lblRed[head], &lblYellow[head], &lblGreen[head]}) {
            legend->SetContainer(&fraCommInterfaceRYG[head]);
        }
    }
    optPedA.SetContainer(&fraCommInterfacePed[0]);
    lblDontWalk[2].SetContainer(&fraCommInterfacePed[0]);
    lblWalk[2].SetContainer(&fraCommInterfacePed[0]);
    LayOut();

    // The handlers are attached only after the layout is complete and before any choice is loaded.
    optPhaseA.SetClickHandler([this](int index) { optPhaseA_Click(index); });
    optPhaseB.SetClickHandler([this](int index) { optPhaseB_Click(index); });
    cmdSave.SetClickHandler([this] { cmdSave_Click(); });
}

void frmSerialPort::LayOut() {
    // Twips. The port choice spans the top, each port's device beside it; below it the three
    // terminal groups side by side, each with its legend above its options; Save at the bottom
    // right.
    form.Move({0, 0, 8310, 5850});
    fraCommPort.Move({120, 60, 7950, 1200});
    // Each port option sits 300 twips below the previous one, so NOT IN USE is at 870.
    for (int port = 0; port < optComPort.Count(); ++port) {
        optComPort.Option(port).Move({240, 270 + port * 300, 1500, 285});
    }
    for (int port = 0; port < kPorts; ++port) {
        // Each device label sits 30 twips below its port option, at the same 300 step.
        lblComDevice[port].Move({1440, 300 + port * 300, 6390, 240});
    }

    constexpr std::int32_t kGroupTop = 1380;
    constexpr std::int32_t kGroupWidth = 2550;
    constexpr std::int32_t kGroupHeight = 3375;
    constexpr std::int32_t kGroupStep = 2700;
    // The groups are placed at 120, 2820 and 5520, each 2550 wide, which leaves 150 twips between
    // them; the legends are 420 apart, starting at 240.
    auto layOutGroup = [&](Frame& frame, OptionGroup& options, std::vector<Label*> legend, int place) {
        frame.Move({120 + place * kGroupStep, kGroupTop, kGroupWidth, kGroupHeight});
        for (std::size_t i = 0; i < legend.size(); ++i) {
            legend[i]->Move({240 + static_cast<std::int32_t>(i) * 420, 300, 375, 285});
        }
        for (int i = 0; i < options.Count(); ++i) {
            // The nine vehicle options run from 690 down to 690 + 8 * 285 + 270 = 3240, inside the
            // frame's 3375 height.
            options.Option(i).Move({240, 690 + i * 285, 2160, 270});
        }
    };
    layOutGroup(fraCommInterfaceRYG[0], optPhaseA, {&lblRed[0], &lblYellow[0], &lblGreen[0]}, 0);
    layOutGroup(fraCommInterfaceRYG[1], optPhaseB, {&lblRed[1], &lblYellow[1], &lblGreen[1]}, 1);
    layOutGroup(fraCommInterfacePed[0], optPedA, {&lblDontWalk[2], &lblWalk[2]}, 2);

    // The right edge at 6855 + 1215 = 8070 lines up with fraCommPort's right edge, 120 + 7950.
    cmdSave.Move({6855, 4890, 1215, 375});
}

void frmSerialPort::Form_Load() {
    form.AnnounceLoad();
    LoadPortAssignments();
    ShowPortDevices();
    CenterForm(form, screen_);
}

void frmSerialPort::Form_GotFocus() {
    CenterForm(form, screen_);
}

void frmSerialPort::LoadPortAssignments() {
    // Not In Use is preselected, so any head whose stored value matches no option keeps it.
    optPedA.Select(kPedNotInUse);
    optPhaseA.Select(kPhaseNotInUse);
    optPhaseB.Select(kPhaseNotInUse);

    // The four values as one look at the store, so another program's Save is seen whole or not.
    std::int32_t port = 0;
    std::int32_t phaseA = 0;
    std::int32_t phaseB = 0;
    std::int32_t pedA = 0;
    {
        // The ReadGroup lives only in this block, so it ends before any option is selected.
        const basINIRegistry::ReadGroup oneLook(registry_);
        port = ReadSetting(registry_, Setting::Port).ToLong();
        // A stored "-1" reads as -1, which matches no phase index, so the head stays Not In Use.
        phaseA = ReadSetting(registry_, Setting::PhaseA).ToLong();
        phaseB = ReadSetting(registry_, Setting::PhaseB).ToLong();
        pedA = ReadSetting(registry_, Setting::PedA).ToLong();
    }

    // A stored 0 selects NOT IN USE, and 1 or 2 select COM1 or COM2. The loop runs over all three
    // options, so a stored 3 also lands on NOT IN USE. Any other value leaves optComPort as it
    // was.
    if (port == 0) {
        optComPort.Select(kPortNotInUse);
    }
    for (int i = 0; i < optComPort.Count(); ++i) {
        if (port == i + 1) {
            optComPort.Select(i);
        }
    }
    for (int j = 0; j < kPhaseCount; ++j) {
        // Phases are stored zero-based: a stored 0 selects "Phase 1".
        if (phaseA == j) {
            optPhaseA.Select(j);
        }
    }
    for (int j = 0; j < kPhaseCount; ++j) {
        if (phaseB == j) {
            optPhaseB.Select(j);
        }
    }
    for (int j = 0; j < kPedNotInUse; ++j) {
        // A stored value of kFirstPedLoadSwitch + 1 selects optPedA(1), "Ped 4".
        if (pedA == kFirstPedLoadSwitch + j) {
            optPedA.Select(j);
        }
    }
}

void frmSerialPort::ShowPortDevices() {
    for (int port = 0; port < kPorts; ++port) {
        // PortDevice takes the port number starting at 1, so label 0 shows COM1's device.
        lblComDevice[port].SetCaption(PortDevice(registry_, port + 1));
    }
}

void frmSerialPort::optPhaseA_Click(int index) {
    // Choosing Not In Use excludes nothing and leaves the other head's options as they are, so a
    // phase disabled earlier stays disabled.
    if (index != kPhaseNotInUse) {
        ExcludeFromOtherHead(optPhaseB, index);
    }
}

void frmSerialPort::optPhaseB_Click(int index) {
    if (index != kPhaseNotInUse) {
        ExcludeFromOtherHead(optPhaseA, index);
    }
}

void frmSerialPort::Store(Setting setting, const std::string& text) {
    const SettingDefinition& definition = Definition(setting);
    // The value is written under HKEY_LOCAL_MACHINE at the key path and name from the setting's
    // definition; cmdSave_Click opens the transaction each write joins.
    registry_.SetRegValue(HKEY_LOCAL_MACHINE, KeyPathOf(definition), definition.name, text);
}

void frmSerialPort::cmdSave_Click() {
    // The transaction is opened before any Store, so every write below belongs to it; the text is
    // its message for a refused Save.
    basINIRegistry::Transaction save(registry_, "Nothing of this Save was kept: the relay assignment is as it was.");
    const auto isLoadSwitch = [](const OptionGroup& group, int notInUse) {
        // Selected() below 0 means no option is chosen; such a group writes nothing here and keeps
        // its stored value.
        return group.Selected() >= 0 && group.Selected() != notInUse;
    };
    if (isLoadSwitch(optPhaseA, kPhaseNotInUse)) {
        Store(Setting::PhaseA, std::to_string(optPhaseA.Selected()));
    }
    if (isLoadSwitch(optPhaseB, kPhaseNotInUse)) {
        Store(Setting::PhaseB, std::to_string(optPhaseB.Selected()));
    }
    if (isLoadSwitch(optPedA, kPedNotInUse)) {
        // The pedestrian head is stored as a load switch number: "Ped 6" (index 2) stores
        // kFirstPedLoadSwitch + 2.
        Store(Setting::PedA, std::to_string(kFirstPedLoadSwitch + optPedA.Selected()));
    }
    // Not In Use is stored as "-1", which matches no option on the next load, so it loads back as
    // Not In Use.
    if (optPhaseA.IsSelected(kPhaseNotInUse)) {
        Store(Setting::PhaseA, std::string(kNotInUse));
    }
    if (optPhaseB.IsSelected(kPhaseNotInUse)) {
        Store(Setting::PhaseB, std::string(kNotInUse));
    }
    if (optPedA.IsSelected(kPedNotInUse)) {
        Store(Setting::PedA, std::string(kNotInUse));
    }
    if (optComPort.Selected() >= 0) {
        // The option index selects the stored text, so choosing COM2 stores "2".
        Store(Setting::Port, std::string(kStoredPort.at(static_cast<std::size_t>(optComPort.Selected()))));
    }
    // The result of Commit is not checked, so the window stays open whether or not the Save was
    // kept.
    save.Commit();
}

}  // namespace corvane
