/*
 * Opens a serial device raw and non-blocking and exchanges bytes with it under time limits. Open
 * checks the settings before it touches the device, then locks, configures and flushes it. Only
 * after that does it store the descriptor in fd_, the one mark of an open port. Write and Read do
 * their waiting in poll, because the calls on the descriptor itself return at once. A quiet line
 * is no error for Read: it gives an empty text.
 */
#include "platform/serial/SerialPort.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace tkr {

namespace {

struct Lijninstelling {
    speed_t snelheid;
    tcflag_t pariteit; // 0, PARENB, or PARENB | PARODD
    tcflag_t databits;
    bool tweeStopbits;
};

// Starts with one empty piece, so n commas give n + 1 pieces, empty ones included. Spaces are
// dropped anywhere: "9600, N,8,1" still gives four clean pieces.
std::vector<std::string> splits(const std::string& tekst)
{
    std::vector<std::string> delen(1);
    for (char c : tekst) {
        if (c == ',')
            delen.emplace_back();
        else if (c != ' ')
            delen.back() += c;
    }
    return delen;
}

// Unknown speeds come back as B0. That value means "hang up" in termios and is not in the table,
// so it cannot be confused with a real speed.
speed_t snelheidVan(const std::string& tekst)
{
    static const struct {
        const char* tekst;
        speed_t snelheid;
    } kSnelheden[] = { { "110", B110 }, { "300", B300 }, { "600", B600 }, { "1200", B1200 },
        { "2400", B2400 }, { "4800", B4800 }, { "9600", B9600 }, { "19200", B19200 }, { "38400", B38400 },
        { "57600", B57600 }, { "115200", B115200 } };
    for (const auto& s : kSnelheden)
        if (tekst == s.tekst)
            return s.snelheid;
    return B0;
}

// Turns the settings text into termios flags; "9600,E,7,2" becomes B9600, PARENB, CS7 and two stop
// bits. All four parts are required, and a part outside the listed values throws.
Lijninstelling leesSettings(const std::string& settings)
{
    const auto delen = splits(settings);
    const auto fout = [&] { return SerialPortFout("De poortinstelling '" + settings + "' is niet geldig."); };
    if (delen.size() != 4)
        throw fout();
    Lijninstelling l {};
    l.snelheid = snelheidVan(delen[0]);
    if (l.snelheid == B0)
        throw fout();
    // PARENB switches parity on and PARODD makes it odd, so odd parity needs both flags.
    if (delen[1] == "N" || delen[1] == "n")
        l.pariteit = 0;
    else if (delen[1] == "E" || delen[1] == "e")
        l.pariteit = PARENB;
    else if (delen[1] == "O" || delen[1] == "o")
        l.pariteit = PARENB | PARODD;
    else
        throw fout();
    if (delen[2] == "8")
        l.databits = CS8;
    else if (delen[2] == "7")
        l.databits = CS7;
    else if (delen[2] == "6")
        l.databits = CS6;
    else if (delen[2] == "5")
        l.databits = CS5;
    else
        throw fout();
    if (delen[3] != "1" && delen[3] != "2")
        throw fout();
    l.tweeStopbits = delen[3] == "2";
    return l;
}

std::string systeemFout(const std::string& wat, int fout)
{
    return wat + ": " + std::strerror(fout);
}

} // namespace

SerialPort::~SerialPort()
{
    Close();
}

std::string SerialPort::Pad() const
{
    if (!apparaat_.empty())
        return apparaat_;
    return "/dev/ttyS" + std::to_string(poort_ - 1);
}

void SerialPort::Open()
{
    if (fd_ >= 0)
        throw SerialPortFout("De poort " + std::to_string(poort_) + " is al geopend.");
    if (apparaat_.empty() && poort_ < 1)
        throw SerialPortFout("Poortnummer " + std::to_string(poort_) + " bestaat niet.");
    const Lijninstelling lijn = leesSettings(settings_);
    const std::string pad = Pad();
    // O_NOCTTY keeps the line from becoming the program's controlling terminal, and O_NONBLOCK
    // keeps the open from waiting for a carrier. O_CLOEXEC keeps the descriptor, and the lock that
    // goes with it, out of programs started later.
    const int fd = ::open(pad.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw SerialPortFout(systeemFout("De poort " + pad + " kan niet worden geopend", errno));
    // Closes the device and builds the exception. Callers put errno into the text before this
    // runs, so close cannot overwrite the error code.
    const auto weg = [fd](const std::string& tekst) {
        ::close(fd);
        return SerialPortFout(tekst);
    };
    // The lock comes before any change to the line, so a port in use keeps its settings. It is
    // advisory: it only stops programs that also use flock. Closing the descriptor releases it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        throw weg("De poort " + pad + " is al in gebruik.");
    termios t {};
    if (::tcgetattr(fd, &t) != 0)
        throw weg(systeemFout("De poort " + pad + " is geen seriële poort", errno));
    ::cfmakeraw(&t);
    // The old bits must be cleared first, as CSIZE covers several bits and OR-ing a new size over
    // an old one would mix them. CLOCAL then ignores the modem control lines and CREAD enables
    // receiving.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= lijn.databits | lijn.pariteit | CLOCAL | CREAD;
    if (lijn.tweeStopbits)
        t.c_cflag |= CSTOPB;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with whatever is there.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, lijn.snelheid) != 0 || ::cfsetospeed(&t, lijn.snelheid) != 0
        || ::tcsetattr(fd, TCSANOW, &t) != 0)
        throw weg(systeemFout("De poort " + pad + " kan niet worden ingesteld", errno));
    // What the line held before this open is not an answer to anything sent now.
    ::tcflush(fd, TCIFLUSH);
    fd_ = fd;
}

void SerialPort::Close()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

void SerialPort::Write(std::string_view bytes)
{
    if (fd_ < 0)
        throw SerialPortFout("De poort " + std::to_string(poort_) + " is niet geopend.");
    while (!bytes.empty()) {
        // write may take only a part: if it accepts 600 of 1000 bytes, the loop goes on with the
        // other 400.
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            throw SerialPortFout(systeemFout("Schrijven naar de poort " + Pad() + " is mislukt", errno));
        // The line's buffer is full: wait a little for room, never for the other side.
        pollfd p { fd_, POLLOUT, 0 };
        // The two seconds apply to each wait for room, not to the whole text, so a long text on a
        // slow line may take longer in total.
        if (::poll(&p, 1, 2000) <= 0 || (p.revents & (POLLERR | POLLHUP)))
            throw SerialPortFout("Schrijven naar de poort " + Pad() + " is mislukt.");
    }
}

std::string SerialPort::Read(std::chrono::milliseconds tijd)
{
    if (fd_ < 0)
        throw SerialPortFout("De poort " + std::to_string(poort_) + " is niet geopend.");
    std::string gelezen;
    const auto einde = std::chrono::steady_clock::now() + tijd;
    for (;;) {
        const auto rest
            = std::chrono::duration_cast<std::chrono::milliseconds>(einde - std::chrono::steady_clock::now());
        pollfd p { fd_, POLLIN, 0 };
        // The cast cuts off part milliseconds, so 1 is added; otherwise the last fraction would be
        // spent polling without a pause. The lower bound of 0 matters because a negative time
        // makes poll wait without end.
        const int klaar = ::poll(&p, 1, static_cast<int>(std::max<int64_t>(0, rest.count() + 1)));
        if (klaar < 0 && errno == EINTR)
            continue;
        if (klaar == 0 && std::chrono::steady_clock::now() < einde)
            continue;
        if (klaar <= 0 || !(p.revents & POLLIN))
            return gelezen;
        char buffer[512];
        // Empties the line in pieces of 512 bytes until nothing is left, then returns without
        // using up the remaining time. An answer that arrives in several bursts therefore needs
        // several calls to Read.
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                gelezen.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        return gelezen;
    }
}

} // namespace tkr
