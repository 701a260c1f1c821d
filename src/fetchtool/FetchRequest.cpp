#include "FetchRequest.h"

#include "BodyDecoder.h"
#include "ReplyRecords.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <cstdlib>

namespace {

// The reader of the records has what it needs; nothing is left to tidy.
[[noreturn]] void EndFetch(bool written)
{
    std::_Exit(written ? 0 : 3);
}

// An HTTP answer is content whatever its status; a connection that broke is
// an error even when a status line came first.
bool IsHttpAnswer(const QNetworkReply* reply)
{
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return false;
    }
    const QNetworkReply::NetworkError error = reply->error();
    return error == QNetworkReply::NoError
           || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

QNetworkRequest RequestFor(const FetchOptions& options)
{
    QNetworkRequest request(options.Url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Asked for by name, the encodings reach the helper undecoded (BodyDecoder).
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    if (options.Post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, options.ContentType);
    }
    if (!options.TrustFile.isEmpty()) {
        QSslConfiguration configuration = request.sslConfiguration();
        configuration.addCaCertificates(QSslCertificate::fromPath(options.TrustFile, QSsl::Pem));
        request.setSslConfiguration(configuration);
    }
    return request;
}

struct FetchState {
    qint64 Received = 0;
    bool HeadersSent = false;
    bool CredentialsUsed = false;
    BodyDecoder Decoder;
};

// Decodes the bytes and passes them on; refuses the reply the moment what it
// decodes to passes the cap.
void PassOn(FetchState* state, const FetchOptions& options, const QByteArray& bytes)
{
    QString problem;
    const bool decoded = state->Decoder.Feed(
        bytes,
        [state, &options](const QByteArray& piece) {
            state->Received += piece.size();
            if (state->Received > options.LimitBytes) {
                EndFetch(ReplyRecords::TooLarge());
            }
            return ReplyRecords::Data(piece);
        },
        problem);
    if (!decoded) {
        EndFetch(!problem.isEmpty() && ReplyRecords::Error(QNetworkReply::UnknownContentError, problem));
    }
}

} // namespace

void StartFetch(QNetworkAccessManager& manager, const FetchOptions& options, const FetchInput& input)
{
    if (!options.ProxyHost.isEmpty()) {
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, options.ProxyHost, options.ProxyPort));
    }
    // One request per process.
    static FetchState fetch;
    FetchState* state = &fetch;
    QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, &manager,
                     [state, &input](QNetworkReply*, QAuthenticator* authenticator) {
                         // The credentials are offered once; a second question means they failed.
                         if (!state->CredentialsUsed && !input.User.isEmpty()) {
                             state->CredentialsUsed = true;
                             authenticator->setUser(input.User);
                             authenticator->setPassword(input.Password);
                             return;
                         }
                         if (!ReplyRecords::Realm(authenticator->realm())) {
                             EndFetch(false);
                         }
                     });

    const QNetworkRequest request = RequestFor(options);
    QNetworkReply* reply = options.Post ? manager.post(request, input.Body) : manager.get(request);
    // Nothing is read ahead beyond what the program is handed at once.
    reply->setReadBufferSize(256 * 1024);

    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, state, options] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (state->HeadersSent || !status.isValid()) {
            return;
        }
        state->HeadersSent = true;
        QString problem;
        if (!state->Decoder.Start(reply->rawHeader("Content-Encoding"), problem)) {
            EndFetch(ReplyRecords::Error(QNetworkReply::UnknownContentError, problem));
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 announced = length.isValid() ? length.toLongLong() : -1;
        // An encoded body's length says nothing of what it decodes to.
        if (!ReplyRecords::Headers(status.toInt(), state->Decoder.Encoded() ? -1 : announced)) {
            EndFetch(false);
        }
        if (announced > options.LimitBytes) {
            EndFetch(ReplyRecords::TooLarge());
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, state, options] { PassOn(state, options, reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [](qint64 sent, qint64 total) {
        if (total > 0 && !ReplyRecords::Sent(sent, total)) {
            EndFetch(false);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, state, options] {
        PassOn(state, options, reply->readAll());
        if (!IsHttpAnswer(reply)) {
            EndFetch(ReplyRecords::Error(reply->error(), reply->errorString()));
        }
        QString problem;
        if (!state->Decoder.Finish(problem)) {
            EndFetch(ReplyRecords::Error(QNetworkReply::UnknownContentError, problem));
        }
        EndFetch(ReplyRecords::Done());
    });
}
