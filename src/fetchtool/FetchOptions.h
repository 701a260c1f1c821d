#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// What one run of the helper is asked to do, from its command line:
//
//   vantrel-fetch [--post CONTENT-TYPE] [--limit BYTES] [--deadline SECONDS]
//                 [--proxy HOST:PORT] [--trust PEM-FILE] [--credentials] URL
//
// With --credentials, standard input starts with two lines, the user name
// and the password, each percent-encoded; for --post the rest of standard
// input is the body.
struct FetchOptions {
    QUrl Url;
    bool Post = false;
    QByteArray ContentType;
    qint64 LimitBytes = 1024 * 1024;
    int DeadlineSeconds = 60;
    QString ProxyHost; // empty: the default proxy
    quint16 ProxyPort = 0;
    QString TrustFile; // extra authorities for this request only
    bool Credentials = false;
};

// False with a sentence when the command line is not one the helper takes.
bool ParseFetchOptions(int argc, char** argv, FetchOptions& options, QString& problem);
