/*
 * Opens serial ports on a line with a simulated modem behind it and checks the line settings, the
 * exchange of bytes, the time-out and the refusals. A test names the device first, then opens the
 * port, and only then reads or writes. The modem's log tells when bytes have arrived, so the tests
 * wait for that instead of guessing a delay.
 */
#include "platform/serial/SerialPort.h"

#include "../../support/NepModem.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace std::chrono_literals;

namespace {

// A macro, because GTEST_SKIP returns from the function it stands in; inside a helper function the
// test itself would go on.
#define MODEM_NODIG(m)                                                                                       \
    if (!(m).Beschikbaar())                                                                                  \
    GTEST_SKIP() << "socat or python3 is missing"

TEST(SerialPort, OpensRawAt9600N81TalksToTheModemAndHoldsTheLineAlone)
{
    tkrtest::NepModem modem;
    MODEM_NODIG(modem);
    tkr::SerialPort poort;
    poort.CommPort(3);
    // The device path goes before the port number set above. Settings is not called, so the line
    // values checked below are the defaults.
    poort.Apparaat(modem.Poort());
    poort.Open();
    ASSERT_TRUE(poort.PortOpen());

    std::string stty;
    ASSERT_EQ(tkrtest::runProgram({ "stty", "-a", "-F", modem.Poort() }, &stty), 0) << stty;
    EXPECT_NE(stty.find("speed 9600 baud"), std::string::npos) << stty;
    // Whole words are compared, since a search for "-echo" in the text would also find "-echonl".
    std::set<std::string> woorden;
    std::istringstream in(stty);
    for (std::string w; in >> w;)
        woorden.insert(w);
    for (const char* instelling : { "cs8", "-parenb", "-cstopb", "-icanon", "-echo", "-opost", "-ixon" })
        EXPECT_TRUE(woorden.count(instelling)) << instelling << " in " << stty;

    poort.Write("AT\r");
    EXPECT_EQ(modem.WachtOpLog(3), "AT\r");
    std::string antwoord;
    // The answer may come in pieces; at most 20 reads of 100 ms bound the wait to about two
    // seconds.
    for (int i = 0; i < 20 && antwoord.find("OK\r\n") == std::string::npos; ++i)
        antwoord += poort.Read(100ms);
    EXPECT_EQ(antwoord, "\r\nOK\r\n");

    // A second port on the same line is refused while the first holds it.
    tkr::SerialPort tweede;
    tweede.Apparaat(modem.Poort());
    EXPECT_THROW(tweede.Open(), tkr::SerialPortFout);
    EXPECT_FALSE(tweede.PortOpen());
    poort.Close();
    EXPECT_FALSE(poort.PortOpen());
    // Closing the first port releases the line, so the same object that was refused can now open
    // it.
    tweede.Open();
    EXPECT_TRUE(tweede.PortOpen());
}

TEST(SerialPort, AReadOfASilentModemEndsAtItsTimeOut)
{
    tkrtest::NepModem modem;
    MODEM_NODIG(modem);
    modem.ZetModus("stil");
    tkr::SerialPort poort;
    poort.Apparaat(modem.Poort());
    poort.Open();
    poort.Write("AT\r");
    // Wait until the modem has the command, so that the clock below measures the read alone.
    modem.WachtOpLog(3);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(poort.Read(300ms), "");
    const auto duur = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(duur, 300ms);
    EXPECT_LT(duur, 2s);
}

TEST(SerialPort, RefusesWhatCannotBeOpenedOrUsed)
{
    tkr::SerialPort poort;
    poort.CommPort(1);
    EXPECT_EQ(poort.Pad(), "/dev/ttyS0");
    poort.CommPort(4);
    EXPECT_EQ(poort.Pad(), "/dev/ttyS3");

    const tkrtest::TempDir dir;
    tkrtest::writeFile(dir / "gewoon", "");
    struct Geval {
        const char* apparaat;
        const char* settings;
        const char* inMelding;
    };
    // The last three cases name a device that is no serial port either, yet the message is about
    // the settings: those are judged first.
    const Geval gevallen[] = {
        { "ontbreekt", "9600,N,8,1", "ontbreekt" },
        { "gewoon", "9600,N,8,1", "geen seriële poort" },
        { "/dev/null", "9600,X,8,1", "niet geldig" },
        { "/dev/null", "9601,N,8,1", "niet geldig" },
        { "/dev/null", "9600,N,8", "niet geldig" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.apparaat) + " " + g.settings);
        // A name without a leading slash is looked up in the temporary folder.
        const std::string pad = g.apparaat[0] == '/' ? g.apparaat : (dir / g.apparaat).string();
        poort.Apparaat(pad);
        poort.Settings(g.settings);
        // Caught by hand because the text of the message counts, not just the type.
        try {
            poort.Open();
            ADD_FAILURE() << "opened";
        } catch (const tkr::SerialPortFout& e) {
            EXPECT_NE(std::string(e.what()).find(g.inMelding), std::string::npos) << e.what();
        }
        EXPECT_FALSE(poort.PortOpen());
    }
    // Using a closed port is an error, unlike a silent line, where Read returns an empty string.
    EXPECT_THROW(poort.Write("AT\r"), tkr::SerialPortFout);
    EXPECT_THROW(poort.Read(10ms), tkr::SerialPortFout);
}

} // namespace
