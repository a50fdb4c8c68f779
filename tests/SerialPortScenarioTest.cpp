// The COM Port Interface window in the running program, driven by script actions in virtual
// time: a saved reassignment reaches the relay line at the next lamp change of the newly chosen
// load switch, a Save that cannot be kept changes nothing, the close box drops unsaved choices,
// and a new port waits for the next start.
//
// Default assignment: head A (terminals 1-3) Phase 3, head B Phase 5, pedestrian head Ped 2.
// Monday 07:00 runs from 6.000: phase 6 walks 13.1-17.1, ped clear (still green) to 20.1,
// yellow to 22.1, red clear to 23.1; phase 3 is green 23.1-27.1, yellow to 29.1, then red.

#include <sstream>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "WatchedStore.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

using Messages = std::vector<std::string>;

bool ForHeadA(const std::string& body) {
    return body.size() == 2 && (body[0] == 'N' || body[0] == 'F') && body[1] >= '1' && body[1] <= '3';
}

std::string StoredCOMPort(basINIRegistry& registry, const std::string& name) {
    return registry.GetRegValue(HKEY_LOCAL_MACHINE, KeyPath(SettingsKey::COMPort), name).Text();
}

class SerialPortScenarioTest : public testing::SimulationTest {
protected:
    // Head A's messages in [from, to], each as "T BODY".
    Messages HeadA(double from, double to) const {
        Messages sent;
        for (const std::string& line : Trace("relay", from, to)) {
            if (ForHeadA(line.substr(line.find(' ') + 1))) {
                sent.push_back(line);
            }
        }
        return sent;
    }
    // The lamp changes of load switch `loadSwitch` in [from, to], each as "T CODE".
    Messages Lamps(int loadSwitch, double from, double to) const {
        Messages shown;
        for (const std::string& line : Trace("lamp", from, to)) {
            std::istringstream words(line);
            std::string at;
            int index = 0;
            std::string code;
            words >> at >> index >> code;
            if (index == loadSwitch) {
                shown.push_back(at + " " + code);
            }
        }
        return shown;
    }
    const OptionButton& Option(const std::string& name) {
        const Form* form = Sim().Program().FindForm("frmSerialPort");
        const auto* option = form != nullptr ? dynamic_cast<const OptionButton*>(form->Find(name)) : nullptr;
        if (option == nullptr) {
            ADD_FAILURE() << "no option " << name << " in a loaded frmSerialPort";
            std::abort();
        }
        return *option;
    }
};

TEST_F(SerialPortScenarioTest, ASavedReassignmentReachesTheRelayAtTheNextLampChange) {
    Defaults();
    Start();
    RunTo(8.0);
    ASSERT_EQ(Act("open frmSerialPort"), "");
    ASSERT_EQ(Act("click frmSerialPort.optPhaseA(5)"), "");
    RunTo(13.2);
    // Phase 6 turned green at 13.1, but the choice was not saved yet: head A heard nothing.
    EXPECT_EQ(Lamps(5, 8.0, 13.2), (Messages{"13.100 G"}));
    EXPECT_EQ(HeadA(8.0, 13.2), Messages{});

    ASSERT_EQ(Act("click frmSerialPort.cmdSave"), "");
    EXPECT_EQ(StoredCOMPort(store.registry, "PhaseA"), "5");
    EXPECT_TRUE(Sim().Program().FindForm("frmSerialPort")->Visible());
    RunTo(30.0);
    // Head A follows phase 6 from its next lamp change at 17.1 (green repainted at ped clear),
    // and phase 3's green, yellow and red from 23.1 no longer reach it.
    EXPECT_EQ(Lamps(5, 13.2, 17.1), (Messages{"17.100 G"}));
    const Messages headA = HeadA(13.2, 30.0);
    ASSERT_FALSE(headA.empty());
    // Sent on the drain's first tick after that moment.
    EXPECT_EQ(headA.front(), "17.105 F1");
    Messages bodies;
    for (const std::string& line : headA) {
        bodies.push_back(line.substr(line.find(' ') + 1));
    }
    EXPECT_EQ(bodies, (Messages{"F1", "F2", "N3", "F1", "N2", "F3", "N1", "F2", "F3"}));
    EXPECT_EQ(HeadA(22.2, 30.0), Messages{});
    EXPECT_TRUE(Trace("error").empty());
    EXPECT_TRUE(Sim().Messages().empty());
}

TEST_F(SerialPortScenarioTest, TheCloseBoxDropsUnsavedChoicesAndTheNextOpeningLoadsAfresh) {
    Defaults();
    Start();
    RunTo(8.0);
    ASSERT_EQ(Act("open frmSerialPort"), "");
    ASSERT_EQ(Act("click frmSerialPort.optPhaseA(5)"), "");
    EXPECT_FALSE(Option("optPhaseB(5)").Enabled());
    ASSERT_EQ(Act("close frmSerialPort"), "");
    EXPECT_EQ(Sim().Program().FindForm("frmSerialPort"), nullptr);
    EXPECT_EQ(Act("click frmSerialPort.cmdSave"), "the window frmSerialPort is not open");

    RunTo(9.0);
    ASSERT_EQ(Act("open frmSerialPort"), "");
    EXPECT_TRUE(Option("optPhaseA(2)").Value());
    EXPECT_FALSE(Option("optPhaseA(5)").Value());
    EXPECT_TRUE(Option("optPhaseB(5)").Enabled());
    EXPECT_FALSE(Option("optPhaseB(2)").Enabled());
    EXPECT_EQ(StoredCOMPort(store.registry, "PhaseA"), "2");
    // Each opening traced the whole window afresh.
    Messages loads;
    for (const std::string& line : Trace("ui")) {
        if (line.find(" frmSerialPort text ") != std::string::npos) {
            loads.push_back(line);
        }
    }
    EXPECT_EQ(loads, (Messages{"8.000 frmSerialPort text \"COM Port Interface\"",
                               "9.000 frmSerialPort text \"COM Port Interface\""}));
}

TEST_F(SerialPortScenarioTest, ADisabledPhaseCannotBeClicked) {
    Defaults();
    Start();
    RunTo(8.0);
    ASSERT_EQ(Act("open frmSerialPort"), "");
    EXPECT_EQ(Act("click frmSerialPort.optPhaseA(4)"), "frmSerialPort.optPhaseA(4) is disabled");
    EXPECT_TRUE(Option("optPhaseA(2)").Value());
}

TEST_F(SerialPortScenarioTest, ANewPortWaitsForTheNextStart) {
    Defaults();
    Start();
    RunTo(8.0);
    ASSERT_EQ(Act("open frmSerialPort"), "");
    ASSERT_EQ(Act("click frmSerialPort.optComPort(2)"), "");
    ASSERT_EQ(Act("click frmSerialPort.cmdSave"), "");
    EXPECT_EQ(StoredCOMPort(store.registry, "Port"), "0");
    const std::size_t before = line.written.size();
    RunTo(30.0);
    EXPECT_GT(line.written.size(), before) << "the port opened at start-up stays in use";

    Simulation restarted(*store.store, *store.conflictLog, *ParseLocalDateTime("2026-12-07 07:00:00"));
    testing::LineRecord restartedLine;
    restarted.Line().Listen(restartedLine);
    restarted.RunUntil(30'000);
    EXPECT_TRUE(restartedLine.written.empty());
}

std::optional<std::string> Act(Simulation& simulation, const std::string& action) {
    std::istringstream script("0 " + action);
    const ParsedScript parsed = ParseSimulationScript(script);
    if (parsed.actions.size() != 1) {
        return "malformed action: " + parsed.error;
    }
    return simulation.Perform(parsed.actions[0]);
}

TEST(SerialPortRefusedSaveScenarioTest, ASaveWithARefusedWriteKeepsNothingAndSaysSoOnce) {
    testing::TempStore store;
    WriteMissingDefaults(store.registry);
    testing::WatchedStore watched(*store.store);
    Simulation simulation(watched, *store.conflictLog, *ParseLocalDateTime("2026-12-07 07:00:00"));
    testing::LineRecord line;
    simulation.Line().Listen(line);
    const auto headA = [&] {
        Messages sent;
        for (const std::string& bytes : line.written) {
            if (ForHeadA(bytes.substr(0, bytes.size() - 1))) {
                sent.push_back(bytes.substr(0, bytes.size() - 1));
            }
        }
        return sent;
    };

    simulation.RunUntil(8'000);
    ASSERT_EQ(Act(simulation, "open frmSerialPort"), std::nullopt);
    ASSERT_EQ(Act(simulation, "click frmSerialPort.optPhaseA(5)"), std::nullopt);
    ASSERT_EQ(Act(simulation, "click frmSerialPort.optPedA(3)"), std::nullopt);
    watched.refuse = "PedA";  // written after PhaseA and PhaseB
    ASSERT_EQ(Act(simulation, "click frmSerialPort.cmdSave"), std::nullopt);

    ASSERT_EQ(simulation.Messages().size(), 1u);
    EXPECT_EQ(simulation.Messages()[0].text,
              "disk I/O error\r\n\r\nNothing of this Save was kept: the relay assignment is as it was.");
    for (const auto& [name, text] :
         {std::pair{"Port", "1"}, std::pair{"PhaseA", "2"}, std::pair{"PhaseB", "4"}, std::pair{"PedA", "8"}}) {
        EXPECT_EQ(StoredCOMPort(store.registry, name), text) << name;
    }
    // Head A still follows phase 3: nothing for phase 6's changes at 17.1, 20.1 and 22.1, then
    // phase 3's green, yellow and red.
    const std::size_t before = headA().size();
    simulation.RunUntil(22'200);
    EXPECT_EQ(headA().size(), before);
    simulation.RunUntil(30'000);
    const Messages after = headA();
    EXPECT_EQ(Messages(after.begin() + static_cast<std::ptrdiff_t>(before), after.end()),
              (Messages{"F1", "F2", "N3", "F1", "N2", "F3", "N1", "F2", "F3"}));
    EXPECT_EQ(simulation.Messages().size(), 1u);
}

}  // namespace
}  // namespace corvane
