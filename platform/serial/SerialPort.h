#pragma once
// A serial port as the modem dialogues use it: a port number and a settings text
// ("9600,N,8,1": speed, parity, data bits, stop bits), opened raw, written, read with a
// time-out and closed. Port N is the device /dev/ttyS(N-1) unless a device is named.
// One process holds a port at a time: a second open of the same device fails, as a
// port in use does.
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tkr {

// Why the port could not be opened, set up, written or read; what() is the text the
// screens show.
class SerialPortFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Port number (1 and up) and line settings; they take effect at the next Open.
    void CommPort(int nummer) { poort_ = nummer; }
    int CommPort() const { return poort_; }
    void Settings(std::string settings) { settings_ = std::move(settings); }
    const std::string& Settings() const { return settings_; }
    // A device named instead of the port number's (empty: by the number).
    void Apparaat(std::string pad) { apparaat_ = std::move(pad); }
    // The device that Open opens.
    std::string Pad() const;

    // Opens the device raw with the settings; throws SerialPortFout (the port stays
    // closed) when the device is missing, in use, not a serial line or the settings are
    // not valid. Opening an open port is an error too.
    void Open();
    bool PortOpen() const { return fd_ >= 0; }
    // Closes the port; a closed port stays closed.
    void Close();
    // Hands the bytes to the line without waiting for the other side; throws
    // SerialPortFout when the port is closed or the line refuses them.
    void Write(std::string_view bytes);
    // Waits at most `tijd` for bytes to arrive and returns all that are there then;
    // empty when nothing came in time.
    std::string Read(std::chrono::milliseconds tijd);

private:
    int poort_ = 1;
    std::string settings_ = "9600,N,8,1";
    std::string apparaat_;
    int fd_ = -1;
};

} // namespace tkr
