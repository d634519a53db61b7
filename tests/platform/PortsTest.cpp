#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "TestSupport.h"
#include "app/core/FileIo.h"
#include "platform/Ports.h"

namespace dw {
namespace {

using test::TempFolder;

// Every byte code once, line ends among them.
std::string AllBytes() {
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    return bytes;
}

TEST(PortDevicePath, MapsThePortsToTheirDevicesUnlessTheSettingsSayOtherwise) {
    FakeSettingsStore store;
    EXPECT_EQ(PortDevicePath(store, "LPT1:"), "/dev/usb/lp0");
    EXPECT_EQ(PortDevicePath(store, "LPT2:"), "/dev/usb/lp1");
    EXPECT_EQ(PortDevicePath(store, "COM1:"), "/dev/ttyS0");
    EXPECT_EQ(PortDevicePath(store, "COM2:"), "/dev/ttyS1");
    EXPECT_EQ(PortDevicePath(store, "lpt1:"), "/dev/usb/lp0");
    EXPECT_EQ(PortDevicePath(store, "LPT3:"), "");
    EXPECT_EQ(PortDevicePath(store, "WINDEV"), "");
    store.Write("PORTS", "COM1", "/dev/ttyUSB0");
    store.Write("ports", "lpt2", "/dev/usb/lp7");
    EXPECT_EQ(PortDevicePath(store, "COM1:"), "/dev/ttyUSB0");
    EXPECT_EQ(PortDevicePath(store, "LPT2:"), "/dev/usb/lp7");
    EXPECT_EQ(PortDevicePath(store, "COM2:"), "/dev/ttyS1");
}

TEST(WriteToPort, AMissingDeviceIsReportedAndNeverCreated) {
    TempFolder folder;
    FakeSettingsStore store;
    const std::string device = folder.File("lp0");
    store.Write("PORTS", "LPT1", device);
    const EmbossStatus status = WriteToPort(store, "LPT1:", "A\r\n");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("LPT1:"), std::string::npos) << status.message;
    EXPECT_NE(status.message.find(device), std::string::npos) << status.message;
    EXPECT_FALSE(PathExists(device)) << "the port road made a regular file";

    const EmbossStatus unknown = WriteToPort(store, "LPT9:", "A");
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.message.find("LPT9:"), std::string::npos) << unknown.message;
}

TEST(WriteToPort, APipeWithoutReaderFailsAtOnce) {
    TempFolder folder;
    FakeSettingsStore store;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    store.Write("PORTS", "COM2", fifo);
    const EmbossStatus status = WriteToPort(store, "COM2:", "A");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("COM2:"), std::string::npos) << status.message;
}

TEST(WriteToPort, AnExistingFileGetsEveryByteAndIsNotEmptiedFirst) {
    TempFolder folder;
    FakeSettingsStore store;
    const std::string file = folder.File("out.bin");
    ASSERT_TRUE(WriteFileReplacing(file, "0123456789"));
    store.Write("PORTS", "LPT2", file);
    ASSERT_TRUE(WriteToPort(store, "LPT2:", "ab").ok);
    EXPECT_EQ(ReadWholeFile(file).value_or(""), "ab23456789");
    ASSERT_TRUE(WriteFileReplacing(file, ""));
    ASSERT_TRUE(WriteToPort(store, "LPT2:", AllBytes()).ok);
    EXPECT_EQ(ReadWholeFile(file).value_or(""), AllBytes());
}

TEST(WriteToPort, ATerminalPassesEveryByteUnchanged) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    // A fresh terminal turns LF into CR LF on output; raw mode must undo that.
    termios tio{};
    ASSERT_EQ(tcgetattr(slave, &tio), 0);
    ASSERT_TRUE(tio.c_oflag & OPOST);

    FakeSettingsStore store;
    store.Write("PORTS", "COM1", name);
    const std::string bytes =
        "\033G"
        "A\r\nB\n" +
        AllBytes();
    const EmbossStatus status = WriteToPort(store, "COM1:", bytes);
    ASSERT_TRUE(status.ok) << status.message;

    std::string got;
    char buffer[512];
    pollfd p{master, POLLIN, 0};
    while (got.size() < bytes.size() && poll(&p, 1, 2000) > 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, bytes);
    close(slave);
    close(master);
}

}  // namespace
}  // namespace dw
