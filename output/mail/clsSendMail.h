#pragma once
// The program's e-mail client: composes a message from its properties and
// delivers it over SMTP (optionally after a POP3 log-in). It never throws a
// failure at its caller: failures are queued and reported together through
// SendFailed; progress goes through Status and Progress.
#include "output/mail/SettingsStore.h"
#include "output/mail/modMXQuery.h"
#include "platform/net/EventLoop.h"
#include "platform/net/TcpSocket.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tkr::mail {

class clsSendMail {
public:
    // The client keeps its settings in `settings` and runs its socket on `loop`;
    // `mx` is the MX lookup used when no SMTP server is set.
    clsSendMail(SettingsStore& settings, net::EventLoop& loop, modMXQuery& mx = modMXQuery::shared());
    ~clsSendMail();
    clsSendMail(const clsSendMail&) = delete;
    clsSendMail& operator=(const clsSendMail&) = delete;

    // Events.
    std::function<void()> SendSuccesful;
    std::function<void(const std::string& Explanation)> SendFailed;
    std::function<void(const std::string& Status)> Status;
    std::function<void(int PercentComplete)> Progress;
    // What went wrong beside the send itself (the settings could not be stored), in words
    // for the banner.
    std::function<void(const std::string& Tekst)> Melding;

    // Properties: the getter and the setter carry the property's name.
    bool AsHTML() const { return asHTML_; }
    void AsHTML(bool v) { asHTML_ = v; }
    std::string Attachment() const { return join(attachments_); }
    void Attachment(const std::string& v);
    std::string BccRecipient() const { return join(bcc_); }
    void BccRecipient(const std::string& v);
    std::string CcDisplayName() const { return join(ccNames_); }
    void CcDisplayName(const std::string& v);
    std::string CcRecipient() const { return join(cc_); }
    void CcRecipient(const std::string& v);
    int ConnectRetry() const { return connectRetry_; }
    void ConnectRetry(int v);
    int ConnectTimeout() const { return connectTimeout_; }
    void ConnectTimeout(int v);
    std::string ContentBase() const { return contentBase_; }
    void ContentBase(const std::string& v);
    std::string Delimiter() const { return delimiter_; }
    void Delimiter(const std::string& v) { delimiter_ = v.substr(0, v.empty() ? 0 : 1); }
    int EmailAddressValidation() const { return emailValidation_; }
    void EmailAddressValidation(int v);
    int EncodeType() const { return encodeType_; }
    void EncodeType(int v);
    std::string from() const { return from_; }
    void from(const std::string& v);
    std::string FromDisplayName() const { return fromDisplayName_; }
    void FromDisplayName(const std::string& v);
    int MaxRecipients() const { return maxRecipients_; }
    void MaxRecipients(int v);
    std::string Message() const { return message_; }
    void Message(const std::string& v);
    int MessageTimeout() const { return messageTimeout_; }
    void MessageTimeout(int v);
    std::string Password() const { return password_; }
    void Password(const std::string& v) { password_ = v; }
    bool PersistentSettings() const { return persistent_; }
    void PersistentSettings(bool v);
    int Priority() const { return priority_; }
    void Priority(int v);
    std::string PriorityWord() const { return priorityWord_; }
    bool Receipt() const { return receipt_; }
    void Receipt(bool v) { receipt_ = v; }
    std::string Recipient() const { return join(to_); }
    void Recipient(const std::string& v);
    std::string RecipientDisplayName() const { return join(toNames_); }
    void RecipientDisplayName(const std::string& v);
    std::string ReplyToAddress() const { return replyTo_; }
    void ReplyToAddress(const std::string& v);
    std::string POP3Host() const { return pop3Host_; }
    void POP3Host(const std::string& v);
    std::string SMTPHost() const { return smtpHost_; }
    void SMTPHost(const std::string& v);
    int SMTPHostValidation() const { return hostValidation_; }
    void SMTPHostValidation(int v);
    int SMTPPort() const { return smtpPort_; }
    void SMTPPort(int v);
    std::string Subject() const { return subject_; }
    void Subject(const std::string& v) { subject_ = v; }
    bool UseAuthentication() const { return useAuth_; }
    void UseAuthentication(bool v);
    bool UsePopAuthentication() const { return usePop_; }
    void UsePopAuthentication(bool v);
    std::string Username() const { return username_; }
    void Username(const std::string& v);

    // Methods.
    void Send();
    bool connect();
    void Disconnect();
    void Shutdown() { }
    std::string MXQuery(const std::string& IPDomain);
    std::string GetIPAddress(std::string& sHostName);
    std::string GetIPHost();
    bool Ping(std::string& Address, std::string& RoundTripTime, std::string& DataSize, bool& DataMatch);
    bool IsValidEmailAddress(const std::string& AddressString);
    std::string GetContentType(const std::string& strFile, const std::string& strDefault);
    std::string DecodeBase64String(const std::string& str2Decode);

    // Where content types are looked up by extension.
    std::string MimeTypesPath = "/etc/mime.types";
    // The socket, for the screen that shows its state.
    net::TcpSocket& Socket() { return socket_; }

private:
    std::string join(const std::vector<std::string>& list) const;
    std::vector<std::string> split(const std::string& text) const;
    void QueueError(const std::string& text);
    void ClearError(const std::string& text);
    void RaiseFailure();
    void ValidateAddressList(const std::string& textSet, const std::string& errorText);
    static void CleanList(std::vector<std::string>& list);
    bool IsValidDomain(const std::string& text);
    static bool IsIPAddress(const std::string& text);
    std::string ReadSetting(const std::string& name, const std::string& def);
    void WriteSetting(const std::string& name, const std::string& value);
    void setHost(const std::string& value, bool smtp);
    void status(const std::string& text);

    bool OpenSession();
    void CloseSession();
    bool WaitForFlag(const bool& flag, int timeoutSeconds, bool failing, bool onConnection = true);
    void FailTimeout();
    long long EstimateMessageSize() const;
    bool sendText(const std::string& text);
    void sendMessageText();
    bool SendFileData(const std::string& path, int mode);
    bool drainSocket();
    bool EmbedInlineFiles();
    std::string NewMessageId();
    std::string addressHeaderValue(const std::string& current, const std::vector<std::string>& list,
        const std::vector<std::string>& names, std::size_t index) const;
    std::string fromHeaderValue() const;

    // Socket events.
    void onDataArrival();
    void handleReply(const std::string& reply);
    void onSendProgress(std::size_t sent, std::size_t remaining);

    SettingsStore& settings_;
    net::EventLoop& loop_;
    modMXQuery& mx_;
    net::TcpSocket socket_;

    std::vector<std::string> to_, toNames_, cc_, ccNames_, bcc_;
    std::string from_, fromDisplayName_, replyTo_, subject_, message_;
    std::vector<std::string> attachments_, fileNames_;
    std::vector<bool> embedded_;
    long long nameTotal_ = 0, byteTotal_ = 0;
    int priority_ = 3;
    std::string priorityWord_;
    std::string delimiter_ = ";";
    std::string smtpHost_, pop3Host_, contentBase_, username_, password_;
    int smtpPort_ = 25;
    bool useAuth_ = false, asHTML_ = false, receipt_ = false, usePop_ = false, persistent_ = false;
    int connectTimeout_ = 40, connectRetry_ = 4, messageTimeout_ = 60;
    int encodeType_ = 0, emailValidation_ = 1, hostValidation_ = 3, maxRecipients_ = 100;

    std::string timeZone_;
    std::vector<std::string> errors_;
    bool eightBit_ = false;
    bool failed_ = false;
    bool failureRaised_ = false; // SendFailed was raised during the current send
    bool connected_ = false;
    bool keepOpen_ = false;
    bool closing_ = false; // QUIT is under way: late refusals are not reported again
    bool reply_ = false;
    bool dataGoAhead_ = false;
    bool loginOffered_ = false;
    bool loginAccepted_ = false;
    long long bytesSent_ = 0;
    long long bytesQueued_ = 0;
    bool chunkSent_ = false;
    long long estimatedSize_ = 0;
    int pop3Step_ = 0;
    bool pop3Done_ = false;
    int lastPercentage_ = 0;

    // Reply framing: received bytes not yet forming a whole reply.
    std::string received_;
    std::string pendingReply_;
    // Header values built while the recipients are sent; message parts.
    std::string toHeader_, ccHeader_, boundary_;
    bool related_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tkr::mail
