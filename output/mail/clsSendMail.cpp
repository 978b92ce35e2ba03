/*
 * Sends one mail over SMTP, with an optional POP3 log-in first, while the event loop keeps
 * running. Setters fill the message and queue errors; Send reports those through RaiseFailure or
 * walks the dialogue from MAIL FROM to the closing dot. A step clears a flag, writes a command and
 * calls WaitForFlag, which runs the loop until onDataArrival has gathered a whole reply and
 * handleReply has set the flag or raised a failure. failed_ ends pending waits, closing_ mutes
 * errors during the QUIT, and alive_ shows whether a callback has destroyed the client.
 */
#include "output/mail/clsSendMail.h"

#include "output/mail/HostLookup.h"
#include "output/mail/MimeText.h"
#include "output/mail/Ping.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace tkr::mail {

namespace {

const char* const kApp = "Zendrix";
const char* const kSection = "Settings";
const char* const kTimeout = "Timeout occurred: The SMTP Host did not respond to the request";
const char* const kReplyTooLong = "The SMTP Host sent a reply that is too long";
// A reply line is at most 512 bytes (RFC 5321); a reply of several lines (EHLO)
// stays far below this. More without its end is no SMTP or POP3 server.
constexpr std::size_t kMaxReplyBytes = 64 * 1024;
const char* const kSender = "Missing or Invalid Sender E-mail Address";
const char* const kAttachMissing = "The file you tried to attach does not exist";
const char* const kBadPort = "Invalid Remote Port";

std::string flagText(bool v)
{
    return v ? "-1" : "0";
}

// Takes the two words in any case and otherwise a leading number: "-1", which flagText writes for
// true, and "2x" give true; "0", "abc" and an empty text give false.
bool parseFlag(const std::string& s)
{
    std::string u = ToUpperAscii(Trim(s));
    if (u == "TRUE")
        return true;
    if (u == "FALSE")
        return false;
    char* end = nullptr;
    long v = std::strtol(u.c_str(), &end, 10);
    return end != u.c_str() && v != 0;
}

// Stricter than parseFlag: the whole trimmed text must be a number, so " 25 " gives 25 but "25x"
// and an empty text give the default. A damaged stored value thus behaves like an absent one.
int parseInt(const std::string& s, int def)
{
    std::string t = Trim(s);
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (t.empty() || end == t.c_str() || *end != '\0')
        return def;
    return static_cast<int>(v);
}

// CR and LF never reach a command or a header line.
std::string oneLine(const std::string& s)
{
    return HeaderSafe(s);
}

// The Content-ID of an embedded file, which the message refers to as "cid:" + it: the
// name in plain ASCII, with what a message id cannot hold as "_".
std::string contentId(const std::string& name)
{
    // Example: "my logo.png" becomes "my_logo.png". The reference in the HTML and the Content-ID
    // header of the file's part both come from here; a reader matches the two, so they must not be
    // derived in different ways.
    std::string id = AsciiFallback(name);
    for (char& c : id)
        if (std::string_view(" \"<>()[]\\,;:").find(c) != std::string_view::npos)
            c = '_';
    return id;
}

} // namespace

clsSendMail::clsSendMail(SettingsStore& settings, net::EventLoop& loop, modMXQuery& mx)
    : settings_(settings)
    , loop_(loop)
    , mx_(mx)
    , socket_(loop)
{
    // The socket reports through these callbacks while WaitForFlag runs the loop, and they set the
    // flags that a waiting step looks at. An error arriving during CloseSession is dropped,
    // because the connection is going away anyway.
    socket_.onConnect = [this] { connected_ = true; };
    socket_.onClose = [this] { connected_ = false; };
    socket_.onDataArrival = [this](std::size_t) { onDataArrival(); };
    socket_.onSendProgress = [this](std::size_t sent, std::size_t left) { onSendProgress(sent, left); };
    socket_.onError = [this](int, const std::string& description) {
        if (closing_)
            return;
        QueueError(description);
        RaiseFailure();
    };

    // Saved values load only when the switch itself was saved as on: flagText wrote "-1", parseInt
    // gives -1, and that is not 0. They go straight into the members, so loading neither probes
    // the hosts nor writes anything back, as the setters would. password_ is not among them.
    if (parseInt(ReadSetting("PersistentSettings", "0"), 0) != 0) {
        persistent_ = true;
        from_ = ReadSetting("From", "");
        fromDisplayName_ = ReadSetting("FromDisplayName", "");
        pop3Host_ = ReadSetting("Pop3Host", "");
        smtpHost_ = ReadSetting("RemoteHost", "");
        smtpPort_ = parseInt(ReadSetting("RemotePort", "25"), 25);
        hostValidation_ = parseInt(ReadSetting("SMTPHostValidation", "3"), 3);
        emailValidation_ = parseInt(ReadSetting("EmailValidation", "1"), 1);
        connectTimeout_ = parseInt(ReadSetting("ConnectTimeout", "40"), 40);
        messageTimeout_ = parseInt(ReadSetting("MessageTimeout", "60"), 60);
        connectRetry_ = parseInt(ReadSetting("ConnectRetry", "4"), 4);
        encodeType_ = parseInt(ReadSetting("EncodeType", "0"), 0);
        username_ = ReadSetting("Username", "");
        useAuth_ = parseFlag(ReadSetting("UseAuthentication", "0"));
        usePop_ = parseFlag(ReadSetting("UsePopAuthentication", "0"));
        maxRecipients_ = parseInt(ReadSetting("MaxRecipients", "100"), 100);
    }
    // Zero would refuse any mail with a recipient, and a negative limit would become a huge one in
    // Send's cast to size_t, so both fall back to 100.
    if (maxRecipients_ <= 0)
        maxRecipients_ = 100;
    timeZone_ = TimeZoneText(LocalBiasMinutes());
}

clsSendMail::~clsSendMail()
{
    if (socket_.State() != net::TcpSocket::sckClosed) {
        try {
            CloseSession();
        } catch (...) {
            // The client is going away: nobody is left to be told, and a destructor may
            // not throw. The socket closes with its own destructor.
        }
    }
    *alive_ = false;
    // The callbacks capture this, and socket_ is a member that outlives the destructor body.
    // Emptied here, they cannot call into a half-destroyed object when the socket closes itself.
    socket_.onConnect = nullptr;
    socket_.onClose = nullptr;
    socket_.onDataArrival = nullptr;
    socket_.onSendProgress = nullptr;
    socket_.onError = nullptr;
}

// ---------------------------------------------------------------- settings

std::string clsSendMail::ReadSetting(const std::string& name, const std::string& def)
{
    try {
        return settings_.GetSetting(kApp, kSection, name, def);
    } catch (...) {
        // An unreadable store counts as a store without the value: the default serves,
        // as it does on a first run.
        return def;
    }
}

void clsSendMail::WriteSetting(const std::string& name, const std::string& value)
{
    if (!persistent_)
        return;
    try {
        settings_.SaveSetting(kApp, kSection, name, value);
    } catch (const std::exception&) {
        // The mail goes out all the same; the user is told that the next one will not
        // start from these settings.
        if (Melding)
            Melding("De instellingen van de mail konden niet worden opgeslagen.");
    }
}

// ------------------------------------------------------------- error queue

void clsSendMail::QueueError(const std::string& text)
{
    for (const auto& e : errors_)
        if (ToUpperAscii(e) == ToUpperAscii(text))
            return;
    errors_.push_back(text);
}

void clsSendMail::ClearError(const std::string& text)
{
    for (auto it = errors_.begin(); it != errors_.end(); ++it) {
        if (ToUpperAscii(*it) == ToUpperAscii(text)) {
            errors_.erase(it);
            return;
        }
    }
}

void clsSendMail::RaiseFailure()
{
    // The queue is joined, one message per line, and emptied before SendFailed runs, so a handler
    // that sets new values meets no old errors. failureRaised_ tells Send that the outcome has
    // been reported and needs no second message.
    std::string text;
    for (const auto& e : errors_)
        text += e + "\r\n";
    errors_.clear();
    failureRaised_ = true;
    // The failure is told first, then the connection is closed. The send's waits
    // see the failed flag, so no status of a later step follows the closing.
    std::weak_ptr<bool> alive = alive_;
    if (SendFailed)
        SendFailed(text);
    if (alive.expired())
        return;
    // Closing comes before failed_ is set, because WaitForFlag gives up at once on failed_ and the
    // QUIT would then not get its 2 seconds for an answer. The state is tested since the handler
    // may have closed the connection itself.
    if (socket_.State() != net::TcpSocket::sckClosed)
        CloseSession();
    failed_ = true;
}

void clsSendMail::status(const std::string& text)
{
    if (Status)
        Status(text);
}

// ---------------------------------------------------------------- lists

std::string clsSendMail::join(const std::vector<std::string>& list) const
{
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out += (i ? delimiter_ : std::string()) + list[i];
    return out;
}

std::vector<std::string> clsSendMail::split(const std::string& text) const
{
    // With ";" as delimiter "a;;b" gives "a", an empty entry and "b". Empty entries keep their
    // place, so display names stay beside their addresses. An empty text gives no entries. An
    // empty delimiter has to return early: find would match it at the same position forever.
    std::vector<std::string> out;
    if (text.empty())
        return out;
    if (delimiter_.empty())
        return { text };
    std::size_t start = 0;
    for (;;) {
        std::size_t p = text.find(delimiter_, start);
        out.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            break;
        start = p + delimiter_.size();
    }
    return out;
}

void clsSendMail::CleanList(std::vector<std::string>& list)
{
    for (auto& e : list) {
        e = Trim(e);
        for (std::size_t p; (p = e.find("\r\n")) != std::string::npos;)
            e.erase(p, 2);
        for (std::size_t p; (p = e.find('\t')) != std::string::npos;)
            e.erase(p, 1);
    }
}

void clsSendMail::ValidateAddressList(const std::string& textSet, const std::string& errorText)
{
    // The old message goes first, so a corrected value lifts the block on sending. An empty text
    // splits into no parts and queues nothing: clearing Cc or Bcc is allowed, and Send itself
    // checks that some recipient remains.
    ClearError(errorText);
    if (emailValidation_ != 1)
        return;
    std::vector<std::string> parts = split(textSet);
    for (const auto& p : parts) {
        if (!IsValidEmailAddress(p)) {
            QueueError(errorText);
            return;
        }
    }
}

void clsSendMail::Recipient(const std::string& v)
{
    // The list is stored even when an address in it is invalid; the queued message is what makes
    // Send refuse. Cc and Bcc have messages of their own, so correcting one list leaves a
    // complaint about another standing.
    to_ = split(v);
    CleanList(to_);
    ValidateAddressList(v, "Missing or Invalid Recipient E-mail Address");
}

void clsSendMail::RecipientDisplayName(const std::string& v)
{
    toNames_ = split(v);
    CleanList(toNames_);
}

void clsSendMail::CcRecipient(const std::string& v)
{
    cc_ = split(v);
    CleanList(cc_);
    ValidateAddressList(v, "Invalid Cc: Recipient E-mail Address");
}

void clsSendMail::CcDisplayName(const std::string& v)
{
    ccNames_ = split(v);
    CleanList(ccNames_);
}

void clsSendMail::BccRecipient(const std::string& v)
{
    bcc_ = split(v);
    CleanList(bcc_);
    ValidateAddressList(v, "Invalid Bcc: Recipient E-mail Address");
}

// ------------------------------------------------------------- properties

void clsSendMail::from(const std::string& v)
{
    from_ = Trim(v);
    ValidateAddressList(v, kSender);
    WriteSetting("From", v);
}

void clsSendMail::FromDisplayName(const std::string& v)
{
    fromDisplayName_ = Trim(v);
    WriteSetting("FromDisplayName", v);
}

void clsSendMail::ReplyToAddress(const std::string& v)
{
    replyTo_ = Trim(v);
}

void clsSendMail::ConnectRetry(int v)
{
    if (v >= 1 && v <= 20)
        connectRetry_ = v;
    WriteSetting("ConnectRetry", std::to_string(v));
}

void clsSendMail::ConnectTimeout(int v)
{
    if (v >= 1 && v <= 120)
        connectTimeout_ = v;
    WriteSetting("ConnectTimeout", std::to_string(v));
}

void clsSendMail::MessageTimeout(int v)
{
    messageTimeout_ = std::abs(v);
    WriteSetting("MessageTimeout", std::to_string(v));
}

void clsSendMail::MaxRecipients(int v)
{
    maxRecipients_ = std::abs(v);
    WriteSetting("MaxRecipients", std::to_string(maxRecipients_));
}

void clsSendMail::EmailAddressValidation(int v)
{
    emailValidation_ = v;
    WriteSetting("EmailValidation", std::to_string(v));
}

void clsSendMail::EncodeType(int v)
{
    encodeType_ = v;
    WriteSetting("EncodeType", std::to_string(v));
}

void clsSendMail::PersistentSettings(bool v)
{
    persistent_ = v;
    WriteSetting("PersistentSettings", flagText(v));
}

void clsSendMail::Priority(int v)
{
    priority_ = v;
    if (v == 1)
        priorityWord_ = "High";
    else if (v == 3)
        priorityWord_ = "Normal";
    else if (v == 5)
        priorityWord_ = "Low";
}

void clsSendMail::UseAuthentication(bool v)
{
    useAuth_ = v;
    WriteSetting("UseAuthentication", flagText(v));
}

void clsSendMail::UsePopAuthentication(bool v)
{
    usePop_ = v;
    WriteSetting("UsePopAuthentication", flagText(v));
}

void clsSendMail::Username(const std::string& v)
{
    username_ = v;
    WriteSetting("Username", v);
}

void clsSendMail::Message(const std::string& v)
{
    // The transfer encoding announced in the headers must fit the bytes on the wire, so eightBit_
    // is taken from the converted text and not from message_ itself.
    message_ = PrepareBodyText(v);
    eightBit_ = HasEightBit(WireText(message_));
}

void clsSendMail::ContentBase(const std::string& v)
{
    if (v.empty()) {
        contentBase_.clear();
        return;
    }
    std::string s = v;
    for (char& c : s)
        if (c == '\\')
            c = '/';
    if (!ContainsNoCase(s, "http://"))
        s = "http://" + s;
    if (s.back() != '/')
        s += '/';
    contentBase_ = s;
}

void clsSendMail::SMTPPort(int v)
{
    if (v < 1 || v > 65535) {
        QueueError(kBadPort);
        return;
    }
    ClearError(kBadPort);
    smtpPort_ = v;
    WriteSetting("RemotePort", std::to_string(v));
}

void clsSendMail::SMTPHostValidation(int v)
{
    hostValidation_ = v;
    WriteSetting("SMTPHostValidation", std::to_string(v));
    // The host was accepted under the old mode, so it goes through setHost again. A refusal queues
    // an error but leaves smtpHost_ as it was.
    if (!smtpHost_.empty())
        SMTPHost(smtpHost_);
}

void clsSendMail::SMTPHost(const std::string& v)
{
    setHost(v, true);
}
void clsSendMail::POP3Host(const std::string& v)
{
    setHost(v, false);
}

void clsSendMail::setHost(const std::string& value, bool smtp)
{
    const std::string errorText
        = smtp ? "Invalid or Missing SMTP Host Name" : "Invalid or Missing POP3 Host Name";
    std::string v;
    for (char c : value)
        if (c != '\0')
            v += c;
    // An empty value passes in every mode and empties the host. For SMTP that is a usable setting,
    // since OpenSession then asks MXQuery for a host. A mode other than 1, 2 or 3 accepts the text
    // as given.
    bool ok = true;
    if (!v.empty()) {
        if (hostValidation_ == 1) {
            ok = IsValidDomain(v);
        } else if (hostValidation_ == 2 && !EchoAvailable()) {
            // No echo requests here: the host must at least resolve, as in mode 3.
            std::string name = v;
            ok = !GetIPAddress(name).empty();
            v = Trim(v);
        } else if (hostValidation_ == 2) {
            // In this mode the stored host is the dotted address that answered, not the name
            // given: Ping writes the replying address into its first argument. Mode 3 keeps the
            // name and looks it up from a copy, because GetIPAddress rewrites its argument.
            std::string address = v, rtt, size;
            bool match = false;
            ok = Ping(address, rtt, size, match);
            if (ok)
                v = address;
        } else if (hostValidation_ == 3) {
            std::string name = v;
            ok = !GetIPAddress(name).empty();
            v = Trim(v);
        }
    }
    if (!ok) {
        QueueError(errorText);
        return;
    }
    WriteSetting(smtp ? "RemoteHost" : "Pop3Host", v);
    ClearError(errorText);
    (smtp ? smtpHost_ : pop3Host_) = v;
}

void clsSendMail::Attachment(const std::string& v)
{
    attachments_ = split(v);
    // fileNames_ and embedded_ run parallel to attachments_ by index, so they get its length
    // before the checks start. The totals feed EstimateMessageSize and count accepted files only.
    // A missing file queues an error and ends the loop, leaving the names after it empty.
    nameTotal_ = 0;
    byteTotal_ = 0;
    ClearError(kAttachMissing);
    fileNames_.assign(attachments_.size(), std::string());
    embedded_.assign(attachments_.size(), false);
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path p(attachments_[i]);
        std::string name = p.filename().string();
        // A hidden file (a name starting with ".") counts as not found.
        if (name.empty() || name[0] == '.' || !fs::is_regular_file(p, ec)) {
            QueueError(kAttachMissing);
            break;
        }
        fileNames_[i] = name;
        byteTotal_ += static_cast<long long>(fs::file_size(p, ec));
        nameTotal_ += static_cast<long long>(name.size());
    }
}

// ------------------------------------------------------------------ checks

bool clsSendMail::IsIPAddress(const std::string& text)
{
    // getline yields nothing after a closing dot, so an empty part is added by hand: "1.2.3.4."
    // then has five parts and is refused instead of passing as four.
    std::vector<std::string> parts;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, '.'))
        parts.push_back(part);
    if (!text.empty() && text.back() == '.')
        parts.emplace_back();
    if (parts.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& p = parts[i];
        if (p.empty() || p.size() > 3 || p.find_first_not_of("0123456789") != std::string::npos)
            return false;
        int n = std::atoi(p.c_str());
        if (n > (i == 0 ? 239 : 255))
            return false;
    }
    return true;
}

bool clsSendMail::IsValidDomain(const std::string& text)
{
    // Upper case first, so one comparison serves letters of either case. "mail.example.com" passes
    // on "COM", "localhost" fails for lack of a dot and "example.c1" on its digit. A dotted
    // address is accepted before these rules, which its numeric last part would not meet.
    std::string d = ToUpperAscii(Trim(text));
    if (d.empty())
        return false;
    if (IsIPAddress(d))
        return true;
    std::size_t dot = d.rfind('.');
    if (dot == std::string::npos)
        return false;
    // Any top-level domain of letters counts, and an internationalised one.
    std::string last = d.substr(dot + 1);
    if (last.size() > 4 && last.compare(0, 4, "XN--") == 0)
        return true;
    return last.size() >= 2 && last.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
}

bool clsSendMail::IsValidEmailAddress(const std::string& AddressString)
{
    std::string a = Trim(AddressString);
    // These characters would break a command or header that puts the address between angle
    // brackets, so one of them is enough to refuse it. After that there must be exactly one @, and
    // what follows it has to pass IsValidDomain.
    for (char c : a) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == ' ' || c == '<' || c == '>')
            return false;
    }
    std::size_t at = a.find('@');
    if (at == std::string::npos || a.find('@', at + 1) != std::string::npos)
        return false;
    return IsValidDomain(a.substr(at + 1));
}

std::string clsSendMail::GetContentType(const std::string& strFile, const std::string& strDefault)
{
    // A table line holds a type and then its extensions: with "image/png png" the file "Photo.PNG"
    // gives "image/png". The first matching line wins.
    std::size_t dot = strFile.rfind('.');
    if (dot == std::string::npos)
        return strDefault;
    std::string ext = ToUpperAscii(strFile.substr(dot + 1));
    // The table only names types; a missing or unreadable one leaves the default, which
    // every receiving program accepts (the streams do not throw).
    std::ifstream f(MimeTypesPath);
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string type, e;
        words >> type;
        while (words >> e)
            if (ToUpperAscii(e) == ext)
                return type;
    }
    return strDefault;
}

std::string clsSendMail::DecodeBase64String(const std::string& str2Decode)
{
    return mail::DecodeBase64String(str2Decode);
}

std::string clsSendMail::GetIPAddress(std::string& sHostName)
{
    // The argument is also a result: an empty name becomes this machine's own name and outer
    // blanks are trimmed off, so a caller that needs the original passes a copy.
    if (sHostName.empty())
        sHostName = GetIPHost();
    sHostName = Trim(sHostName);
    return LookupIPv4(sHostName);
}

std::string clsSendMail::GetIPHost()
{
    return LocalHostName();
}

bool clsSendMail::Ping(
    std::string& Address, std::string& RoundTripTime, std::string& DataSize, bool& DataMatch)
{
    try {
        std::string target = IsIPAddress(Address) ? Address : [&] {
            std::string name = Address;
            return GetIPAddress(name);
        }();
        if (target.empty())
            return false;
        EchoReply r = SendEcho(target, 255);
        if (!r.answered)
            return false;
        // Once a reply has come, the results are filled in even if false is returned. DataMatch is
        // written only when the echoed data has a NUL after its first byte, so the caller must
        // give it a starting value. Success needs the reply to come from the address asked, not
        // from a router on the way.
        RoundTripTime = std::to_string(r.roundTripMs);
        Address = r.from;
        DataSize = std::to_string(r.dataSize) + " bytes";
        if (r.echoedNulAfterFirst)
            DataMatch = r.dataMatch;
        return r.success && r.from == target;
    } catch (...) {
        // Whatever stopped the probe, the host did not answer it: that is the answer asked.
        return false;
    }
}

// --------------------------------------------------------------- dialogue

std::string clsSendMail::MXQuery(const std::string& IPDomain)
{
    std::string d = Trim(IPDomain);
    status(d.empty() ? std::string("Performing MX Query") : "Performing MX Query, Domain: " + d);
    try {
        return mx_.QueryMailExchanger(d);
    } catch (const MXQueryError& e) {
        status(e.what());
        return {};
    }
}

bool clsSendMail::WaitForFlag(const bool& flag, int timeoutSeconds, bool failing, bool onConnection)
{
    // flag refers to a member that the socket callbacks change while processEvents runs below, so
    // each pass sees its current value. A time-out below 1 second means no wait at all. With
    // failing set, running out of time or losing the connection is reported through FailTimeout;
    // without it the caller decides.
    if (timeoutSeconds < 1)
        return false;
    auto start = std::chrono::steady_clock::now();
    std::weak_ptr<bool> alive = alive_;
    for (;;) {
        // After a failure nothing is waited for: a flag set meanwhile (the reply to
        // the QUIT of the closing) is no answer to this step.
        if (failed_)
            return false;
        // Tested before the clock and the connection, so a reply read on the last pass, or just
        // before the host hung up, still counts.
        if (flag)
            return true;
        if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(timeoutSeconds)) {
            if (failing)
                FailTimeout();
            return false;
        }
        // A reply cannot come once the host has closed the connection.
        if (onConnection && socket_.State() != net::TcpSocket::sckConnected) {
            if (failing)
                FailTimeout();
            return false;
        }
        // Events can run user callbacks that destroy this object, so no member may be touched
        // after this call until alive has been checked.
        loop_.processEvents(10);
        if (alive.expired())
            return false;
    }
}

void clsSendMail::FailTimeout()
{
    QueueError(kTimeout);
    RaiseFailure();
}

bool clsSendMail::sendText(const std::string& text)
{
    // A refusal by SendData becomes an exception, so the long sequences in Send and
    // sendMessageText need no test after each command; the callers' catch blocks turn it into a
    // reported failure.
    if (!socket_.SendData(WireText(text)))
        throw std::runtime_error("Socket not Open");
    return true;
}

bool clsSendMail::OpenSession()
{
    using S = net::TcpSocket;
    try {
        // An open connection is reused as it is, without a new greeting or log-in.
        if (socket_.State() == S::sckConnected)
            return true;
        if (socket_.State() != S::sckClosed) {
            socket_.Close();
            loop_.processEvents(0);
        }
        if (smtpHost_.empty()) {
            smtpHost_ = MXQuery("");
            if (smtpHost_.empty()) {
                QueueError("Invalid or Missing SMTP Host Name");
                RaiseFailure();
                return false;
            }
        }
        // Each round waits up to connectTimeout_ seconds for onConnect: 4 rounds of 40 seconds
        // make 160 for a silent host. WaitForFlag's connection test is switched off, because being
        // unconnected is normal here. A result of true does not mean connected: running out of
        // rounds ends there too, and only a failure raised meanwhile gives false.
        auto connectLoop = [&] {
            for (int i = 0; i < connectRetry_; ++i) {
                if (socket_.State() == S::sckConnected) {
                    connected_ = true;
                    break;
                }
                connected_ = false;
                if (socket_.State() == S::sckClosed)
                    socket_.Connect();
                if (WaitForFlag(connected_, connectTimeout_, false, false))
                    break;
                if (failed_)
                    return false;
                if (socket_.State() == S::sckError)
                    socket_.Close();
                loop_.processEvents(0);
            }
            return true;
        };
        if (usePop_) {
            status("Connecting to POP3 Server (" + pop3Host_ + ")...");
            failed_ = connected_ = pop3Done_ = false;
            pop3Step_ = 0;
            if (pop3Host_.empty()) {
                QueueError("Invalid or Missing POP3 Host Name");
                RaiseFailure();
                return false;
            }
            socket_.RemoteHost = pop3Host_;
            socket_.RemotePort = 110;
            if (!connectLoop())
                return false;
            // A POP3 log-in that does not finish in time has failed.
            if (!WaitForFlag(pop3Done_, connectTimeout_, false) && !failed_)
                FailTimeout();
            // SMTP uses the same socket_, so the POP3 connection has to be gone before the host
            // and port change.
            socket_.Close();
            loop_.processEvents(0);
            if (failed_)
                return false;
            status("POP3 Authentication Successful...");
        }
        // What POP3 or an earlier session left is cleared before connecting, not after: the
        // greeting can arrive while connectLoop still runs, and clearing reply_ later would lose
        // it and end in a time-out.
        reply_ = dataGoAhead_ = loginOffered_ = loginAccepted_ = failed_ = connected_ = false;
        received_.clear();
        pendingReply_.clear();
        if (socket_.State() != S::sckClosed) {
            socket_.Close();
            loop_.processEvents(0);
        }
        socket_.RemoteHost = smtpHost_;
        socket_.RemotePort = smtpPort_;
        loop_.processEvents(0);
        status("Connecting to SMTP Server (" + smtpHost_ + ")...");
        if (!connectLoop())
            return false;
        loop_.processEvents(0);
        WaitForFlag(reply_, connectTimeout_, false);
        // The wait above reports nothing itself, so this test gathers a missing greeting, a lost
        // connection and a failure raised meanwhile; the last has been told already and gets no
        // second report.
        if (!(socket_.State() == S::sckConnected && !failed_ && connected_ && reply_)) {
            if (!failed_)
                FailTimeout();
            return false;
        }
        status("Initializing Communications...");
        // Cleared before each command, because the flag left by the previous reply would end the
        // next wait at once.
        reply_ = false;
        std::size_t at = from_.find('@');
        sendText(std::string(useAuth_ ? "EHLO " : "HELO ")
            + oneLine(at == std::string::npos ? from_ : from_.substr(at + 1)) + "\r\n");
        if (!WaitForFlag(reply_, connectTimeout_, true))
            return false;
        if (useAuth_) {
            // The whole EHLO reply has been read by now, so the offer is known.
            if (loginOffered_) {
                status("Sending Login Authentication...");
                // The mechanism name as registered, in capitals: strict servers refuse "Login".
                sendText("AUTH LOGIN\r\n");
                // While this wait runs, handleReply answers the server's prompts with name and
                // password, and code 235 sets loginAccepted_. The whole exchange has 5 seconds.
                if (!WaitForFlag(loginAccepted_, 5, false)) {
                    // A refusal by the server (535) has been reported with its own text.
                    if (!failed_) {
                        status("Host Login Failed!");
                        QueueError("Host Login Failed!");
                        RaiseFailure();
                    }
                    return false;
                }
                status("Host Login OK!");
                if (failed_)
                    return false;
            } else {
                status("Login Not Supported by Host, Continuing...");
            }
        }
        return true;
    } catch (const std::exception& e) {
        status(std::string("Connect error: ") + e.what());
        if (!failed_) {
            QueueError(e.what());
            RaiseFailure();
        }
        return false;
    }
}

void clsSendMail::CloseSession()
{
    // Puts back the earlier value on every way out, so a closing that runs inside another one does
    // not switch closing_ off too early.
    struct Closing {
        bool& flag;
        bool was;
        ~Closing() { flag = was; }
    } guard { closing_, closing_ };
    closing_ = true;
    try {
        if (socket_.State() != net::TcpSocket::sckClosed)
            status("Closing Connection...");
        if (socket_.State() == net::TcpSocket::sckConnected) {
            // A 221, or +OK from a POP3 server, sets this flag again. After 2 seconds without
            // either the connection is closed all the same.
            reply_ = false;
            socket_.SendData("QUIT\r\n");
            WaitForFlag(reply_, 2, false);
        }
    } catch (...) {
        // A server that cannot take the QUIT is left without it: the connection is
        // closed below all the same, and the send's own outcome is already told.
    }
    socket_.Close();
    loop_.processEvents(0);
}

bool clsSendMail::connect()
{
    // Makes Send leave the connection open afterwards, so several mails can share one log-in until
    // Disconnect.
    keepOpen_ = true;
    return OpenSession();
}

void clsSendMail::Disconnect()
{
    keepOpen_ = false;
    CloseSession();
}

std::string clsSendMail::addressHeaderValue(const std::string& current, const std::vector<std::string>& list,
    const std::vector<std::string>& names, std::size_t index) const
{
    // Send calls this after each accepted recipient and passes the previous result in as current,
    // so the header grows by one entry at a time. Without a display name the address in quotes
    // serves as one. Each entry but the last ends in a comma and a line break with a tab, which
    // mail headers read as a continued line.
    std::string v = current;
    const std::string& name = index < names.size() ? names[index] : std::string();
    if (!name.empty())
        v += EncodeHeaderText(name, true);
    else
        v += "\"" + oneLine(Trim(list[index])) + "\"";
    v += " <" + oneLine(list[index]) + ">";
    if (index + 1 < list.size())
        v += ", \r\n\t";
    return v;
}

std::string clsSendMail::fromHeaderValue() const
{
    std::string display = Trim(fromDisplayName_).empty() ? "\"" + oneLine(from_) + "\""
                                                         : EncodeHeaderText(fromDisplayName_, true);
    return display + " <" + oneLine(from_) + ">";
}

void clsSendMail::Send()
{
    failureRaised_ = false;
    std::weak_ptr<bool> alive = alive_;
    bool done = false;
    try {
        toHeader_.clear();
        ccHeader_.clear();
        // The checks queue first and raise once, so the user gets these complaints and those of
        // the setters in one message. The recipient limit counts the three lists together: with
        // 100, 60 To and 40 Cc pass, and one Bcc more is refused.
        if (from_.empty())
            QueueError(kSender);
        if (asHTML_ && encodeType_ == 1)
            QueueError("Sending HTML requires MIME encoding");
        if (to_.empty() && cc_.empty() && bcc_.empty())
            QueueError("No Recipient E-mail Address Specified");
        if (to_.size() + cc_.size() + bcc_.size() > static_cast<std::size_t>(maxRecipients_))
            QueueError("Too many recipients");
        if (!to_.empty())
            toNames_.resize(to_.size());
        if (!cc_.empty())
            ccNames_.resize(cc_.size());
        if (!errors_.empty()) {
            RaiseFailure();
            return;
        }
        // EmbedInlineFiles rewrites message_, so it has to run before the size is estimated from
        // that text.
        related_ = attachments_.empty() ? false : EmbedInlineFiles();
        estimatedSize_ = EstimateMessageSize();
        failed_ = false;
        done = [&] {
            if (socket_.State() != net::TcpSocket::sckConnected && !OpenSession())
                return false;
            bytesSent_ = 0;
            status("Sending Sender Information...");
            reply_ = false;
            sendText("MAIL FROM: <" + oneLine(from_) + ">\r\n");
            if (!WaitForFlag(reply_, messageTimeout_, true) || failed_)
                return false;
            status("Sending Recipient Information...");
            for (std::size_t i = 0; i < to_.size(); ++i) {
                reply_ = false;
                sendText("RCPT TO: <" + oneLine(to_[i]) + ">\r\n");
                if (!WaitForFlag(reply_, messageTimeout_, true) || failed_)
                    return false;
                toHeader_ = addressHeaderValue(toHeader_, to_, toNames_, i);
            }
            for (std::size_t i = 0; i < cc_.size(); ++i) {
                reply_ = false;
                sendText("RCPT TO: <" + oneLine(cc_[i]) + ">\r\n");
                if (!WaitForFlag(reply_, messageTimeout_, true) || failed_)
                    return false;
                ccHeader_ = addressHeaderValue(ccHeader_, cc_, ccNames_, i);
            }
            // Bcc addresses reach the server in this command alone: they are added to no header
            // text, so the other receivers do not see them.
            for (const auto& b : bcc_) {
                reply_ = false;
                sendText("RCPT TO: <" + oneLine(Trim(b)) + ">\r\n");
                if (!WaitForFlag(reply_, messageTimeout_, true) || failed_)
                    return false;
            }
            status("Sending Message...");
            // Code 354 sets a flag of its own, so a 250 cannot release this wait and start the
            // message text before the server is ready for it.
            dataGoAhead_ = false;
            sendText("DATA\r\n");
            if (!WaitForFlag(dataGoAhead_, messageTimeout_, true) || failed_)
                return false;
            reply_ = false;
            sendMessageText();
            if (failed_)
                return false;
            // A line holding just a dot ends the message in SMTP. A complete run of
            // sendMessageText finishes with a line end, so the dot stands at the start of a line.
            // The 250 that follows means the server has taken the mail.
            sendText(".\r\n");
            if (!WaitForFlag(reply_, messageTimeout_, true) || failed_)
                return false;
            return true;
        }();
    } catch (const std::exception& e) {
        if (alive.expired())
            return;
        if (!failureRaised_) {
            QueueError(e.what());
            RaiseFailure();
        }
        return;
    }
    if (alive.expired())
        return;
    if (!done) {
        // Every way out of a send reports: a wait that ended without a
        // report of its own counts as no answer from the host.
        if (!failureRaised_) {
            QueueError(kTimeout);
            RaiseFailure();
        }
        return;
    }
    // The percentage rests on an estimate and may have stopped short of 100, so the end is told
    // outright.
    if (Progress)
        Progress(100);
    status("Transmission Complete...");
    if (!keepOpen_)
        CloseSession();
    if (SendSuccesful && !alive.expired())
        SendSuccesful();
}

// ------------------------------------------------------------ socket events

void clsSendMail::onDataArrival()
{
    if (socket_.State() != net::TcpSocket::sckConnected)
        return;
    received_ += socket_.GetData();
    std::weak_ptr<bool> alive = alive_;
    if (received_.size() + pendingReply_.size() > kMaxReplyBytes) {
        received_.clear();
        pendingReply_.clear();
        if (!failed_ && !closing_) {
            QueueError(kReplyTooLong);
            RaiseFailure();
        }
        return;
    }
    // A reply may arrive over several reads and span several lines: it is
    // handled once its last line (a blank after the code) has come.
    for (;;) {
        std::size_t nl = received_.find('\n');
        if (nl == std::string::npos)
            return;
        std::string line = received_.substr(0, nl + 1);
        received_.erase(0, nl + 1);
        bool first = pendingReply_.empty();
        pendingReply_ += line;
        std::string body = line.substr(0, line.find_last_not_of("\r\n") + 1);
        std::string head = ToUpperAscii(body.substr(0, 3));
        // In SMTP a dash after the code announces another line: "250-mail" waits in pendingReply_
        // until "250 AUTH LOGIN" comes, and both are handled as one text. A POP3 answer here is a
        // single line, recognised by three characters, so "-ERR" shows up as "-ER".
        bool last = (first && (head == "+OK" || head == "-ER")) || !(body.size() >= 4 && body[3] == '-');
        if (!last)
            continue;
        std::string reply;
        // Emptied before the call, because handleReply can raise a failure whose closing runs the
        // event loop and brings new data in through this same method.
        reply.swap(pendingReply_);
        handleReply(reply);
        if (alive.expired() || socket_.State() != net::TcpSocket::sckConnected)
            return;
    }
}

void clsSendMail::handleReply(const std::string& reply)
{
    try {
        std::string code = ToUpperAscii(reply.substr(0, 3));
        if (code == "220" || code == "221" || code == "251") {
            reply_ = true;
        } else if (code == "250") {
            reply_ = true;
            if (ContainsNoCase(reply, "auth") && ContainsNoCase(reply, "login"))
                loginOffered_ = true;
        } else if (code == "235") {
            loginAccepted_ = true;
        } else if (code == "334") {
            std::string challenge = Trim(reply.substr(3));
            for (std::size_t p; (p = challenge.find("\r\n")) != std::string::npos;)
                challenge.erase(p, 2);
            // Servers word the prompt differently ("Username:", "User Name"): blanks do not count.
            std::string decoded;
            for (char c : mail::DecodeBase64String(challenge))
                if (c != ' ')
                    decoded += c;
            if (ContainsNoCase(decoded, "username"))
                sendText(Base64EncodeText(username_));
            else if (ContainsNoCase(decoded, "password"))
                sendText(Base64EncodeText(password_));
            else
                sendText("\r\n*\r\n");
        } else if (code == "354") {
            dataGoAhead_ = true;
        } else if (code == "211" || code == "214") {
        } else if (code == "+OK" && closing_) {
            reply_ = true; // the POP3 server's answer to QUIT
        } else if (code == "+OK") {
            // The POP3 log-in moves one step with each +OK. At step 0 the greeting brings USER, at
            // 1 its answer brings PASS, at 2 the accepted password brings QUIT, and at 3 the
            // answer to QUIT sets pop3Done_ and puts the count back to 0.
            if (pop3Step_ == 0)
                sendText("USER " + oneLine(username_) + "\r\n");
            else if (pop3Step_ == 1)
                sendText("PASS " + oneLine(password_) + "\r\n");
            else if (pop3Step_ == 2)
                sendText("QUIT\r\n");
            if (pop3Step_ == 3) {
                pop3Done_ = true;
                pop3Step_ = 0;
            } else {
                ++pop3Step_;
            }
        } else if (code == "-ER" && !closing_) {
            pop3Done_ = false;
            pop3Step_ = 0;
            // Set before RaiseFailure here, so the closing sends its QUIT but does not wait for
            // the answer.
            failed_ = true;
            QueueError(reply);
            RaiseFailure();
        } else if (!closing_) {
            // A code not handled above, such as 550 for a refused recipient, ends the send, and
            // the user reads the server's own text.
            QueueError(reply);
            RaiseFailure();
        }
    } catch (const std::exception& e) {
        // An answer that cannot be sent ends the send as a refused reply does, instead of
        // leaving it to wait for its time-out; while closing there is nothing left to end.
        if (!failed_ && !closing_) {
            QueueError(e.what());
            RaiseFailure();
        }
    }
}

void clsSendMail::onSendProgress(std::size_t sent, std::size_t remaining)
{
    // chunkSent_ releases the wait in SendFileData. With 500 of an estimated 2000 bytes sent the
    // ratio is 0.25 and Progress gets 25. The cap is there because the estimate can be too low,
    // and an unchanged whole number causes no new call.
    bytesSent_ += static_cast<long long>(sent);
    chunkSent_ = true;
    bytesQueued_ = static_cast<long long>(remaining);
    int pct = 0;
    if (estimatedSize_ > 0) {
        float ratio
            = static_cast<float>(static_cast<double>(bytesSent_) / static_cast<double>(estimatedSize_));
        pct = static_cast<int>(std::nearbyint(static_cast<double>(ratio) * 100.0));
        if (pct > 100)
            pct = 100;
    }
    if (pct != lastPercentage_) {
        lastPercentage_ = pct;
        if (socket_.State() == net::TcpSocket::sckConnected && Progress)
            Progress(pct);
    }
}

// ----------------------------------------------------------- message text

long long clsSendMail::EstimateMessageSize() const
{
    auto len = [](const std::string& s) { return static_cast<long long>(s.size()); };
    // This forecast feeds the percentage in onSendProgress and decides nothing about what is sent.
    // To and Cc addresses count twice, for the RCPT command and the header, and Bcc addresses
    // once.
    long long n = len(from_) + 93;
    if (useAuth_) {
        n += 25 + len(from_);
        if (!username_.empty())
            n += 4 * len(username_) / 3;
        if (!password_.empty())
            n += 4 * len(password_) / 3;
    }
    auto addresses = [&](const std::vector<std::string>& list, long long perAddress, long long factor) {
        for (std::size_t i = 0; i < list.size(); ++i)
            n += factor * len(list[i]) + perAddress + (i > 0 ? 6 : 0);
    };
    addresses(to_, 15, 2);
    addresses(cc_, 15, 2);
    for (const auto& s : toNames_)
        n += len(s) + 11;
    for (const auto& s : ccNames_)
        n += len(s) + 11;
    addresses(bcc_, 15, 1);
    if (!fromDisplayName_.empty())
        n += len(fromDisplayName_) + 3;
    n += len(from_) + len(subject_) + len(message_);
    if (!replyTo_.empty())
        n += len(replyTo_) + 14;
    if (encodeType_ == 0) {
        n += 64;
        if (!contentBase_.empty() && asHTML_)
            n += len(contentBase_) + 18;
        if (receipt_)
            n += len(fromDisplayName_) + len(from_) + 36;
    }
    if (!attachments_.empty()) {
        long long k = static_cast<long long>(attachments_.size());
        // Base64 turns 3 bytes into 4 characters: 11400 bytes of files count as 15200 characters,
        // plus 2 * 200 for a line end after each 57 bytes. In uuencoded form each 45 bytes add 3,
        // for the length character and the line end.
        n += 4 * byteTotal_ / 3;
        if (encodeType_ == 0)
            n += 332 + 182 * k + 2 * nameTotal_ + 2 * (byteTotal_ / 57);
        else
            n += nameTotal_ + 20 * k + 3 * (byteTotal_ / 45);
    }
    return n;
}

bool clsSendMail::EmbedInlineFiles()
{
    if (!asHTML_)
        return false;
    bool any = false;
    for (std::size_t i = 0; i < fileNames_.size(); ++i) {
        const std::string& name = fileNames_[i];
        if (name.empty())
            continue;
        std::size_t p = FindNoCase(message_, name, 0);
        while (p != std::string::npos) {
            std::size_t lt = p == 0 ? std::string::npos : message_.rfind('<', p);
            std::size_t gt = lt == std::string::npos ? std::string::npos : message_.find('>', lt);
            std::size_t eq = message_.rfind('=', p);
            // Only a name inside a tag, after an "=", is a reference to rewrite.
            if (lt == std::string::npos || gt == std::string::npos || !(lt < p && p < gt)
                || eq == std::string::npos) {
                p = FindNoCase(message_, name, p + name.size());
                continue;
            }
            // What stands between the opening quote, or the = when there is none, and the end of
            // the name is replaced, so a folder before the name disappears. In src="pics/logo.png"
            // the = is at 3, the quote at 4 and the name at 10; cut is 4 and the result is
            // src="cid:logo.png". The search resumes at 4 + 1 + 4 + 8 = 17, behind the new text,
            // so it does not find the name just written.
            std::size_t q = message_.find('"', eq);
            std::size_t cut = (q != std::string::npos && q < p) ? q : eq; // kept up to and including
            const std::string id = contentId(name);
            message_ = message_.substr(0, cut + 1) + "cid:" + id + message_.substr(p + name.size());
            embedded_[i] = true;
            any = true;
            p = FindNoCase(message_, name, cut + 1 + 4 + id.size());
        }
    }
    return any;
}

std::string clsSendMail::NewMessageId()
{
    static std::mt19937 gen { std::random_device {}() };
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc {};
    gmtime_r(&t, &utc);
    char buf[64];
    // The UTC time gives 17 digits down to the millisecond and a dot; the 20 random characters
    // added below keep ids made in the same millisecond apart.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%03d.", utc.tm_year + 1900, utc.tm_mon + 1,
        utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz012345678";
    std::string id = buf;
    // chars holds 26 + 26 + 9 = 61 characters, so the last index is 60; the two must change
    // together.
    std::uniform_int_distribution<int> pick(0, 60);
    for (int i = 0; i < 20; ++i)
        id += chars[pick(gen)];
    // The part after the @ comes from the connection's local address, so this runs once the
    // session is open. Without a name for it, the host connected to is used.
    std::string host = modMXQuery::HostNameFromAddress(socket_.LocalIP());
    if (host.empty())
        host = socket_.RemoteHost;
    return id + "@" + host;
}

void clsSendMail::sendMessageText()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    boundary_ = MimeBoundary(local);
    // With another encodeType_ the mail gets no MIME headers or boundaries, and the files follow
    // the text in uuencoded form.
    const bool multipart = encodeType_ == 0 && !attachments_.empty();

    std::string h;
    h += "Message-ID: <" + NewMessageId() + ">\r\n";
    h += "From: " + fromHeaderValue() + "\r\n";
    h += "To: " + toHeader_ + "\r\n";
    if (!ccHeader_.empty())
        h += "Cc: " + ccHeader_ + "\r\n";
    h += "Subject: " + EncodeHeaderText(subject_, false) + "\r\n";
    if (!replyTo_.empty())
        h += "Reply-to: <" + oneLine(replyTo_) + ">\r\n";
    h += "Date: " + RfcDate(local, timeZone_) + "\r\n";
    if (encodeType_ == 0) {
        h += "MIME-Version: 1.0\r\n";
        if (priority_ != 3)
            h += "X-Priority: " + std::to_string(priority_) + "\r\nX-MSMail-Priority: " + priorityWord_
                + "\r\n";
        if (receipt_)
            h += "Disposition-Notification-To: " + fromHeaderValue() + "\r\n";
        // "related" tells the receiver that the HTML refers to its parts by cid; otherwise the
        // files go as "mixed". The blank line after the boundary parameter ends the mail's own
        // headers, so the Content-Type that follows describes the first part. Without attachments
        // it describes the whole mail.
        if (multipart) {
            h += related_ ? "Content-Type: multipart/related;\r\n" : "Content-Type: multipart/mixed;\r\n";
            h += "\tboundary=\"" + boundary_ + "\"\r\n\r\n";
            h += "This is a multi-part message in MIME format.\r\n\r\n";
            h += "--" + boundary_ + "\r\n";
        }
        h += std::string("Content-Type: ") + (asHTML_ ? "text/html;" : "text/plain;") + "\r\n";
        h += "\tcharset=\"" + WireCharset(message_) + "\"\r\n";
        h += std::string("Content-Transfer-Encoding: ") + (eightBit_ ? "8bit" : "7bit") + "\r\n";
        if (asHTML_ && !contentBase_.empty())
            h += "Content-Base: \"" + oneLine(contentBase_) + "\"\r\n";
    }
    h += "\r\n";
    sendText(h);
    sendText(message_ + "\r\n");
    if (attachments_.empty())
        return;
    sendText("\r\n");
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        const std::string name = oneLine(fileNames_[i]);
        status((embedded_[i] ? "Sending Embedded File, " : "Sending Attachment, ") + name + "...");
        if (encodeType_ == 0) {
            std::string p = "--" + boundary_ + "\r\n";
            // The name exactly as the disposition's parameter (RFC 2231 when it is not
            // plain ASCII); readers that know no RFC 2231 take the type's plain name.
            // Both in one header would be one parameter given twice.
            p += "Content-Type: " + GetContentType(name, "application/octet-stream") + ";\r\n";
            p += "\t" + MimeParameter("name", AsciiFallback(name)) + "\r\n";
            p += "Content-Transfer-Encoding: base64\r\n";
            p += "Content-Disposition: attachment;\r\n";
            p += "\t" + MimeParameter("filename", name) + "\r\n";
            if (embedded_[i] && related_)
                p += "Content-ID: <" + contentId(name) + ">\r\n";
            p += "\r\n";
            sendText(p);
            if (!SendFileData(attachments_[i], 0))
                return;
            sendText("\r\n");
        } else {
            sendText("begin 600 " + name + "\r\n");
            if (!SendFileData(attachments_[i], 1))
                return;
            sendText("end\r\n");
        }
        // Lets queued data out after each file, so that several large attachments do not pile up
        // in the socket's queue.
        if (!drainSocket())
            return;
    }
    if (multipart)
        sendText("--" + boundary_ + "--\r\n");
}

bool clsSendMail::SendFileData(const std::string& path, int mode)
{
    std::weak_ptr<bool> alive = alive_;
    try {
        std::ifstream f(path, std::ios::binary);
        if (!f)
            throw std::runtime_error("File not found: " + path);
        f.seekg(0, std::ios::end);
        // The size is taken once and decides how much is read; a file that shrinks meanwhile makes
        // a read come up short, which fails the send.
        long long remaining = static_cast<long long>(f.tellg());
        f.seekg(0);
        // 11400 is divisible by 3, so full blocks encode without padding and join into one base64
        // text; only the last block can end in "=". A uuencoded line carries at most 45 bytes.
        const long long chunk = mode == 0 ? 11400 : 45;
        std::string buf;
        int lines = 0;
        while (remaining > 0) {
            std::size_t n = static_cast<std::size_t>(std::min(remaining, chunk));
            buf.resize(n);
            if (!f.read(buf.data(), static_cast<std::streamsize>(n)))
                throw std::runtime_error("Error reading file: " + path);
            remaining -= static_cast<long long>(n);
            if (socket_.State() != net::TcpSocket::sckConnected)
                throw std::runtime_error("Socket not Open");
            if (mode == 0) {
                // Cleared before SendData, so a progress report is not missed however soon it
                // comes. The wait only paces the reading: after 2 seconds without a report the
                // next block goes out, and that is no failure.
                chunkSent_ = false;
                socket_.SendData(Base64EncodeBytes(buf));
                WaitForFlag(chunkSent_, 2, false);
            } else {
                socket_.SendData(UUEncodeLine(buf) + "\r\n");
                if (++lines % 50 == 0)
                    loop_.processEvents(0);
            }
            if (alive.expired() || failed_)
                return false;
        }
        return true;
    } catch (const std::exception& e) {
        if (alive.expired())
            return false;
        if (!failed_) {
            QueueError(e.what());
            RaiseFailure();
        }
        failed_ = true;
        return false;
    }
}

bool clsSendMail::drainSocket()
{
    std::weak_ptr<bool> alive = alive_;
    // The clock runs from the last change of the queue, not from the start: with a time-out of 60
    // seconds a slow line that moves something every 50 seconds goes on, and a queue standing
    // still for 60 fails. Up to 4096 bytes may stay queued when the next file starts.
    auto lastChange = std::chrono::steady_clock::now();
    std::size_t last = socket_.BytesQueued();
    while (socket_.BytesQueued() > 4096) {
        if (failed_)
            return false;
        loop_.processEvents(10);
        if (alive.expired())
            return false;
        std::size_t q = socket_.BytesQueued();
        auto now = std::chrono::steady_clock::now();
        if (q != last) {
            last = q;
            lastChange = now;
        } else if (now - lastChange >= std::chrono::seconds(messageTimeout_)) {
            FailTimeout();
            return false;
        }
    }
    return !failed_;
}

} // namespace tkr::mail
