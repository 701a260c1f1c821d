/*
 * Runs web requests through Platform::WebRequests and reports to the owner by signals, with a size
 * limit and a deadline for each. Begin creates a Transfer, lists it in mTransfers and has Send
 * start it; the handlers set there call Headers, AskForCredentials, Receive and Ended. Ended and
 * Fail both go through EndTransfer, which sets Done, and the handlers ignore a transfer that is
 * done. The synchronous Get takes the same path but waits in an event loop and does not count for
 * mLikelyBusy. Content for a POST must be set before the call, since Begin copies it.
 */
#include "core/HttpClient.h"

#include "core/CorePreferences.h"
#include "core/MakerWebSite.h"
#include "core/PreferenceKeys.h"
#include "core/RequestDeadline.h"
#include "foundation/TextValues.h"
#include "foundation/UnsupportedFormatException.h"
#include "platform/WebRequestRunner.h"
#include "platform/WholeFileWriter.h"

#include <QEventLoop>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kFileErrorNumber = 5;             // EIO: what a failed file operation reports
constexpr qint64 kUnknownAddressErrorNumber = 301; // QNetworkReply::ProtocolUnknownError
constexpr qint64 kNotStartedErrorNumber = 99;      // QNetworkReply::UnknownNetworkError

// Anything below 1 selects the default, so a timeout cannot be switched off with 0.
int TimeoutSeconds(int requested)
{
    return requested > 0 ? requested : HttpClient::kDefaultTimeoutSeconds;
}

HttpClient::ErrorInfo TimeoutError(int seconds)
{
    return {HttpClient::kTimeoutErrorNumber,
            QStringLiteral("The server did not answer within %1 seconds.").arg(seconds)};
}

// Serves both places where the limit shows: the count in Receive and an end reported as TooLarge.
HttpClient::ErrorInfo TooLargeError()
{
    return {HttpClient::kTooLargeErrorNumber,
            QStringLiteral("The server's answer is larger than 1 MB and was refused.")};
}

// The system's text for the error number comes in the locale's 8-bit encoding, hence
// fromLocal8Bit.
QString DownloadWriteReason(const Platform::FileWriteOutcome& outcome)
{
    return QString::fromLocal8Bit(std::strerror(outcome.ErrorNumber));
}

HttpClient::ErrorInfo FileError(const QString& path, const QString& reason)
{
    return {kFileErrorNumber, QStringLiteral("The file \"%1\" could not be written: %2").arg(path, reason)};
}

} // namespace

// The state of one request, asynchronous or not, across both tries if credentials are asked for.
// mTransfers owns it, the handlers refer to it weakly, and a waiting Get holds a reference of its
// own.
struct HttpClient::Transfer {
    QByteArray Verb;
    QUrl Url;
    QString UrlText;
    QByteArray Content; // the body sent, kept for a second try with credentials
    QString ContentType;
    QFileInfo FileInfo;
    // Null when the answer is collected in Body.
    std::unique_ptr<Platform::WholeFileWriter> File;
    QByteArray Body;
    qint64 Received = 0;
    // Stays -1 until Headers supplies a length; progress signals pass it on as the total.
    qint64 Length = -1;
    int Status = 0;
    int Seconds = kDefaultTimeoutSeconds;
    bool HeadersSeen = false;
    bool Synchronous = false;
    // Done is also set by failures and by Close, so only this tells the waiting Get that Body is
    // complete.
    bool Answered = false; // the whole answer came
    bool Done = false;
    QString User; // set once the owner has given credentials
    QString Password;
    bool HasCredentials = false;
    // Points to a local of the waiting Get and is null outside that wait.
    QEventLoop* Loop = nullptr; // a synchronous request's wait
    std::unique_ptr<RequestDeadline> Deadline;
    std::unique_ptr<Platform::WebRequest> Request;
};

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
{
}

HttpClient::~HttpClient()
{
    if (!mWillBeDestroyed) {
        Close();
    }
}

void HttpClient::Close()
{
    // Raised first, so that nothing below reaches the owner.
    mWillBeDestroyed = true;
    // Synchronous requests too; their waits end.
    const std::vector<std::shared_ptr<Transfer>> transfers = std::move(mTransfers);
    mTransfers.clear();
    // EndTransfer erases from mTransfers, so the loop has to run over the list moved out of it.
    for (const std::shared_ptr<Transfer>& transfer : transfers) {
        EndTransfer(transfer);
        if (transfer->File) {
            transfer->File->Cancel();
        }
    }
}

void HttpClient::Get(const QString& address)
{
    Begin("GET", address, nullptr, kDefaultTimeoutSeconds, false);
}

void HttpClient::Get(const QString& address, const QFileInfo& file)
{
    Begin("GET", address, &file, kDefaultTimeoutSeconds, false);
}

void HttpClient::Get(const QString& address, const QFileInfo& file, int timeoutSeconds)
{
    Begin("GET", address, &file, timeoutSeconds, false);
}

void HttpClient::Post(const QString& address)
{
    Begin("POST", address, nullptr, kDefaultTimeoutSeconds, false);
}

void HttpClient::Post(const QString& address, const QFileInfo& file)
{
    Begin("POST", address, &file, kDefaultTimeoutSeconds, false);
}

void HttpClient::Post(const QString& address, const QFileInfo& file, int timeoutSeconds)
{
    Begin("POST", address, &file, timeoutSeconds, false);
}

void HttpClient::Post(const QString& address, int timeoutSeconds)
{
    Begin("POST", address, nullptr, timeoutSeconds, false);
}

// Returns the raw body, or an empty array after a failure, which is also raised as an error, or
// after Close, which raises none. Other events of the program are handled during the wait.
QByteArray HttpClient::Get(const QString& address, int timeoutSeconds)
{
    if (mWillBeDestroyed) {
        return {};
    }
    const std::shared_ptr<Transfer> transfer = Begin("GET", address, nullptr, timeoutSeconds, true);
    if (!transfer) {
        return {};
    }
    const QPointer<HttpClient> alive(this);
    // The request may already have ended inside Begin. Nothing would then quit the loop, and the
    // wait would not end.
    if (!transfer->Done) {
        QEventLoop loop;
        transfer->Loop = &loop;
        loop.exec();
        transfer->Loop = nullptr;
    }
    // An event handled during the wait may have deleted this object, so alive is tested before any
    // member is read. The transfer is held by this call and outlives the client.
    if (!alive || mWillBeDestroyed || !transfer->Answered) {
        return {};
    }
    return transfer->Body;
}

// Returns null when the request did not start; Fail has then reported the error already, possibly
// while the owner is still inside its Get or Post. The file is opened before the address is
// checked, and Fail cancels it if the address is refused.
std::shared_ptr<HttpClient::Transfer> HttpClient::Begin(const QByteArray& verb, const QString& address,
                                                        const QFileInfo* file, int timeoutSeconds, bool synchronous)
{
    auto transfer = std::make_shared<Transfer>();
    transfer->Verb = verb;
    transfer->Synchronous = synchronous;
    transfer->Seconds = TimeoutSeconds(timeoutSeconds);
    // Copied here, so a SetRequestContent during the request does not change what a second try
    // sends.
    transfer->Content = mRequestContent;
    transfer->ContentType = mRequestContentType;
    if (!synchronous) {
        mLikelyBusy = true;
    }
    ErrorInfo error;
    if (file) {
        transfer->FileInfo = *file;
        transfer->File = std::make_unique<Platform::WholeFileWriter>(file->filePath());
        if (!transfer->File->Open()) {
            Fail(transfer, FileError(file->filePath(), DownloadWriteReason(transfer->File->Outcome())));
            return nullptr;
        }
    }
    const QUrl url(EnsureHTTPS(address));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        Fail(transfer,
             {kUnknownAddressErrorNumber, QStringLiteral("The address \"%1\" cannot be requested.").arg(address)});
        return nullptr;
    }
    transfer->Url = url;
    transfer->UrlText = url.toString();
    // Listed before Send, so that AnyUnderWay counts it from the moment it starts.
    mTransfers.push_back(transfer);
    if (!Send(transfer, error)) {
        Fail(transfer, error);
        return nullptr;
    }
    std::weak_ptr<Transfer> weak = transfer;
    // The transfer owns its deadline, so a strong reference in this handler would keep both alive
    // for ever. Nothing in this class restarts the deadline: arriving data does not extend it, and
    // neither does a second try with credentials.
    transfer->Deadline = std::make_unique<RequestDeadline>(transfer->Seconds, [this, weak] {
        if (auto t = weak.lock()) {
            Fail(t, TimeoutError(t->Seconds));
        }
    });
    return transfer;
}

// No value means that Send leaves the proxy fields of the request as they are. Port 3128 is
// accepted; 3128.5 is cut to 3128, differs from the original and is refused, as are 0 and 65536.
std::optional<HttpClient::Proxy> HttpClient::ConfiguredProxy()
{
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::ProxyEnabled)) {
        return std::nullopt;
    }
    const QString host = CorePreferences::GetPrefsStrValue(PreferenceKeys::ProxyAddress).trimmed();
    const double port = CorePreferences::GetPrefsNumberValue(PreferenceKeys::ProxyPort);
    // A port outside the range, or not whole, would reach some other port.
    if (host.isEmpty() || port < 1 || port > 65535 || port != double(qint64(port))) {
        return std::nullopt;
    }
    return Proxy{host, quint16(port)};
}

// Builds the whole request anew from the transfer, for the first try and for the repeat with
// credentials. On false the error is filled in and the caller has to pass it to Fail.
bool HttpClient::Send(const std::shared_ptr<Transfer>& transfer, ErrorInfo& error)
{
    Platform::WebRequestSpec spec;
    spec.Url = transfer->Url;
    spec.Post = transfer->Verb == "POST";
    spec.Body = transfer->Content;
    spec.ContentType = transfer->ContentType.toLatin1();
    spec.LimitBytes = kReplyLimitBytes;
    spec.DeadlineSeconds = transfer->Seconds;
    if (const std::optional<Proxy> proxy = ConfiguredProxy()) {
        spec.ProxyHost = proxy->Host;
        spec.ProxyPort = proxy->Port;
    }
    spec.TrustFile = MakerWebSite::StandInCertificateFile(transfer->Url);
    spec.HasCredentials = transfer->HasCredentials;
    spec.User = transfer->User;
    spec.Password = transfer->Password;

    // The handlers hold the transfer weakly: a closed connection drops it.
    std::weak_ptr<Transfer> weak = transfer;
    Platform::WebRequestHandlers handlers;
    handlers.Headers = [this, weak](int status, qint64 length) {
        if (auto t = weak.lock()) {
            Headers(t, status, length);
        }
    };
    handlers.AuthenticationAsked = [this, weak](const QString& realm) {
        if (auto t = weak.lock()) {
            AskForCredentials(t, realm);
        }
    };
    handlers.Sent = [this, weak](qint64 sent, qint64 total) {
        auto t = weak.lock();
        // A synchronous request raises no progress. For an asynchronous one, 4096 of 10000 bytes
        // sent are reported as 4096 and 5904 left.
        if (t && !t->Done && !t->Synchronous && !mWillBeDestroyed) {
            SendingProgressed(sent, total - sent);
        }
    };
    handlers.Data = [this, weak](const QByteArray& chunk) {
        if (auto t = weak.lock()) {
            Receive(t, chunk);
        }
    };
    handlers.Ended = [this, weak](const Platform::WebRequestEnd& end) {
        if (auto t = weak.lock()) {
            Ended(t, end);
        }
    };
    QString failure;
    // On a second try this assignment replaces the first request, which is destroyed with it.
    transfer->Request = Platform::WebRequests().Start(spec, std::move(handlers), failure);
    if (!transfer->Request) {
        error = {kNotStartedErrorNumber, QStringLiteral("The web request could not be started: %1").arg(failure)};
        return false;
    }
    return true;
}

// Status and length follow the latest call, but the owner hears of headers once for each try,
// because AskForCredentials lowers HeadersSeen.
void HttpClient::Headers(const std::shared_ptr<Transfer>& transfer, int status, qint64 length)
{
    if (transfer->Done) {
        return;
    }
    transfer->Status = status;
    transfer->Length = length;
    if (transfer->HeadersSeen) {
        return;
    }
    transfer->HeadersSeen = true;
    if (!mWillBeDestroyed && !transfer->Synchronous) {
        HeadersReceived(transfer->UrlText, status);
    }
}

// The owner is asked once; with its answer the request goes again.
void HttpClient::AskForCredentials(const std::shared_ptr<Transfer>& transfer, const QString& realm)
{
    // After credentials were given, a further demand is ignored, so a wrong password cannot lead
    // to endless repeats.
    if (transfer->Done || transfer->HasCredentials || mWillBeDestroyed) {
        return;
    }
    QString user;
    QString password;
    const QPointer<HttpClient> alive(this);
    // The handler may decline, delete this object or close it, and alive is tested before anything
    // else is touched. After a refusal the running request is left to come to its own end.
    if (!AuthenticationRequested(realm, user, password) || !alive || transfer->Done) {
        return;
    }
    transfer->HasCredentials = true;
    transfer->User = user;
    transfer->Password = password;
    // The second answer starts from nothing: bytes of the first would otherwise count towards the
    // limit and stand in front of the real body.
    transfer->HeadersSeen = false;
    transfer->Received = 0;
    transfer->Body.clear();
    ErrorInfo error;
    if (!Send(transfer, error)) {
        Fail(transfer, error);
    }
}

// Counts before storing, so the chunk that crosses the limit is not kept. With a limit of 100
// bytes, chunks of 60 and 40 still pass and one byte more fails the request. The limit holds for
// downloads to a file too.
void HttpClient::Receive(const std::shared_ptr<Transfer>& transfer, const QByteArray& chunk)
{
    if (transfer->Done || chunk.isEmpty()) {
        return;
    }
    transfer->Received += chunk.size();
    if (transfer->Received > kReplyLimitBytes) {
        Fail(transfer, TooLargeError());
        return;
    }
    if (transfer->File) {
        transfer->File->Write(chunk); // a failed write shows at the commit
    } else {
        transfer->Body += chunk;
    }
    if (!mWillBeDestroyed && !transfer->Synchronous) {
        ReceivingProgressed(transfer->Received, transfer->Length, chunk);
    }
}

// Settles a request that came to its end. The HTTP status is passed on and not judged here; only
// the ends TooLarge and Failed become errors.
void HttpClient::Ended(const std::shared_ptr<Transfer>& transfer, const Platform::WebRequestEnd& end)
{
    if (transfer->Done) {
        return;
    }
    using Kind = Platform::WebRequestEnd::Kind;
    if (end.How == Kind::TooLarge) {
        Fail(transfer, TooLargeError());
        return;
    }
    if (end.How == Kind::Failed) {
        Fail(transfer, {end.ErrorNumber, end.Message});
        return;
    }
    transfer->Answered = true;
    // Before the signals below, so that the busy flag no longer counts this request. For a
    // synchronous one it also quits the wait, and Get then takes the body.
    EndTransfer(transfer);
    if (transfer->Synchronous) {
        return;
    }
    if (!transfer->File) {
        RaiseContent(transfer->UrlText, transfer->Status, transfer->Body);
        return;
    }
    // A download cut short by a full disk never replaces the file.
    const Platform::FileWriteOutcome written = transfer->File->Commit();
    if (!written.Written()) {
        RaiseError(FileError(transfer->FileInfo.filePath(), DownloadWriteReason(written)));
        return;
    }
    RaiseFile(transfer->UrlText, transfer->Status, transfer->FileInfo);
}

// The first outcome wins: a deadline that fires after the answer, or a second error, finds Done
// set and does nothing. Also called for a transfer that Begin has not listed yet, for which the
// erase in EndTransfer removes nothing.
void HttpClient::Fail(const std::shared_ptr<Transfer>& transfer, const ErrorInfo& error)
{
    if (transfer->Done) {
        return;
    }
    EndTransfer(transfer);
    if (transfer->File) {
        transfer->File->Cancel();
    }
    // A synchronous request did not raise mLikelyBusy, so its error goes out without working the
    // flag out again.
    if (!transfer->Synchronous) {
        RaiseError(error);
    } else if (!mWillBeDestroyed) {
        Error(error);
    }
}

// The one place where a transfer ends. The argument must be the caller's own pointer, not a
// reference into mTransfers: the erase moves the elements, and the transfer is still used after
// it.
void HttpClient::EndTransfer(const std::shared_ptr<Transfer>& transfer)
{
    transfer->Done = true;
    transfer->Deadline.reset();
    transfer->Request.reset(); // ends its helper, if it still runs
    mTransfers.erase(std::remove(mTransfers.begin(), mTransfers.end(), transfer), mTransfers.end());
    // Set only while a synchronous Get waits; without the quit that call would not return.
    if (transfer->Loop) {
        transfer->Loop->quit();
    }
}

// With one asynchronous and one synchronous request listed this is true; when the asynchronous one
// ends it is false, although the other still waits.
bool HttpClient::AnyUnderWay() const
{
    return std::any_of(mTransfers.cbegin(), mTransfers.cend(),
                       [](const std::shared_ptr<Transfer>& transfer) { return !transfer->Synchronous; });
}

// A request ends: the flag falls only when no other request is still under
// way, so a request started by the owner's handler keeps the connection busy.
void HttpClient::RaiseError(const ErrorInfo& error)
{
    if (mWillBeDestroyed) {
        return;
    }
    // Worked out before the signal, since the handler may delete this object and nothing may be
    // touched after it.
    mLikelyBusy = AnyUnderWay();
    Error(error);
}

// Undecodable bytes give an error in place of the content. Otherwise the flag stays as it is
// during the handler and is worked out afterwards, so a request started there is counted.
void HttpClient::RaiseContent(const QString& url, int httpStatus, const QByteArray& body)
{
    if (mWillBeDestroyed) {
        return;
    }
    QString content;
    try {
        content = TextValues::EnsureUTF8Encoding(body);
    } catch (const UnsupportedFormatException& error) {
        // No exception may leave an event handler of the event loop.
        RaiseError({error.ErrorNumber(), error.Message()});
        return;
    }
    const QPointer<HttpClient> alive(this); // the owner may delete the connection in its handler
    ContentReceived(url, httpStatus, content);
    if (alive) {
        mLikelyBusy = AnyUnderWay();
    }
}

void HttpClient::RaiseFile(const QString& url, int httpStatus, const QFileInfo& file)
{
    if (mWillBeDestroyed) {
        return;
    }
    const QPointer<HttpClient> alive(this);
    FileReceived(url, httpStatus, file);
    if (alive) {
        mLikelyBusy = AnyUnderWay();
    }
}
// Fields go out in the map's key order: name="A=B" and id=7 give "id=7&name=A%3DB". A field
// without a value still gives its key and an equals sign.
void HttpClient::SetFormData(const QVariantMap& fields)
{
    QByteArray body;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        if (!body.isEmpty()) {
            body += '&';
        }
        body += QUrl::toPercentEncoding(field.key()) + '=' + QUrl::toPercentEncoding(field.value().toString());
    }
    SetRequestContent(body, QStringLiteral("application/x-www-form-urlencoded"));
}

// Kept for later POSTs until replaced. Transfers already begun have their own copy.
void HttpClient::SetRequestContent(const QByteArray& content, const QString& mimeType)
{
    mRequestContent = content;
    mRequestContentType = mimeType;
}

QString HttpClient::EnsureHTTPS(const QString& address)
{
    // Only the scheme: an "http:" inside a query value is data, not ours to change.
    static const QLatin1String kPlain("http:");
    // The case is ignored, so "HTTP:" is changed too; what follows the five characters is kept as
    // it is.
    if (address.startsWith(kPlain, Qt::CaseInsensitive)) {
        return QStringLiteral("https:") + address.mid(kPlain.size());
    }
    return address;
}

// The answer is read as soon as the emit returns, and the pointers are to locals, so the slot must
// be connected directly. Without a slot the result is false.
bool HttpClient::AuthenticationRequested(const QString& realm, QString& user, QString& password)
{
    bool accepted = false;
    emit authenticationRequested(realm, &user, &password, &accepted);
    return accepted;
}

void HttpClient::FileReceived(const QString& url, int httpStatus, const QFileInfo& file)
{
    emit fileReceived(url, httpStatus, file);
}

void HttpClient::Error(const ErrorInfo& error)
{
    emit errorOccurred(error);
}

void HttpClient::HeadersReceived(const QString& url, int httpStatus)
{
    emit headersReceived(url, httpStatus);
}

void HttpClient::ContentReceived(const QString& url, int httpStatus, const QString& content)
{
    emit contentReceived(url, httpStatus, content);
}

void HttpClient::ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData)
{
    emit receivingProgressed(bytesReceived, totalBytes, newData);
}

void HttpClient::SendingProgressed(qint64 bytesSent, qint64 bytesLeft)
{
    emit sendingProgressed(bytesSent, bytesLeft);
}
