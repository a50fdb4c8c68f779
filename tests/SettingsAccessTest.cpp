/*
 * Checks that PortDevice finds each COM port's device in the store: the defaults from
 * WriteMissingDefaults, an override in the COMPort key, and empty text for port numbers other than
 * 1 and 2.
 */
#include <gtest/gtest.h>

#include "TempStore.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsAccess.h"

namespace corvane {
namespace {

using testing::TempStore;

TEST(SettingsAccessTest, EachComPortOpensItsDefaultDeviceUnlessAnAdministratorNamedAnother) {
    TempStore store;
    WriteMissingDefaults(store.registry);
    EXPECT_EQ(PortDevice(store.registry, 1), "/dev/ttyS0");
    EXPECT_EQ(PortDevice(store.registry, 2), "/dev/ttyS1");

    store.registry.SetRegValue(HKEY_LOCAL_MACHINE, std::string(SettingsRoot) + "\\COMPort", "com2device",
                               "/dev/ttyUSB0");
    EXPECT_EQ(PortDevice(store.registry, 2), "/dev/ttyUSB0");
    EXPECT_EQ(PortDevice(store.registry, 1), "/dev/ttyS0");
    // Only COM1 and COM2 exist, whatever an edited "Port" asks for.
    for (const int port : {0, 3, -1}) {
        EXPECT_EQ(PortDevice(store.registry, port), "") << port;
    }
    // No lookup, including the out-of-range ones, may leave a message in the store's message list.
    EXPECT_TRUE(store.messages.messages.empty());
}

}  // namespace
}  // namespace corvane
