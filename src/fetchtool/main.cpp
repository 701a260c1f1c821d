// vantrel-fetch [options] URL
// Makes one HTTP or HTTPS request for the tray program and writes the reply
// to standard output as records (ReplyRecords.h), within a deadline, a cap on
// the body and a limit on its own memory. The tray program starts one for
// every request, so the program that stays running never holds a TLS stack.
#include "FetchInput.h"
#include "FetchOptions.h"
#include "FetchRequest.h"
#include "ProcessLimits.h"
#include "ReplyRecords.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// The program ends the helper at the deadline itself; this only catches a
// helper whose program can no longer do so.
constexpr int kGraceSeconds = 5;

} // namespace

int main(int argc, char** argv)
{
    if (!ProcessLimits::DieWithParent()) {
        return 1;
    }
    FetchOptions options;
    QString problem;
    if (!ParseFetchOptions(argc, argv, options, problem)) {
        ReplyRecords::Error(QNetworkReply::ProtocolUnknownError, problem);
        return 2;
    }
    ProcessLimits::EndAfter(options.DeadlineSeconds + kGraceSeconds);
    ProcessLimits::LimitAddressSpace();
    FetchInput input;
    if (!ReadFetchInput(options.Credentials, input)) {
        ReplyRecords::Error(QNetworkReply::UnknownContentError, QStringLiteral("The request could not be read."));
        return 2;
    }
    QCoreApplication application(argc, argv);
    QNetworkAccessManager manager;
    StartFetch(manager, options, input);
    return application.exec();
}
