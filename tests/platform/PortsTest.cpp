#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "TestSupport.h"
#include "documents/core/PortSend.h"
#include "ground/core/FileIo.h"
#include "platform/Ports.h"

#include <chrono>
#include <memory>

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

// The whole job through the port, as the window's timer steps it. The stall
// limit only guards against a port that hangs.
SendState SendWhole(PortOutput& port, const std::string& bytes) {
    PortSend send(bytes, std::chrono::seconds(10), PortSend::Clock::now());
    while (send.Step(port, PortSend::Clock::now()) == SendState::Sending) usleep(1000);
    return send.State();
}

TEST(OpenPort, AMissingDeviceIsReportedAndNeverCreated) {
    TempFolder folder;
    FakeSettingsStore store;
    const std::string device = folder.File("lp0");
    store.Write("PORTS", "LPT1", device);
    std::string failure;
    EXPECT_EQ(OpenPort(store, "LPT1:", &failure), nullptr);
    EXPECT_NE(failure.find("LPT1:"), std::string::npos) << failure;
    EXPECT_NE(failure.find(device), std::string::npos) << failure;
    EXPECT_FALSE(PathExists(device)) << "the port road made a regular file";

    EXPECT_EQ(OpenPort(store, "LPT9:", &failure), nullptr);
    EXPECT_EQ(failure, "\"LPT9:\" is not an embosser port.");
    // A port or a device as the settings file holds it, quoted printable.
    EXPECT_EQ(OpenPort(store, std::string("LPT1:\0\x1b", 7), &failure), nullptr);
    EXPECT_EQ(failure, "\"LPT1:\\0\\x1B\" is not an embosser port.");
    store.Write("PORTS", "LPT2", device + "\t\x01");
    EXPECT_EQ(OpenPort(store, "LPT2:", &failure), nullptr);
    EXPECT_NE(failure.find("\"" + device + "\\t\\x01\""), std::string::npos) << failure;
}

TEST(OpenPort, APipeWithoutReaderFailsAtOnce) {
    TempFolder folder;
    FakeSettingsStore store;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    store.Write("PORTS", "COM2", fifo);
    std::string failure;
    EXPECT_EQ(OpenPort(store, "COM2:", &failure), nullptr);
    EXPECT_NE(failure.find("COM2:"), std::string::npos) << failure;
}

TEST(OpenPort, AnExistingFileIsEmptiedAndGetsEveryByte) {
    TempFolder folder;
    FakeSettingsStore store;
    const std::string file = folder.File("out.bin");
    ASSERT_TRUE(WriteFileReplacing(file, "0123456789"));
    store.Write("PORTS", "LPT2", file);
    std::string failure;
    for (const std::string& bytes : {std::string("ab"), AllBytes()}) {
        std::unique_ptr<PortOutput> port = OpenPort(store, "LPT2:", &failure);
        ASSERT_NE(port, nullptr) << failure;
        EXPECT_EQ(SendWhole(*port, bytes), SendState::Sent);
        port.reset();
        EXPECT_EQ(ReadWholeFile(file).value_or(""), bytes);
    }
}

TEST(OpenPort, ATerminalPassesEveryByteUnchanged) {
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
    std::string failure;
    std::unique_ptr<PortOutput> port = OpenPort(store, "COM1:", &failure);
    ASSERT_NE(port, nullptr) << failure;
    ASSERT_EQ(SendWhole(*port, bytes), SendState::Sent);
    port.reset();

    std::string got;
    char buffer[512];
    pollfd p{master, POLLIN, 0};
    while (got.size() < bytes.size() && poll(&p, 1, 10000) > 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, bytes);
    close(slave);
    close(master);
}

// A terminal whose far end nobody reads takes a few kilobytes and then
// nothing: no write waits for it, the job stalls at the limit, and the port
// drops what it holds and closes at once.
TEST(OpenPort, ATerminalNobodyReadsStallsTheJobWithoutEverWaiting) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    FakeSettingsStore store;
    store.Write("PORTS", "COM2", name);
    std::string failure;
    std::unique_ptr<PortOutput> port = OpenPort(store, "COM2:", &failure);
    ASSERT_NE(port, nullptr) << failure;
    EXPECT_NE(port->Name().find("COM2:"), std::string::npos);

    // The pty takes what fits; once it has taken nothing for 20 steps in a
    // row it is full.
    const auto limit = std::chrono::seconds(10);
    auto now = PortSend::Clock::now();
    PortSend send(std::string(512 * 1024, 'A'), limit, now);
    for (int step = 0, idle = 0; step < 2000 && idle < 20; ++step) {
        const size_t before = send.GoneOut();
        ASSERT_EQ(send.Step(*port, now), SendState::Sending);
        idle = send.GoneOut() == before ? idle + 1 : 0;
        usleep(1000);
    }
    EXPECT_GT(send.GoneOut(), 0u);
    EXPECT_LT(send.GoneOut(), send.Total());
    // A stall limit later each time: the job stalls, whatever bit the pty
    // still finds room for.
    for (int step = 0; step < 10 && send.State() == SendState::Sending; ++step) send.Step(*port, now += limit);
    EXPECT_EQ(send.State(), SendState::Stalled);
    EXPECT_LT(send.GoneOut(), send.Total());
    port->Drop();
    port.reset();
    close(slave);
    close(master);
}

}  // namespace
}  // namespace dw
